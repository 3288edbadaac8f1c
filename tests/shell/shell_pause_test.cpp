// Pause: while paused the simulation and its clocks stand still, only F12 acts, and the
// game resumes with at most one tick.
#include <SDL.h>
#include <gtest/gtest.h>

#include "session/game_session.h"
#include "shell/shell.h"
#include "shell/shell_state.h"
#include "support/game_screen_fixture.h"

namespace {

using namespace shell_test;

// A key pressed and released, each read by a game pass of its own.
void TypeKey(SDL_Scancode key) {
  for (bool down : {true, false}) {
    Key(key, down);
    GameFrame();
  }
}

class ShellPause : public ShellGameTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EnterMission(1));
    PumpAll();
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
