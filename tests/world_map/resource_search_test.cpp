// The square-ring search and mining.
#include <gtest/gtest.h>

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
