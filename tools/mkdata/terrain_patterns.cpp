// The sample terrain pattern table: walkability, building ground, ground kind and minimap
// colour of every terrain code.
#include "definitions_content.h"
#include "palette_choice.h"
#include "sample_terrain.h"
#include "world/definitions/pattern_table.h"

namespace {
using namespace sample;

struct GROUND {
  uint8_t walkable, building, kind;
  // Only a wish: Fill stores the palette entry that Nearest returns for it, not these values.
  int r, g, b;  // minimap colour wanted
};

const GROUND MEADOW{1, 1, GROUND_MEADOW, 70, 140, 50};
const GROUND HEATH{1, 1, GROUND_HEATH, 95, 120, 55};
const GROUND FOREST{1, 1, GROUND_FOREST, 40, 95, 40};
const GROUND STEPPE{1, 1, GROUND_STEPPE, 150, 150, 80};
const GROUND SAND{1, 1, GROUND_SAND, 210, 190, 120};
const GROUND SWAMP{1, 0, GROUND_SWAMP, 70, 90, 60};
// Fields count as meadow in kind and differ from it only in their minimap colour.
const GROUND FIELD{1, 1, GROUND_MEADOW, 150, 120, 60};
const GROUND WATER{0, 0, GROUND_WATER, 40, 70, 160};
const GROUND SHALLOWS{0, 0, GROUND_WATER, 70, 110, 180};
const GROUND HIGHLAND{1, 0, GROUND_HIGHLAND, 120, 110, 90};
const GROUND SNOW{1, 0, GROUND_SNOW, 235, 235, 240};
const GROUND ROCK{0, 0, GROUND_ROCK, 140, 140, 140};
// Unlike full rock, the junction tiles can be walked on, and their kind is highland.
const GROUND ROCK_EDGE{1, 0, GROUND_HIGHLAND, 125, 125, 115};
const GROUND DEPOSIT{1, 0, GROUND_HIGHLAND, 100, 85, 75};
const GROUND MINE_GROUND{1, 0, GROUND_HIGHLAND, 110, 95, 80};

// Both ends are included. The counter must stay an int: a uint8_t could never pass 255, and the
// range 240 to 255 would loop forever.
void Fill(const PALETTE_CHOICE& palette, int first, int last, const GROUND& ground) {
  const uint8_t colour = palette.Nearest(ground.r, ground.g, ground.b);
  for (int code = first; code <= last; ++code)
    g_terrainPatterns[code] = TERRAIN_PATTERN{colour, ground.walkable, ground.building, {0, 0}, ground.kind};
}
}  // namespace

// The ranges rise with the code up to 255. Many starts are named constants while most ends are
// plain numbers, so moving a start means changing the end of the range before it too. Otherwise
// codes between them keep their old entry, or a later call overwrites an earlier one.
void ComposeTerrainPatterns(const PALETTE_CHOICE& palette) {
  Fill(palette, MEADOW_FIRST, 15, MEADOW);
  Fill(palette, HEATH_FIRST, 23, HEATH);
  Fill(palette, FOREST_FIRST, 31, FOREST);
  Fill(palette, STEPPE_FIRST, 39, STEPPE);
  Fill(palette, SAND_FIRST, 47, SAND);
  Fill(palette, SWAMP_FIRST, 51, SWAMP);
  Fill(palette, 52, 54, MEADOW);
  // First and last are the same, so this sets a single code.
  Fill(palette, WINE_GROUND, WINE_GROUND, FIELD);
  Fill(palette, 56, 58, MEADOW);
  Fill(palette, CROP_GROUND_FIRST, 63, FIELD);
  Fill(palette, WATER_FIRST, 79, WATER);
  Fill(palette, SHALLOWS_FIRST, 87, SHALLOWS);
  Fill(palette, HIGHLAND_FIRST, 103, HIGHLAND);
  Fill(palette, SNOW_FIRST, 111, SNOW);
  Fill(palette, 112, 119, MEADOW);
  Fill(palette, 120, 127, HEATH);
  Fill(palette, ROCK_FIRST, 137, ROCK);
  Fill(palette, ROCK_JUNCTION_FIRST, 141, ROCK_EDGE);
  Fill(palette, 142, 143, HIGHLAND);
  Fill(palette, DEPOSIT_A_FIRST, 155, DEPOSIT);
  Fill(palette, 156, 165, HIGHLAND);  // exhausted deposit ground
  Fill(palette, MINE_GROUND_IRON, 175, MINE_GROUND);
  Fill(palette, 176, 191, HIGHLAND);
  Fill(palette, 192, 207, MEADOW);
  Fill(palette, 208, 223, FOREST);
  Fill(palette, 224, 239, STEPPE);
  Fill(palette, 240, 255, SNOW);
}
