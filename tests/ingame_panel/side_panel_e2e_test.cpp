// The side panel end to end under SDL's dummy drivers: the real shell enters mission 1 and
// the test builds a house as a player would, with mouse and keyboard events pushed into
// the window's event queue and a clock it moves by hand.
#include <SDL.h>
#include <gtest/gtest.h>

#include "ingame/command_cursor.h"
#include "ingame/ggui_desktop.h"
#include "ingame/side_panel.h"
#include "ingame/side_panel_build_items.h"
#include "session/game_session.h"
#include "session/player_stats.h"
#include "support/game_screen_fixture.h"
#include "view/minimap.h"
#include "world/commands/command_queue.h"
#include "world/map/hover_tile_rect.h"
#include "world/map/world_map.h"
#include "world/plans/plan_pool.h"
#include "world/world.h"

namespace {

using namespace shell_test;

class SidePanelE2E : public GameScreenTest {
 protected:
  // A grid position of a released house type with a free site on the visible map.
  bool FindReleasedHouseSite(int* gridIndex, int32_t* x, int32_t* y) {
    const uint8_t player = g_session.ownPlayer;
    const int32_t col = g_minimap->ViewX(), row = g_minimap->ViewY();
    for (int i = 0; i < BUILD_GRID_SIZE; ++i) {
      if (!IsHouseReleased(player, BUILD_GRID[i])) continue;
      for (int32_t ty = row + 2; ty < row + 13; ++ty)
        for (int32_t tx = col + 2; tx < col + 13; ++tx)
          if (g_plans->CanPlace(player, PK_HOUSE_SITE, tx, ty, BUILD_GRID[i])) {
            *gridIndex = i;
            *x = tx;
            *y = ty;
            return true;
          }
    }
    return false;
  }
};

TEST_F(SidePanelE2E, AHouseChosenOnTheBuildPageIsPlacedByAClickOnTheMap) {
  ASSERT_EQ(g_sidePanel->PageType(), SP_PAGE_TABS);
  // The build tab, at the panel's top left.
  ClickAt(30, 222);
  ASSERT_EQ(g_sidePanel->PageType(), SP_PAGE_BUILD);
  EXPECT_EQ(g_commandCursor->BuildKind(), PK_ROAD);

  int grid = -1;
  int32_t x = 0, y = 0, px = 0, py = 0;
  ASSERT_TRUE(FindReleasedHouseSite(&grid, &x, &y));
  ASSERT_TRUE(PointOverTile(x, y, &px, &py));
  ClickAt(9 + 36 * (grid % 5) + 16, 200 + 201 + 36 * (grid / 5) + 16);
  ASSERT_EQ(g_commandCursor->Mode(), CM_BUILD);
  ASSERT_EQ(g_commandCursor->BuildKind(), PK_HOUSE_SITE);
  ASSERT_EQ(g_commandCursor->HouseType(), BUILD_GRID[grid]);

  const int32_t sitesBefore = g_plans->SiteCount(g_session.ownPlayer);
  MoveMouseTo(px, py);
  Frame();
  ASSERT_EQ(g_hoverTile->X(), x);
  ASSERT_EQ(g_hoverTile->Y(), y);
  MouseButton(SDL_BUTTON_LEFT, true);
  Frame();
  ASSERT_EQ(g_commands->PrimaryCount(), 1);
  const COMMAND queued = g_commands->Primary(0);
  EXPECT_EQ(Copy(queued.code), CMD_PLACE_PLAN);
  EXPECT_EQ(Copy(queued.p3), PK_HOUSE_SITE);
  EXPECT_EQ(Copy(queued.p4), BUILD_GRID[grid]);
  MouseButton(SDL_BUTTON_LEFT, false);
  Frame();

  TickFrame();
  EXPECT_EQ(g_commands->PrimaryCount(), 0);
  EXPECT_EQ(g_plans->SiteCount(g_session.ownPlayer), sitesBefore + 1);
  EXPECT_EQ(g_map->Tile(static_cast<uint8_t>(x), static_cast<uint8_t>(y))->planMarker, BUILD_GRID[grid]);
  // The page chose roads again, and the panel is still on the build page.
  EXPECT_EQ(g_commandCursor->Mode(), CM_BUILD);
  EXPECT_EQ(g_commandCursor->BuildKind(), PK_ROAD);
  EXPECT_EQ(g_sidePanel->PageType(), SP_PAGE_BUILD);
  EXPECT_EQ(Copy(g_sidePanel->PageData().build.item), BUILD_ITEM_ROAD);

  // Esc leaves the build page and the build mode.
  Press(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(g_sidePanel->PageType(), SP_PAGE_TABS);
  EXPECT_EQ(g_commandCursor->Mode(), CM_SELECT);
}

TEST_F(SidePanelE2E, KeysOneToFourOpenThePagesOnlyWhileTheTabsShow) {
  const SDL_Scancode keys[] = {SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4};
  const uint8_t pages[] = {SP_PAGE_BUILD, SP_PAGE_DISTRIBUTION_FIRST, SP_PAGE_STATISTICS, SP_PAGE_GAME_MENU};
  for (int i = 0; i < 4; ++i) {
    g_sidePanel->SetPage(SP_PAGE_TABS, 0);
    Press(keys[i]);
    EXPECT_EQ(g_sidePanel->PageType(), pages[i]) << i;
    // Away from the tabs the key means nothing.
    const uint8_t shown = g_sidePanel->PageType();
    Press(keys[(i + 1) % 4]);
    EXPECT_EQ(g_sidePanel->PageType(), shown) << i;
  }
}

TEST_F(SidePanelE2E, TheQuitQuestionEndsTheSessionOnlyWhenConfirmed) {
  ClickAt(144 + 21, 200 + 22);  // the game-menu tab
  ASSERT_EQ(g_sidePanel->PageType(), SP_PAGE_GAME_MENU);
  ClickAt(99, 200 + 225);  // quit
  ASSERT_EQ(g_sidePanel->PageType(), SP_PAGE_QUIT);
  ClickAt(99, 200 + 255);  // no
  ASSERT_EQ(g_sidePanel->PageType(), SP_PAGE_GAME_MENU);
  EXPECT_EQ(g_gameDesktop->QuitRequested(), 0);
  ClickAt(99, 200 + 225);
  MoveMouseTo(99, 200 + 215);  // yes
  Frame();
  MouseButton(SDL_BUTTON_LEFT, true);
  Frame();
  Frame();
  MouseButton(SDL_BUTTON_LEFT, false);
  EXPECT_EQ(Frame(), GAME_SESSION::FRAME_LOST_OR_LEFT);
}

}  // namespace
