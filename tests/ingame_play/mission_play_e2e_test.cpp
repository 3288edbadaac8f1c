// A whole single-player mission played to victory with the mouse alone, headless under
// SDL's dummy drivers: the real shell runs the economy mission (two farms, a mill and a
// bakery on the town map), and the test, as a player would, opens the side panel's build
// page, chooses each house and clicks a free site beside the streets on the map, lets the
// town build them, saves the game half way from the panel's game menu and loads it back,
// plays on until the mission is won and finally sees the victory screen of the menu and
// clicks its way back to the main menu.
//
// The test only reads the game's state to decide where to click and to check what happened;
// every action is a pushed mouse event, and time moves by the test's clock.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ingame/command_cursor.h"
#include "ingame/map_view_element.h"
#include "ingame/side_panel.h"
#include "ingame/side_panel_build_items.h"
#include "menu/main_desktop.h"
#include "menu/main_text_view.h"
#include "menu/menu_fixture.h"
#include "menu/menu_resources.h"
#include "menu/statistics_panel.h"
#include "platform/platform_events.h"
#include "session/game_goal.h"
#include "session/game_session.h"
#include "shell/menu_turn.h"
#include "shell/shell_state.h"
#include "support/game_screen_fixture.h"
#include "world/houses/house.h"
#include "world/houses/house_pool.h"
#include "world/map/hover_tile_rect.h"
#include "world/map/world_map.h"
#include "world/plans/plan_pool.h"
#include "world/world.h"
#include "world/world_checksum.h"

namespace fs = std::filesystem;

namespace {

using namespace shell_test;

constexpr int32_t kEconomyMission = 2;
constexpr uint8_t kFarm = 8, kMill = 22, kBakery = 7;
// What the mission asks for, in the order the test builds it.
constexpr uint8_t kHousesToBuild[] = {kFarm, kFarm, kMill, kBakery};
constexpr int kHouseCount = sizeof kHousesToBuild / sizeof kHousesToBuild[0];

// The mission's store and the rows of its streets (the doors of a row of houses open onto
// the street one tile below them).
constexpr int32_t kStoreX = 48, kStoreY = 52;
constexpr int32_t kStreetRows[] = {43, 48, 53};
constexpr int32_t kStreetWest = 28, kStreetEast = 68;

// Panel points (relative to its top-left corner) of the buttons used: the centres of the
// build and game-menu tabs, of the game menu's load and save buttons and of the first slot.
constexpr int32_t kBuildTabX = 30, kGameMenuTabX = 165, kTabY = 22;
constexpr int32_t kLoadButtonY = 75, kSaveButtonY = 115, kFirstSlotY = 72;
// The build page's house grid: 32 x 32 buttons, five a row, 36 pixels apart.
constexpr int32_t kGridX = 9, kGridY = 201, kGridStep = 36, kGridButton = 32;

// A place on the map where the mouse rests while the town works (no screen edge).
constexpr int32_t kRestX = 500, kRestY = 300;

// Ticks the mission may take at most; it is won in far fewer.
constexpr int kTickLimit = 20000;

struct SITE {
  int32_t x = -1, y = -1;    // the house's door tile
  int32_t px = -1, py = -1;  // a screen point over it
};

class MissionPlayE2E : public GameScreenTest {
 protected:
  MissionPlayE2E() : GameScreenTest(kEconomyMission) {}

  void ClickPanel(int32_t x, int32_t y) { ClickAt(SP_LEFT + x, SP_TOP + y); }
  uint8_t Page() const { return g_sidePanel ? g_sidePanel->PageType() : 255; }

  // A page with the back button (it sits where the build tab is) goes back to the tabs.
  void ShowTabs() {
    if (!PageShowsTabs(Page())) ClickPanel(kBuildTabX, kTabY);
    ASSERT_TRUE(PageShowsTabs(Page())) << "page " << int(Page());
  }
  void OpenBuildPage() {
    if (Page() == SP_PAGE_BUILD) return;
    ASSERT_NO_FATAL_FAILURE(ShowTabs());
    ClickPanel(kBuildTabX, kTabY);
    ASSERT_EQ(Page(), SP_PAGE_BUILD);
  }

  // A click on the house type's button of the grid puts the command mode into building it.
  void ChooseHouse(uint8_t type) {
    int index = -1;
    for (int i = 0; i < BUILD_GRID_SIZE; ++i)
      if (BUILD_GRID[i] == type) index = i;
    ASSERT_GE(index, 0);
    ClickPanel(kGridX + kGridStep * (index % 5) + kGridButton / 2, kGridY + kGridStep * (index / 5) + kGridButton / 2);
    ASSERT_EQ(g_commandCursor->Mode(), CM_BUILD);
    ASSERT_EQ(g_commandCursor->BuildKind(), PK_HOUSE_SITE) << "the house button did not take the click";
    ASSERT_EQ(g_commandCursor->HouseType(), type);
  }

  // A screen point of the map view that the view's own screen-to-tile maps to (x, y),
  // away from the screen edges (they scroll the view).
  static bool ScreenPointOf(int32_t x, int32_t y, int32_t* px, int32_t* py) {
    for (int32_t sy = 40; sy < 560; sy += 4)
      for (int32_t sx = 240; sx < 760; sx += 4) {
        int32_t tx = -1, ty = -1;
        if (G_MAP::ScreenToTile(sx, sy, &tx, &ty) && tx == x && ty == y) {
          *px = sx;
          *py = sy;
          return true;
        }
      }
    return false;
  }

  // The free site nearest the store whose door opens onto a street and that shows on the
  // screen, judged by the game's own placement check.
  static SITE FindSite(uint8_t type) {
    SITE best;
    int32_t bestDistance = 0;
    for (int32_t street : kStreetRows)
      for (int32_t x = kStreetWest; x <= kStreetEast; ++x) {
        const int32_t y = street - 1;
        if (!g_plans->CanPlace(g_session.ownPlayer, PK_HOUSE_SITE, x, y, type)) continue;
        const int32_t distance = std::abs(x - kStoreX) + std::abs(y - kStoreY);
        SITE site{x, y};
        if ((best.x >= 0 && distance >= bestDistance) || !ScreenPointOf(x, y, &site.px, &site.py)) continue;
        best = site;
        bestDistance = distance;
      }
    return best;
  }

  // The site chosen with the mouse: the house button, then a click over the site's door.
  // The next tick carries the plan out.
  void PlaceHouse(uint8_t type, SITE* placed) {
    ASSERT_NO_FATAL_FAILURE(OpenBuildPage());
    ASSERT_NO_FATAL_FAILURE(ChooseHouse(type));
    const SITE site = FindSite(type);
    ASSERT_GE(site.x, 0) << "no free site for house type " << int(type) << " on the screen";
    const int32_t sitesBefore = g_plans->SiteCount(g_session.ownPlayer);
    MoveMouseTo(site.px, site.py);
    Frame();
    ASSERT_EQ(g_hoverTile->X(), site.x);
    ASSERT_EQ(g_hoverTile->Y(), site.y);
    ClickAt(site.px, site.py);
    EXPECT_EQ(g_commandCursor->BuildKind(), PK_ROAD) << "after a house the build page goes back to roads";
    TickFrame();
    ASSERT_EQ(g_plans->SiteCount(g_session.ownPlayer), sitesBefore + 1);
    EXPECT_EQ(g_map->Tile(static_cast<uint8_t>(site.x), static_cast<uint8_t>(site.y))->planMarker, type);
    *placed = site;
  }

  // The chosen sites whose door tile holds a finished house of the chosen type.
  static int BuiltSites(const SITE* sites) {
    int built = 0;
    for (int i = 0; i < kHouseCount; ++i) {
      const int16_t index = g_map->Tile(static_cast<uint8_t>(sites[i].x), static_cast<uint8_t>(sites[i].y))->house;
      if (!g_houses->IsHouse(index)) continue;
      const HOUSE& house = *g_houses->Get(index);
      if (house.type == kHousesToBuild[i] && house.IsBuilt()) ++built;
    }
    return built;
  }

  int FinishedGoalHouses() const {
    const uint8_t player = g_session.ownPlayer;
    return PlayerFinishedHouses(player, kFarm) + PlayerFinishedHouses(player, kMill) +
           PlayerFinishedHouses(player, kBakery);
  }

  // Ticks until the finished goal houses reach `count`, the game ends or the limit.
  uint8_t PlayUntil(int count, int* ticks) {
    uint8_t result = GAME_SESSION::FRAME_GO_ON;
    while (result == GAME_SESSION::FRAME_GO_ON && *ticks < kTickLimit && FinishedGoalHouses() < count) {
      result = TickFrame();
      ++*ticks;
    }
    return result;
  }

  // Saves into the first slot from the game menu; the world's checksum and tick at the save.
  void SaveFromThePanel(uint64_t* checksum, uint32_t* tick) {
    ASSERT_NO_FATAL_FAILURE(ShowTabs());
    ClickPanel(kGameMenuTabX, kTabY);
    ASSERT_EQ(Page(), SP_PAGE_GAME_MENU);
    ClickPanel(100, kSaveButtonY);
    ASSERT_EQ(Page(), SP_PAGE_SAVE);
    ClickPanel(100, kFirstSlotY);
    ASSERT_EQ(Page(), SP_PAGE_TABS);
    ASSERT_TRUE(fs::exists("data/save/game000.sav"));
    *checksum = WorldChecksum();
    *tick = g_session.tick;
  }

  void LoadFromThePanel() {
    ASSERT_NO_FATAL_FAILURE(ShowTabs());
    ClickPanel(kGameMenuTabX, kTabY);
    ASSERT_EQ(Page(), SP_PAGE_GAME_MENU);
    ClickPanel(100, kLoadButtonY);
    ASSERT_EQ(Page(), SP_PAGE_LOAD);
    ClickPanel(100, kFirstSlotY);
    ASSERT_EQ(Page(), SP_PAGE_TABS);
  }
};

// --- The menu turn after the game, driven from the clock the menu reads.

struct MENU_WATCH {
  uint32_t readings = 0;
  std::vector<uint8_t> screens;  // every built screen seen, in order, without repeats
  std::vector<std::string> texts;  // the victory screen's texts: the headline, then label
                                   // and value of each statistics row
  std::string victoryText;       // the menu's text of a victory, read while the menu runs
  int clickStep = 0;             // the click on "Continue": move, press, release
  int clickStepAtMainMenu = -1;  // how far the click was when the main menu came
  uint32_t stepReading = 0;
};
MENU_WATCH g_menuWatch;

constexpr int kHousesBuiltRow = 4;  // of the statistics panel
constexpr uint32_t kMenuReadingLimit = 5000;
constexpr uint32_t kReadingsPerClickStep = 6;  // several frames between the click's events
// The victory screen's "Continue" button: x 20-200, y 546-580.
constexpr int32_t kContinueX = 110, kContinueY = 563;

void QueueMouseButton(bool down) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  Queue(event);
}

void QueueMouseMotionTo(int32_t x, int32_t y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.xrel = x - Mouse().X();
  event.motion.yrel = y - Mouse().Y();
  Queue(event);
}

// Events pumped from inside a menu frame would re-enter the loop: they are only queued,
// and the menu's own pump hands them on.
void ClickContinueStep() {
  if (g_menuWatch.readings - g_menuWatch.stepReading < kReadingsPerClickStep) return;
  g_menuWatch.stepReading = g_menuWatch.readings;
  switch (g_menuWatch.clickStep) {
    case 0:
      if (Mouse().X() != kContinueX || Mouse().Y() != kContinueY) {
        QueueMouseMotionTo(kContinueX, kContinueY);
        return;
      }
      QueueMouseButton(true);
      break;
    case 1: QueueMouseButton(false); break;
    default: return;
  }
  ++g_menuWatch.clickStep;
}

void WatchMenu(Z_MAIN_DESKTOP& menu) {
  // The clock is read while a screen is being built too; only a built screen counts.
  if (menu_test::Elements(menu).empty()) return;
  const uint8_t screen = menu.CurrentScreen();
  if (g_menuWatch.screens.empty() || g_menuWatch.screens.back() != screen) g_menuWatch.screens.push_back(screen);
  if (screen == MENU_SCREEN_VICTORY) {
    const std::vector<Z_MAIN_TEXT_VIEW*> texts = menu_test::ElementsOf<Z_MAIN_TEXT_VIEW>(menu);
    if (g_menuWatch.texts.empty()) {
      for (const Z_MAIN_TEXT_VIEW* view : texts) g_menuWatch.texts.push_back(view->Text() ? view->Text() : "");
      const char* victory = MenuText(54);
      g_menuWatch.victoryText = victory ? victory : "";
    }
    ClickContinueStep();
  } else if (screen == MENU_SCREEN_MAIN) {
    if (g_menuWatch.clickStepAtMainMenu < 0) g_menuWatch.clickStepAtMainMenu = g_menuWatch.clickStep;
    PlatformPostQuit(0);  // the program ends here
  }
}

uint32_t MenuClock() {
  if (++g_menuWatch.readings == kMenuReadingLimit) PlatformPostQuit(9);  // a stuck menu ends, and fails
  if (g_menuDesktop) WatchMenu(*g_menuDesktop);
  return g_now += 20;
}

TEST_F(MissionPlayE2E, TheEconomyMissionIsWonWithTheMouseAloneSavedAndLoadedOnTheWay) {
  ASSERT_EQ(g_session.mission, kEconomyMission);
  ASSERT_EQ(g_session.mode, GAME_SESSION::MODE_SINGLE);
  ASSERT_EQ(FinishedGoalHouses(), 0);

  // Every house of the goals on a site chosen with the mouse.
  SITE sites[kHouseCount];
  for (int i = 0; i < kHouseCount; ++i) {
    SCOPED_TRACE("house " + std::to_string(i) + " of type " + std::to_string(kHousesToBuild[i]));
    ASSERT_NO_FATAL_FAILURE(PlaceHouse(kHousesToBuild[i], &sites[i]));
  }
  // The mouse rests over the map in road mode; nothing more is planned.
  MoveMouseTo(kRestX, kRestY);
  Frame();

  // Half way: two of the four houses stand.
  int ticks = 0;
  ASSERT_EQ(PlayUntil(2, &ticks), GAME_SESSION::FRAME_GO_ON);
  ASSERT_EQ(FinishedGoalHouses(), 2) << "after " << ticks << " ticks";
  EXPECT_EQ(BuiltSites(sites), 2);
  uint64_t savedChecksum = 0;
  uint32_t savedTick = 0;
  ASSERT_NO_FATAL_FAILURE(SaveFromThePanel(&savedChecksum, &savedTick));
  for (int i = 0; i < 50; ++i) ASSERT_EQ(TickFrame(), GAME_SESSION::FRAME_GO_ON);
  ASSERT_NE(WorldChecksum(), savedChecksum) << "the town goes on working after the save";
  ASSERT_NO_FATAL_FAILURE(LoadFromThePanel());
  EXPECT_EQ(g_session.tick, savedTick);
  EXPECT_EQ(WorldChecksum(), savedChecksum);
  EXPECT_EQ(FinishedGoalHouses(), 2);

  // On to victory. The last check before it sees every goal house finished.
  int lastFarms = 0, lastMills = 0, lastBakeries = 0, lastBuiltSites = 0;
  uint8_t result = GAME_SESSION::FRAME_GO_ON;
  while (result == GAME_SESSION::FRAME_GO_ON && ticks < kTickLimit) {
    lastFarms = PlayerFinishedHouses(g_session.ownPlayer, kFarm);
    lastMills = PlayerFinishedHouses(g_session.ownPlayer, kMill);
    lastBakeries = PlayerFinishedHouses(g_session.ownPlayer, kBakery);
    lastBuiltSites = BuiltSites(sites);
    result = TickFrame();
    ++ticks;
  }
  ASSERT_EQ(result, GAME_SESSION::FRAME_WON) << "not won after " << ticks << " ticks";
  EXPECT_EQ(lastFarms, 2);
  EXPECT_EQ(lastMills, 1);
  EXPECT_EQ(lastBakeries, 1);
  EXPECT_EQ(lastBuiltSites, kHouseCount) << "the houses stand where the mouse chose their sites";
  EXPECT_EQ(g_gameDesktop, nullptr) << "the won game left its screen";
  char wonPlayTime[16];
  FormatPlayTime(g_session.tick, wonPlayTime, sizeof wonPlayTime);

  // The menu turn that follows a won game, as the program's loop runs it: the victory
  // screen, "Continue" clicked, the main menu.
  g_menuWatch = MENU_WATCH{};
  g_gamePhase = GAME_PHASE_MENU;
  SetTickSource(MenuClock);
  MENU_RESULT menuResult{};
  int exitCode = -1;
  EXPECT_TRUE(RunMenuTurn(GAME_SESSION::FRAME_WON, menuResult, exitCode));
  SetTickSource(TestClock);
  EXPECT_EQ(exitCode, 0);
  const std::vector<uint8_t> expected = {MENU_SCREEN_VICTORY, MENU_SCREEN_MAIN};
  EXPECT_EQ(g_menuWatch.screens, expected);
  ASSERT_EQ(g_menuWatch.texts.size(), 1u + 2u * STATISTICS_ROWS);
  EXPECT_FALSE(g_menuWatch.victoryText.empty());
  EXPECT_EQ(g_menuWatch.texts[0], g_menuWatch.victoryText);
  // The houses built in the game, the loaded part included: the four of the goals.
  EXPECT_EQ(g_menuWatch.texts[1 + 2 * kHousesBuiltRow + 1], std::to_string(kHouseCount));
  EXPECT_EQ(g_menuWatch.texts.back(), wonPlayTime);
  EXPECT_EQ(g_menuWatch.clickStepAtMainMenu, 2) << "the main menu came by the click on the continue button";
}

}  // namespace
