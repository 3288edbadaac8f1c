// Pause: while paused the simulation and its clocks stand still, only F12 acts, and the
// game resumes with at most one tick.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/platform_events.h"
#include "platform/platform_window.h"
#include "session/game_session.h"
#include "shell/shell.h"
#include "shell/shell_state.h"
#include "sys/sys_clock.h"

namespace {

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

void TypeKey(SDL_Scancode key) {
  for (bool down : {true, false}) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    SDL_PushEvent(&event);
    PumpAll();
    GameFrame();
  }
}

class ShellPause : public ::testing::Test {
 protected:
  void SetUp() override {
    SetTickSource(Clock);
    ASSERT_TRUE(CreateMainWindow(false));
    ASSERT_TRUE(StartSystems());
    g_gamePhase = GAME_PHASE_GAME;
    ASSERT_TRUE(EnterGame(GAME_SESSION::START_MISSION, 1));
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
};

TEST_F(ShellPause, StandsStillUntilF12AndResumesWithOneTick) {
  GameFrame();
  ASSERT_EQ(g_session.tick, 1u);
  g_paused = 1;
  for (int i = 0; i < 10; ++i) {
    g_now += 1000;
    EXPECT_EQ(GameFrame(), 0);
  }
  EXPECT_EQ(g_session.tick, 1u);
  TypeKey(SDL_SCANCODE_A);  // any other key is swallowed
  EXPECT_NE(g_paused, 0);
  EXPECT_EQ(g_session.tick, 1u);
  TypeKey(SDL_SCANCODE_F12);
  EXPECT_EQ(g_paused, 0);
  g_now += 1000;
  GameFrame();
  EXPECT_EQ(g_session.tick, 2u);  // missed ticks are not made up
  GameFrame();
  EXPECT_EQ(g_session.tick, 2u);
}

}  // namespace
