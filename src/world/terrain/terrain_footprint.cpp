// House footprints on the map: the site marks of the levelling, freeing the tiles of a
// removed house, and the rubble a destroyed house leaves.
#include "world/definitions/house_type.h"
#include "world/definitions/map_element_type.h"
#include "world/game_random.h"
#include "world/map/world_map.h"
#include "world/terrain/terrain_editor.h"
#include "world/world.h"

namespace {

// Calls visit(x, y) for every footprint cell of the type around (x, y) that lies on the
// map, row by row.
template <typename Visit>
void ForEachFootprintCell(uint8_t houseType, uint8_t x, uint8_t y, Visit visit) {
  if (houseType >= HOUSE_TYPE_COUNT) return;
  const HOUSE_TYPE& type = g_houseTypes[houseType];
  for (int row = 0; row < PLAN_GRID_SIZE; ++row)
    for (int column = 0; column < PLAN_GRID_SIZE; ++column) {
      if (!(type.PlanCell(column, row) & PLAN_FOOTPRINT)) continue;
      const int tileX = x - PLAN_GRID_CENTRE + column, tileY = y - PLAN_GRID_CENTRE + row;
      if (g_map->IsInsideSigned(tileX, tileY)) visit(static_cast<uint8_t>(tileX), static_cast<uint8_t>(tileY), row);
    }
}

RECT PlanGridRect(uint8_t x, uint8_t y) {
  return RECT{x - PLAN_GRID_CENTRE, y - PLAN_GRID_CENTRE, x + PLAN_GRID_CENTRE, y + PLAN_GRID_CENTRE};
}

// Rubble overlay pieces are even (4 or 6), so they never read as road.
constexpr uint8_t RUBBLE_PIECE_FIRST = 4;

}  // namespace

void TERRAIN_EDITOR::MarkFootprint(uint8_t houseType, uint8_t player, uint8_t x, uint8_t y, bool set) {
  ForEachFootprintCell(houseType, x, y, [&](uint8_t cellX, uint8_t cellY, int) {
    if (set)
      SetField(player, FIELD_SITE, cellX, cellY);
    else
      ClearField(cellX, cellY);
  });
}

void TERRAIN_EDITOR::ClearFootprint(uint8_t x, uint8_t y, uint8_t houseType) {
  ForEachFootprintCell(houseType, x, y, [](uint8_t cellX, uint8_t cellY, int) {
    MAP_TILE* tile = g_map->TileAt(cellX, cellY);
    tile->element = NO_ELEMENT;
    tile->SetHouseFootprint(false);
    tile->owner = NO_OWNER;
  });
  g_map->RecomputeMoveFlags(PlanGridRect(x, y));
}

void TERRAIN_EDITOR::LeaveRubble(uint8_t x, uint8_t y, uint8_t houseType) {
  // The front rows stay bare up to and including the first row of two or more cells; in
  // the rows behind it every cell but the first of its row gets a rubble element.
  bool pastFrontRow = false;
  int currentRow = -1, cellsInRow = 0;
  ForEachFootprintCell(houseType, x, y, [&](uint8_t cellX, uint8_t cellY, int row) {
    if (row != currentRow) {
      if (cellsInRow >= 2) pastFrontRow = true;
      currentRow = row;
      cellsInRow = 0;
    }
    MAP_TILE* tile = g_map->TileAt(cellX, cellY);
    tile->element = NO_ELEMENT;
    tile->SetOverlay(static_cast<uint8_t>(g_random->Next(2) * 2 + RUBBLE_PIECE_FIRST), tile->Rotation());
    if (pastFrontRow && cellsInRow > 0)
      tile->element = static_cast<uint8_t>(ELEMENT_RUBBLE_FIRST + g_random->Next(ELEMENT_RUBBLE_COUNT));
    ++cellsInRow;
  });
  RECT around = PlanGridRect(x, y);
  RectInflate(around, 1, 1);
  g_map->RecomputeMoveFlags(around);
  g_map->RecomputeRect(around, ALL_PLAYERS);
}
