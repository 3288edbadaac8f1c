// "setup.cfg". A file that loads leaves every setting inside its range and the player
// name terminated inside its field; saving the settings and loading them again gives the
// same values.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_input_file.h"
#include "sys/settings.h"

namespace {
void CheckRanges(const SETTINGS& settings) {
  if (settings.palette > SETTINGS::PALETTE_MAX || settings.mouseSpeed > SETTINGS::MOUSE_SPEED_MAX ||
      !std::memchr(settings.playerName, 0, sizeof settings.playerName))
    __builtin_trap();
}

bool SameValues(const SETTINGS& a, const SETTINGS& b) {
  return a.palette == b.palette && a.musicType == b.musicType && a.soundVolume == b.soundVolume &&
         a.midiVolume == b.midiVolume && a.cdVolume == b.cdVolume && a.mouseSpeed == b.mouseSpeed &&
         a.autosave == b.autosave && a.scrolling == b.scrolling &&
         std::strcmp(a.playerName, b.playerName) == 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SETTINGS settings;
  if (!settings.Load(FUZZ_INPUT_FILE::Write(data, size))) return 0;
  CheckRanges(settings);
  const char* copy = FUZZ_INPUT_FILE::ScratchPath();
  if (!settings.Save(copy)) __builtin_trap();
  SETTINGS again;
  if (!again.Load(copy)) __builtin_trap();
  if (!SameValues(settings, again)) __builtin_trap();  // what was saved loads back
  return 0;
}
