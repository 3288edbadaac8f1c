// The whole program headless (SDL's dummy drivers), driven as a player drives it: both
// splash pictures skipped with Space, a mission started from the main menu (the short
// sample mission 99, which the player wins after some 420 ticks; it is reached through its
// id, as the menu's callers reach it), the victory screen with its statistics, Enter back
// to the main menu, Q to the quit screen, Space to end the program with exit code 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/main_text_view.h"
#include "menu/menu_fixture.h"
#include "menu/statistics_panel.h"
#include "session/game_session.h"
#include "shell/command_line.h"
#include "shell/shell_state.h"
#include "sys/sys_devices.h"

namespace menu_test {
namespace {

struct PLAYTHROUGH {
  uint32_t now = 50000;
  uint32_t readings = 0;
  std::vector<uint8_t> screens;  // every menu screen seen, in order, without repeats
  bool missionStarted = false;
  bool wonGameSeen = false;     // a game ran (the phase was "game")
  uint32_t ticksPlayed = 0;
  std::vector<std::string> resultTexts;
  bool keyDown = false;
};
PLAYTHROUGH g_run;

constexpr uint32_t kReadingLimit = 400000;

// Holds the key down for four clock readings and up for four, so each press spans frames.
void TypeRepeatedly(SDL_Scancode key) {
  const bool down = g_run.readings % 8 < 4;
  if (down == g_run.keyDown) return;
  g_run.keyDown = down;
  QueueKey(key, down);
}

void ActOnMenu(Z_MAIN_DESKTOP& menu) {
  const uint8_t screen = menu.CurrentScreen();
  // The clock is read while a screen is being built too; only a built screen counts.
  if (Elements(menu).empty()) return;
  if (g_run.screens.empty() || g_run.screens.back() != screen) g_run.screens.push_back(screen);
  switch (screen) {
    case MENU_SCREEN_PUBLISHER_SPLASH:
    case MENU_SCREEN_STUDIO_SPLASH: TypeRepeatedly(SDL_SCANCODE_SPACE); break;
    case MENU_SCREEN_MAIN:
      if (!g_run.missionStarted) {
        g_run.missionStarted = true;
        menu.OnEvent(2, GUI_EVENT_LEFT_CLICK, 0);  // mission 99
      } else {
        TypeRepeatedly(SDL_SCANCODE_Q);
      }
      break;
    case MENU_SCREEN_VICTORY:
      if (g_run.resultTexts.empty() && ElementsOf<Z_MAIN_TEXT_VIEW>(menu).size() == 1 + 2 * STATISTICS_ROWS) {
        for (Z_MAIN_TEXT_VIEW* view : ElementsOf<Z_MAIN_TEXT_VIEW>(menu))
          g_run.resultTexts.push_back(view->Text() ? view->Text() : "");
      }
      TypeRepeatedly(SDL_SCANCODE_RETURN);
      break;
    case MENU_SCREEN_QUIT: TypeRepeatedly(SDL_SCANCODE_SPACE); break;
    default: break;
  }
}

uint32_t PlaythroughClock() {
  ++g_run.readings;
  if (g_run.readings == kReadingLimit) PlatformPostQuit(9);  // a stuck run ends, and fails
  if (g_gamePhase == GAME_PHASE_GAME) {
    g_run.wonGameSeen = true;
    if (g_session.tick > g_run.ticksPlayed) g_run.ticksPlayed = g_session.tick;
  } else if (g_menuDesktop) {
    ActOnMenu(*g_menuDesktop);
  }
  return g_run.now += 20;
}

TEST(MenuProgram, SplashMenuMissionVictoryMenuQuit) {
  TempWorkDir dir;
  LinkSampleData(dir.Path());
  SetTickSource(PlaythroughClock);
  const int exitCode = RunGame(SHELL_OPTIONS{});
  SetTickSource(nullptr);

  EXPECT_EQ(exitCode, 0);
  EXPECT_LT(g_run.readings, kReadingLimit);
  const std::vector<uint8_t> expected = {MENU_SCREEN_PUBLISHER_SPLASH, MENU_SCREEN_STUDIO_SPLASH, MENU_SCREEN_MAIN,
                                         MENU_SCREEN_VICTORY,          MENU_SCREEN_MAIN,          MENU_SCREEN_QUIT};
  EXPECT_EQ(g_run.screens, expected);
  EXPECT_TRUE(g_run.wonGameSeen);
  EXPECT_GT(g_run.ticksPlayed, 300u);
  EXPECT_EQ(g_session.mission, 99);
  // The victory headline, then label and value of each statistics row; the play time of a
  // mission of well under a minute.
  ASSERT_EQ(g_run.resultTexts.size(), 1u + 2u * STATISTICS_ROWS);
  EXPECT_FALSE(g_run.resultTexts[0].empty());
  EXPECT_EQ(g_run.resultTexts.back(), "00:00");
  for (int row = 0; row < STATISTICS_ROWS; ++row) EXPECT_FALSE(g_run.resultTexts[1 + 2 * row].empty()) << row;
  EXPECT_EQ(g_menuDesktop, nullptr);
  EXPECT_EQ(g_display, nullptr);
  EXPECT_EQ(g_gamePhase, GAME_PHASE_BETWEEN);
}

}  // namespace
}  // namespace menu_test
