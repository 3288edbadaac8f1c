#pragma once
// The tile bytes that index other tables: the unit id, the house id, the owner and the plan
// marker. A map block read from a file is outside input; these bytes are checked before the
// map is used, so that no stale or wild id reaches a pool or a player table.
#include <cstdint>

#include "world/map/map_tile.h"

// Where a map block comes from, which decides what its tiles may hold.
enum class MAP_BLOCK_SOURCE : uint8_t {
  // A savegame's world: the unit and house pools are loaded with it, so the tiles' ids must
  // lie in the pools' ranges; a block with any byte out of range is refused.
  SAVEGAME,
  // A map file on its own (a mission's map): no unit or house exists yet when it is read,
  // so the unit and house ids are cleared, and out-of-range owners and plan markers are
  // cleared to "none".
  MAP_FILE,
};

// Ranges of the checked bytes: ids of the unit pool (2000 records) and the house pool (500),
// the eight players, and the house types a plan marker names.
constexpr int32_t TILE_UNIT_LIMIT = 2000;
constexpr int32_t TILE_HOUSE_LIMIT = 500;
constexpr uint8_t TILE_PLAYER_LIMIT = 8;
constexpr uint8_t TILE_PLAN_MARKER_LIMIT = 29;

// Checks (a savegame) or mends (a map file) the index bytes of `count` tiles. Returns null
// when the tiles may be used, else why the block is refused (the tiles may then be partly
// mended; the caller drops them).
const char* CheckTileIndices(MAP_TILE* tiles, int32_t count, MAP_BLOCK_SOURCE source);
