// The game screen end to end under SDL's dummy drivers: the real shell enters mission 1,
// and the test plays it as a person would, with mouse and keyboard events pushed into the
// window's event queue and a clock it moves by hand.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "gui/gui_window.h"
#include "ingame/command_cursor.h"
#include "ingame/ggui_desktop.h"
#include "ingame/ggui_resources.h"
#include "ingame/side_panel.h"
#include "ingame/map_view_element.h"
#include "view/terrain_renderer.h"
#include "session/game_session.h"
#include "shell/shell_state.h"
#include "support/game_screen_fixture.h"
#include "view/minimap.h"
#include "world/commands/command_queue.h"
#include "world/definitions/house_type.h"
#include "world/map/hover_tile_rect.h"
#include "world/map/world_map.h"
#include "world/plans/plan_pool.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

using namespace shell_test;

class GameScreenE2E : public GameScreenTest {
 protected:
  // A tile of the visible map where the local player may place a house of some type.
  bool FindHouseSite(int32_t* x, int32_t* y, uint8_t* type) {
    const int32_t col = g_minimap->ViewX(), row = g_minimap->ViewY();
    for (uint8_t t = 1; t < HOUSE_TYPE_COUNT; ++t)
      for (int32_t ty = row + 2; ty < row + 13; ++ty)
        for (int32_t tx = col + 2; tx < col + 13; ++tx)
          if (g_plans->CanPlace(g_session.ownPlayer, PK_HOUSE_SITE, tx, ty, t)) {
            *x = tx;
            *y = ty;
            *type = t;
            return true;
          }
    return false;
  }
};

TEST_F(GameScreenE2E, AClickOnTheMapPlacesTheChosenHouse) {
  int32_t x = 0, y = 0, px = 0, py = 0;
  uint8_t type = 0;
  ASSERT_TRUE(FindHouseSite(&x, &y, &type));
  ASSERT_TRUE(PointOverTile(x, y, &px, &py));
  // The build page's choice, as the side panel makes it.
  g_commandCursor->BeginBuildMode(PK_HOUSE_SITE, type);
  MoveMouseTo(px, py);
  Frame();
  ASSERT_EQ(Mouse().X(), px);
  EXPECT_EQ(g_hoverTile->X(), x);
  EXPECT_EQ(g_hoverTile->Y(), y);
  const int32_t sitesBefore = g_plans->SiteCount(g_session.ownPlayer);
  MouseButton(SDL_BUTTON_LEFT, true);
  Frame();
  ASSERT_EQ(g_commands->PrimaryCount(), 1);
  const COMMAND queued = g_commands->Primary(0);
  EXPECT_EQ(Copy(queued.code), CMD_PLACE_PLAN);
  EXPECT_EQ(Copy(queued.p1), x);
  EXPECT_EQ(Copy(queued.p2), y);
  EXPECT_EQ(Copy(queued.p3), PK_HOUSE_SITE);
  EXPECT_EQ(Copy(queued.p4), type);
  // Held over further frames it is no second click.
  Frame();
  EXPECT_EQ(g_commands->PrimaryCount(), 1);
  EXPECT_EQ(g_plans->SiteCount(g_session.ownPlayer), sitesBefore);
  // The next tick executes it: the site plan is there, and the tool is the road now.
  TickFrame();
  EXPECT_EQ(g_commands->PrimaryCount(), 0);
  EXPECT_EQ(g_plans->SiteCount(g_session.ownPlayer), sitesBefore + 1);
  EXPECT_EQ(g_map->Tile(static_cast<uint8_t>(x), static_cast<uint8_t>(y))->planMarker, type);
  EXPECT_EQ(g_commandCursor->Mode(), CM_BUILD);
  EXPECT_EQ(g_commandCursor->BuildKind(), PK_ROAD);
  MouseButton(SDL_BUTTON_LEFT, false);
  Frame();
}

TEST_F(GameScreenE2E, F12PausesAndResumes) {
  TickFrame();
  const uint32_t tick = g_session.tick;
  Press(SDL_SCANCODE_F12);
  ASSERT_NE(g_paused, 0);
  for (int i = 0; i < 5; ++i) TickFrame();
  EXPECT_EQ(g_session.tick, tick);
  Press(SDL_SCANCODE_F12);
  EXPECT_EQ(g_paused, 0);
  TickFrame();
  EXPECT_EQ(g_session.tick, tick + 1);
}

TEST_F(GameScreenE2E, PickingMeasuresAgainstTheViewAsDrawn) {
  g_minimap->SetViewPosition(20, 20);
  Frame();  // drawn at (20, 20)
  const int32_t drawnColumn = g_terrainRenderer->LastColumn();
  ASSERT_EQ(drawnColumn, 20);
  // The view moves; until the next frame draws it the screen still shows the old place.
  g_minimap->SetViewPosition(23, 20);
  int32_t tileX = -1, tileY = -1;
  ASSERT_TRUE(G_MAP::ScreenToTile(200 + 5, 300, &tileX, &tileY));
  EXPECT_EQ(tileX, drawnColumn);
  EXPECT_EQ(CurrentDrawnView().column, drawnColumn);  // the unit search starts from the same view
  Frame();
  ASSERT_TRUE(G_MAP::ScreenToTile(200 + 5, 300, &tileX, &tileY));
  EXPECT_EQ(tileX, 23);
}

TEST_F(GameScreenE2E, F12DoesNotPauseANetworkGame) {
  // Frames without a tick: the network exchange of a tick is not needed for the keys.
  g_session.mode = GAME_SESSION::MODE_NETWORK;
  Press(SDL_SCANCODE_F12);
  EXPECT_EQ(g_paused, 0);
  g_session.mode = GAME_SESSION::MODE_SINGLE;
}

TEST_F(GameScreenE2E, F11WritesTheFirstScreenshot) {
  ASSERT_FALSE(fs::exists("shot000.pcx"));
  Press(SDL_SCANCODE_F11);  // the key is taken on release and the request set
  Frame();  // the next frame's drawing saves it
  ASSERT_TRUE(fs::exists("shot000.pcx"));
  EXPECT_GT(fs::file_size("shot000.pcx"), 128u);
  EXPECT_FALSE(fs::exists("shot001.pcx"));
}

TEST_F(GameScreenE2E, ArrowKeysAndScreenEdgesScrollTheView) {
  // Somewhere in the middle, so every direction has room.
  g_minimap->SetViewPosition(20, 20);
  const int32_t x0 = g_minimap->ViewX(), y0 = g_minimap->ViewY();
  ASSERT_EQ(x0, 20);
  Key(SDL_SCANCODE_RIGHT, true);
  Key(SDL_SCANCODE_DOWN, true);
  Frame();
  Frame();
  Key(SDL_SCANCODE_RIGHT, false);
  Key(SDL_SCANCODE_DOWN, false);
  Frame();
  EXPECT_EQ(g_minimap->ViewX(), x0 + 2);  // held for two frames, diagonally
  EXPECT_EQ(g_minimap->ViewY(), y0 + 2);
  // The mouse at the left edge scrolls left on every frame it rests there.
  const int32_t x1 = g_minimap->ViewX(), y1 = g_minimap->ViewY();
  MoveMouseTo(0, 300);

  Frame();

  Frame();
  EXPECT_EQ(g_minimap->ViewX(), x1 - 2);
  EXPECT_EQ(g_minimap->ViewY(), y1);
  // Back over the map nothing moves (the first pass there reports leaving the edge).
  MoveMouseTo(500, 300);
  Frame();
  Frame();
  const int32_t x2 = g_minimap->ViewX(), y2 = g_minimap->ViewY();
  EXPECT_EQ(x2, x1 - 2);
  EXPECT_EQ(y2, y1);
  // The top-right corner scrolls up and right.
  MoveMouseTo(799, 0);
  Frame();
  EXPECT_EQ(g_minimap->ViewX(), x2 + 1);
  EXPECT_EQ(g_minimap->ViewY(), y2 - 1);
  Frame();
  EXPECT_EQ(g_minimap->ViewX(), x2 + 2);
  EXPECT_EQ(g_minimap->ViewY(), y2 - 2);
}

TEST_F(GameScreenE2E, TheHelpLineShowsTheHelpOfTheElementUnderTheMouse) {
  // The road tool of the side panel's build page at (9, 338), 32 x 32.
  g_sidePanel->SetPage(SP_PAGE_BUILD, 0);
  g_commandCursor->Cancel();
  MoveMouseTo(25, 354);
  Frame();
  Frame();  // the help id of the last pass reaches the help line
  EXPECT_EQ(g_gameDesktop->HelpShown(), 213);
  EXPECT_STRNE(GetText(213), "");
  MoveMouseTo(500, 300);
  Frame();
  Frame();
  EXPECT_EQ(g_gameDesktop->HelpShown(), GUI_NO_HELP);
  // A click on the tool chooses roads (held over two passes: the map-area zone under the
  // whole screen takes the first pass of a press).
  ClickAt(25, 354);
  EXPECT_EQ(g_commandCursor->Mode(), CM_BUILD);
  EXPECT_EQ(g_commandCursor->BuildKind(), PK_ROAD);
}

TEST_F(GameScreenE2E, ArrowKeysWaitWhileATextInputHoldsTheKeyboard) {
  g_minimap->SetViewPosition(20, 20);
  GUI_WINDOW input;  // stands for the chat line, the desktop's modal window while open
  input.Init(240, 516, 660, 546, 0);
  g_gameDesktop->SetModalWindow(&input);
  Key(SDL_SCANCODE_RIGHT, true);
  Frame();
  EXPECT_EQ(g_minimap->ViewX(), 20);
  g_gameDesktop->SetModalWindow(nullptr);
  Frame();
  EXPECT_EQ(g_minimap->ViewX(), 21);
  Key(SDL_SCANCODE_RIGHT, false);
  Frame();
}

}  // namespace
