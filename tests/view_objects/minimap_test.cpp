// The minimap: its place on the screen, the main view's position it keeps on the map, the
// tile colours and the row-by-row refresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_surface.h"
#include "sim_world.h"
#include "view/gfx_tables.h"
#include "view/minimap.h"
#include "world/map/world_map.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace {

class Minimap : public ::testing::Test {
 protected:
  // Rebuild needs the world that StartBlank creates, because the picture takes its size from the
  // map. The 15 x 15 view set last is what the expected positions in the tests rest on.
  void Start(int size) {
    std::string error;
    ASSERT_TRUE(sim.StartBlank(size, 0, error)) << error;
    minimap.Rebuild();
    minimap.SetViewSize(15, 15);
  }
  void TearDown() override { sim.Stop(); }

  SIM_WORLD sim;
  GFX_MINIMAP minimap;
};

TEST_F(Minimap, IsCentredInItsCorner) {
  Start(96);
  const RECT& r = minimap.Rectangle();
  // One pixel per tile: 148 - 52 and 149 - 53 are both 96, which puts the centre at (100, 101).
  EXPECT_EQ(r.left, 52);
  EXPECT_EQ(r.top, 53);
  EXPECT_EQ(r.right, 148);
  EXPECT_EQ(r.bottom, 149);
}

struct VIEW_CASE {
  const char* what;
  int32_t startX, moveX, setX;  // setX < 0: move by moveX from startX instead
  int32_t expectedX;
};

TEST_F(Minimap, KeepsTheViewOnTheMap) {
  Start(96);
  // The last position is 96 - 1 - 15 = 80: the view then covers columns 80 to 94, and column 95
  // only supplies right-hand vertices. So 70 + 20 = 90 and 200 both end at 80, while 2 - 5 = -3
  // ends at 0.
  const VIEW_CASE cases[] = {
      {"move left past the edge", 2, -5, -1, 0},
      {"set beyond the right edge", 0, 0, 200, 80},
      {"move right to the last column with a right-hand vertex", 70, 20, -1, 80},
      {"set inside", 0, 0, 30, 30},
  };
  for (const VIEW_CASE& c : cases) {
    // The start position is set in every case, so a clamped result cannot be left over from the
    // case before.
    minimap.SetViewPosition(c.startX, 10);
    if (c.setX >= 0)
      minimap.SetViewPosition(c.setX, 10);
    else
      minimap.MoveView(c.moveX, 0);
    EXPECT_EQ(minimap.ViewX(), c.expectedX) << c.what;
    EXPECT_EQ(minimap.ViewY(), 10) << c.what;
    // The frame is in screen pixels: at view column 80 it runs from 52 + 80 = 132 to 147, one
    // pixel short of the picture's right edge.
    EXPECT_EQ(minimap.ViewFrame().left, minimap.Rectangle().left + c.expectedX) << c.what;
    EXPECT_EQ(minimap.ViewFrame().right - minimap.ViewFrame().left, 15) << c.what;
  }
}

TEST_F(Minimap, CentresTheViewOnAClickAndNamesTheTileUnderAPoint) {
  Start(96);
  const RECT& r = minimap.Rectangle();
  minimap.CentreViewAt(r.left + 50, r.top + 50);
  // Half the view is 15 / 2 = 7 in whole tiles, so a click on tile 50 puts the view's first column
  // and row at 43.
  EXPECT_EQ(minimap.ViewX(), 43);
  EXPECT_EQ(minimap.ViewY(), 43);
  int32_t x = -1, y = -1;
  EXPECT_EQ(minimap.PointToTile(r.left + 3, r.top + 4, &x, &y), 1);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
  // The last column and row carry only heights: a point on them names the last usable tile.
  EXPECT_EQ(minimap.PointToTile(r.right - 1, r.bottom - 1, &x, &y), 1);
  EXPECT_EQ(x, 94);
  EXPECT_EQ(y, 94);
  // The right and bottom edges are exclusive, as usual for a RECT, so a point on them is already
  // outside and gives 0.
  EXPECT_EQ(minimap.PointToTile(r.right, r.top, &x, &y), 0);
  EXPECT_EQ(minimap.PointToTile(r.left - 1, r.top, &x, &y), 0);
  EXPECT_EQ(minimap.PointToTile(r.left, r.bottom, &x, &y), 0);
}

// On a map narrower and shorter than the view the view stays at the top-left corner
// instead of going negative.
TEST_F(Minimap, SmallMapShowsNoNegativeView) {
  // Here the last position would be 10 - 1 - 15 = -6; the lower limit of 0 has to win over it.
  Start(10);
  minimap.SetViewPosition(5, 5);
  EXPECT_EQ(minimap.ViewX(), 0);
  EXPECT_EQ(minimap.ViewY(), 0);
  minimap.CentreViewAt(0, 0);
  EXPECT_EQ(minimap.ViewX(), 0);
  EXPECT_EQ(minimap.ViewY(), 0);
  std::vector<uint8_t> pixels(800 * 600, 0);
  GFX_SURFACE screen{800, 600, 800, pixels.data()};
  minimap.Draw(&screen);  // the frame reaches past the small picture; it stays on the screen
  EXPECT_EQ(pixels[minimap.Rectangle().top * 800 + minimap.Rectangle().left], MINIMAP_FRAME_COLOUR);
}

TEST_F(Minimap, TileColoursByPrecedence) {
  Start(96);
  MAP_TILE* tile = g_map->Tile(20, 20);
  EXPECT_EQ(minimap.TileColour(20, 20), MINIMAP_UNEXPLORED);
  // The unit belongs to player 2 and the land below is given to player 1, so the two colours, 231
  // and 230, show which owner was used.
  uint16_t unit = g_units->CreateUnit(0, 2, 20, 20);
  ASSERT_NE(unit, NO_UNIT);
  EXPECT_EQ(minimap.TileColour(20, 20), MINIMAP_UNEXPLORED) << "an unexplored tile hides its unit";
  tile->SetExplored(0);
  tile->owner = 1;
  EXPECT_EQ(minimap.TileColour(20, 20), 231) << "the unit's owner before the land's";
  g_units->RemoveUnit(unit);
  EXPECT_EQ(minimap.TileColour(20, 20), 230);
}

// Light selects shade rows 8 to 24; light beyond 32 (from a bad map) is the brightest.
TEST_F(Minimap, LightIsShadedAndClamped) {
  Start(96);
  // The row is 16 + (light - 16) / 2, and a row has 256 entries: light 0 gives 16 - 8 = 8, light
  // 32 gives 16 + 8 = 24. The result is the row's offset in the shade table.
  EXPECT_EQ(minimap.LightRamp(0), 8 * 256);
  EXPECT_EQ(minimap.LightRamp(1), 9 * 256);  // (1 - 16) / 2 truncates toward zero
  EXPECT_EQ(minimap.LightRamp(16), 16 * 256);
  EXPECT_EQ(minimap.LightRamp(32), 24 * 256);
  GFX_TABLES tables;
  tables.Create(1);
  // Every entry holds its own row number, so the colour TileColour returns is the shade row it
  // picked, whatever the tile's base colour.
  for (int i = 0; i < GFX_TABLES::kShadeTableBytes; ++i) tables.shadeTable[i] = static_cast<uint8_t>(i / 256);
  g_gfxTables = &tables;
  MAP_TILE* tile = g_map->Tile(5, 5);
  tile->SetExplored(0);
  tile->light = 32;
  const uint8_t brightest = minimap.TileColour(5, 5);
  tile->light = 200;
  const uint8_t beyond = minimap.TileColour(5, 5);
  tile->light = 0;
  const uint8_t darkest = minimap.TileColour(5, 5);
  // The tables are local to this test, so the global pointer must be cleared before they go out of
  // scope.
  g_gfxTables = nullptr;
  EXPECT_EQ(brightest, 24);
  EXPECT_EQ(beyond, 24);
  EXPECT_EQ(darkest, 8);
}

TEST_F(Minimap, DrawRefreshesOneRowAndOnlyWhenEnabled) {
  Start(96);
  std::vector<uint8_t> pixels(800 * 600, 0);
  GFX_SURFACE screen{800, 600, 800, pixels.data()};
  // Only rows 0 and 1 are explored; row 2 stays unexplored for the last check below.
  for (uint8_t x = 0; x < 96; ++x) g_map->Tile(x, 0)->SetExplored(0), g_map->Tile(x, 1)->SetExplored(0);
  minimap.SetEnabled(0);
  minimap.Draw(&screen);
  EXPECT_EQ(minimap.CurrentRow(), 0);
  // With the picture at (52, 53), this is its column 8 in row 0, a pixel that the first enabled
  // draw would fill.
  EXPECT_EQ(pixels[53 * 800 + 60], 0) << "nothing drawn while disabled";
  minimap.SetEnabled(1);
  minimap.Draw(&screen);
  EXPECT_EQ(minimap.CurrentRow(), 1);
  EXPECT_NE(minimap.Image()->GetPixel(30, 0), 0) << "row 0 refreshed";
  EXPECT_EQ(minimap.Image()->GetPixel(30, 1), 0) << "row 1 not yet";
  // The first enabled draw did row 0; these 95 do rows 1 to 95, after which the counter wraps.
  for (int i = 1; i < 96; ++i) minimap.Draw(&screen);
  EXPECT_EQ(minimap.CurrentRow(), 0) << "back to the first row after the last";
  // A refreshed unexplored tile has its own colour, unlike the 0 of a row not yet refreshed.
  EXPECT_EQ(minimap.Image()->GetPixel(30, 2), MINIMAP_UNEXPLORED);
}

}  // namespace
