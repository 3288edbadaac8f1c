// Light, object offset and movement flags derived from heights, terrain and elements.
#include <functional>

#include "map_fixture.h"

namespace map_test {
namespace {

// Expected light of one tile and the two neighbours it is compared with. With a = height - west
// and b = height - south, f is (a + b) / 2 cut to -20..20, and the light is 16 + f * 100 / 125,
// which gives 0 to 32. Both divisions truncate toward zero: 8 against 1 and 0 gives f = 15 / 2 =
// 7, then 700 / 125 = 5 and light 21.
struct LightCase {
  int height, west, south;  // h(x, y), h(x - 1, y), h(x, y + 1)
  int light;
};

TEST_F(MapTest, LightFollowsTheSlopeTowardsWestAndSouth) {
  const LightCase cases[] = {
      {0, 0, 0, 16},     // flat
      {0, 30, 30, 0},    // (a + b) / 2 = -30, cut to -20
      {30, 0, 0, 32},    // +30, cut to +20
      {10, 0, 10, 20},   // f = 5
      {0, 3, 4, 14},     // f = -7 / 2 = -3, -300 / 125 = -2 (toward zero)
      {8, 1, 0, 21},     // f = 15 / 2 = 7
      {20, 0, 0, 32},    // f = 20 exactly
  };
  for (const LightCase& c : cases) {
    // All three heights are written anew for each case, so no slope is left over from the previous
    // one.
    At(5, 5).height = c.height;
    At(4, 5).height = c.west;
    At(5, 6).height = c.south;
    map.ComputeTileLight(5, 5);
    EXPECT_EQ(At(5, 5).light, c.light) << "h " << c.height << " west " << c.west << " south " << c.south;
  }
}

TEST_F(MapTest, LightOfBorderTilesIsLeftAloneAndZeroedByComputeAll) {
  // Nonzero start values tell a skipped tile from one set to 0. Column 0 has no west neighbour and
  // the last row no south one, so no slope can be formed there.
  At(0, 5).light = 7;
  At(5, SIZE - 1).light = 9;
  map.ComputeTileLight(0, 5);
  map.ComputeTileLight(5, SIZE - 1);
  EXPECT_EQ(At(0, 5).light, 7);
  EXPECT_EQ(At(5, SIZE - 1).light, 9);
  map.ComputeAllLight();
  for (int i = 0; i < SIZE; ++i) {
    EXPECT_EQ(At(0, i).light, 0);
    EXPECT_EQ(At(SIZE - 1, i).light, 0);
    EXPECT_EQ(At(i, 0).light, 0);
    EXPECT_EQ(At(i, SIZE - 1).light, 0);
  }
  EXPECT_EQ(At(5, 5).light, 16);
}

// The digits are the x and y steps from the tile. The cases fit a = 20 + (h00 - h01) / 2, b = 20 +
// (h10 - h11) / 2 and an offset of (|a| + |b|) / 2 + (h00 - h10) / 2. For h01 = 90, a is 20 - 45 =
// -25 and the offset (25 + 20) / 2 = 22.
struct OffsetCase {
  int h00, h10, h01, h11;
  int offset;
};

TEST_F(MapTest, ObjectOffsetComesFromTheFourCorners) {
  const OffsetCase cases[] = {
      {0, 0, 0, 0, 20},     // flat
      {10, 0, 0, 0, 27},    // (25 + 20) / 2 + 5
      {0, 10, 0, 0, 17},    // (20 + 25) / 2 - 5
      {0, 0, 90, 0, 22},    // a = -25: |a| counts
      {0, 0, 0, 100, 25},   // b = -30
      {100, 0, 100, 0, 70}, // (20 + 20) / 2 + 50
  };
  for (const OffsetCase& c : cases) {
    At(5, 5).height = c.h00;
    At(6, 5).height = c.h10;
    At(5, 6).height = c.h01;
    At(6, 6).height = c.h11;
    map.ComputeObjectOffset(5, 5);
    EXPECT_EQ(At(5, 5).objectOffset, c.offset) << c.h00 << " " << c.h10 << " " << c.h01 << " " << c.h11;
  }
}

TEST_F(MapTest, SetHeightRecomputesTheSquareAroundTheTile) {
  map.RecomputeAll();
  // Cleared after the full recompute, so that marks found below come from SetHeight alone.
  map.ClearRedrawMarks();
  map.SetHeight(5, 5, 30);
  EXPECT_EQ(At(5, 5).light, 32);       // higher than its west and south neighbours
  // -1500 / 125 = -12, and 16 - 12 = 4.
  EXPECT_EQ(At(6, 5).light, 4);          // lower than its west neighbour: f = -15
  EXPECT_EQ(At(4, 5).objectOffset, 12);  // its east corner rose: (20 + 35) / 2 - 15
  EXPECT_EQ(At(5, 5).redraw, 0xFF);
  EXPECT_EQ(At(7, 7).redraw, 0);
}

// The flags are the complete expected byte, compared for equality, so a surplus bit fails a case
// just as a missing one does.
struct FlagCase {
  const char* what;
  std::function<void(MapTest&)> setup;
  uint8_t flags;
};

constexpr uint8_t ALL_DIAGONALS = MOVE_DIAG_NE | MOVE_DIAG_SE | MOVE_DIAG_SW | MOVE_DIAG_NW;
constexpr uint8_t EVERYTHING = 0xFF;

// The steepness limits are pinned from both sides: a height difference of 17 still allows houses,
// 18 to 24 only takes that bit away, and 25 clears the whole byte, uphill or downhill. An element
// that blocks diagonals costs one diagonal, chosen by where it stands: on the tile NW, to the east
// NE, to the south-east SE, to the south SW.
TEST_F(MapTest, MovementFlagsOfTheTileAtFiveFive) {
  const FlagCase cases[] = {
      {"flat meadow", [](MapTest&) {}, EVERYTHING},
      {"slope 17 east", [](MapTest& t) { t.At(6, 5).height = 17; }, EVERYTHING},
      {"slope 18 east: walkable, not buildable", [](MapTest& t) { t.At(6, 5).height = 18; },
       static_cast<uint8_t>(EVERYTHING & ~MOVE_HOUSE_OK)},
      {"slope 24 south", [](MapTest& t) { t.At(5, 6).height = 24; },
       static_cast<uint8_t>(EVERYTHING & ~MOVE_HOUSE_OK)},
      {"slope 25 south-east: nothing at all", [](MapTest& t) { t.At(6, 6).height = 25; }, 0},
      {"slope 25 from the tile itself down", [](MapTest& t) { t.At(5, 5).height = 25; }, 0},
      {"element blocking walking keeps its diagonals",
       [](MapTest& t) { t.At(5, 5).element = BLOCKS_WALKING; }, ALL_DIAGONALS},
      {"element blocking diagonals on the tile", [](MapTest& t) { t.At(5, 5).element = BLOCKS_DIAGONALS; },
       static_cast<uint8_t>(EVERYTHING & ~MOVE_DIAG_NW)},
      {"blocking element east", [](MapTest& t) { t.At(6, 5).element = BLOCKS_BOTH; },
       static_cast<uint8_t>(EVERYTHING & ~MOVE_DIAG_NE)},
      {"blocking element south-east", [](MapTest& t) { t.At(6, 6).element = BLOCKS_DIAGONALS; },
       static_cast<uint8_t>(EVERYTHING & ~MOVE_DIAG_SE)},
      {"blocking element south", [](MapTest& t) { t.At(5, 6).element = BLOCKS_DIAGONALS; },
       static_cast<uint8_t>(EVERYTHING & ~MOVE_DIAG_SW)},
      {"element blocking only walking to the west changes nothing",
       [](MapTest& t) { t.At(4, 5).element = BLOCKS_WALKING; }, EVERYTHING},
      {"footprint", [](MapTest& t) { t.At(5, 5).SetHouseFootprint(true); }, 0},
      {"water", [](MapTest& t) { t.At(5, 5).terrain = WATER; }, 0},
      {"mountain: walkable, no building ground", [](MapTest& t) { t.At(5, 5).terrain = MOUNTAIN; },
       static_cast<uint8_t>(MOVE_WALKABLE | ALL_DIAGONALS)},
      {"sand: ground kind without fields", [](MapTest& t) { t.At(5, 5).terrain = SAND; },
       static_cast<uint8_t>(EVERYTHING & ~MOVE_FIELD_OK)},
      {"road", [](MapTest& t) { t.At(5, 5).SetOverlay(3, 1); },
       static_cast<uint8_t>(MOVE_WALKABLE | MOVE_HOUSE_OK | ALL_DIAGONALS)},
      {"rubble overlay is no road", [](MapTest& t) { t.At(5, 5).SetOverlay(4, 2); }, EVERYTHING},
      {"field", [](MapTest& t) { t.At(5, 5).SetFieldKind(FIELD_CROP); },
       static_cast<uint8_t>(MOVE_WALKABLE | MOVE_ROAD_OK | ALL_DIAGONALS)},
  };
  for (const FlagCase& c : cases) {
    // Setups change heights, terrain and elements, so each case needs a fresh map. Otherwise the
    // slope of 25 would keep the flags at 0 in the cases after it.
    SetUp();
    c.setup(*this);
    // The flags are stored, not worked out on reading, so this has to follow the setup.
    Recompute(5, 5);
    EXPECT_EQ(FlagsAt(5, 5), c.flags) << c.what;
  }
}

TEST_F(MapTest, RecomputeMoveFlagsTouchesOnlyTheClampedRectangle) {
  // Right and bottom are exclusive: after the cut to the map, columns 0..2 and rows 0..1 are
  // computed. The tiles (3, 1) and (2, 2) lie just outside and keep their 0.
  map.RecomputeMoveFlags(RECT{-5, -5, 3, 2});
  EXPECT_EQ(FlagsAt(0, 0), EVERYTHING);
  EXPECT_EQ(FlagsAt(2, 1), EVERYTHING);
  EXPECT_EQ(FlagsAt(3, 1), 0);
  EXPECT_EQ(FlagsAt(2, 2), 0);
  // The last column and row are never part of a clamped rectangle.
  map.RecomputeMoveFlags(RECT{0, 0, 100, 100});
  EXPECT_EQ(FlagsAt(SIZE - 1, 3), 0);
  EXPECT_EQ(FlagsAt(3, SIZE - 1), 0);
  EXPECT_EQ(FlagsAt(SIZE - 2, SIZE - 2), EVERYTHING);
}

TEST_F(MapTest, TileReadingsOfTheElementAndPatternTables) {
  MAP_TILE& tile = At(3, 3);
  // Open ground depends on the stored movement flags as well as on element and terrain, so the
  // flags must be computed before the first reading.
  map.RecomputeAll();
  EXPECT_TRUE(tile.IsOpenGround());
  EXPECT_EQ(tile.ElementResource(), 0);
  tile.element = TREE;
  EXPECT_EQ(tile.ElementResource(), 1);
  EXPECT_EQ(tile.ElementNeedsSpace(), 1);
  EXPECT_FALSE(tile.IsOpenGround());  // a tree is not replaceable
  tile.element = REPLACEABLE;
  EXPECT_TRUE(tile.IsOpenGround());
  tile.terrain = SAND;
  EXPECT_FALSE(tile.IsOpenGround());  // ground kind 4
  tile.terrain = MEADOW;
  // Terrain and element are both acceptable again here, so only the missing flags can turn the
  // answer to false.
  tile.moveFlags = 0;
  EXPECT_FALSE(tile.IsOpenGround());
}

}  // namespace
}  // namespace map_test
