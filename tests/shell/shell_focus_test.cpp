// Full screen and the application's activation: while the game is not active its full-
// screen picture is lost and frames draw nothing (the game itself goes on); reactivation
// restores the screen and has the whole screen drawn again.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/platform_window.h"
#include "session/game_session.h"
#include "session/session_resources.h"
#include "shell/shell.h"
#include "shell/shell_state.h"
#include "support/game_screen_fixture.h"
#include "sys/sys_devices.h"
#include "sys/sys_display.h"

namespace {

using namespace shell_test;

int g_framesDrawn = 0;
void CountingRender(GFX_SURFACE* surface) {
  ++g_framesDrawn;
  GameRenderCallback(surface);
}

void PushFocus(bool gained) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = PlatformWindowId();
  event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  Push(event);
}

class ShellFullScreen : public ShellGameTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EnterMission(1, true));
    ASSERT_TRUE(PlatformWindowIsFullScreen());
    SetSessionRenderCallback(CountingRender);
    g_framesDrawn = 0;
    PumpAll();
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
