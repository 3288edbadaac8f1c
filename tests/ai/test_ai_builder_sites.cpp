// The computer player's site search: the order in which rows and runs are visited, the
// anchors of the mines and the deposit house, the resource areas kept free, and the
// search rectangle of each try.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ai/ai_project_site_tests.h"
#include "ai_builder_fixture.h"
#include "world/map/map_area.h"
#include "world/searches/house_site_check.h"

namespace {

constexpr uint8_t PLAIN = ECONOMY_PLAIN;

std::vector<std::pair<int, int>> Sites(BUILDER_WORLD& world, uint8_t type, RECT rect, int max = AI_SITE_CANDIDATES) {
  AI_PROJECT& project = world.Project();
  project.Start(0, type, 0, 0);
  project.searchLeft = rect.left;
  project.searchTop = rect.top;
  project.searchRight = rect.right;
  project.searchBottom = rect.bottom;
  AI_SITE sites[AI_SITE_CANDIDATES];
  const int found = project.FindSites(sites, max);
  std::vector<std::pair<int, int>> list;
  for (int i = 0; i < found; ++i) list.push_back({sites[i].x, sites[i].y});
  return list;
}

RECT WholeMap(const BUILDER_WORLD& world) { return RECT{0, 0, world.map.Width(), world.map.Height()}; }

// On a 12 x 12 map (rows 0-10 usable, middle row 5) four 2 x 2 pockets of free ground:
// row 5 is scanned first from the right, then row 6, 4, 7 (from the left), 3, 8, 2, ...
TEST(AiSiteSearch, RowsGoOutFromTheMiddleAndAlternateTheirDirection) {
  BUILDER_WORLD world(12);
  world.OwnAll();
  world.Free(2, 5, 4, 7);  // found in row 5, second
  world.Free(7, 5, 9, 7);  // found in row 5, first (right to left)
  world.Free(1, 7, 3, 9);  // found in row 7
  world.Free(5, 2, 7, 4);  // found in row 2
  const std::vector<std::pair<int, int>> expected = {{8, 6}, {3, 6}, {2, 8}, {6, 3}};
  EXPECT_EQ(Sites(world, PLAIN, WholeMap(world)), expected);
  EXPECT_EQ(Sites(world, PLAIN, WholeMap(world), 2), (std::vector<std::pair<int, int>>{{8, 6}, {3, 6}}));
}

TEST(AiSiteSearch, EveryTileOfALongRunGivesACandidate) {
  BUILDER_WORLD world(12);
  world.OwnAll();
  world.Free(2, 5, 6, 7);  // 4 wide: runs of 2, 3 and 4 in row 5, scanned from the right
  const std::vector<std::pair<int, int>> expected = {{5, 6}, {4, 6}, {3, 6}};
  EXPECT_EQ(Sites(world, PLAIN, WholeMap(world)), expected);
  // In a lower row the run grows from the left: the candidate is the last two tiles.
  world.OwnAll();
  world.Free(2, 7, 5, 9);
  EXPECT_EQ(Sites(world, PLAIN, WholeMap(world)), (std::vector<std::pair<int, int>>{{3, 8}, {4, 8}}));
}

TEST(AiSiteSearch, TheRowsBelowMustPassAndTheHouseSiteCheckDecides) {
  BUILDER_WORLD world(12);
  world.OwnAll();
  world.Free(2, 5, 4, 6);  // one row only
  EXPECT_TRUE(Sites(world, PLAIN, WholeMap(world)).empty());
  world.Free(2, 6, 4, 7);
  ASSERT_EQ(Sites(world, PLAIN, WholeMap(world)).size(), 1u);
  // The player's plan on a footprint tile: the tile test fails there.
  world.Tile(3, 6).SetPlanKind(0, PK_ROAD);
  EXPECT_TRUE(Sites(world, PLAIN, WholeMap(world)).empty());
  world.Tile(3, 6).ClearPlanKind(0);
  // An unexplored tile passes the tile test but not the house-site check.
  world.Tile(3, 6).explored = 0;
  EXPECT_TRUE(Sites(world, PLAIN, WholeMap(world)).empty());
}

TEST(AiSiteSearch, OrdinaryHousesKeepOffTheResourceAreasAndTheirBorder) {
  BUILDER_WORLD world(20);
  ASSERT_GE(world.map.Areas()->Add(6, 6, 8, 8, AREA_ROCK), 0);
  // Stale marks of an earlier search must not count.
  for (int x = 0; x < 19; ++x) world.Tile(x, 15).searchMark = 7;
  world.map.NoteSearchMarks(0, 15, 19, 16);
  const auto sites = Sites(world, PLAIN, RECT{0, 0, 19, 19});
  for (const auto& [x, y] : sites) {
    // The footprint (x - 1 .. x, y - 1 .. y) stays off the area grown by 1, and 2 more below.
    const bool overlaps = x >= 5 && x - 1 <= 8 && y >= 5 && y - 1 <= 10;
    EXPECT_FALSE(overlaps) << x << "," << y;
  }
  // Only the area's tiles are marked now; the stale row is clean.
  EXPECT_EQ(Copy(world.Tile(3, 15).searchMark), 0);
  EXPECT_EQ(Copy(world.Tile(6, 10).searchMark), AREA_ROCK + 1);
}

// The mines' anchor looks at the tile above. On the top row there is none: false, where
// the search used to read the row before the map.
TEST(AiSiteSearch, AnchorsAboveAnswerFalseOnTheTopRow) {
  BUILDER_WORLD world(12);
  struct CASE {
    AI_SITE_TEST test;
    uint8_t ground;
  };
  for (const CASE& c : {CASE{AiSiteAbove148, 148}, CASE{AiSiteAbove148, 151}, CASE{AiSiteAbove144, 144},
                        CASE{AiSiteAbove144, 147}}) {
    world.Tile(4, 0).terrain = c.ground;
    world.Tile(4, 1).terrain = c.ground;
    EXPECT_FALSE(c.test(4, 0, 0)) << int(c.ground);
    EXPECT_TRUE(c.test(4, 1, 0)) << int(c.ground);
    EXPECT_TRUE(c.test(4, 2, 0)) << int(c.ground);
    world.Tile(4, 1).terrain = static_cast<uint8_t>(c.ground - 5);
    EXPECT_FALSE(c.test(4, 2, 0)) << int(c.ground);
  }
  EXPECT_TRUE(AiSiteAny(0, 0, 0));
}

void Ground(BUILDER_WORLD& world, int left, int top, int right, int bottom, uint8_t terrain) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      world.Tile(x, y).terrain = terrain;
      world.Tile(x, y).SetRotation(0);
    }
}

// A mine wants its ground unrotated and free, and its deposit just above some tile of the
// run: the rows below the deposit are where it is found.
TEST(AiSiteSearch, AMineStandsOnItsGroundBelowItsDeposit) {
  BUILDER_WORLD world(14);
  Ground(world, 3, 4, 9, 5, 150);   // deposit B in row 4
  Ground(world, 3, 5, 9, 7, 168);   // mine ground A in rows 5 and 6
  world.map.RecomputeAll();
  const auto sites = Sites(world, HOUSE_TYPE_MINE_A, RECT{0, 0, 13, 13});
  ASSERT_FALSE(sites.empty());
  for (const auto& [x, y] : sites) EXPECT_EQ(y, 6) << x;  // entrance on the lower ground row
  // Rotated ground does not count; nor do deposits beside the ground rather than above.
  for (int x = 3; x < 9; ++x) world.Tile(x, 5).SetRotation(1);
  EXPECT_TRUE(Sites(world, HOUSE_TYPE_MINE_A, RECT{0, 0, 13, 13}).empty());
}

// Mine ground on the top rows: the deposit would have to lie above the map.
TEST(AiSiteSearch, MineGroundOnTheTopRowHasNoAnchor) {
  BUILDER_WORLD world(14);
  Ground(world, 3, 0, 9, 2, 168);
  world.map.RecomputeAll();
  EXPECT_TRUE(Sites(world, HOUSE_TYPE_MINE_A, RECT{0, 0, 13, 13}).empty());
  // With the deposit in row 0 the ground below it is found.
  Ground(world, 3, 0, 9, 1, 149);
  Ground(world, 3, 1, 9, 3, 168);
  world.map.RecomputeAll();
  EXPECT_FALSE(Sites(world, HOUSE_TYPE_MINE_A, RECT{0, 0, 13, 13}).empty());
}

TEST(AiSiteSearch, TheDepositHouseStandsOnItsOwnDepositGround) {
  BUILDER_WORLD world(14);
  EXPECT_TRUE(Sites(world, HT_MINE_A, RECT{0, 0, 13, 13}).empty());
  Ground(world, 4, 4, 7, 7, 153);
  world.map.RecomputeAll();
  const auto sites = Sites(world, HT_MINE_A, RECT{0, 0, 13, 13});
  ASSERT_FALSE(sites.empty());
  for (const auto& [x, y] : sites) {
    EXPECT_TRUE(x >= 5 && x <= 6 && y >= 5 && y <= 6) << x << "," << y;
  }
  // Owned deposit ground is not taken.
  world.Own(4, 4, 7, 7);
  EXPECT_TRUE(Sites(world, HT_MINE_A, RECT{0, 0, 13, 13}).empty());
}

// The quarry's search is not stamped with the areas (it stands beside its rock), but the
// marks an earlier search left behind must not hide free ground from it either.
TEST(AiSiteSearch, TheQuarrySearchIgnoresMarksLeftByEarlierSearches) {
  BUILDER_WORLD world(30, 11, 11);
  ASSERT_GE(world.map.Areas()->Add(10, 10, 13, 13, AREA_ROCK), 0);
  for (int i = 0; i < world.map.TileCount(); ++i) world.map.Tiles()[i].searchMark = 9;
  world.map.NoteSearchMarks(0, 0, 30, 30);
  ASSERT_TRUE(world.builder.StartProject(HT_GATHERER_C));
  EXPECT_EQ(world.Project().PlaceHouse(), AI_STEP_GOING);
  EXPECT_EQ(Copy(world.Project().searchLeft), 7);  // the area widened by 3 on both sides
  EXPECT_EQ(Copy(world.Project().searchRight), 16);
  EXPECT_EQ(Copy(world.Project().searchBottom), 18);  // and lowered by 5
}

// Each retry moves the 25 x 25 square by 18 tiles times its offset.
TEST(AiSiteSearch, TheSearchSquareMovesByTheRetrysOffset) {
  BUILDER_WORLD world(200, 100, 100);
  world.OwnAll();
  struct CASE {
    uint8_t retry;
    int dx, dy;
  };
  for (const CASE& c : {CASE{0, 0, 0}, CASE{1, 1, 0}, CASE{2, 0, -1}, CASE{7, 1, 1}, CASE{24, -3, 0},
                        CASE{47, 3, 3}, CASE{59, -1, -4}, CASE{75, 4, 3}}) {
    world.builder.Reset();
    ASSERT_TRUE(world.builder.StartProject(PLAIN));
    world.Project().retries = c.retry;
    EXPECT_EQ(world.Project().PlaceHouse(), AI_STEP_NO_SITE);
    EXPECT_EQ(Copy(world.Project().searchLeft), 88 + 18 * c.dx) << int(c.retry);
    EXPECT_EQ(Copy(world.Project().searchTop), 88 + 18 * c.dy) << int(c.retry);
    EXPECT_EQ(Copy(world.Project().searchRight), 113 + 18 * c.dx) << int(c.retry);
    EXPECT_EQ(Copy(world.Project().searchBottom), 113 + 18 * c.dy) << int(c.retry);
  }
}

TEST(AiSiteSearch, TheSquareIsClampedToTheMapAndNothingLeftIsNoSite) {
  BUILDER_WORLD world(30, 5, 5);
  ASSERT_TRUE(world.builder.StartProject(PLAIN));
  world.Project().retries = 48;  // (-4, 0): entirely west of the map
  EXPECT_EQ(world.Project().PlaceHouse(), AI_STEP_NO_SITE);
  EXPECT_EQ(world.commands.PrimaryCount(), 0);
  world.Project().retries = 0;
  EXPECT_EQ(world.Project().PlaceHouse(), AI_STEP_GOING);
  EXPECT_EQ(Copy(world.Project().searchLeft), 0);
  EXPECT_EQ(Copy(world.Project().searchTop), 0);
  EXPECT_EQ(Copy(world.Project().searchRight), 18);
}

}  // namespace
