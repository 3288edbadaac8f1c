// Redraw marks, rectangle clamping, site levelling and the footprint search.
#include "map_fixture.h"

namespace map_test {
namespace {

int CountMarked(WORLD_MAP& map, uint8_t bit) {
  int count = 0;
  for (int i = 0; i < map.TileCount(); ++i) count += (map.Tiles()[i].redraw & bit) != 0;
  return count;
}

TEST_F(MapTest, RedrawMarksSpreadOneStepWestNorthWestAndNorth) {
  map.MarkRedraw(4, 4, 7, 7, 2);
  EXPECT_EQ(CountMarked(map, 0x04), 9);
  EXPECT_EQ(CountMarked(map, 0xFB), 0);
  map.SpreadRedrawMarks();
  EXPECT_EQ(CountMarked(map, 0x04), 16);
  for (int y = 3; y <= 6; ++y)
    for (int x = 3; x <= 6; ++x) EXPECT_EQ(At(x, y).redraw, 0x04) << x << "," << y;
  map.ClearRedrawMarks();
  EXPECT_EQ(CountMarked(map, 0xFF), 0);
}

TEST_F(MapTest, RedrawMarksTakeReversedRectanglesAndAllPlayers) {
  map.MarkRedraw(6, 6, 4, 5, ALL_PLAYERS);  // width |4 - 6|, height |5 - 6| from (6, 6)
  EXPECT_EQ(At(6, 6).redraw, 0xFF);
  EXPECT_EQ(At(7, 6).redraw, 0xFF);
  EXPECT_EQ(CountMarked(map, 0xFF), 2);
  map.MarkRedraw(SIZE - 2, SIZE - 2, SIZE + 30, SIZE + 30, 0);  // beyond the map: cut, not overrun
  EXPECT_EQ(At(SIZE - 1, SIZE - 1).redraw, 0x01);
}

struct ClampCase {
  RECT in;
  bool result;
  RECT out;
};

TEST_F(MapTest, ClampRectKeepsRectanglesInsideTheUsableRange) {
  const ClampCase cases[] = {
      {{-3, -2, 5, 5}, true, {0, 0, 5, 5}},
      {{2, 3, 40, 40}, true, {2, 3, SIZE - 1, SIZE - 1}},
      {{SIZE - 1, 0, SIZE + 2, 3}, false, {}},
      {{0, SIZE - 1, 3, SIZE + 2}, false, {}},
      {{-5, 0, 0, 3}, false, {}},
      {{0, -5, 3, 0}, false, {}},
      {{SIZE - 2, SIZE - 2, SIZE, SIZE}, true, {SIZE - 2, SIZE - 2, SIZE - 1, SIZE - 1}},
  };
  for (const ClampCase& c : cases) {
    RECT r = c.in;
    EXPECT_EQ(map.ClampRect(r), c.result) << c.in.left << "," << c.in.top << "," << c.in.right << "," << c.in.bottom;
    if (c.result) {
      EXPECT_EQ(+r.left, +c.out.left);
      EXPECT_EQ(+r.top, +c.out.top);
      EXPECT_EQ(+r.right, +c.out.right);
      EXPECT_EQ(+r.bottom, +c.out.bottom);
    }
  }
  EXPECT_TRUE(map.IsInsideSigned(SIZE - 2, 0));
  EXPECT_FALSE(map.IsInsideSigned(SIZE - 1, 0));
  EXPECT_FALSE(map.IsInsideSigned(-1, 3));
  EXPECT_FALSE(map.IsInside(3, SIZE - 1));
}

TEST_F(MapTest, SmoothRectMovesHeightsHalfWayToTheMeanAndGrowsTheRectangle) {
  At(5, 5).height = 10;
  At(6, 5).height = 30;
  At(5, 6).height = 10;
  At(6, 6).height = 30;
  RECT site{5, 5, 7, 7};
  map.SmoothRect(site);
  EXPECT_EQ(At(5, 5).height, 15);
  EXPECT_EQ(At(6, 6).height, 25);
  EXPECT_EQ(+site.left, 2);
  EXPECT_EQ(+site.bottom, 10);
  EXPECT_EQ(At(2, 2).redraw, 0xFF);
  RECT corner{0, 0, 2, 2};
  map.SmoothRect(corner);  // all heights 0: unchanged, rectangle still grown and clamped
  EXPECT_EQ(+corner.left, 0);
  EXPECT_EQ(+corner.right, 5);
}

TEST_F(MapTest, RaiseAndLowerStopAtTheirLimits) {
  At(3, 3).height = 100;
  map.RaiseHeight(3, 3);
  EXPECT_EQ(At(3, 3).height, 100);
  map.LowerHeight(4, 4);
  EXPECT_EQ(At(4, 4).height, 0);
  map.RaiseHeight(4, 4);
  EXPECT_EQ(At(4, 4).height, 1);
}

// A house with its id on (hx, hy) and a w x h footprint from (left, top).
void PlaceFootprint(WORLD_MAP& map, int left, int top, int w, int h, int hx, int hy, int16_t id) {
  for (int y = top; y < top + h; ++y)
    for (int x = left; x < left + w; ++x) map.TileAt(x, y)->SetHouseFootprint(true);
  map.TileAt(hx, hy)->house = id;
}

TEST_F(MapTest, FootprintSearchFindsTheHouseFromANeighbourOrInsideTheFootprint) {
  PlaceFootprint(map, 5, 5, 3, 3, 6, 6, 42);
  EXPECT_EQ(map.FindHouseOfFootprint(4, 6), 42);   // west of the footprint
  EXPECT_EQ(map.FindHouseOfFootprint(5, 5), 42);   // a footprint corner
  EXPECT_EQ(map.FindHouseOfFootprint(6, 8), 42);   // south of it
  EXPECT_EQ(map.FindHouseOfFootprint(12, 12), -1); // in the open
  EXPECT_EQ(map.FindHouseOfFootprint(0, 0), -1);   // a corner of the map
  // The search marks are left behind: the start's neighbours of the last search.
  EXPECT_EQ(+At(0, 1).searchMark, 1);
}

TEST_F(MapTest, FootprintSearchCrossesRegionsWiderThanFiftyTwoTiles) {
  ASSERT_TRUE(map.Create(160, 160, 0));
  cursor.Init(160, 160, 0, 0);
  // Touching footprints of many houses: one region of 150 x 150 tiles, the only house id
  // at its far corner, so the waves grow far beyond one house's size.
  PlaceFootprint(map, 2, 2, 150, 150, 151, 151, 7);
  EXPECT_EQ(map.FindHouseOfFootprint(1, 2), 7);
}

TEST_F(MapTest, DirectionToHouseTilePrefersTheSideOfTheTarget) {
  PlaceFootprint(map, 6, 5, 1, 1, 6, 5, 1);  // east of (5, 5)
  PlaceFootprint(map, 4, 5, 1, 1, 4, 5, 2);  // west
  PlaceFootprint(map, 5, 6, 1, 1, 5, 6, 3);  // south
  EXPECT_EQ(map.DirectionToHouseTile(9, 5, 5, 5), DIR_E);
  EXPECT_EQ(map.DirectionToHouseTile(1, 5, 5, 5), DIR_W);
  EXPECT_EQ(map.DirectionToHouseTile(5, 1, 5, 5), DIR_S);  // no footprint north: falls to south
  EXPECT_EQ(map.DirectionToHouseTile(5, 9, 9, 9), DIR_N);  // nothing around: 0
  EXPECT_EQ(map.DirectionToHouseTile(0, 0, 0, 0), DIR_N);  // at the map's corner
}

TEST_F(MapTest, RevealAllExploresEveryTileAndRecomputes) {
  map.RevealAll(3);
  for (int i = 0; i < map.TileCount(); ++i) ASSERT_TRUE(map.Tiles()[i].IsExplored(3));
  EXPECT_EQ(At(1, 1).light, 16);
  EXPECT_EQ(FlagsAt(1, 1), 0xFF);
  EXPECT_EQ(FlagsAt(0, 1), 0);  // column 0 is outside the recompute of the whole map
}

}  // namespace
}  // namespace map_test
