// The fast wave flood and backtrack against plain ones written straight from the rules: on
// random maps, in every mode, with small and large wave limits, both must leave the same
// marks in every tile, end the same way and write the same path. The marks are saved with
// the map, so "same" is byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "path_map_fixture.h"
#include "world/map/map_cursor.h"
#include "world/paths/path_search.h"
#include "world/world.h"
#include "world/map/world_map.h"

namespace {

// Each random map is built twice with the same tiles; one copy goes to the reference functions
// here, the other to RunWaves and PATH::Backtrack. ReferenceFlood spreads from the start wave by
// wave, asking ReferencePasses which tiles carry it on, and leaves marks that count down from the
// limit. ReferenceBacktrack reads those marks, so it runs only after a flood that found its
// target. Marks are compared after the flood and again after the backtrack, which clears some of
// them.
bool ReferencePasses(uint8_t mode, const MAP_TILE& tile) {
  if (!(tile.moveFlags & MOVE_WALKABLE)) return false;
  switch (mode) {
    case PATH_MODE_ROAD: return PATH_IS_ROAD(tile);
    case PATH_MODE_ANY: return PATH_ANY(tile);
    case PATH_MODE_FREE_ROAD: return PATH_IS_FREE_ROAD(tile);
    default: return PATH_IS_FREE(tile);
  }
}

// The flood as the rules tell it, one neighbour at a time.
WAVE_RESULT ReferenceFlood(WORLD_MAP& map, uint8_t mode, int startX, int startY, int targetX, int targetY,
                           uint16_t value) {
  const int width = map.Width(), height = map.Height();
  // Every mark of the whole map cleared, as the rules say (the map's own clear touches only
  // where marks may be, and must leave the same tiles).
  for (int32_t i = 0; i < map.TileCount(); ++i) map.Tiles()[i].searchMark = SEARCH_MARK_NONE;
  map.TileAt(static_cast<uint8_t>(startX), static_cast<uint8_t>(startY))->searchMark = SEARCH_MARK_START;
  struct POINT {
    int x, y;
  };
  std::vector<POINT> wave{{startX, startY}};
  for (;;) {
    std::vector<POINT> next;
    for (const POINT p : wave) {
      // Diagonal exits belong to the tile being left; the tile being entered is not asked for its
      // own.
      const uint8_t exits = map.TileAt(static_cast<uint8_t>(p.x), static_cast<uint8_t>(p.y))->moveFlags;
      struct CANDIDATE {
        bool onMap;
        int dx, dy;
      };
      const bool n = p.y > 0, s = p.y < height - 1, w = p.x > 0, e = p.x < width - 1;
      const CANDIDATE order[8] = {
          {n, 0, -1},
          {n && w && (exits & MOVE_DIAG_NW), -1, -1},
          {n && e && (exits & MOVE_DIAG_NE), 1, -1},
          {s, 0, 1},
          {s && w && (exits & MOVE_DIAG_SW), -1, 1},
          {s && e && (exits & MOVE_DIAG_SE), 1, 1},
          {w, -1, 0},
          {e, 1, 0},
      };
      for (const CANDIDATE& c : order) {
        if (!c.onMap) continue;
        const int x = p.x + c.dx, y = p.y + c.dy;
        MAP_TILE& tile = *map.TileAt(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
        // The first mark a tile gets is final, so no tile joins two waves and a blocked one is not
        // tested again.
        if (tile.searchMark != 0) continue;
        // Tested before the passing rule, so a target that the mode could not enter is still
        // found. A target of (-1, -1) matches nothing, and the flood runs until ground or limit
        // gives out.
        if (x == targetX && y == targetY) {
          tile.searchMark = value;
          return WAVE_RESULT::FOUND;
        }
        if (ReferencePasses(mode, tile)) {
          tile.searchMark = value;
          next.push_back({x, y});
        } else {
          tile.searchMark = SEARCH_MARK_BLOCKED;
        }
      }
    }
    // Checked before the countdown, so a wave that finds nothing ends as EXHAUSTED even if it was
    // the last one allowed. The value must start at 1 or more: 0 would wrap to 65535 instead of
    // stopping.
    if (next.empty()) return WAVE_RESULT::EXHAUSTED;
    wave = next;
    if (--value == 0) return WAVE_RESULT::LIMIT;
  }
}

// The backtrack as the rules tell it, on a map cursor of its own.
int ReferenceBacktrack(WORLD_MAP& map, PATH& path, int targetX, int targetY) {
  MAP_CURSOR cursor(map.Width(), map.Height(), static_cast<uint8_t>(targetX), static_cast<uint8_t>(targetY));
  const uint8_t order[8] = {DIR_N, DIR_E, DIR_S, DIR_W, DIR_NE, DIR_SE, DIR_SW, DIR_NW};
  const uint8_t exitBits[8] = {0, 0, 0, 0, MOVE_DIAG_NE, MOVE_DIAG_SE, MOVE_DIAG_SW, MOVE_DIAG_NW};
  std::vector<uint8_t> runDirections, runSteps;
  for (;;) {
    const uint8_t exits = map.TileAt(cursor.X(), cursor.Y())->moveFlags;
    int best = -1;
    uint16_t bestMark = 0;
    for (int i = 0; i < 8; ++i) {
      // The bit tested is that of the tile the backtrack stands on, against the direction of the
      // walk. With random bits a step can be open one way and shut the other, so a found target
      // may still give 0.
      if (exitBits[i] && !(exits & exitBits[i])) continue;
      MAP_CURSOR probe = cursor;
      if (!probe.Step(order[i])) continue;
      const uint16_t mark = map.TileAt(probe.X(), probe.Y())->searchMark;
      // Earlier waves carry higher values, so the highest mark leads towards the start. The strict
      // comparison lets the first direction in the order win a tie, and a tile marked 0 can never
      // be chosen.
      if (mark != SEARCH_MARK_BLOCKED && mark > bestMark) best = i, bestMark = mark;
    }
    if (best < 0) return 0;
    cursor.Step(order[best]);
    // Clearing the mark means the walk cannot step onto a tile twice, so the loop must end.
    map.TileAt(cursor.X(), cursor.Y())->searchMark = 0;
    // Step counts are 8 bits wide, so a run stops at 255 and the next step opens another.
    if (runDirections.empty() || runDirections.back() != order[best] || runSteps.back() == 255) {
      if (runDirections.size() == PATH_MAX_RUNS) return 0;
      runDirections.push_back(order[best]);
      runSteps.push_back(1);
    } else {
      ++runSteps.back();
    }
    if (bestMark == SEARCH_MARK_START) break;
  }
  const size_t runs = runDirections.size();
  for (size_t i = 0; i < runs; ++i) {
    // Runs were collected from target to start, so they are turned round in order and in
    // direction: half a turn is 4 of 8, so W (6) becomes (6 + 4) & 7 = 2, which is E.
    path.directions[i] = static_cast<uint8_t>((runDirections[runs - 1 - i] + 4) & 7);
    path.steps[i] = runSteps[runs - 1 - i];
  }
  path.runCount = static_cast<uint16_t>(runs);
  return 1;
}

void Randomise(WORLD_MAP& map, std::mt19937& random, int openPercent) {
  std::uniform_int_distribution<int> percent(0, 99);
  for (int32_t i = 0; i < map.TileCount(); ++i) {
    MAP_TILE& tile = map.Tiles()[i];
    tile.moveFlags = static_cast<uint8_t>(random() & 0xF0);  // diagonal exits at random
    if (percent(random) < openPercent) tile.moveFlags |= MOVE_WALKABLE;
    tile.overlay = percent(random) < 60 ? 1 : 0;
    tile.unit = percent(random) < 10 ? int16_t{3} : NO_TILE_UNIT;
    tile.searchMark = static_cast<uint16_t>(random());  // whatever an earlier search left
  }
  map.NoteSearchMarks(0, 0, map.Width(), map.Height());
}

std::vector<uint16_t> Marks(const WORLD_MAP& map) {
  std::vector<uint16_t> marks;
  for (int32_t i = 0; i < map.TileCount(); ++i) {
    const uint16_t mark = map.Tiles()[i].searchMark;  // packed field: copied, not referenced
    marks.push_back(mark);
  }
  return marks;
}

TEST(PathWaves, FloodAndBacktrackMatchThePlainRulesOnRandomMaps) {
  std::mt19937 random(2024);
  struct SHAPE {
    int width, height;
  };
  const SHAPE shapes[] = {{3, 3}, {7, 5}, {40, 33}, {256, 256}, {256, 3}, {3, 256}};
  int endings[3] = {0, 0, 0};  // how often each result came up: the cases must cover all three
  for (const SHAPE& shape : shapes) {
    for (int round = 0; round < 6; ++round) {
      WORLD_MAP reference, fast;
      ASSERT_EQ(reference.Create(shape.width, shape.height, 0), 1);
      ASSERT_EQ(fast.Create(shape.width, shape.height, 0), 1);
      Randomise(reference, random, round % 2 ? 85 : 60);
      std::copy(reference.Tiles(), reference.Tiles() + reference.TileCount(), fast.Tiles());
      for (uint8_t mode = 0; mode < PATH_MODE_COUNT; ++mode) {
        const int startX = static_cast<int>(random() % shape.width), startY = static_cast<int>(random() % shape.height);
        int targetX = static_cast<int>(random() % shape.width), targetY = static_cast<int>(random() % shape.height);
        const bool noTarget = random() % 4 == 0;
        // A target on the start could not be found, since the start is marked before the first
        // wave, so it is turned into no target.
        if (noTarget || (targetX == startX && targetY == startY)) targetX = targetY = -1;
        const uint16_t limit = random() % 2 ? PATH_WALK_LIMIT : static_cast<uint16_t>(1 + random() % 20);
        const WAVE_RESULT expected = ReferenceFlood(reference, mode, startX, startY, targetX, targetY, limit);
        // RunWaves takes the target as a row-by-row tile index, for example 2 * 40 + 5 = 85 for
        // (5, 2) on a map 40 wide, with -1 for none.
        const int32_t targetIndex = targetX < 0 ? -1 : targetY * shape.width + targetX;
        const WAVE_RESULT result = RunWaves(fast, mode, static_cast<uint8_t>(startX), static_cast<uint8_t>(startY),
                                            targetIndex, limit);
        ASSERT_EQ(result, expected) << shape.width << "x" << shape.height << " mode " << int(mode);
        ASSERT_EQ(Marks(fast), Marks(reference)) << shape.width << "x" << shape.height << " mode " << int(mode);
        ++endings[static_cast<int>(result)];
        if (result != WAVE_RESULT::FOUND) continue;
        PATH expectedPath = FreshPath(), path = FreshPath();
        const int expectedFound = ReferenceBacktrack(reference, expectedPath, targetX, targetY);
        g_map = &fast;
        const int found = path.Backtrack(static_cast<uint8_t>(targetX), static_cast<uint8_t>(targetY));
        // Reset before the assertions: a failing ASSERT returns at once and would leave g_map
        // pointing at a map that is gone.
        g_map = nullptr;
        ASSERT_EQ(found, expectedFound);
        ASSERT_EQ(std::memcmp(&path, &expectedPath, sizeof path), 0);
        ASSERT_EQ(Marks(fast), Marks(reference));
      }
    }
  }
  // Equal results alone would not show that an ending ever came up, so each must have occurred
  // more than 10 times.
  EXPECT_GT(endings[static_cast<int>(WAVE_RESULT::FOUND)], 10);
  EXPECT_GT(endings[static_cast<int>(WAVE_RESULT::EXHAUSTED)], 10);
  EXPECT_GT(endings[static_cast<int>(WAVE_RESULT::LIMIT)], 10);
}

}  // namespace
