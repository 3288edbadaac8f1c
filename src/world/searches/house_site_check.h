#pragma once
// The rule that decides whether a house of a type may be placed with its entrance on a
// tile: the house type's plan grid is laid over the map and every cell is checked against
// the tile under it. Plan placement, the mission script, the builder on arrival, the
// placement preview and the computer player's site search all ask it.
#include <cstdint>

// Marker grid of the preview: 10 x 10 cells, row-major like the plan grid.
constexpr int SITE_MARKER_CELLS = 100;
enum SITE_MARKER : uint8_t {
  SITE_CELL_FINE = 0,           // a footprint cell that may be built on
  SITE_CELL_BLOCKED = 1,        // a cell that blocks the site
  SITE_ENTRANCE_BLOCKED = 2,    // the entrance cell, and it blocks
  SITE_ENTRANCE_FINE = 3,       // the entrance cell, and it is fine
  SITE_MINE_OFF_GROUND = 4,     // a mine's footprint cell that is not on its mine ground
  SITE_CELL_NOT_TESTED = 5,     // no rule applies to the cell (or it passed a clearance test)
};

// House types that stand on mine ground of their own.
constexpr uint8_t HOUSE_TYPE_MINE_A = 4;
constexpr uint8_t HOUSE_TYPE_MINE_B = 5;

struct MAP_TILE;
// Whether the tile is the mine ground of mine type `houseType` (HOUSE_TYPE_MINE_A or _B),
// unrotated (the mines' pictures are drawn for one orientation) and walkable; false for
// every other house type.
bool IsOnMineGroundOf(const MAP_TILE& tile, uint8_t houseType);

// 1 when a house of `houseType` may stand with its entrance on (entranceX, entranceY) for
// `player`. Every cell is examined even after one failed, so `markers` (SITE_MARKER_CELLS
// bytes, or null) shows every problem. A bad house type or player gives 0 and a grid of
// untested cells.
int CheckHouseSite(uint8_t entranceX, uint8_t entranceY, uint8_t houseType, uint8_t player, uint8_t* markers);
