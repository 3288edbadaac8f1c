// The wave flood behind the path search and the free-ground flood.
//
// What it does is fixed by the marks it leaves (they are saved with the map): each wave
// visits, for every position of the current wave in queue order, its neighbours N, NW, NE,
// S, SW, SE, W, E; a neighbour already marked is skipped, the target is marked and ends
// the flood, any other neighbour gets the wave value and joins the next wave when it is
// passable, else the blocked mark.
//
// How it does it is shaped by speed, as many units search every tick on maps of up to
// 256 x 256 tiles: raw tile addresses and packed 16-bit positions, one copy of the loop per
// mode (the passability test is a template argument, not a run-time branch), and queues
// allocated once for the largest map. The test for an already marked neighbour stays a
// plain branch: most neighbours are marked, the pattern is regular enough to predict, and
// turning it into data (masks, bit tables) makes each position wait for the marks the
// previous one wrote, which measured twice as slow.
#include <utility>

#include "world/paths/path_search.h"
#include "world/map/world_map.h"

namespace {
// Every tile joins a wave at most once per flood, so queues sized for the largest map can
// never overflow.
constexpr uint32_t WAVE_CAPACITY = MAP_MAX_SIZE * MAP_MAX_SIZE;
// Positions: x in the low byte, y in the high byte.
uint16_t g_waveQueueA[WAVE_CAPACITY];
uint16_t g_waveQueueB[WAVE_CAPACITY];

constexpr uint32_t POSITION_ROW = 0x100;

template <bool (*PASSES)(const MAP_TILE&)>
WAVE_RESULT Flood(MAP_TILE* tiles, int32_t width, int32_t height, uint16_t start, int32_t target, uint16_t& value) {
  uint16_t* current = g_waveQueueA;
  uint16_t* next = g_waveQueueB;
  uint32_t currentCount = 1;
  current[0] = start;
  const uint32_t lastX = static_cast<uint32_t>(width - 1), lastY = static_cast<uint32_t>(height - 1);

  for (;;) {
    uint32_t nextCount = 0;
    // Marks one neighbour; true when it is the target, which is taken before any test.
    // The queue slot is written whether or not the tile passes and kept only when it
    // does: nextCount stays below the tile count, so the slot always exists.
    auto visit = [&](int32_t index, uint32_t position) {
      MAP_TILE& tile = tiles[index];
      if (tile.searchMark != SEARCH_MARK_NONE) return false;
      if (index == target) {
        tile.searchMark = value;
        return true;
      }
      const bool passable = (tile.moveFlags & MOVE_WALKABLE) && PASSES(tile);
      tile.searchMark = passable ? value : SEARCH_MARK_BLOCKED;
      next[nextCount] = static_cast<uint16_t>(position);
      nextCount += passable;
      return false;
    };

    for (uint32_t i = 0; i < currentCount; ++i) {
      const uint32_t position = current[i];
      const uint32_t x = position & 0xFF, y = position >> 8;
      const int32_t index = static_cast<int32_t>(y) * width + static_cast<int32_t>(x);
      const uint8_t exits = tiles[index].moveFlags;
      if (y > 0) {  // the diagonals only when the north row exists
        if (visit(index - width, position - POSITION_ROW)) return WAVE_RESULT::FOUND;
        if (x > 0 && (exits & MOVE_DIAG_NW) && visit(index - width - 1, position - POSITION_ROW - 1))
          return WAVE_RESULT::FOUND;
        if (x < lastX && (exits & MOVE_DIAG_NE) && visit(index - width + 1, position - POSITION_ROW + 1))
          return WAVE_RESULT::FOUND;
      }
      if (y < lastY) {
        if (visit(index + width, position + POSITION_ROW)) return WAVE_RESULT::FOUND;
        if (x > 0 && (exits & MOVE_DIAG_SW) && visit(index + width - 1, position + POSITION_ROW - 1))
          return WAVE_RESULT::FOUND;
        if (x < lastX && (exits & MOVE_DIAG_SE) && visit(index + width + 1, position + POSITION_ROW + 1))
          return WAVE_RESULT::FOUND;
      }
      if (x > 0 && visit(index - 1, position - 1)) return WAVE_RESULT::FOUND;
      if (x < lastX && visit(index + 1, position + 1)) return WAVE_RESULT::FOUND;
    }

    if (nextCount == 0) return WAVE_RESULT::EXHAUSTED;
    std::swap(current, next);
    currentCount = nextCount;
    if (--value == 0) return WAVE_RESULT::LIMIT;
  }
}
}  // namespace

WAVE_RESULT RunWaves(WORLD_MAP& map, uint8_t mode, uint8_t startX, uint8_t startY, int32_t targetIndex,
                     uint16_t limit) {
  map.ClearSearchMarks();
  map.TileAt(startX, startY)->searchMark = SEARCH_MARK_START;
  MAP_TILE* tiles = map.Tiles();
  const int32_t width = map.Width(), height = map.Height();
  const uint16_t start = static_cast<uint16_t>(startX | startY << 8);
  uint16_t value = limit;
  WAVE_RESULT result;
  switch (mode) {
    case PATH_MODE_ROAD: result = Flood<PATH_IS_ROAD>(tiles, width, height, start, targetIndex, value); break;
    case PATH_MODE_ANY: result = Flood<PATH_ANY>(tiles, width, height, start, targetIndex, value); break;
    case PATH_MODE_FREE_ROAD: result = Flood<PATH_IS_FREE_ROAD>(tiles, width, height, start, targetIndex, value); break;
    default: result = Flood<PATH_IS_FREE>(tiles, width, height, start, targetIndex, value); break;
  }
  // Wave n (from 0, the start) marks tiles at most n + 1 steps from the start, and the
  // wave value counts down from the limit: every mark lies within this reach.
  const int32_t reach = static_cast<int32_t>(limit) - value + 1;
  map.NoteSearchMarks(startX - reach, startY - reach, startX + reach + 1, startY + reach + 1);
  return result;
}
