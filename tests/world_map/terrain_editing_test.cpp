// Terrain edits with the game's generator: the road piece table, the rubble of a destroyed
// house, the ground around an exhausted rock, plants, and the blank map's rotations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "map_fixture.h"
#include "random_draws.h"
#include "world/definitions/house_type.h"
#include "world/definitions/map_element_type.h"
#include "world/terrain/terrain_editor.h"

namespace map_test {
namespace {

class TerrainTest : public MapTest {
 public:
  void SetUp() override {
    MapTest::SetUp();
    g_random = &random;
    map.RecomputeAll();
  }
  void TearDown() override {
    g_random = nullptr;
    MapTest::TearDown();
  }
  GAME_RANDOM random{1234};
  TERRAIN_EDITOR editor;
};

// What a road piece draws for its rotation.
enum ROTATION_RULE { FIXED, NORTH_SOUTH, WEST_EAST, ANY };

TEST_F(TerrainTest, RoadPieceTable) {
  constexpr uint8_t W = 1, E = 2, N = 4, S = 8;
  struct CASE {
    uint8_t neighbours;
    uint8_t piece;
    ROTATION_RULE rule;
    uint8_t rotation;  // for FIXED
  } cases[] = {
      {0, 1, FIXED, 0},           {N, 1, NORTH_SOUTH, 0},    {S, 1, NORTH_SOUTH, 0},
      {W, 1, WEST_EAST, 0},       {E, 1, WEST_EAST, 0},      {W | E, 1, WEST_EAST, 0},
      {N | S, 1, NORTH_SOUTH, 0}, {W | N, 3, FIXED, 2},      {E | N, 3, FIXED, 3},
      {W | S, 3, FIXED, 1},       {E | S, 3, FIXED, 0},      {W | E | N, 5, FIXED, 3},
      {W | E | S, 5, FIXED, 1},   {W | N | S, 5, FIXED, 2},  {E | N | S, 5, FIXED, 0},
      {W | E | N | S, 7, ANY, 0},
  };
  for (const CASE& c : cases) {
    for (int trial = 0; trial < 8; ++trial) {  // several seeds for the random rotations
      SetUp();
      if (c.neighbours & W) At(7, 8).SetOverlay(1, 0);
      if (c.neighbours & E) At(9, 8).SetOverlay(1, 0);
      if (c.neighbours & N) At(8, 7).SetOverlay(1, 0);
      if (c.neighbours & S) At(8, 9).SetOverlay(1, 0);
      At(7, 7).SetOverlay(1, 0);  // diagonal roads never count

      At(9, 9).SetOverlay(1, 0);
      GAME_RANDOM replay = random;
      uint8_t rotation = c.rotation;
      if (c.rule == NORTH_SOUTH) rotation = static_cast<uint8_t>(replay.Next(2) * 2);
      if (c.rule == WEST_EAST) rotation = static_cast<uint8_t>(replay.Next(2) * 2 + 1);
      if (c.rule == ANY) rotation = static_cast<uint8_t>(replay.Next(4));
      const GAME_RANDOM before = random;
      editor.FitRoadPiece(8, 8, 5);
      EXPECT_EQ(At(8, 8).RoadPiece(), c.piece) << int(c.neighbours);
      EXPECT_EQ(At(8, 8).overlay >> 4, rotation) << int(c.neighbours);
      EXPECT_EQ(+At(8, 8).owner, 5);
      EXPECT_EQ(DrawsBetween(before, random), c.rule == FIXED ? 0 : 1) << int(c.neighbours);
      TearDown();
      random = GAME_RANDOM(static_cast<uint16_t>(1234 + 17 * trial + 1));
    }
  }
}

TEST_F(TerrainTest, RubbleDrawsOverlayThenElementCellByCell) {
  // Footprint: one cell in row 2, two in row 3 (the first row of two: still bare), three in
  // row 4 and one in row 5.
  HOUSE_TYPE& type = g_houseTypes[6];
  std::memset(type.planGrid, 0, sizeof type.planGrid);
  type.planGrid[2][5] = PLAN_FOOTPRINT;
  type.planGrid[3][4] = type.planGrid[3][5] = PLAN_FOOTPRINT;
  type.planGrid[4][3] = type.planGrid[4][4] = type.planGrid[4][5] = PLAN_FOOTPRINT;
  type.planGrid[5][5] = PLAN_FOOTPRINT;
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) At(x, y).SetRotation(static_cast<uint8_t>((x + y) % 4));
  GAME_RANDOM replay = random;
  editor.LeaveRubble(8, 8, 6);
  struct CELL {
    int x, y;
    bool rubbleElement;
  } cells[] = {{8, 5, false}, {7, 6, false}, {8, 6, false}, {6, 7, false},
               {7, 7, true},  {8, 7, true},  {8, 8, false}};
  for (const CELL& cell : cells) {
    const MAP_TILE& tile = At(cell.x, cell.y);
    const uint8_t piece = static_cast<uint8_t>(replay.Next(2) * 2 + 4);
    EXPECT_EQ(tile.RoadPiece(), piece) << cell.x << "," << cell.y;
    EXPECT_FALSE(tile.HasRoad());
    EXPECT_EQ(tile.overlay >> 4, (cell.x + cell.y) % 4) << "the overlay keeps the texture rotation";
    const uint8_t element = cell.rubbleElement ? static_cast<uint8_t>(68 + replay.Next(6)) : NO_ELEMENT;
    EXPECT_EQ(tile.element, element) << cell.x << "," << cell.y;
  }
  EXPECT_TRUE(SameSequenceState(replay, random)) << "no other draws";
}

TEST_F(TerrainTest, QuarryingStagesAndTheGroundAroundAnExhaustedRock) {
  At(5, 5).terrain = 130;
  EXPECT_EQ(editor.QuarryRock(5, 5), 1);
  EXPECT_EQ(At(5, 5).terrain, 129);
  // Rock 133 is the last stage of its group. Around it: a field, a deposit, mine ground,
  // ordinary ground of texture page 1 with rock beyond it, and ground next to nothing.
  At(5, 5).terrain = 133;
  At(5, 4).terrain = 62;
  At(5, 4).SetFieldKind(FIELD_CROP);
  At(6, 5).terrain = 145;
  At(4, 5).terrain = 168;
  At(5, 6).terrain = 0x40 | 3;
  At(5, 7).terrain = 135;
  At(4, 4).terrain = 3;  // diagonal: never fitted
  EXPECT_EQ(editor.QuarryRock(5, 5), 1);
  EXPECT_EQ(At(5, 5).terrain, 0) << "no rock beside it any more";
  EXPECT_EQ(At(5, 4).terrain, 62) << "fields keep their ground";
  EXPECT_EQ(At(6, 5).terrain, 145) << "deposits are kept";
  EXPECT_EQ(At(4, 5).terrain, 168) << "mine ground is kept";
  EXPECT_EQ(At(5, 6).terrain, 139) << "the junction code is written whole";
  EXPECT_EQ(At(5, 6).Rotation(), 2) << "rock to the south";
  EXPECT_EQ(At(4, 4).terrain, 3);
  // An existing junction is fitted again when its rock goes.
  At(5, 7).terrain = 128;
  EXPECT_EQ(editor.QuarryRock(5, 7), 1);
  EXPECT_EQ(At(5, 6).terrain, 0);
  EXPECT_EQ(editor.QuarryRock(5, 7), 0) << "not rock any more";
}

TEST_F(TerrainTest, APlantedVariantRecomputesTheMoves) {
  constexpr uint8_t PLANT = 88;  // the first plant of ground kind 0
  for (int e = 0; e < MAP_ELEMENT_TABLE_SIZE; ++e) g_mapElementTypes[e].blocksWalking = 1;
  g_mapElementTypes[NO_ELEMENT].blocksWalking = 0;
  random = GAME_RANDOM(1);
  ASSERT_EQ(editor.PlaceVariant(8, 8), 1);
  EXPECT_GE(At(8, 8).element, PLANT);
  EXPECT_FALSE(FlagsAt(8, 8) & MOVE_WALKABLE) << "the new plant blocks its tile";
  EXPECT_EQ(editor.PlaceVariant(8, 8), 0) << "no open ground under a plant";
}

TEST(BlankMap, RotationsDoNotDependOnTheLibraryGenerator) {
  WORLD_MAP first, second;
  std::srand(1);
  ASSERT_TRUE(first.Create(40, 30, 0));
  std::srand(2);
  ASSERT_TRUE(second.Create(40, 30, 0));
  int seen[4] = {};
  for (int32_t i = 0; i < first.TileCount(); ++i) {
    ASSERT_EQ(first.Tiles()[i].tileBits, second.Tiles()[i].tileBits) << i;
    ++seen[first.Tiles()[i].Rotation()];
  }
  for (int count : seen) EXPECT_GT(count, first.TileCount() / 8) << "the rotations vary";
}

}  // namespace
}  // namespace map_test
