/*
 * Searches a house type's plan grid for cells with a given bit and turns the chosen cell into a
 * map tile. DeriveCellCounts stores the counts that bound the random draws, so it has to run again
 * after the grid changes. The cell pickers write x and y only on success; a caller's coordinates
 * survive a 0.
 */
#include "world/definitions/house_type.h"

#include <cstring>

#include "world/game_random.h"
#include "world/world.h"
#include "world/map/world_map.h"

namespace {
WorkingBuilderTest g_workingBuilderTest = nullptr;

// The n-th (from 0) cell carrying `bit`, in row order; false when there are n or fewer.
bool FindNthCell(const HOUSE_TYPE& type, uint8_t bit, int n, int& column, int& row) {
  // n drops only on cells that carry the bit: with n = 2 the first two matches lower it to 0 and
  // the third returns, leaving column and row on that cell.
  for (row = 0; row < PLAN_GRID_SIZE; ++row)
    for (column = 0; column < PLAN_GRID_SIZE; ++column)
      if ((type.planGrid[row][column] & bit) && n-- == 0) return true;
  return false;
}

// The tile of a grid cell for a house at (houseX, houseY), when it lies in the usable range.
bool CellTile(int houseX, int houseY, int column, int row, uint8_t& x, uint8_t& y) {
  // Computed as int so a tile left of the map stays negative: house x 2 with column 0 gives -3,
  // which a uint8_t would turn into 253.
  int tileX = houseX + column - PLAN_GRID_CENTRE;
  int tileY = houseY + row - PLAN_GRID_CENTRE;
  // Success also means g_map is set, which the callers rely on when they fetch the tile.
  if (!g_map || !g_map->IsInsideSigned(tileX, tileY)) return false;
  x = static_cast<uint8_t>(tileX);
  y = static_cast<uint8_t>(tileY);
  return true;
}
}  // namespace

void SetWorkingBuilderTest(WorkingBuilderTest test) { g_workingBuilderTest = test; }

void HOUSE_TYPE::Reset() {
  std::memset(this, 0, sizeof *this);
  for (ANIMATION& animation : animations) animation.Reset();
  frameSounds.Reset();
}

int HOUSE_TYPE::CountCells(uint8_t bit) const {
  int count = 0;
  for (const auto& row : planGrid)
    for (uint8_t cell : row)
      if (cell & bit) ++count;
  return count;
}

void HOUSE_TYPE::DeriveCellCounts() {
  // A cell can count in both: the value 5 carries PLAN_WORK and PLAN_FOOTPRINT.
  workCellCount = static_cast<uint16_t>(CountCells(PLAN_WORK));
  footprintCellCount = static_cast<uint16_t>(CountCells(PLAN_FOOTPRINT));
}

int HOUSE_TYPE::NthLevelCell(uint8_t& x, uint8_t& y, int n) const {
  int column, row;
  if (n < 0 || !FindNthCell(*this, PLAN_LEVEL, n, column, row)) return 0;
  uint8_t tileX, tileY;
  // Subtracting the offset leads from the entrance back to the house position, which the grid is
  // laid around.
  if (!CellTile(x - entranceX, y - entranceY, column, row, tileX, tileY)) return 0;
  if (!g_map->TileAt(tileX, tileY)->IsWalkable()) return 0;
  x = tileX;
  y = tileY;
  return 1;
}

int HOUSE_TYPE::RandomFootprintCell(uint8_t& x, uint8_t& y) const {
  // A grid without footprint cells has nothing to aim at; drawing random(0) is undefined.
  if (footprintCellCount == 0) return 0;
  int column, row;
  if (!FindNthCell(*this, PLAN_FOOTPRINT, g_random->Next(footprintCellCount), column, row)) return 0;
  x = static_cast<uint8_t>(x - entranceX + column - PLAN_GRID_CENTRE);
  y = static_cast<uint8_t>(y - entranceY + row - PLAN_GRID_CENTRE);
  return 1;
}

int HOUSE_TYPE::RandomWorkCell(uint8_t& x, uint8_t& y) const {
  if (workCellCount == 0) return 0;
  int column, row;
  if (!FindNthCell(*this, PLAN_WORK, g_random->Next(workCellCount), column, row)) return 0;
  uint8_t tileX, tileY;
  if (!CellTile(x, y, column, row, tileX, tileY)) return 0;
  const MAP_TILE* tile = g_map->TileAt(tileX, tileY);
  if (!tile->IsWalkable()) return 0;
  // NO_TILE_UNIT is ruled out first, so the installed test is not called for an empty tile. Other
  // units standing there do not block the cell.
  if (tile->unit != NO_TILE_UNIT && g_workingBuilderTest && g_workingBuilderTest(tile->unit)) return 0;
  x = tileX;
  y = tileY;
  return 1;
}
