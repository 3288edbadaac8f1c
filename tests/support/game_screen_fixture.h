#pragma once
// Fixtures of the tests that run the real shell under SDL's dummy drivers, with a clock the
// test moves by hand:
//   ShellGameTest: the window, the devices and a mission's game, entered by the test in the
//     current working directory, and all of it taken down again at the end.
//   GameScreenTest: a working directory of the test's own that reaches the sample data, the
//     mission entered with its game screen and side panel, the mouse moving one pixel a
//     count, and helpers that play the game screen as a person would.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "ingame/command_cursor.h"
#include "ingame/ggui_desktop.h"
#include "ingame/map_picking.h"
#include "ingame/side_panel.h"
#include "platform/platform_window.h"
#include "session/game_session.h"
#include "shell/shell.h"
#include "shell/shell_state.h"
#include "support/sample_data.h"
#include "support/shell_events.h"
#include "support/temp_dir.h"
#include "sys/sys_clock.h"

namespace shell_test {

// The game's tick source: moved only by the tests.
inline uint32_t g_now = 1000;
inline uint32_t TestClock() { return g_now; }

// Fields of packed records cannot be bound to the references the test macros take.
template <typename T>
T Copy(T field) {
  return field;
}

class ShellGameTest : public ::testing::Test {
 protected:
  // The window (full screen or 800 x 600), the devices and the mission's game, under the
  // test's clock. Call it through ASSERT_NO_FATAL_FAILURE.
  void EnterMission(int32_t mission, bool fullScreen = false) {
    SetTickSource(TestClock);
    ASSERT_TRUE(CreateMainWindow(fullScreen));
    ASSERT_TRUE(StartSystems());
    g_gamePhase = GAME_PHASE_GAME;
    ASSERT_TRUE(EnterGame(GAME_SESSION::START_MISSION, mission));
  }
  void TearDown() override {
    g_paused = 0;
    if (g_gamePhase == GAME_PHASE_GAME) LeaveGame();
    g_gamePhase = GAME_PHASE_BETWEEN;
    StopSystems();
    PlatformDestroyWindow();
    SetTickSource(nullptr);
  }
};

class GameScreenTest : public ShellGameTest {
 protected:
  explicit GameScreenTest(int32_t mission = 1) : mission_(mission) {}

  void SetUp() override {
    LinkSampleData(work_.Path());
    ASSERT_NO_FATAL_FAILURE(EnterMission(mission_));
    ASSERT_NE(g_gameDesktop, nullptr);
    ASSERT_NE(g_commandCursor, nullptr);
    ASSERT_NE(g_sidePanel, nullptr);
    ASSERT_EQ(g_commandCursor->Panel(), g_sidePanel);
    Mouse().SetSpeed(100);  // one count, one pixel
    PumpAll();
    Frame();
  }

  // One idle pass of the game with the clock standing still (no new tick).
  uint8_t Frame() { return GameFrame(); }
  // One pass `elapsedMs` later: the next simulation tick runs first.
  uint8_t TickFrame(uint32_t elapsedMs = 100) {
    g_now += elapsedMs;
    return GameFrame();
  }
  // A key pressed and released, each read by a pass of its own.
  void Press(SDL_Scancode key) {
    Key(key, true);
    Frame();
    Key(key, false);
    Frame();
  }
  // A left click as a person makes it. The map-area zone under the whole screen takes the
  // pass a press goes down in, so the button is held over two passes, then released.
  void ClickAt(int32_t x, int32_t y) {
    MoveMouseTo(x, y);
    Frame();
    MouseButton(SDL_BUTTON_LEFT, true);
    Frame();
    Frame();
    MouseButton(SDL_BUTTON_LEFT, false);
    Frame();
  }
  // A point of the drawn map view over tile (x, y), when one of its pixels maps there.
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

  TempWorkDir work_;

 private:
  int32_t mission_;
};

}  // namespace shell_test
