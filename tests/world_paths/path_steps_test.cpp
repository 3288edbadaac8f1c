// Consuming paths: popping, peeking ahead, and the end of a path.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "path_map_fixture.h"
#include "world/map/map_cursor.h"
#include "world/paths/path.h"

namespace {

struct RUN {
  uint8_t direction, steps;
};

PATH MakePath(const std::vector<RUN>& runs) {
  PATH path = FreshPath();
  for (size_t i = 0; i < runs.size(); ++i) {
    path.directions[i] = runs[i].direction;
    path.steps[i] = runs[i].steps;
  }
  path.runCount = static_cast<uint16_t>(runs.size());
  return path;
}

// Peeking n ahead must name what the n-th next pop returns, from any point of the path,
// across run boundaries and beyond the end, and must not change the path.
TEST(PathSteps, PeekNamesTheNthNextPop) {
  const PATH original = MakePath({{DIR_E, 3}, {DIR_S, 1}, {DIR_SE, 2}, {DIR_N, 1}});
  for (int consumed = 0; consumed <= 8; ++consumed) {
    PATH path = original;
    for (int i = 0; i < consumed; ++i) path.PopDirection();
    for (uint8_t n = 1; n <= 10; ++n) {
      const PATH before = path;
      const uint8_t peeked = path.PeekDirection(n);
      EXPECT_EQ(std::memcmp(&path, &before, sizeof path), 0);
      PATH replay = path;
      uint8_t popped = PATH_NO_DIRECTION;
      for (uint8_t i = 0; i < n; ++i) popped = replay.PopDirection();
      EXPECT_EQ(peeked, popped) << "after " << consumed << " pops, n = " << int(n);
    }
  }
}

TEST(PathSteps, AfterTheLastStepOfARunPeekShowsTheNextRun) {
  PATH path = MakePath({{DIR_W, 2}, {DIR_NW, 4}});
  EXPECT_EQ(path.PeekDirection(1), DIR_W);
  EXPECT_EQ(path.PopDirection(), DIR_W);
  EXPECT_EQ(path.PopDirection(), DIR_W);
  EXPECT_EQ(int(path.cursor), 0);
  EXPECT_EQ(path.PeekDirection(1), DIR_NW);
  EXPECT_EQ(path.PopDirection(), DIR_NW);
  EXPECT_EQ(int(path.cursor), 1);
  EXPECT_EQ(path.steps[1], 3);
}

// Popping on and on past the end keeps answering "no direction" and never reads or
// writes outside the runs - also for a path of all 120 runs, which has no spare slot
// after its last run, and for a damaged record claiming more runs than it can hold.
TEST(PathSteps, PoppingPastTheEndIsSafe) {
  std::vector<RUN> full;
  for (int i = 0; i < PATH_MAX_RUNS; ++i) full.push_back({static_cast<uint8_t>(i % 8), 1});
  struct CASE {
    const char* name;
    PATH path;
    int steps;
  };
  PATH damaged = MakePath(full);
  damaged.runCount = 500;
  const CASE cases[] = {
      {"two runs", MakePath({{DIR_S, 2}, {DIR_E, 1}}), 3},
      {"120 runs", MakePath(full), PATH_MAX_RUNS},
      {"run count beyond the arrays", damaged, PATH_MAX_RUNS},
  };
  for (const CASE& c : cases) {
    PATH path = c.path;
    const uint16_t runCount = path.runCount;
    int steps = 0;
    while (path.PopDirection() != PATH_NO_DIRECTION && steps < 1000) ++steps;
    EXPECT_EQ(steps, c.steps) << c.name;
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(path.PopDirection(), PATH_NO_DIRECTION) << c.name;
      EXPECT_EQ(path.PeekDirection(1), PATH_NO_DIRECTION) << c.name;
    }
    EXPECT_EQ(int(path.runCount), runCount) << c.name;
    EXPECT_LE(int(path.cursor), PATH_MAX_RUNS) << c.name;
    EXPECT_TRUE(path.IsUsedUp()) << c.name;
  }
}

TEST(PathSteps, FreshPathIsEmptyWhateverItsOldRunLengths) {
  for (uint8_t oldSteps : {uint8_t{0}, uint8_t{1}, uint8_t{200}}) {
    PATH path = FreshPath();
    path.steps[0] = oldSteps;
    path.steps[1] = oldSteps;
    EXPECT_TRUE(path.IsUsedUp());
    EXPECT_EQ(path.PopDirection(), PATH_NO_DIRECTION);
    EXPECT_EQ(path.PopDirection(), PATH_NO_DIRECTION);
  }
}

}  // namespace
