// The order in which the object renderer draws the units of a row, and the tiles it
// visits: every unit exactly once, the ones stepping between rows before or after the
// others, margins of up to four tiles that stop at the map's edges.
#include <random>

#include "render_fixture.h"

namespace {

class DrawOrder : public RENDER_FIXTURE {};

struct ORDER_CASE {
  uint16_t progress;
  uint8_t facing;
  const char* when;  // where the moving unit comes among two standing ones of its row
};

// Standing units right (column 12) and left (column 8) of the moving one (column 10): the
// main pass goes from right to left, the first pass before it and the last after it.
TEST_F(DrawOrder, UnitsSteppingAcrossRowsComeFirstOrLast) {
  const ORDER_CASE cases[] = {
      {200, 5, "first"}, {129, 5, "first"}, {128, 5, "main"}, {100, 5, "main"},
      {0, 5, "main"},    {0, 1, "main"},    {200, 1, "last"}, {10, 1, "last"}, {200, 3, "main"},
  };
  for (const ORDER_CASE& c : cases) {
    sim.Stop();
    SetUp();
    const uint16_t right = PlaceUnit(0, 12, 10), moving = PlaceUnit(0, 10, 10, c.progress, c.facing),
                   left = PlaceUnit(0, 8, 10);
    renderer.unitDrawnHook = CountDrawn;
    renderer.Draw(&screen, 5, 5);
    std::vector<uint16_t> expected = {right, moving, left};
    if (std::string(c.when) == "first") expected = {moving, right, left};
    if (std::string(c.when) == "last") expected = {right, left, moving};
    EXPECT_EQ(drawn, expected) << "progress " << c.progress << " facing " << int(c.facing);
  }
}

// Units everywhere, in every facing and step: none is drawn twice, every unit on a tile
// of the view is drawn.
TEST_F(DrawOrder, EveryUnitIsDrawnExactlyOnce) {
  std::mt19937 random(7);
  std::vector<uint16_t> placed;
  for (int y = 0; y < kMapSize - 1; ++y)
    for (int x = 0; x < kMapSize - 1; ++x)
      if (random() % 3 == 0)
        placed.push_back(PlaceUnit(0, static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                   static_cast<uint16_t>(random() % 2 ? random() % 257 : 0),
                                   static_cast<uint8_t>(random() % 8)));
  for (const int view : {0, 1, 6, kMapSize - 16}) {
    drawn.clear();
    renderer.unitDrawnHook = CountDrawn;
    renderer.Draw(&screen, view, view);
    std::vector<int> times(UNIT_POOL::CAPACITY, 0);
    for (uint16_t id : drawn) ++times[id];
    for (uint16_t id : placed) {
      const UNIT& u = *g_units->Get(id);
      EXPECT_LE(times[id], 1) << "unit at " << int(u.x) << "," << int(u.y);
      const bool inView = u.x >= view && u.x < view + 15 && u.y >= view && u.y < view + 15;
      if (inView) {
        EXPECT_EQ(times[id], 1) << "unit at " << int(u.x) << "," << int(u.y) << " view " << view;
      }
    }
  }
}

struct MARGIN_CASE {
  int viewColumn;
  uint8_t unitColumn;
  bool drawn;
};

// The left margin is min(4, col - 1) columns: none at the map's edge or one column in.
TEST_F(DrawOrder, LeftMarginGrowsToFourColumns) {
  const MARGIN_CASE cases[] = {{0, 0, true}, {1, 0, false}, {1, 1, true}, {2, 1, true},
                               {6, 2, true}, {6, 1, false}, {10, 6, true}, {10, 5, false}};
  for (const MARGIN_CASE& c : cases) {
    sim.Stop();
    SetUp();
    PlaceUnit(0, c.unitColumn, 10);
    renderer.unitDrawnHook = CountDrawn;
    renderer.Draw(&screen, c.viewColumn, 5);
    EXPECT_EQ(drawn.size(), c.drawn ? 1u : 0u) << "view column " << c.viewColumn << ", unit column " << int(c.unitColumn);
  }
}

TEST_F(DrawOrder, UnexploredTilesShowNoUnits) {
  PlaceUnit(0, 10, 10);
  g_map->Tile(10, 10)->explored = 0;
  renderer.unitDrawnHook = CountDrawn;
  renderer.Draw(&screen, 5, 5);
  EXPECT_TRUE(drawn.empty());
  renderer.SetFrameValues(1, 0);  // another player who has explored nothing
  g_map->Tile(10, 10)->SetExplored(0);
  renderer.Draw(&screen, 5, 5);
  EXPECT_TRUE(drawn.empty());
}

// A map narrower and shorter than the view: the block stops at the last usable column and
// row, whatever position the caller asks for.
TEST_F(DrawOrder, SmallMapIsDrawnWithoutReadingPastIt) {
  sim.Stop();
  std::string error;
  ASSERT_TRUE(sim.StartBlank(8, 0, error)) << error;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) g_map->Tile(static_cast<uint8_t>(x), static_cast<uint8_t>(y))->SetExplored(0);
  PlaceUnit(0, 6, 6);
  renderer.unitDrawnHook = CountDrawn;
  renderer.Draw(&screen, 0, 0);
  EXPECT_EQ(drawn.size(), 1u);
}

}  // namespace
