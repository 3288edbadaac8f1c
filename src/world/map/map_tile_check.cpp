/*
 * Checks the indices stored in a block of tiles before other code uses them to reach units,
 * houses, players or house types. Tiles from a map file are mended in place and always pass; tiles
 * from another source are left unchanged, and the first bad one ends the check with its reason.
 */
#include "world/map/map_tile_check.h"

#include "world/definitions/house_type.h"
#include "world/units/unit_pool.h"

// The limits tested below must equal the real pool and table sizes; changing only one side stops
// the build.
static_assert(TILE_UNIT_LIMIT == UNIT_POOL::CAPACITY);
static_assert(TILE_PLAN_MARKER_LIMIT == HOUSE_TYPE_COUNT);

namespace {

bool IsUnitId(int16_t id) { return id == NO_TILE_UNIT || (id >= 0 && id < TILE_UNIT_LIMIT); }
bool IsHouseId(int16_t id) { return id == NO_TILE_HOUSE || (id >= 0 && id < TILE_HOUSE_LIMIT); }
bool IsOwner(uint8_t owner) { return owner == NO_OWNER || owner < TILE_PLAYER_LIMIT; }
bool IsPlanMarker(uint8_t marker) { return marker == NO_PLAN_MARKER || marker < TILE_PLAN_MARKER_LIMIT; }

const char* CheckSavedTile(const MAP_TILE& tile) {
  if (!IsUnitId(tile.unit)) return "a tile names a unit outside the unit pool";
  if (!IsHouseId(tile.house)) return "a tile names a house outside the house pool";
  if (!IsOwner(tile.owner)) return "a tile names an owner that is no player";
  if (!IsPlanMarker(tile.planMarker)) return "a tile's plan marker names no house type";
  return nullptr;
}

void MendMapFileTile(MAP_TILE& tile) {
  // Unit and house links are dropped even when in range, while a valid owner or plan marker is
  // kept.
  tile.unit = NO_TILE_UNIT;
  tile.house = NO_TILE_HOUSE;
  if (!IsOwner(tile.owner)) tile.owner = NO_OWNER;
  if (!IsPlanMarker(tile.planMarker)) tile.planMarker = NO_PLAN_MARKER;
}

}  // namespace

const char* CheckTileIndices(MAP_TILE* tiles, int32_t count, MAP_BLOCK_SOURCE source) {
  for (int32_t i = 0; i < count; ++i) {
    if (source == MAP_BLOCK_SOURCE::MAP_FILE) {
      MendMapFileTile(tiles[i]);
    } else if (const char* reason = CheckSavedTile(tiles[i])) {
      return reason;
    }
  }
  return nullptr;
}
