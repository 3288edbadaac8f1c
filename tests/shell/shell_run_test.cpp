// The whole program loop, headless (SDL's dummy drivers): start-up, the splash pictures
// running out, the first mission chosen in the main menu and started from its script,
// ticks, and a quit message that ends everything cleanly.
#include <gtest/gtest.h>

#include "gui/gui_events.h"
#include "gui/gui_window.h"
#include "menu/main_desktop.h"
#include "platform/platform_events.h"
#include "session/game_session.h"
#include "shell/command_line.h"
#include "shell/shell.h"
#include "shell/shell_state.h"
#include "sys/sys_clock.h"
#include "sys/sys_devices.h"
#include "world/world.h"
#include "world/map/world_map.h"

namespace {

uint32_t g_now = 5000;
uint32_t g_readings = 0;
uint32_t g_quitAfterReadings = 0;
int32_t g_mapWidthSeen = 0;
uint32_t g_highestTick = 0;

// Each reading of the clock moves time on by 100 ms, so every game frame runs one tick.
// After enough readings a quit message with exit code 7 is posted, as the system would.
uint32_t SteppingClock() {
  if (g_session.tick > g_highestTick) g_highestTick = g_session.tick;
  // The main menu's campaign button (mission 1), once the menu is built.
  if (g_menuDesktop && g_menuDesktop->CurrentScreen() == MENU_SCREEN_MAIN && g_menuDesktop->Root() &&
      !g_menuDesktop->Root()->Elements().IsEmpty())
    g_menuDesktop->OnEvent(8, GUI_EVENT_LEFT_CLICK, 0);
  if (++g_readings == g_quitAfterReadings) {
    PlatformPostQuit(7);
    if (g_map) g_mapWidthSeen = g_map->Width();
  }
  return g_now += 100;
}

TEST(ShellRun, RunsTheEmptyWorldAndShutsDownOnQuit) {
  g_quitAfterReadings = 300;
  SetTickSource(SteppingClock);
  int exitCode = RunGame(SHELL_OPTIONS{});  // full screen, as a plain start runs
  SetTickSource(nullptr);

  EXPECT_EQ(exitCode, 7);
  // The first mission comes from its script: the tutorial on the 64 x 64 sample map, with
  // goals that keep it running past the first victory checks until the quit.
  EXPECT_GT(g_highestTick, 100u);
  EXPECT_EQ(g_mapWidthSeen, 64);
  EXPECT_EQ(g_display, nullptr);    // devices stopped
  EXPECT_EQ(g_input, nullptr);
  EXPECT_EQ(g_map, nullptr);        // world released
  EXPECT_EQ(g_gamePhase, GAME_PHASE_BETWEEN);
}

}  // namespace
