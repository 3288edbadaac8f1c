// The side panel end to end under SDL's dummy drivers: the real shell enters mission 1 and
// the test builds a house as a player would, with mouse and keyboard events pushed into
// the window's event queue and a clock it moves by hand.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "ingame/command_cursor.h"
#include "ingame/ggui_desktop.h"
#include "ingame/map_picking.h"
#include "ingame/side_panel.h"
#include "ingame/side_panel_build_items.h"
#include "platform/platform_events.h"
#include "platform/platform_window.h"
#include "session/game_session.h"
#include "session/player_stats.h"
#include "shell/shell.h"
#include "shell/shell_state.h"
#include "support/temp_dir.h"
#include "sys/sys_clock.h"
#include "sys/sys_devices.h"
#include "sys/sys_input.h"
#include "view/minimap.h"
#include "world/commands/command_queue.h"
#include "world/map/hover_tile_rect.h"
#include "world/map/world_map.h"
#include "world/plans/plan_pool.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

template <typename T>
T Copy(T field) {
  return field;
}

uint32_t g_now = 1000;
uint32_t Clock() { return g_now; }

void PumpAll() {
  int exitCode = 0;
  for (int guard = 0; guard < 1000; ++guard) {
    PLATFORM_EVENT event = PlatformPumpEvent();
    if (event.kind == PLATFORM_EVENT_KIND::NONE) break;
    MainWindowProc(event, exitCode);
  }
}

void Push(SDL_Event event) {
  SDL_PushEvent(&event);
  PumpAll();
}

void Key(SDL_Scancode key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = key;
  Push(event);
}

void MouseButton(uint8_t button, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  Push(event);
}

SYS_MOUSE& Mouse() { return *g_input->Mouse(); }

void MoveMouseTo(int32_t x, int32_t y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.xrel = x - Mouse().X();
  event.motion.yrel = y - Mouse().Y();
  Push(event);
}

class SidePanelE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory_symlink(fs::path(OSTRA_GAME_DIR) / "data", work_.Path() / "data");
    SetTickSource(Clock);
    ASSERT_TRUE(CreateMainWindow(false));
    ASSERT_TRUE(StartSystems());
    g_gamePhase = GAME_PHASE_GAME;
    ASSERT_TRUE(EnterGame(GAME_SESSION::START_MISSION, 1));
    ASSERT_NE(g_gameDesktop, nullptr);
    ASSERT_NE(g_commandCursor, nullptr);
    ASSERT_NE(g_sidePanel, nullptr);
    ASSERT_EQ(g_commandCursor->Panel(), g_sidePanel);
    Mouse().SetSpeed(100);  // one count, one pixel
    PumpAll();
    Frame();
  }
  void TearDown() override {
    if (g_gamePhase == GAME_PHASE_GAME) LeaveGame();
    g_gamePhase = GAME_PHASE_BETWEEN;
    StopSystems();
    PlatformDestroyWindow();
    SetTickSource(nullptr);
  }
  uint8_t Frame() { return GameFrame(); }
  uint8_t TickFrame() {
    g_now += 100;
    return GameFrame();
  }
  // A click as a person makes it: the press held over two passes, then the release.
  void ClickAt(int32_t x, int32_t y) {
    MoveMouseTo(x, y);
    Frame();
    MouseButton(SDL_BUTTON_LEFT, true);
    Frame();
    Frame();
    MouseButton(SDL_BUTTON_LEFT, false);
    Frame();
  }
  bool PointOverTile(int32_t x, int32_t y, int32_t* px, int32_t* py) {
    const DRAWN_VIEW view = CurrentDrawnView();
    for (int32_t sy = 30; sy < 580; sy += 5)
      for (int32_t sx = 230; sx < 780; sx += 5) {
        int32_t tx = -1, ty = -1;
        if (ScreenToTile(view, sx, sy, &tx, &ty) && tx == x && ty == y) {
          *px = sx;
          *py = sy;
          return true;
        }
      }
    return false;
  }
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

  TempWorkDir work_;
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
  Key(SDL_SCANCODE_ESCAPE, true);
  Frame();
  Key(SDL_SCANCODE_ESCAPE, false);
  Frame();
  EXPECT_EQ(g_sidePanel->PageType(), SP_PAGE_TABS);
  EXPECT_EQ(g_commandCursor->Mode(), CM_SELECT);
}

TEST_F(SidePanelE2E, KeysOneToFourOpenThePagesOnlyWhileTheTabsShow) {
  const SDL_Scancode keys[] = {SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4};
  const uint8_t pages[] = {SP_PAGE_BUILD, SP_PAGE_DISTRIBUTION_FIRST, SP_PAGE_STATISTICS, SP_PAGE_GAME_MENU};
  for (int i = 0; i < 4; ++i) {
    g_sidePanel->SetPage(SP_PAGE_TABS, 0);
    Key(keys[i], true);
    Frame();
    Key(keys[i], false);
    Frame();
    EXPECT_EQ(g_sidePanel->PageType(), pages[i]) << i;
    // Away from the tabs the key means nothing.
    const uint8_t shown = g_sidePanel->PageType();
    Key(keys[(i + 1) % 4], true);
    Frame();
    Key(keys[(i + 1) % 4], false);
    Frame();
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
