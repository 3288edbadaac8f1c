#pragma once
// The wave search behind PATH::Search and FloodFree: a breadth-first flood over the tile
// map that writes its marks into the tiles' searchMark (path_waves.cpp).
//
// Marks during a search: 0 unvisited, SEARCH_MARK_START the start tile, SEARCH_MARK_BLOCKED
// reached but not passable, any other value the wave value of the wave that reached the
// tile (the first wave has the limit, each later one one less). Every search clears all
// marks first; the marks of the last search stay in the tiles (and in savegames).
//
// The order in which neighbours are visited decides which marks a search leaves behind,
// so it is fixed: north, north-west, north-east, south, south-west, south-east, west, east.
// A diagonal is taken only when the source tile has the diagonal exit bit; the two
// orthogonal tiles beside it are not looked at.
#include <cstdint>

#include "world/map/map_tile.h"
#include "world/paths/path.h"

class WORLD_MAP;

constexpr uint16_t SEARCH_MARK_NONE = 0;
constexpr uint16_t SEARCH_MARK_START = 0xFFFE;
constexpr uint16_t SEARCH_MARK_BLOCKED = 0xFFFF;

// The four tile tests of the search modes, applied on top of MOVE_WALKABLE.
inline bool PATH_IS_ROAD(const MAP_TILE& tile) { return tile.HasRoad(); }
inline bool PATH_IS_FREE_ROAD(const MAP_TILE& tile) { return tile.HasRoad() && tile.unit == NO_TILE_UNIT; }
inline bool PATH_IS_FREE(const MAP_TILE& tile) { return tile.unit == NO_TILE_UNIT; }
inline bool PATH_ANY(const MAP_TILE&) { return true; }

// A wave count the marks can carry: not 0, SEARCH_MARK_START or SEARCH_MARK_BLOCKED.
inline bool IsUsableWaveLimit(uint16_t limit) {
  return limit != 0 && limit != SEARCH_MARK_START && limit != SEARCH_MARK_BLOCKED;
}

enum class WAVE_RESULT {
  FOUND,      // the target was reached
  EXHAUSTED,  // a wave found no new passable tile
  LIMIT,      // every wave was run
};

// Clears every mark, marks the start and runs at most `limit` waves of `mode` from it
// until `targetIndex` (the target tile's index in the tile array, or -1 for none) is
// reached. The caller has checked the mode, the limit and that the start lies on the map.
WAVE_RESULT RunWaves(WORLD_MAP& map, uint8_t mode, uint8_t startX, uint8_t startY, int32_t targetIndex,
                     uint16_t limit);

// The map's free-ground flood: marks, ring by ring with the values rings, rings - 1, ...,
// every walkable tile without a unit it reaches from (x, y) (the others
// SEARCH_MARK_BLOCKED), with the neighbour order and diagonal rules of the path search.
// 1 when all rings were run, 0 when the flood ran out of tiles first (or the ring count
// or position is refused).
int FloodFree(WORLD_MAP& map, uint8_t x, uint8_t y, uint16_t rings);
