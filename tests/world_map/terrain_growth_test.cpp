// The growth row (the crop cycle of the ground codes, crops starting on ground 60, elements
// moving along their chains, and its random draws) and the mean height of a house site.
#include <gtest/gtest.h>

#include "map_fixture.h"
#include "random_draws.h"
#include "world/definitions/house_type.h"
#include "world/definitions/map_element_type.h"
#include "world/terrain/terrain_editor.h"

namespace map_test {
namespace {

constexpr uint8_t RESTING = 59, SOWABLE = 60, HARVESTED = 61;
// A chain of growing elements: SAPLING grows into YOUNG_TREE, which grows on into a type
// without a picture, so the chain ends there.
constexpr uint8_t SAPLING = 100, YOUNG_TREE = 101;

class GrowRowTest : public MapTest {
 public:
  void SetUp() override {
    MapTest::SetUp();
    for (uint8_t code : {RESTING, SOWABLE, HARVESTED}) SetPattern(code, 1, 1, 0);
    g_random = &random;
    g_mapElementTypes[SAPLING].grows = 1;
    g_mapElementTypes[SAPLING].animation.sprites[0] = 7;
    g_mapElementTypes[YOUNG_TREE].grows = 1;
    g_mapElementTypes[YOUNG_TREE].animation.sprites[0] = 8;
    g_mapElementTypes[YOUNG_TREE].blocksWalking = 1;
    g_mapElementTypes[ELEMENT_CROP_NEW].animation.sprites[0] = 9;
    g_mapElementTypes[ELEMENT_CROP_NEW].blocksDiagonals = 1;
    map.RecomputeAll();
  }
  void TearDown() override {
    g_random = nullptr;
    MapTest::TearDown();
  }
  // The draws one GrowRow (n) makes.
  int DrawsOf(uint32_t n) {
    const GAME_RANDOM before = random;
    editor.GrowRow(n);
    return DrawsBetween(before, random);
  }

  GAME_RANDOM random{GAME_RANDOM::WORLD_SEED};
  TERRAIN_EDITOR editor;
};

TEST_F(GrowRowTest, OneDrawPerCallOnRowsWithoutSowableGround) {
  At(3, 2).terrain = RESTING;
  At(4, 2).terrain = HARVESTED;
  At(5, 2).element = SAPLING;
  EXPECT_EQ(DrawsOf(2), 1);
  EXPECT_EQ(DrawsOf(7), 1) << "an empty row";
  // Rows 16..175 lie past this 16-row map: nothing changes, the number is still drawn.
  At(3, 0).terrain = RESTING;
  for (uint32_t n : {16u, 100u, 175u}) {
    EXPECT_EQ(DrawsOf(n), 1) << n;
    EXPECT_EQ(At(3, 0).terrain, RESTING) << n;
  }
  EXPECT_EQ(DrawsOf(176), 1);
  EXPECT_EQ(At(3, 0).terrain, SOWABLE) << "n = 176 works on row 0 again";
}

TEST_F(GrowRowTest, EverySowableTileDrawsThePhaseOfItsNewCrop) {
  for (int x : {2, 5, 9}) At(x, 4).terrain = SOWABLE;
  At(10, 4).terrain = SOWABLE;
  At(10, 4).SetOverlay(1, 0);  // a road: no crop
  At(11, 4).terrain = SOWABLE;
  At(11, 4).element = REPLACEABLE;  // grass gives way to the crop
  At(12, 4).terrain = SOWABLE;
  At(12, 4).element = TREE;  // neither replaceable nor growing: stays
  map.RecomputeAll();
  GAME_RANDOM expected = random;
  expected.Next(3);
  uint8_t phases[4];
  for (uint8_t& phase : phases) phase = static_cast<uint8_t>(expected.Next(3));

  EXPECT_EQ(DrawsOf(4), 1 + 4);
  int crop = 0;
  for (int x : {2, 5, 9, 11}) {
    EXPECT_EQ(At(x, 4).element, ELEMENT_CROP_NEW) << x;
    EXPECT_EQ(At(x, 4).Phase(), phases[crop++]) << x;
  }
  EXPECT_EQ(At(10, 4).element, NO_ELEMENT);
  EXPECT_EQ(At(12, 4).element, TREE);
  // The crop blocks diagonal steps: the flags around it were made again.
  EXPECT_FALSE(FlagsAt(2, 4) & MOVE_DIAG_NW);
  EXPECT_FALSE(FlagsAt(1, 4) & MOVE_DIAG_NE);
}

TEST_F(GrowRowTest, HarvestedGroundRestsThenBecomesSowable) {
  At(6, 3).terrain = HARVESTED;
  editor.GrowRow(3);
  EXPECT_EQ(At(6, 3).terrain, RESTING);
  editor.GrowRow(3 + 176);
  EXPECT_EQ(At(6, 3).terrain, SOWABLE);
  EXPECT_EQ(At(6, 3).element, NO_ELEMENT) << "the crop starts on the next visit";
  editor.GrowRow(3 + 2 * 176);
  EXPECT_EQ(At(6, 3).element, ELEMENT_CROP_NEW);
}

TEST_F(GrowRowTest, ElementsMoveAlongTheirChainUntilItEnds) {
  At(7, 5).element = SAPLING;
  At(7, 5).light = 0;  // 0 modulo anything: grows at every visit
  editor.GrowRow(5);
  EXPECT_EQ(At(7, 5).element, YOUNG_TREE);
  EXPECT_FALSE(FlagsAt(7, 5) & MOVE_WALKABLE) << "the young tree blocks walking at once";
  editor.GrowRow(5);
  EXPECT_EQ(At(7, 5).element, NO_ELEMENT) << "type 102 has no picture: the chain ends";
  EXPECT_TRUE(FlagsAt(7, 5) & MOVE_WALKABLE);
}

TEST_F(GrowRowTest, OnOtherGroundTheLightDecidesWithTheDrawnNumber) {
  // Light 1 is 0 modulo r + 1 only for r = 0; light 6 for every r.
  int grewOnOne = 0, draws = 0;
  for (uint32_t visit = 0; visit < 30; ++visit) {
    At(3, 6).element = SAPLING;
    At(3, 6).light = 1;
    At(4, 6).element = SAPLING;
    At(4, 6).light = 6;
    GAME_RANDOM copy = random;
    const bool expectGrowth = copy.Next(3) == 0;
    editor.GrowRow(6 + 176 * visit);
    EXPECT_EQ(At(3, 6).element == YOUNG_TREE, expectGrowth) << visit;
    EXPECT_EQ(At(4, 6).element, YOUNG_TREE) << visit;
    grewOnOne += expectGrowth;
    ++draws;
  }
  EXPECT_GT(grewOnOne, 0);
  EXPECT_LT(grewOnOne, draws);
}

class SiteHeightTest : public MapTest {
 public:
  static constexpr uint8_t TYPE = 3;
  void SetUp() override {
    MapTest::SetUp();
    // Levelling cells: the 2 x 2 block at columns 4-5, rows 4-5 (tiles x - 1..x, y - 1..y).
    for (int row = 4; row <= 5; ++row)
      for (int column = 4; column <= 5; ++column) g_houseTypes[TYPE].planGrid[row][column] = PLAN_LEVEL | PLAN_FOOTPRINT;
    g_houseTypes[TYPE].planGrid[0][0] = PLAN_FOOTPRINT;  // not levelled: never counted
  }
  TERRAIN_EDITOR editor;
};

TEST_F(SiteHeightTest, MeanOfTheLevellingCells) {
  At(7, 7).height = 10;
  At(8, 7).height = 11;
  At(7, 8).height = 20;
  At(8, 8).height = 0;
  At(3, 3).height = 90;  // the non-levelling footprint cell
  EXPECT_EQ(editor.AverageSiteHeight(8, 8, TYPE), (10 + 11 + 20 + 0) / 4);
  EXPECT_EQ(editor.AverageSiteHeight(8, 8, 0), 0) << "a type without levelling cells";
  EXPECT_EQ(editor.AverageSiteHeight(8, 8, HOUSE_TYPE_COUNT), 0) << "no such type";
  // A house at the map's corner: of its levelling cells only (0, 0) lies on the map.
  At(0, 0).height = 33;
  EXPECT_EQ(editor.AverageSiteHeight(0, 0, TYPE), 33);
}

}  // namespace
}  // namespace map_test
