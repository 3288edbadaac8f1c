// Backtracking: which of several equally short routes is taken, and how runs are formed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "path_map_fixture.h"
#include "world/paths/path.h"

namespace {

struct TIE_CASE {
  const char* name;
  bool diagonals;
  std::vector<std::string> rows;
  const char* route;
};

// Each map offers two routes of equal length; the backtrack from the target compares the
// neighbours N, E, S, W, NE, SE, SW, NW and takes the first of the best.
TEST(PathBacktrack, EqualRoutesAreDecidedByTheNeighbourOrder) {
  const TIE_CASE cases[] = {
      {"north before east", false, {"#####", "#.S.#", "#T..#", "#####"}, "W S"},
      {"east when north is closed", false, {"#####", "##S.#", "#T..#", "#####"}, "S W"},
      {"east before south", false, {"#####", "#T..#", "#.S.#", "#####"}, "N W"},
      {"south before west", false, {"#####", "#.T.#", "#S..#", "#####"}, "E N"},
      {"north before west", false, {"#####", "#S..#", "#.T.#", "#####"}, "E S"},
      {"orthogonal before diagonal", true, {"#####", "#...#", "#S.T#", "#...#", "#####"}, "E E"},
      {"south-west before north-west", true, {"#####", "#...#", "#S#T#", "#...#", "#####"}, "SE NE"},
      {"north-east before south-east", true, {"#####", "#...#", "#T#S#", "#...#", "#####"}, "NW SW"},
      {"south-east before south-west", true, {"#####", "#.T.#", "#.#.#", "#.S.#", "#####"}, "NE NW"},
  };
  for (const TIE_CASE& c : cases) {
    PATH_MAP_FIXTURE f(c.rows, c.diagonals);
    PATH path = FreshPath();
    ASSERT_EQ(path.Search(f.startX, f.startY, f.targetX, f.targetY, PATH_MODE_ANY, false, PATH_WALK_LIMIT), 1)
        << c.name;
    EXPECT_EQ(Route(path), c.route) << c.name;
  }
}

TEST(PathBacktrack, StraightWalkIsOneRun) {
  struct CASE {
    int width;
    uint8_t fromX, toX;
    uint8_t steps;
  };
  // 255 steps is the longest straight walk a map allows, and exactly one full run.
  for (const CASE& c : {CASE{203, 1, 201, 200}, CASE{256, 0, 255, 255}}) {
    PATH_MAP_FIXTURE f(std::vector<std::string>(3, std::string(c.width, '.')));
    PATH path = FreshPath();
    ASSERT_EQ(path.Search(c.fromX, 1, c.toX, 1, PATH_MODE_ANY, false, PATH_WALK_LIMIT), 1);
    EXPECT_EQ(int(path.runCount), 1);
    EXPECT_EQ(int(path.cursor), 0);
    EXPECT_EQ(path.directions[0], DIR_E);
    EXPECT_EQ(path.steps[0], c.steps);
    EXPECT_EQ(path.directions[1], PATH_NO_DIRECTION);
  }
}

// A corridor of single steps alternating east and south, without diagonals: `runs` runs.
std::vector<std::string> Staircase(int runs) {
  const int east = (runs + 1) / 2, south = runs / 2;
  std::vector<std::string> rows(south + 3, std::string(east + 3, '#'));
  int x = 1, y = 1;
  rows[y][x] = 'S';
  for (int i = 0; i < runs; ++i) {
    (i % 2 == 0 ? x : y) += 1;
    rows[y][x] = '.';
  }
  rows[y][x] = 'T';
  return rows;
}

TEST(PathBacktrack, ARouteOf120RunsFitsAndOneMoreFails) {
  {
    PATH_MAP_FIXTURE f(Staircase(120), false);
    PATH path = FreshPath();
    ASSERT_EQ(path.Search(f.startX, f.startY, f.targetX, f.targetY, PATH_MODE_ANY, false, PATH_WALK_LIMIT), 1);
    EXPECT_EQ(int(path.runCount), PATH_MAX_RUNS);
    EXPECT_EQ(path.directions[0], DIR_E);
    EXPECT_EQ(path.directions[1], DIR_S);
    EXPECT_EQ(path.directions[119], DIR_S);
    int steps = 0;
    while (path.PopDirection() != PATH_NO_DIRECTION) ++steps;
    EXPECT_EQ(steps, 120);
    EXPECT_EQ(int(path.runCount), PATH_MAX_RUNS) << "reading past the last run must not touch the record";
  }
  PATH_MAP_FIXTURE f(Staircase(121), false);
  PATH path = FreshPath();
  const PATH before = path;
  EXPECT_EQ(path.Search(f.startX, f.startY, f.targetX, f.targetY, PATH_MODE_ANY, false, PATH_WALK_LIMIT), 0);
  EXPECT_EQ(std::memcmp(&path, &before, sizeof path), 0);
}

TEST(PathBacktrack, WithoutMarksThereIsNoWayBack) {
  PATH_MAP_FIXTURE f({"#####", "#S.T#", "#####"});
  PATH path = FreshPath();
  EXPECT_EQ(path.Backtrack(f.targetX, f.targetY), 0);
  EXPECT_EQ(int(path.runCount), 1);
}

}  // namespace
