#pragma once
// MAP_ELEMENT_TYPE: a kind of object standing on a tile (plants, trees, rocks, rubble...).
// 254 types come from "data\defines\mapelem.dat"; tile element 255 means no element.
// Consecutive types form growth chains: a growing type advances to type + 1, and a chain
// ends where the next type's first sprite id is NO_SPRITE.
#include <cstddef>
#include <cstdint>

#include "world/definitions/animation.h"

constexpr int MAP_ELEMENT_TYPE_COUNT = 254;       // records in the file
constexpr int MAP_ELEMENT_TABLE_SIZE = 256;       // every tile byte value has a row

// Element types other parts of the world name by number.
constexpr uint8_t ELEMENT_WINE_NEW = 54;     // set on a new wine field
constexpr uint8_t ELEMENT_WINE_RIPE = 57;    // looked for by the wine grower
constexpr uint8_t ELEMENT_CROP_NEW = 58;     // grows on ground code 60
constexpr uint8_t ELEMENT_CROP_RIPE = 59;    // looked for by the farmer
constexpr uint8_t ELEMENT_LEVELLED = 61;     // left on levelled footprint cells
constexpr uint8_t ELEMENT_RUBBLE_FIRST = 68; // rubble of destroyed houses, 68..73
constexpr int ELEMENT_RUBBLE_COUNT = 6;

#pragma pack(push, 1)
struct MAP_ELEMENT_TYPE {
  ANIMATION animation;
  int32_t resource;          // non-zero: units can harvest it
  int32_t blocksDiagonals;   // non-zero: no diagonal steps past it
  int32_t blocksWalking;     // non-zero: its tile is not walkable
  int32_t drawFlag;          // drawing flag of the object renderer
  int32_t grows;             // non-zero: the row growth advances it to the next type
  int32_t keepClear;         // non-zero: no planting next to it
  uint8_t workedType;        // type that replaces it once worked, 255 keep
  int32_t replaceable;       // non-zero: buildings, crops and new elements may take its tile

  void Reset();
};
#pragma pack(pop)

static_assert(sizeof(MAP_ELEMENT_TYPE) == 99);
static_assert(offsetof(MAP_ELEMENT_TYPE, resource) == 70);
static_assert(offsetof(MAP_ELEMENT_TYPE, blocksDiagonals) == 74);
static_assert(offsetof(MAP_ELEMENT_TYPE, blocksWalking) == 78);
static_assert(offsetof(MAP_ELEMENT_TYPE, drawFlag) == 82);
static_assert(offsetof(MAP_ELEMENT_TYPE, grows) == 86);
static_assert(offsetof(MAP_ELEMENT_TYPE, keepClear) == 90);
static_assert(offsetof(MAP_ELEMENT_TYPE, workedType) == 94);
static_assert(offsetof(MAP_ELEMENT_TYPE, replaceable) == 95);

// Indexed by the tile's element byte; rows 254 and 255 keep their start values (no sprite),
// so a chain reaching them ends and a lookup of "no element" reads harmless zeros.
extern MAP_ELEMENT_TYPE g_mapElementTypes[MAP_ELEMENT_TABLE_SIZE];
