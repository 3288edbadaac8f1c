// "data\gfx\gouraud.dat": the terrain's shade table, 33 rows of 256 palette indices. Row L
// gives each colour as it looks at light level L: 16 is flat ground in daylight (the colours
// unchanged), lower levels darken toward black at 0 (slopes facing away, unexplored land),
// higher ones brighten slopes facing the light toward a pale glare. Each shaded colour is
// the nearest entry of the neutral game palette.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "generator.h"
#include "gfx/gfx_palette.h"
#include "sample_palette.h"
#include "sys/sys_file.h"

namespace {

constexpr int kLevels = 33;
constexpr int kNeutral = 16;
// Near daylight the animated colours (water waves, embers) keep their own entries, so flat
// water and its gentle shores still move as the palette cycles.
constexpr int kCyclingKeptFrom = 13, kCyclingKeptTo = 19;

int ShadeComponent(int value, int level) {
  if (level <= kNeutral) return value * level / kNeutral;
  // Brighter than daylight: half way toward white at the brightest level.
  return value + (255 - value) * (level - kNeutral) / (kNeutral * 2);
}

uint8_t ShadedEntry(const GFX_PALETTE& palette, int entry, int level) {
  if (level == kNeutral) return static_cast<uint8_t>(entry);
  if (palette.InCycleRange(entry) && level >= kCyclingKeptFrom && level <= kCyclingKeptTo)
    return static_cast<uint8_t>(entry);
  const uint8_t* rgb = palette.Entry(entry);
  return palette.Nearest(ShadeComponent(rgb[0], level), ShadeComponent(rgb[1], level), ShadeComponent(rgb[2], level));
}

bool GenerateShadeTable() {
  GFX_PALETTE palette;
  sample_palette::Build(palette);
  std::vector<uint8_t> table(kLevels * 256);
  for (int level = 0; level < kLevels; ++level)
    for (int entry = 0; entry < 256; ++entry) table[level * 256 + entry] = ShadedEntry(palette, entry, level);
  SYS_FILE file;
  if (!file.Open("data\\gfx\\gouraud.dat") || !file.Rewrite() || !file.Write(table.data(), table.size())) {
    std::fprintf(stderr, "mkdata: cannot write data\\gfx\\gouraud.dat\n");
    return false;
  }
  return true;
}

}  // namespace

MKDATA_GENERATOR("shade table", 21, GenerateShadeTable);
