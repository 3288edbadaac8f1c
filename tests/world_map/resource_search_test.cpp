// The square-ring search and mining.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "map_fixture.h"
#include "world/game_random.h"
#include "world/searches/resource_search.h"
#include "world/terrain/terrain_editor.h"

namespace map_test {
namespace {

class ResourceSearchTest : public MapTest {
 public:
  void SetUp() override {
    MapTest::SetUp();
    map.RecomputeMoveFlags(RECT{0, 0, SIZE - 1, SIZE - 1});
  }
  int Find(uint8_t kind, uint8_t x, uint8_t y) { return FindResourceTiles(kind, x, y, hits, 0); }
  uint8_t hits[2 * SEARCH_MAX_HITS] = {};
};

TEST_F(ResourceSearchTest, FreeTileSearchStopsAtTheNorthWestTileOfTheFirstRing) {
  ASSERT_EQ(Find(SK_FREE, 8, 8), 1);
  EXPECT_EQ(hits[0], 7);
  EXPECT_EQ(hits[1], 7);
}

TEST_F(ResourceSearchTest, FreeTileSearchSkipsTakenTilesInRingOrder) {
  At(7, 7).unit = 3;  // top row taken from the left: the next tile of the row comes first
  ASSERT_EQ(Find(SK_FREE, 8, 8), 1);
  EXPECT_EQ(hits[0], 8);
  EXPECT_EQ(hits[1], 7);
  for (int x = 7; x <= 9; ++x) At(x, 7).unit = 3;  // whole top row: then the bottom row
  ASSERT_EQ(Find(SK_FREE, 8, 8), 1);
  EXPECT_EQ(hits[0], 7);
  EXPECT_EQ(hits[1], 9);
}

TEST_F(ResourceSearchTest, SearchInTheCornerGrowsOnlyEastAndSouth) {
  for (int i = 0; i < 3; ++i) At(i, 0).unit = 1, At(0, i).unit = 1;
  ASSERT_EQ(Find(SK_FREE, 0, 0), 1);
  EXPECT_EQ(hits[0], 1);  // first ring: south row (0..1, 1) -> (1, 1) after (0, 1) is taken
  EXPECT_EQ(hits[1], 1);
}

TEST_F(ResourceSearchTest, HarvestSearchReturnsOneMoreThanItsHitLimit) {
  for (int x = 1; x < 15; ++x) At(x, 2).element = TREE;
  EXPECT_EQ(Find(SK_HARVEST, 8, 8), SEARCH_KINDS[SK_HARVEST].hitLimit + 1);
  EXPECT_EQ(hits[1], 2);
}

TEST_F(ResourceSearchTest, StartTileIsNeverTested) {
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) At(x, y).unit = 1;
  At(8, 8).unit = NO_TILE_UNIT;
  EXPECT_EQ(Find(SK_FREE, 8, 8), 0);
  EXPECT_EQ(Find(200, 8, 8), 0);
  EXPECT_EQ(Find(SK_FIELD_PLAN_A, 15, 8), 0) << "a start off the usable range";
  EXPECT_EQ(Find(SK_FIELD_PLAN_A, 200, 3), 0);
}

TEST_F(ResourceSearchTest, RingsAreTestedNorthSouthWestEastOutwards) {
  // Every tile may take a field: kind 6 (hit limit 20) records the first 21 tiles tested.
  ASSERT_EQ(Find(SK_FIELD_PLAN_A, 8, 8), 21);
  const std::vector<std::pair<int, int>> expected = {
      {7, 7}, {8, 7}, {9, 7},                  // ring 1: the new top row,
      {7, 9}, {8, 9}, {9, 9},                  // the new bottom row,
      {7, 8},                                  // the new left column between them,
      {9, 8},                                  // the new right column;
      {6, 6}, {7, 6}, {8, 6}, {9, 6}, {10, 6},  // ring 2 likewise
      {6, 10}, {7, 10}, {8, 10}, {9, 10}, {10, 10},
      {6, 7}, {6, 8}, {6, 9}};
  std::vector<std::pair<int, int>> found;
  for (int i = 0; i < 21; ++i) found.emplace_back(hits[2 * i], hits[2 * i + 1]);
  EXPECT_EQ(found, expected);
  // A plan of the searching player takes the tile out; another player's does not.
  At(7, 7).SetPlanKind(0, 3);
  At(8, 7).SetPlanKind(1, 3);
  ASSERT_EQ(Find(SK_FIELD_PLAN_A, 8, 8), 21);
  EXPECT_EQ(hits[0], 8);
  EXPECT_EQ(hits[1], 7);
}

TEST_F(ResourceSearchTest, TheRingsStayInTheUsableRange) {
  // A map file may claim open ground on the last column and row; no unit or field may go
  // there (those tiles have no east and south neighbours), so the rings stop before them.
  for (int i = 0; i < SIZE; ++i) {
    At(SIZE - 1, i).moveFlags = MOVE_WALKABLE | MOVE_FIELD_OK;
    At(i, SIZE - 1).moveFlags = MOVE_WALKABLE | MOVE_FIELD_OK;
  }
  for (uint8_t kind : {SK_FIELD_PLAN_A, SK_FIELD_PLAN_C}) {
    const int count = Find(kind, 14, 14);
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
      EXPECT_LE(hits[2 * i], SIZE - 2) << int(kind);
      EXPECT_LE(hits[2 * i + 1], SIZE - 2) << int(kind);
    }
  }
  // Search order at the corner: only west and north remain, rings 1 and 2 give 3 + 5 tiles.
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) At(x, y).unit = 1;
  At(13, 14).unit = NO_TILE_UNIT;
  ASSERT_EQ(Find(SK_FREE, 14, 14), 1);
  EXPECT_EQ(hits[0], 13);
  EXPECT_EQ(hits[1], 14);
}

class MiningTest : public MapTest {
 public:
  void SetUp() override {
    MapTest::SetUp();
    g_random = &random;
  }
  void TearDown() override {
    g_random = nullptr;
    MapTest::TearDown();
  }
  static constexpr uint8_t KIND1_LEVEL(int level) { return static_cast<uint8_t>(144 + 4 + level); }
  GAME_RANDOM random{GAME_RANDOM::WORLD_SEED};
  TERRAIN_EDITOR editor;
};

TEST_F(MiningTest, OuterRingKeepsItsLastLevel) {
  At(2, 2).terrain = KIND1_LEVEL(1);  // on the outer ring of the 6 x 6 area at (2, 2)
  EXPECT_EQ(editor.MineDeposit(1, 2, 2, 6, 6), 0);
  At(2, 2).terrain = KIND1_LEVEL(2);
  EXPECT_EQ(editor.MineDeposit(1, 2, 2, 6, 6), 1);
  EXPECT_EQ(At(2, 2).terrain, KIND1_LEVEL(1));
}

TEST_F(MiningTest, TheDeepestLevelIsTakenAndTheLastOfEqualLevelsWins) {
  At(4, 4).terrain = KIND1_LEVEL(2);
  At(5, 4).terrain = KIND1_LEVEL(3);
  At(4, 5).terrain = KIND1_LEVEL(3);
  EXPECT_EQ(editor.MineDeposit(1, 2, 2, 6, 6), 1);
  EXPECT_EQ(At(4, 5).terrain, KIND1_LEVEL(2));
  EXPECT_EQ(At(5, 4).terrain, KIND1_LEVEL(3));
}

TEST_F(MiningTest, LevelZeroBecomesExhaustedGround) {
  At(4, 4).terrain = KIND1_LEVEL(0);
  EXPECT_EQ(editor.MineDeposit(1, 2, 2, 6, 6), 1);
  EXPECT_GE(At(4, 4).terrain, 160);
  EXPECT_LE(At(4, 4).terrain, 164);
  EXPECT_EQ(editor.MineDeposit(1, 2, 2, 6, 6), 0);
  EXPECT_EQ(editor.MineDeposit(1, 40, 40, 6, 6), 0);  // off the map
}

}  // namespace
}  // namespace map_test
