// The sample map element types: plants, trees and their growth chains, stones, crops and
// vines, rubble.
#include "definitions_content.h"
#include "sample_terrain.h"
#include "world/definitions/map_element_type.h"

namespace {
using namespace sample;

struct ELEMENT_KIND {
  int32_t resource = 0, blocksDiagonals = 0, blocksWalking = 0, drawFlag = 0, grows = 0, keepClear = 0,
          replaceable = 0;
  uint8_t workedType = 255;
  uint16_t frames = 1;
};

void Define(uint8_t type, const ELEMENT_KIND& kind) {
  MAP_ELEMENT_TYPE& e = g_mapElementTypes[type];
  e.Reset();
  for (uint16_t f = 0; f < kind.frames; ++f) e.animation.sprites[f] = static_cast<uint16_t>(type * TREE_SPRITE_BLOCK + f);
  e.animation.frameCount = kind.frames;
  e.resource = kind.resource;
  e.blocksDiagonals = kind.blocksDiagonals;
  e.blocksWalking = kind.blocksWalking;
  e.drawFlag = kind.drawFlag;
  e.grows = kind.grows;
  e.keepClear = kind.keepClear;
  e.workedType = kind.workedType;
  e.replaceable = kind.replaceable;
}

void DefineRange(int first, int last, const ELEMENT_KIND& kind) {
  for (int type = first; type <= last; ++type) Define(static_cast<uint8_t>(type), kind);
}

// Saplings grow into the mature tree, which woodcutters fell: it becomes the falling tree
// (8 frames) and then a stump.
void DefineTreeChain(const TREE_CHAIN& chain) {
  const int mature = MatureTree(chain);
  DefineRange(chain.first, mature - 1, {.grows = 1, .keepClear = 1});
  Define(static_cast<uint8_t>(mature), {.resource = 1, .blocksDiagonals = 1, .keepClear = 1, .frames = 4});
  Define(static_cast<uint8_t>(mature + 1), {.blocksDiagonals = 1, .keepClear = 1, .workedType = ELEMENT_STUMP, .frames = 8});
}

const ELEMENT_KIND GROUND_COVER{.replaceable = 1};
const ELEMENT_KIND BOULDER{.blocksDiagonals = 1, .blocksWalking = 1};
const ELEMENT_KIND SHRUB{.blocksDiagonals = 1, .keepClear = 1};
}  // namespace

void ComposeMapElementTypes() {
  for (int type = 0; type < MAP_ELEMENT_TABLE_SIZE; ++type) g_mapElementTypes[type].Reset();
  Define(ELEMENT_BUSH, GROUND_COVER);
  DefineRange(ELEMENT_GRASS_FIRST, 9, GROUND_COVER);
  DefineRange(ELEMENT_BOULDER_FIRST, 19, BOULDER);
  DefineRange(ELEMENT_REED_FIRST, 29, {.replaceable = 1, .frames = 4});
  DefineRange(30, 39, SHRUB);                        // dead wood and thickets
  DefineRange(40, 53, GROUND_COVER);                 // mushrooms, pebbles, flowers
  // Vines: planted as 54 on a new wine field, ripe at 57 (harvesting sets 54 again).
  DefineRange(ELEMENT_WINE_NEW, ELEMENT_WINE_RIPE - 1, {.drawFlag = 1, .grows = 1});
  Define(ELEMENT_WINE_RIPE, {.drawFlag = 1});
  // Crops: 58 starts on ground 60 and ripens to 59, which the farmer harvests.
  Define(ELEMENT_CROP_NEW, {.drawFlag = 1, .grows = 1});
  Define(ELEMENT_CROP_RIPE, {.drawFlag = 1});
  // 60 stays empty. 61 marks the levelled cells of a house site.
  Define(ELEMENT_LEVELLED, GROUND_COVER);
  DefineRange(62, 67, GROUND_COVER);
  // Rubble of destroyed houses rots away one stage per growth pass; 74 ends the chain.
  DefineRange(ELEMENT_RUBBLE_FIRST, ELEMENT_RUBBLE_FIRST + ELEMENT_RUBBLE_COUNT - 1, {.grows = 1, .replaceable = 1});
  // The stump of a felled tree rots away too; 76 ends its chain.
  Define(ELEMENT_STUMP, {.grows = 1, .replaceable = 1});
  DefineRange(77, 87, GROUND_COVER);
  for (const TREE_CHAIN& chain : TREE_CHAINS) DefineTreeChain(chain);
  DefineRange(126, 135, SHRUB);
  DefineRange(136, 148, BOULDER);
  DefineRange(172, 181, GROUND_COVER);
  DefineRange(182, 191, BOULDER);
  DefineRange(192, 201, SHRUB);
  DefineRange(202, MAP_ELEMENT_TYPE_COUNT - 1, GROUND_COVER);
}
