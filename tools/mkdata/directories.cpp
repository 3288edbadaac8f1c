// The folders of the game directory that the game expects to exist.
#include "generator.h"

namespace {
bool MakeDirectories() {
  for (const char* dir : {"data/misc", "data/defines", "data/mission", "data/save", "data/gfx/res", "data/gfx/fonts",
                          "data/sfx", "Video"})
    MakeDataDirectory(dir);
  return true;
}
}  // namespace

MKDATA_GENERATOR("directories", 0, MakeDirectories);
