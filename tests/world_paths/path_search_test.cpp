// The wave search: modes, the target check, wave limits, and the marks it leaves behind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "path_map_fixture.h"
#include "world/paths/path.h"
#include "world/paths/path_search.h"

namespace {

// Runs PATH::Search on small drawn maps and checks the return value, the route written and the
// search marks left in the tiles. A search floods outward from the start in waves, marking the
// first with the limit and each later one with one less, until it reaches the target, runs out of
// ground or counts down to zero; after a hit, a backtrack along the marks writes the path. The
// marks outlive the call, so tests read them afterwards through the fixture. FloodFree, tested
// last, is the same kind of flood without a target.
int SearchFixture(PATH_MAP_FIXTURE& f, PATH& path, uint8_t mode, bool check = false,
                  uint16_t limit = PATH_WALK_LIMIT) {
  return path.Search(f.startX, f.startY, f.targetX, f.targetY, mode, check, limit);
}

TEST(PathSearch, StartOnTargetSucceedsWithoutTouchingPathOrMarks) {
  PATH_MAP_FIXTURE f({"#####", "#S..#", "#####"});
  f.Tile(3, 1).searchMark = 123;
  PATH path = FreshPath();
  const PATH before = path;
  // Limit 0 is refused for other targets but accepted here, so standing on the target is decided
  // before the limit is looked at.
  for (uint16_t limit : {uint16_t{0}, uint16_t{1}, PATH_WALK_LIMIT}) {
    EXPECT_EQ(path.Search(f.startX, f.startY, f.startX, f.startY, PATH_MODE_ANY, true, limit), 1);
  }
  EXPECT_EQ(std::memcmp(&path, &before, sizeof path), 0);
  EXPECT_EQ(f.Mark(3, 1), 123);
}

TEST(PathSearch, LimitsThatCollideWithTheMarksAreRefused) {
  PATH_MAP_FIXTURE f({"#####", "#S.T#", "#####"});
  f.Tile(1, 0).searchMark = 123;
  // Waves are marked with the limit counting down, so 0 would read as unmarked, and the other two
  // would be taken for the start or a blocked tile.
  for (uint16_t limit : {uint16_t{0}, SEARCH_MARK_START, SEARCH_MARK_BLOCKED}) {
    PATH path = FreshPath();
    EXPECT_EQ(SearchFixture(f, path, PATH_MODE_ANY, false, limit), 0) << limit;
    EXPECT_EQ(f.Mark(1, 0), 123) << "no search ran for limit " << limit;
  }
  PATH path = FreshPath();
  EXPECT_EQ(SearchFixture(f, path, PATH_MODE_ANY, false, 0xFFFD), 1);
  EXPECT_EQ(Route(path), "E E");
}

TEST(PathSearch, OutsideTheMapOrWithoutAMapNothingIsFound) {
  {
    PATH_MAP_FIXTURE f({"#####", "#S.T#", "#####"});
    PATH path = FreshPath();
    EXPECT_EQ(path.Search(1, 1, 9, 1, PATH_MODE_ANY, false, 10), 0);
    EXPECT_EQ(path.Search(1, 7, 3, 1, PATH_MODE_ANY, false, 10), 0);
    EXPECT_EQ(path.Search(1, 1, 3, 1, PATH_MODE_COUNT, false, 10), 0);
  }
  // The fixture's destructor has set g_map to null by now, so this search has no map.
  PATH path = FreshPath();
  EXPECT_EQ(path.Search(1, 1, 3, 1, PATH_MODE_ANY, false, 10), 0);
}

TEST(PathSearch, LimitOneExaminesOnlyTheStartsNeighbours) {
  PATH_MAP_FIXTURE f({"######", "#S.T.#", "######"});
  PATH path = FreshPath();
  EXPECT_EQ(SearchFixture(f, path, PATH_MODE_ANY, false, 1), 0);
  // The limit counts waves: with 1 the first wave is marked 1, the countdown reaches 0, and the
  // target two steps away stays unvisited.
  EXPECT_EQ(f.Mark(2, 1), 1);
  EXPECT_EQ(f.Mark(3, 1), 0) << "the second wave never ran";
  EXPECT_EQ(SearchFixture(f, path, PATH_MODE_ANY, false, 2), 1);
  EXPECT_EQ(Route(path), "E E");

  PATH next = FreshPath();
  EXPECT_EQ(next.Search(f.startX, f.startY, 2, 1, PATH_MODE_ANY, false, 1), 1);
  EXPECT_EQ(Route(next), "E");
}

// Row 1 is open ground blocked by a unit, rows 2-4 roads with a unit on row 3, row 5 open
// ground: each mode finds a different route, or none.
TEST(PathSearch, EachModeTakesItsOwnTiles) {
  const std::vector<std::string> rows = {
      "#########",
      "#S..u..T#",
      "#r#####r#",
      "#rrrUrrr#",
      "#r#####r#",
      "#.......#",
      "#########",
  };
  struct CASE {
    uint8_t mode;
    int found;
    const char* route;
  };
  // Lengths tell the routes apart: 6 steps straight over the unit on row 1, 10 by the roads over
  // the unit on row 3, 14 round by row 5. The target is no road, yet the road mode arrives,
  // because the target check is off.
  const CASE cases[] = {
      {PATH_MODE_ROAD, 1, "S S E E E E E E N N"},
      {PATH_MODE_ANY, 1, "E E E E E E"},
      {PATH_MODE_FREE_ROAD, 0, ""},
      {PATH_MODE_FREE, 1, "S S S S E E E E E E N N N N"},
  };
  for (const CASE& c : cases) {
    PATH_MAP_FIXTURE f(rows, false);
    PATH path = FreshPath();
    EXPECT_EQ(SearchFixture(f, path, c.mode), c.found) << "mode " << int(c.mode);
    if (c.found) {
      EXPECT_EQ(Route(path), c.route) << "mode " << int(c.mode);
    }
  }
}

// The target itself is tested only by the target check: walkable in every mode, and a
// road in mode 0; units on it are never tested.
TEST(PathSearch, TargetCheckTestsOnlyWalkingAndRoad) {
  struct CASE {
    char target;
    bool acceptedByMode[PATH_MODE_COUNT];
  };
  const CASE cases[] = {
      {'#', {false, false, false, false}},
      {'.', {false, true, true, true}},
      {'r', {true, true, true, true}},
      {'u', {false, true, true, true}},
      {'U', {true, true, true, true}},
  };
  for (const CASE& c : cases) {
    for (uint8_t mode = 0; mode < PATH_MODE_COUNT; ++mode) {
      std::string row = "#Sr.#";
      row[3] = c.target;
      // The tile between start and target is a free road, which passes in every mode, so only the
      // target decides the outcome.
      PATH_MAP_FIXTURE f({"#####", row, "#####"});
      f.targetX = 3, f.targetY = 1;
      PATH unchecked = FreshPath();
      // Without the check even a wall is reached, since the flood compares a tile with the target
      // before asking whether it can be entered.
      EXPECT_EQ(SearchFixture(f, unchecked, mode, false), 1) << c.target << " mode " << int(mode);
      EXPECT_EQ(Route(unchecked), "E E");
      PATH checked = FreshPath();
      EXPECT_EQ(SearchFixture(f, checked, mode, true), c.acceptedByMode[mode] ? 1 : 0)
          << c.target << " mode " << int(mode);
    }
  }
}

// The neighbours are visited N, NW, NE, S, SW, SE, W, E, and the search stops at the
// target: the neighbours before it carry the first wave's value, those after it none.
TEST(PathSearch, NeighboursAreVisitedInTheFixedOrder) {
  struct NEIGHBOUR {
    int dx, dy;
    const char* step;
  };
  const NEIGHBOUR order[8] = {{0, -1, "N"}, {-1, -1, "NW"}, {1, -1, "NE"}, {0, 1, "S"},
                              {-1, 1, "SW"}, {1, 1, "SE"},  {-1, 0, "W"},  {1, 0, "E"}};
  const uint16_t limit = 50;
  for (int k = 0; k < 8; ++k) {
    PATH_MAP_FIXTURE f({".....", ".....", "..S..", ".....", "....."});
    f.targetX = static_cast<uint8_t>(2 + order[k].dx), f.targetY = static_cast<uint8_t>(2 + order[k].dy);
    PATH path = FreshPath();
    ASSERT_EQ(SearchFixture(f, path, PATH_MODE_ANY, false, limit), 1);
    for (int j = 0; j < 8; ++j) {
      // With the target at NE (k = 2), N, NW and NE hold 50 and the five after them 0. The target
      // keeps its mark because the backtrack clears the tiles it steps onto, not the one it begins
      // on.
      const uint16_t expected = j <= k ? limit : 0;
      EXPECT_EQ(f.Mark(2 + order[j].dx, 2 + order[j].dy), expected) << "target " << order[k].step << ", tile " << order[j].step;
    }
    EXPECT_EQ(f.Mark(2, 2), 0) << "the backtrack unmarks the start";
    EXPECT_EQ(Route(path), order[k].step);
  }
}

TEST(PathSearch, FailedSearchLeavesItsMarks) {
  PATH_MAP_FIXTURE f({
      "#######",
      "#.....#",
      "#.###.#",
      "#.#S#.#",
      "#.###.#",
      "#....T#",
      "#######",
  });
  PATH path = FreshPath();
  const PATH before = path;
  EXPECT_EQ(SearchFixture(f, path, PATH_MODE_ANY), 0);
  EXPECT_EQ(std::memcmp(&path, &before, sizeof path), 0);
  // The start keeps its mark because no backtrack follows a failed flood.
  EXPECT_EQ(f.Mark(3, 3), SEARCH_MARK_START);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dx || dy) {
        EXPECT_EQ(f.Mark(3 + dx, 3 + dy), SEARCH_MARK_BLOCKED) << dx << "," << dy;
      }
  EXPECT_EQ(f.Mark(1, 1), 0);
  EXPECT_EQ(f.Mark(5, 5), 0);
}

TEST(PathSearch, ExhaustedWaveLimitFailsWithTheWavesMarked) {
  PATH_MAP_FIXTURE f({"#######", "#S...T#", "#######"});
  PATH path = FreshPath();
  // The target is four steps off, so three waves mark x = 2 to 4 with 3, 2 and 1 and the countdown
  // ends one tile short.
  EXPECT_EQ(SearchFixture(f, path, PATH_MODE_ANY, false, 3), 0);
  EXPECT_EQ(f.Mark(2, 1), 3);
  EXPECT_EQ(f.Mark(3, 1), 2);
  EXPECT_EQ(f.Mark(4, 1), 1);
  EXPECT_EQ(f.Mark(5, 1), 0);
  EXPECT_EQ(f.Mark(2, 0), SEARCH_MARK_BLOCKED);
  EXPECT_EQ(SearchFixture(f, path, PATH_MODE_ANY, false, 4), 1);
  EXPECT_EQ(Route(path), "E E E E");
}

// The start may not leave north-east (a post on the corner it would cross), though both
// orthogonal neighbours are open: the route takes two orthogonal steps.
TEST(PathSearch, DiagonalNeedsTheSourceTilesExitBit) {
  PATH_MAP_FIXTURE refused({"#####", "#.T.#", "#So.#", "#...#", "#####"});
  ASSERT_FALSE(refused.Tile(1, 2).moveFlags & MOVE_DIAG_NE);
  PATH path = FreshPath();
  EXPECT_EQ(SearchFixture(refused, path, PATH_MODE_ANY), 1);
  // N and E are both in the first wave. From the target the backtrack tries S before W, goes to
  // (2, 2) and then west to the start, which reversed is E N.
  EXPECT_EQ(Route(path), "E N");

  // With the exit bit the diagonal is taken even between two blocked tiles.
  PATH_MAP_FIXTURE squeezed({"#####", "#.#T#", "#.S##", "#...#", "#####"});
  PATH diagonal = FreshPath();
  EXPECT_EQ(SearchFixture(squeezed, diagonal, PATH_MODE_ANY), 1);
  EXPECT_EQ(Route(diagonal), "NE");
}

TEST(PathSearch, FloodFreeMarksFreeGroundRingByRing) {
  const std::vector<std::string> rows = {
      "#######", "#.....#", "#.....#", "#..Su.#", "#.....#", "#.....#", "#######",
  };
  PATH_MAP_FIXTURE f(rows);
  // Two rings were asked for and both ran, which the 1 reports; the first is marked 2 and the
  // second 1.
  EXPECT_EQ(FloodFree(f.map, 3, 3, 2), 1);
  EXPECT_EQ(f.Mark(3, 3), SEARCH_MARK_START);
  EXPECT_EQ(f.Mark(2, 2), 2);
  EXPECT_EQ(f.Mark(4, 3), SEARCH_MARK_BLOCKED) << "a unit stands there";
  EXPECT_EQ(f.Mark(5, 3), 1) << "reached around the unit";
  EXPECT_EQ(f.Mark(1, 1), 1);
  EXPECT_EQ(f.Mark(0, 0), 0) << "the third ring never ran";

  EXPECT_EQ(FloodFree(f.map, 3, 3, 5), 0) << "the walls end the flood after two rings";
  // The third ring found no ground but still visited the walls and marked them.
  EXPECT_EQ(f.Mark(0, 0), SEARCH_MARK_BLOCKED);
  EXPECT_EQ(FloodFree(f.map, 3, 3, 0), 0);
}

}  // namespace
