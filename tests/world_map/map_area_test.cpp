// The resource-area list: shrinking in round-robin order, the n-th nearest area, stamping
// the search marks, and the areas of a loaded map cut to it.
#include <gtest/gtest.h>

#include <vector>

#include "map_fixture.h"
#include "support/temp_dir.h"
#include "sys/sys_file.h"
#include "world/map/map_area.h"

namespace map_test {
namespace {

constexpr uint8_t ROCK = 130, DEPOSIT_A = 145, DEPOSIT_C = 153;

class MapAreaTest : public MapTest {
 public:
  MAP_AREA_LIST& Areas() { return *map.Areas(); }
  MAP_AREA Area(int index) { return *Areas().Get(static_cast<uint32_t>(index)); }
  void Fill(int left, int top, int right, int bottom, uint8_t terrain) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) At(x, y).terrain = terrain;
  }
};

TEST_F(MapAreaTest, KindsAndLevelsOfTheTerrainCodes) {
  struct CASE {
    uint8_t terrain, kind;
    int level;
  } cases[] = {{128, AREA_ROCK, 1}, {132, AREA_ROCK, 5}, {133, AREA_ROCK, 1}, {137, AREA_ROCK, 5},
               {152, AREA_DEPOSIT_C, 1}, {155, AREA_DEPOSIT_C, 4}, {144, AREA_DEPOSIT_A, 1},
               {147, AREA_DEPOSIT_A, 4}, {148, AREA_DEPOSIT_B, 1}, {151, AREA_DEPOSIT_B, 4}};
  for (const CASE& c : cases) {
    MAP_TILE tile = At(0, 0);
    tile.terrain = c.terrain;
    EXPECT_EQ(MAP_AREA_LIST::ClassifyTile(tile), c.kind) << int(c.terrain);
    const int levels[] = {MAP_AREA_LIST::RockLevel(c.terrain), MAP_AREA_LIST::DepositCLevel(c.terrain),
                          MAP_AREA_LIST::DepositALevel(c.terrain), MAP_AREA_LIST::DepositBLevel(c.terrain)};
    EXPECT_EQ(levels[c.kind], c.level) << int(c.terrain);
  }
  for (uint8_t terrain : {0, 127, 138, 143, 156, 166}) {
    MAP_TILE tile = At(0, 0);
    tile.terrain = terrain;
    EXPECT_EQ(MAP_AREA_LIST::ClassifyTile(tile), MAP_AREA_FREE) << int(terrain);
  }
}

TEST_F(MapAreaTest, TickVisitsTheAreasInRoundRobinOrder) {
  Areas().Tick();
  EXPECT_EQ(Areas().Cursor(), 0) << "no areas: the cursor stays at 0";
  for (int i = 0; i < 3; ++i) {
    Fill(i * 4, 0, i * 4 + 2, 2, ROCK);
    ASSERT_EQ(Areas().Add(i * 4, 0, i * 4 + 2, 2, AREA_ROCK), i);
  }
  std::vector<int> visited;
  for (int tick = 0; tick < 5; ++tick) {
    Areas().Tick();
    visited.push_back(Areas().Cursor());
  }
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 0, 1, 2}));
}

TEST_F(MapAreaTest, AQuarriedAwayAreaIsRemovedAtItsNextTurn) {
  Fill(2, 2, 5, 4, ROCK);
  ASSERT_EQ(Areas().Add(2, 2, 5, 4, AREA_ROCK), 0);
  ASSERT_EQ(Areas().Add(8, 8, 10, 10, AREA_DEPOSIT_A), 1);
  Fill(8, 8, 10, 10, DEPOSIT_A);
  Fill(2, 2, 5, 4, 0);  // every rock tile quarried
  Areas().Tick();       // turn of area 1: it keeps its deposits
  EXPECT_TRUE(Areas().Pool().IsUsed(0));
  EXPECT_TRUE(Areas().Pool().IsUsed(1));
  Areas().Tick();  // turn of area 0
  EXPECT_FALSE(Areas().Pool().IsUsed(0));
  EXPECT_TRUE(Areas().Pool().IsUsed(1));
}

TEST_F(MapAreaTest, AnAreaShrinksToWhatIsLeftOfItsResource) {
  ASSERT_EQ(Areas().Add(2, 3, 9, 10, AREA_DEPOSIT_C), 0);
  // Deposits left only in the middle column 5, rows 4..7, and one rock tile that is no
  // deposit of this kind.
  Fill(5, 4, 6, 8, DEPOSIT_C);
  At(2, 9).terrain = ROCK;
  EXPECT_EQ(Areas().ShrinkArea(0), 1);
  const MAP_AREA area = Area(0);
  EXPECT_EQ(+area.left, 5);
  EXPECT_EQ(+area.right, 6);
  EXPECT_EQ(+area.top, 4);
  EXPECT_EQ(+area.bottom, 8);
  EXPECT_EQ(Areas().ShrinkArea(1), 1) << "a free record is skipped";
  Fill(5, 4, 6, 8, 0);
  EXPECT_EQ(Areas().ShrinkArea(0), 0);
}

TEST_F(MapAreaTest, AnAreaAddedBeyondTheMapIsScannedOnlyOnIt) {
  ASSERT_EQ(Areas().Add(10, 12, 200, 256, AREA_ROCK), 0);
  At(15, 15).terrain = ROCK;  // the last tile of the 16 x 16 map
  EXPECT_EQ(Areas().ShrinkArea(0), 1);
  EXPECT_EQ(+Area(0).right, 16);
  EXPECT_EQ(+Area(0).bottom, 16);
  EXPECT_EQ(+Area(0).left, 15);
  EXPECT_EQ(Areas().Add(-1, 0, 4, 4, AREA_ROCK), -1) << "refused";
  EXPECT_EQ(Areas().Add(0, 0, 257, 4, AREA_ROCK), -1);
  EXPECT_EQ(Areas().Add(0, 0, 4, 4, 4), -1) << "no such kind";
}

TEST_F(MapAreaTest, NthNearestSortsByDistanceAndLowerIndexOnTies) {
  // Centres at distance 5, 3 and 4 from (0, 0), added in that order (the distance is the
  // axis sum / 1.414, truncated).
  const auto distanceOf = [&](int index) {
    const MAP_AREA a = Area(index);
    return static_cast<int>((a.left + (a.right - a.left) / 2 + a.top + (a.bottom - a.top) / 2) / 1.414213562373);
  };
  ASSERT_EQ(Areas().Add(8, 0, 9, 1, AREA_ROCK), 0);  // sum 8: distance 5
  ASSERT_EQ(Areas().Add(5, 0, 6, 1, AREA_ROCK), 1);  // sum 5: distance 3
  ASSERT_EQ(Areas().Add(6, 0, 7, 1, AREA_ROCK), 2);  // sum 6: distance 4
  ASSERT_EQ(Areas().Add(0, 0, 1, 1, AREA_DEPOSIT_B), 3);  // another kind
  ASSERT_EQ(distanceOf(0), 5);
  ASSERT_EQ(distanceOf(1), 3);
  ASSERT_EQ(distanceOf(2), 4);
  EXPECT_EQ(Areas().NthNearest(0, 0, AREA_ROCK, 0), 1);
  EXPECT_EQ(Areas().NthNearest(0, 0, AREA_ROCK, 1), 2);
  EXPECT_EQ(Areas().NthNearest(0, 0, AREA_ROCK, 2), 0);
  EXPECT_EQ(Areas().NthNearest(0, 0, AREA_ROCK, 3), -1) << "more asked for than exist";
  EXPECT_EQ(Areas().NthNearest(0, 0, AREA_ROCK, 0xFFFFFFFFu), -1);
  EXPECT_EQ(Areas().NthNearest(0, 0, AREA_DEPOSIT_C, 0), -1);
  EXPECT_EQ(cursor.X(), 0);
  // A tie: area 4 at the same distance as area 1 comes after it, area 5 (sum 4, distance 2)
  // in front of both.
  ASSERT_EQ(Areas().Add(0, 5, 1, 6, AREA_ROCK), 4);
  ASSERT_EQ(Areas().Add(4, 0, 5, 1, AREA_ROCK), 5);
  EXPECT_EQ(Areas().NthNearest(0, 0, AREA_ROCK, 0), 5);
  EXPECT_EQ(Areas().NthNearest(0, 0, AREA_ROCK, 1), 1);
  EXPECT_EQ(Areas().NthNearest(0, 0, AREA_ROCK, 2), 4);
  // Centres: left + width / 2 and top + height / 2, in tile bytes.
  ASSERT_EQ(Areas().Add(8, 8, 12, 14, AREA_DEPOSIT_A), 6);
  EXPECT_EQ(Areas().NthNearest(10, 11, AREA_DEPOSIT_A, 0), 6);
  EXPECT_EQ(cursor.X(), 10) << "the global cursor is left at the point";
  EXPECT_EQ(cursor.Y(), 11);
}

TEST_F(MapAreaTest, StampMarksTheGrownBlockWithKindPlusOne) {
  ASSERT_EQ(Areas().Add(5, 5, 7, 6, AREA_ROCK), 0);
  ASSERT_EQ(Areas().Add(11, 11, 14, 14, AREA_DEPOSIT_B), 1);
  ASSERT_EQ(Areas().Add(0, 12, 2, 13, AREA_DEPOSIT_A), 2);
  Areas().StampTiles(RECT{6, 5, 7, 6});  // overlaps area 0 only
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) {
      // Columns 4..7; rows 4..8: one above the area's row 5 and three below it.
      const bool inBlock = x >= 4 && x <= 7 && y >= 4 && y <= 8;
      EXPECT_EQ(+At(x, y).searchMark, inBlock ? AREA_ROCK + 1 : AREA_MARK_NONE) << x << "," << y;
    }
  map.ClearSearchMarks();
  Areas().StampTiles(RECT{7, 5, 9, 6});
  EXPECT_EQ(+At(6, 5).searchMark, AREA_MARK_NONE) << "touching is no overlap";
  // At the map's edge the block is cut: area 1 grows to columns 10..15 clamped to 10..14,
  // rows 10..16 clamped to 10..15 (the bottom row included).
  Areas().StampTiles(RECT{0, 0, SIZE, SIZE});
  EXPECT_EQ(+At(10, 10).searchMark, AREA_DEPOSIT_B + 1);
  EXPECT_EQ(+At(14, 15).searchMark, AREA_DEPOSIT_B + 1);
  EXPECT_EQ(+At(15, 12).searchMark, AREA_MARK_NONE);
  EXPECT_EQ(+At(0, 11).searchMark, AREA_DEPOSIT_A + 1);
  EXPECT_EQ(+At(2, 14).searchMark, AREA_DEPOSIT_A + 1);
  EXPECT_EQ(+At(3, 12).searchMark, AREA_MARK_NONE);
}

TEST_F(MapAreaTest, ContainsCountsTheRightAndBottomEdges) {
  ASSERT_EQ(Areas().Add(2, 3, 5, 6, AREA_DEPOSIT_C), 0);
  EXPECT_TRUE(Areas().Contains(2, 3, AREA_DEPOSIT_C));
  EXPECT_TRUE(Areas().Contains(5, 6, AREA_DEPOSIT_C));
  EXPECT_FALSE(Areas().Contains(6, 6, AREA_DEPOSIT_C));
  EXPECT_FALSE(Areas().Contains(3, 4, AREA_ROCK));
}

TEST_F(MapAreaTest, ALoadedListIsCutToTheMap) {
  ASSERT_EQ(Areas().Add(1, 1, 3, 3, AREA_ROCK), 0);
  ASSERT_EQ(Areas().Add(2, 2, 4, 4, AREA_ROCK), 1);
  ASSERT_EQ(Areas().Add(3, 3, 5, 5, AREA_ROCK), 2);
  ASSERT_EQ(Areas().Add(4, 4, 6, 6, AREA_ROCK), 3);
  // What a hostile map file may hold: rectangles beyond the map, an unknown kind, and an
  // area lying wholly off the map.
  *Areas().Get(0) = MAP_AREA{-2147483647 - 1, -5, 2147483647, 9, AREA_ROCK};
  *Areas().Get(1) = MAP_AREA{2, 2, 4, 4, 77};
  *Areas().Get(2) = MAP_AREA{40, 3, 60, 5, AREA_DEPOSIT_A};
  TempWorkDir dir;
  {
    SYS_FILE file;
    ASSERT_TRUE(file.Open("areas.map") && file.Rewrite() && map.Save(file));
  }
  WORLD_MAP loaded;
  ASSERT_EQ(loaded.LoadFile("areas.map"), 1);
  MAP_AREA_LIST& areas = *loaded.Areas();
  ASSERT_TRUE(areas.Pool().IsUsed(0));
  const MAP_AREA cut = *areas.Get(0);
  EXPECT_EQ(+cut.left, 0);
  EXPECT_EQ(+cut.top, 0);
  EXPECT_EQ(+cut.right, SIZE);
  EXPECT_EQ(+cut.bottom, 9);
  EXPECT_FALSE(areas.Pool().IsUsed(1)) << "unknown kind";
  EXPECT_FALSE(areas.Pool().IsUsed(2)) << "off the map";
  EXPECT_TRUE(areas.Pool().IsUsed(3));
  // The cut list is safe to scan and stamp.
  g_map = &loaded;
  areas.StampTiles(RECT{0, 0, SIZE, SIZE});
  for (int tick = 0; tick < 8; ++tick) areas.Tick();
  EXPECT_EQ(areas.Pool().Used(), 0u) << "no rock on the map: every area goes";
}

}  // namespace
}  // namespace map_test
