// The house-site check: the plan grid of the house type laid around the entrance, each cell
// tested by the bits the grid gives it.
#include "world/searches/house_site_check.h"

#include <cstring>

#include "world/definitions/house_type.h"
#include "world/definitions/map_element_type.h"
#include "world/map/world_map.h"
#include "world/plans/plan_pool.h"
#include "world/world.h"

namespace {

constexpr uint8_t PLAYER_COUNT = 8;

// The mine ground each mine type stands on, and which must lie unrotated: the mine's
// pictures are drawn for that one orientation of the ground texture.
struct MINE_GROUND {
  uint8_t first, last;
};
constexpr MINE_GROUND MINE_A_GROUND{166, 170};
constexpr MINE_GROUND MINE_B_GROUND{171, 175};

bool IsReplaceableOrEmpty(const MAP_TILE& tile) {
  return !tile.HasElement() || g_mapElementTypes[tile.element].replaceable != 0;
}

struct SITE_CHECK {
  uint8_t houseType;
  uint8_t player;
  uint8_t* markers;
  int entranceColumn, entranceRow;
  bool fine = true;

  bool IsMine() const { return houseType == HOUSE_TYPE_MINE_A || houseType == HOUSE_TYPE_MINE_B; }

  void Mark(int column, int row, uint8_t marker) {
    if (markers) markers[row * PLAN_GRID_SIZE + column] = marker;
  }
  void Fail(int column, int row, uint8_t marker) {
    fine = false;
    Mark(column, row, marker);
  }

  bool FootprintGroundIsFine(const MAP_TILE& tile) const {
    if (!tile.IsExplored(player) || tile.IsFootprint() || tile.GetPlanKind(player) != 0) return false;
    if (tile.FieldKind() != FIELD_NONE) return false;
    if (IsMine()) return IsOnMineGroundOf(tile, houseType);
    return (tile.moveFlags & MOVE_HOUSE_OK) != 0;
  }

  void CheckFootprint(int column, int row, const MAP_TILE& tile) {
    const bool entrance = column == entranceColumn && row == entranceRow;
    if (FootprintGroundIsFine(tile))
      Mark(column, row, entrance ? SITE_ENTRANCE_FINE : SITE_CELL_FINE);
    else
      Fail(column, row, entrance ? SITE_ENTRANCE_BLOCKED : IsMine() ? SITE_MINE_OFF_GROUND : SITE_CELL_BLOCKED);
  }

  void CheckClearance(int column, int row, const MAP_TILE& tile) {
    if (tile.IsFootprint() || tile.GetPlanKind(player) == PK_HOUSE_SITE || tile.FieldKind() == FIELD_SITE)
      Fail(column, row, SITE_CELL_BLOCKED);
  }

  void CheckCell(int column, int row, int tileX, int tileY, uint8_t cell) {
    const bool inside = g_map->IsInsideSigned(tileX, tileY);
    const MAP_TILE* tile = inside ? g_map->TileAt(static_cast<uint8_t>(tileX), static_cast<uint8_t>(tileY)) : nullptr;
    if (cell & PLAN_REPLACEABLE) {
      if (!tile || !IsReplaceableOrEmpty(*tile)) {
        Fail(column, row, SITE_CELL_BLOCKED);
        return;
      }
    }
    if (cell & PLAN_FOOTPRINT) {
      if (!tile)
        fine = false;  // off the map: the grid keeps "not tested" there
      else
        CheckFootprint(column, row, *tile);
    } else if (cell & PLAN_CLEARANCE) {
      if (!tile)
        Fail(column, row, SITE_CELL_BLOCKED);
      else
        CheckClearance(column, row, *tile);
    }
  }
};

}  // namespace

int CheckHouseSite(uint8_t entranceX, uint8_t entranceY, uint8_t houseType, uint8_t player, uint8_t* markers) {
  if (markers) std::memset(markers, SITE_CELL_NOT_TESTED, SITE_MARKER_CELLS);
  // The player's bit and plan nibble are read by shifts; a player beyond the eight would
  // read other bits (or none), so such a request is refused.
  if (houseType >= HOUSE_TYPE_COUNT || player >= PLAYER_COUNT || !g_map || g_map->IsEmpty()) return 0;
  const HOUSE_TYPE& type = g_houseTypes[houseType];
  SITE_CHECK check{houseType, player, markers, PLAN_GRID_CENTRE + type.entranceX, PLAN_GRID_CENTRE + type.entranceY};
  const int left = entranceX - type.entranceX - PLAN_GRID_CENTRE;
  const int top = entranceY - type.entranceY - PLAN_GRID_CENTRE;
  for (int row = 0; row < PLAN_GRID_SIZE; ++row)
    for (int column = 0; column < PLAN_GRID_SIZE; ++column) {
      const uint8_t cell = type.PlanCell(column, row);
      if (cell) check.CheckCell(column, row, left + column, top + row, cell);
    }
  return check.fine ? 1 : 0;
}

bool IsOnMineGroundOf(const MAP_TILE& tile, uint8_t houseType) {
  MINE_GROUND ground;
  if (houseType == HOUSE_TYPE_MINE_A) {
    ground = MINE_A_GROUND;
  } else if (houseType == HOUSE_TYPE_MINE_B) {
    ground = MINE_B_GROUND;
  } else {
    return false;
  }
  return tile.terrain >= ground.first && tile.terrain <= ground.last && tile.Rotation() == 0 && tile.IsWalkable();
}
