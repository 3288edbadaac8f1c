// Full screen and the application's activation: while the game is not active its full-
// screen picture is lost and frames draw nothing (the game itself goes on); reactivation
// restores the screen and has the whole screen drawn again.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/platform_events.h"
#include "platform/platform_window.h"
#include "session/game_session.h"
#include "session/session_resources.h"
#include "shell/shell.h"
#include "shell/shell_state.h"
#include "sys/sys_clock.h"
#include "sys/sys_devices.h"
#include "sys/sys_display.h"

namespace {

uint32_t g_now = 1000;
uint32_t Clock() { return g_now; }

int g_framesDrawn = 0;
void CountingRender(GFX_SURFACE* surface) {
  ++g_framesDrawn;
  GameRenderCallback(surface);
}

void PumpAll() {
  int exitCode = 0;
  for (int guard = 0; guard < 1000; ++guard) {
    PLATFORM_EVENT event = PlatformPumpEvent();
    if (event.kind == PLATFORM_EVENT_KIND::NONE) break;
    MainWindowProc(event, exitCode);
  }
}

void PushFocus(bool gained) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = PlatformWindowId();
  event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  PumpAll();
}

class ShellFullScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    SetTickSource(Clock);
    ASSERT_TRUE(CreateMainWindow(true));
    ASSERT_TRUE(PlatformWindowIsFullScreen());
    ASSERT_TRUE(StartSystems());
    g_gamePhase = GAME_PHASE_GAME;
    ASSERT_TRUE(EnterGame(GAME_SESSION::START_MISSION, 1));
    SetSessionRenderCallback(CountingRender);
    g_framesDrawn = 0;
    PumpAll();
  }
  void TearDown() override {
    g_paused = 0;
    if (g_gamePhase == GAME_PHASE_GAME) LeaveGame();
    g_gamePhase = GAME_PHASE_BETWEEN;
    StopSystems();
    PlatformDestroyWindow();
    SetTickSource(nullptr);
  }
  // One frame 100 ms after the last: one tick.
  static void NextFrame() {
    g_now += 100;
    GameFrame();
  }
};

TEST_F(ShellFullScreen, InactiveGameDrawsNothingAndIsRedrawnWhenActiveAgain) {
  NextFrame();
  ASSERT_EQ(g_framesDrawn, 1);
  PushFocus(false);
  ASSERT_TRUE(g_display->IsSurfaceLost());
  uint32_t tickBefore = g_session.tick;
  for (int i = 0; i < 3; ++i) NextFrame();
  EXPECT_EQ(g_framesDrawn, 1);                   // nothing drawn while inactive
  EXPECT_EQ(g_session.tick, tickBefore + 3);     // but the game went on

  g_session.desktopRedraw = 0;  // as if the last frame had drawn everything
  PushFocus(true);
  EXPECT_FALSE(g_display->IsSurfaceLost());
  EXPECT_EQ(g_session.desktopRedraw, 1);         // the whole screen is drawn again
  NextFrame();
  EXPECT_EQ(g_framesDrawn, 2);
}

TEST_F(ShellFullScreen, PausedGameDrawsItsPauseScreenAgainWhenActiveAgain) {
  NextFrame();
  g_paused = 1;
  PushFocus(false);
  g_session.desktopRedraw = 0;
  g_session.minimapRowMark = 0;
  PushFocus(true);
  EXPECT_FALSE(g_display->IsSurfaceLost());
  EXPECT_EQ(g_session.desktopRedraw, 1);
  EXPECT_EQ(g_session.minimapRowMark, 1);
  EXPECT_NE(g_paused, 0);  // activation does not end the pause
}

}  // namespace
