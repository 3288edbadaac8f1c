// The menu's screens: the campaign map's flags, route dots and paper, the briefing speech's
// name, the statistics panel of the result screens, the savegame names and the defeat
// screen of a network game.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "gfx/gfx_bob_list.h"
#include "gui/gui_bob_view.h"
#include "menu/campaign_map.h"
#include "menu/main_desktop_ids.h"
#include "menu/main_text_button.h"
#include "menu/main_text_view.h"
#include "menu/menu_fixture.h"
#include "menu/saved_names.h"
#include "menu/statistics_panel.h"
#include "session/game_session.h"
#include "sys/file_path.h"
#include "sys/sound_speech.h"

namespace menu_test {
namespace {

namespace fs = std::filesystem;

TEST(CampaignMap, FlagsAndRouteDotsAreScaledToTheScreen) {
  // The expected places are already in screen pixels, after scaling, and not in the units of the
  // map's own table.
  const struct {
    int mission;
    MAP_POINT screen;
  } flags[] = {{1, {139, 533}}, {14, {700, 440}}, {18, {474, 42}}, {20, {651, 49}}};
  for (const auto& f : flags) {
    const MAP_POINT p = CampaignFlagPosition(f.mission);
    EXPECT_EQ(p.x, f.screen.x) << "mission " << f.mission;
    EXPECT_EQ(p.y, f.screen.y) << "mission " << f.mission;
  }
  // Missions count from 1 to 20. Numbers outside that range must give a zero position or a null
  // path and must not index the tables, so callers have to check a path before they read it.
  EXPECT_EQ(CampaignFlagPosition(0).x, 0);
  EXPECT_EQ(CampaignFlagPosition(21).y, 0);
  EXPECT_EQ(CampaignPathPoints(0), nullptr);
  EXPECT_EQ(CampaignPathPoints(99), nullptr);

  // Route lengths: the places after the last point of a row are 0,0.
  const int lengths[CAMPAIGN_MISSIONS] = {5, 8, 5, 3, 6, 4, 7, 5, 6, 2, 2, 5, 5, 5, 3, 9, 5, 3, 4, 3};
  for (int m = 1; m <= CAMPAIGN_MISSIONS; ++m) {
    const MAP_POINT* path = CampaignPathPoints(m);
    int used = 0;
    // The comparison adds 1 for a point with a coordinate other than zero. A row holds
    // CAMPAIGN_PATH_POINTS places whatever the length of its route, so a reader has to stop at the
    // 0,0 entries or it would draw dots in the corner.
    for (int i = 0; i < CAMPAIGN_PATH_POINTS; ++i) used += path[i].x != 0 || path[i].y != 0;
    EXPECT_EQ(used, lengths[m - 1]) << "mission " << m;
  }
  // Mission 16 has the longest route with nine points, so index 8 is its last one. The expected
  // values agree with a factor of 25/32 rounded down: 814 * 25 / 32 is 635.9, giving 635, and 209
  // * 25 / 32 is 163.3, giving 163.
  const MAP_POINT dot = ScaleToScreen(CampaignPathPoints(16)[8]);  // (814, 209)
  EXPECT_EQ(dot.x, 635);
  EXPECT_EQ(dot.y, 163);
}

// The paper has two places here, and they change between missions 11 and 12. Mission 1 has its
// flag at x 139, so the paper goes to x 440; mission 20 has its flag at x 651, so the paper goes
// to x 0.
TEST(CampaignMap, PaperLiesAwayFromTheMission) {
  EXPECT_EQ(BriefingPaperPosition(11).x, 440);
  EXPECT_EQ(BriefingPaperPosition(11).y, 200);
  EXPECT_EQ(BriefingPaperPosition(12).x, 0);
  EXPECT_EQ(BriefingPaperPosition(12).y, 0);
  EXPECT_EQ(BriefingPaperPosition(20).x, 0);
  EXPECT_EQ(BriefingPaperPosition(1).x, 440);
}

TEST(BriefingSpeech, NameHasOneSeparatorBetweenPartsAndReachesTheSampleFile) {
  // In memory each "\\" is one backslash. Leading separators go, doubled ones shrink to one and
  // slashes turn into backslashes, so a name made of a lone separator ends up empty.
  const struct {
    const char* given;
    const char* normal;
  } cases[] = {{"\\briefings\\Miss01", "briefings\\Miss01"},
               {"//briefings//Miss02", "briefings\\Miss02"},
               {"briefings/Miss03", "briefings\\Miss03"},
               {"\\", ""}};
  for (const auto& c : cases) {
    char name[40];
    // NormaliseSpeechName changes the text in place, so the literal is first copied into a buffer
    // that may be written to.
    std::strcpy(name, c.given);
    NormaliseSpeechName(name);
    EXPECT_STREQ(name, c.normal) << c.given;
  }
  char name[40];
  BriefingSpeechName(7, name, sizeof name);
  EXPECT_STREQ(name, "briefings\\Miss07");
  EXPECT_EQ(SpeechFilePath(name), "Data\\Sfx\\Speech.pl\\briefings\\Miss07.wav");
  EXPECT_TRUE(GameFileExists(SpeechFilePath(name).c_str()));
}

TEST(StatisticsPanel, PlayTimeIsHoursAndMinutes) {
  // 600 ticks make a minute and 36000 an hour, rounded down: 599 ticks still show 00:00. Hours are
  // not wrapped or cut to two digits, so 3600600 ticks give 100:01 and the buffer needs room for
  // the extra digit.
  const struct {
    uint32_t ticks;
    const char* text;
  } cases[] = {{0, "00:00"}, {599, "00:00"}, {600, "00:01"}, {35999, "00:59"}, {36000, "01:00"}, {36000 * 100 + 600, "100:01"}};
  for (const auto& c : cases) {
    char text[16];
    FormatPlayTime(c.ticks, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.ticks;
  }
}

// Texts come in the order of the root window's element list, so the fixed indexes used below
// depend on the order in which the screen adds its views. A null text becomes an empty string,
// because std::string must not be built from a null pointer.
std::vector<std::string> ViewTexts(const Z_MAIN_DESKTOP& desktop) {
  std::vector<std::string> texts;
  for (Z_MAIN_TEXT_VIEW* view : ElementsOf<Z_MAIN_TEXT_VIEW>(desktop)) texts.push_back(view->Text() ? view->Text() : "");
  return texts;
}

TEST_F(MenuTest, VictoryScreenShowsTheCountersAndThePlayTime) {
  // The counters have to be set before Start, since the texts are read right after it without a
  // frame in between.
  g_session.ownUnitsLost = 3;
  g_session.enemyUnitsKilled = 12;
  g_session.soldiersEquipped = 65535;
  g_session.tick = 36000;
  Z_MAIN_DESKTOP& desktop = Start(2);
  const std::vector<std::string> texts = ViewTexts(desktop);
  // The headline, then label and value of each of the nine rows.
  ASSERT_EQ(texts.size(), 1u + 2u * STATISTICS_ROWS);
  // Row r, counted from 0, has its label at 1 + 2r and its value at 2 + 2r. So index 2 is the
  // value of row 0, 16 that of row 7, and 17 and 18 are the label and value of the play time in
  // row 8.
  EXPECT_EQ(texts[2], "3");
  EXPECT_EQ(texts[4], "12");
  // 65535 would come out as -1 if the counter were treated as a signed 16-bit number on its way to
  // the text.
  EXPECT_EQ(texts[16], "65535");
  EXPECT_EQ(texts[18], "01:00");
  EXPECT_FALSE(texts[17].empty());  // the play time's label from the text library
  GUI_ELEMENT* back = ElementWithId(desktop, MENU_ID_TO_MAIN_MENU);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Hotkey(), 28);  // Enter
  // Result screens draw their buttons with the result screens' texture.
  ASSERT_NE(desktop.TextStyle(0), nullptr);
  EXPECT_EQ(desktop.TextStyle(0)->texture, MenuPicture(8));
  // The session is global, so the counters are cleared again for later tests.
  g_session.ownUnitsLost = g_session.enemyUnitsKilled = g_session.soldiersEquipped = 0;
  g_session.tick = 0;
}

TEST_F(MenuTest, DefeatOfANetworkGameCannotBeRetried) {
  for (uint8_t mode : {GAME_SESSION::MODE_SINGLE, GAME_SESSION::MODE_NETWORK}) {
    // The mode must be set before Start, because the button's state is read as soon as the screen
    // is built. The button exists in both modes and is merely disabled in a network game.
    g_session.mode = mode;
    Z_MAIN_DESKTOP& desktop = Start(1);
    GUI_ELEMENT* retry = ElementWithId(desktop, MENU_ID_RETRY);
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->IsDisabled(), mode == GAME_SESSION::MODE_NETWORK);
    desktop.Destroy();
    delete desktop_;
    desktop_ = nullptr;
  }
  g_session.mode = GAME_SESSION::MODE_SINGLE;
}

TEST_F(MenuTest, BriefingShowsReachedFlagsTheRouteAndThePaper) {
  // The dots match the route lengths of the campaign table: five for mission 12 and two for
  // mission 11. The two missions also cover both places of the paper.
  const struct {
    int mission;
    int dots;
    int32_t paperX, paperY;
  } cases[] = {{12, 5, 0, 0}, {11, 2, 440, 200}};
  for (const auto& c : cases) {
    Z_MAIN_DESKTOP& desktop = Start(6);
    desktop.OnEvent(static_cast<uint16_t>(22 + c.mission), GUI_EVENT_LEFT_CLICK, 0);
    Frame();
    ASSERT_EQ(desktop.CurrentScreen(), MENU_SCREEN_BRIEFING);
    int reached = 0, open = 0, dots = 0, papers = 0;
    for (GUI_BOB_VIEW* view : ElementsOf<GUI_BOB_VIEW>(desktop)) {
      // Views are told apart by the address of their picture, so MenuPicture has to return the
      // same pointer for the same number each time.
      reached += view->Picture() == MenuPicture(10);
      open += view->Picture() == MenuPicture(9);
      dots += view->Picture() == MenuPicture(15);
      if (view->Picture() == MenuPicture(14)) {
        ++papers;
        // EXPECT_EQ takes its arguments by reference, and a reference cannot be bound to a member
        // of a packed struct, hence the copies.
        const int32_t left = view->Rect().left, top = view->Rect().top;  // RECT is packed
        EXPECT_EQ(left, c.paperX);
        EXPECT_EQ(top, c.paperY);
      }
      EXPECT_EQ(view->Mode(), GUI_BOB_NO_BACKGROUND);
    }
    // The chosen mission counts as reached: for mission 12 there are 12 reached flags and 8 open
    // ones, 20 in total.
    EXPECT_EQ(reached, c.mission);
    EXPECT_EQ(open, CAMPAIGN_MISSIONS - c.mission);
    EXPECT_EQ(dots, c.dots);
    EXPECT_EQ(papers, 1);
    EXPECT_EQ(desktop.PaperX(), c.paperX);
    // The start button on the paper ends the menu with the mission chosen before.
    desktop.OnEvent(MENU_ID_LEAVE_BRIEFING, GUI_EVENT_LEFT_CLICK, 0);
    EXPECT_EQ(desktop.KeepRunning(), 0);
    EXPECT_EQ(desktop.ResultParameter(), c.mission);
    desktop.Destroy();
    delete desktop_;
    desktop_ = nullptr;
  }
}

// Binary mode keeps the bytes as given. The stream closes on return, so a reader called next sees
// the whole text; data/save must already exist.
void WriteSavesFile(const std::string& bytes) {
  std::ofstream out("data/save/saves.dat", std::ios::binary);
  out << bytes;
}

TEST(SavedNames, EveryNameIsTerminatedAndZeroFilled) {
  TempWorkDir dir;
  fs::create_directories("data/save");
  MENU_SAVE_NAMES names;
  ReadSaveNames(names, "Empty slot", "Autosave");  // no file: the defaults
  EXPECT_STREQ(names.names[0], "Empty slot");
  EXPECT_STREQ(names.names[9], "Autosave");
  EXPECT_EQ(names.names[0][SAVE_NAME_SIZE - 1], 0);

  // A name has 120 bytes including its terminator, so a default of 300 characters is cut to 119. A
  // null default gives an empty name.
  const std::string longDefault(300, 'L');
  ReadSaveNames(names, longDefault.c_str(), nullptr);
  EXPECT_EQ(std::strlen(names.names[0]), 119u);
  EXPECT_STREQ(names.names[9], "");

  // 1200 bytes are ten names of 120 without a zero among them. The last byte of each must be
  // replaced by a terminator, or one name would run on into the next.
  WriteSavesFile(std::string(1200, 'A'));  // no terminators at all
  ReadSaveNames(names, "x", "y");
  for (const auto& name : names.names) EXPECT_EQ(std::string(name), std::string(119, 'A'));

  std::string mixed(1200, 'B');
  // The explicit length 6 keeps the zero and the Z behind it; without it the string would end
  // after "Town".
  mixed.replace(0, 6, std::string("Town\0Z", 6));  // stale bytes behind a name's end
  // 130 bytes cover name 0 and the first 10 bytes of name 1. Name 2 gets nothing and must be
  // empty, not the default "x", which shows that defaults do not fill the gaps of a short file.
  WriteSavesFile(mixed.substr(0, 130));             // and a file that ends early
  ReadSaveNames(names, "x", "y");
  EXPECT_STREQ(names.names[0], "Town");
  for (int i = 4; i < SAVE_NAME_SIZE; ++i) EXPECT_EQ(names.names[0][i], 0) << i;
  EXPECT_EQ(std::string(names.names[1]), std::string(10, 'B'));
  EXPECT_STREQ(names.names[2], "");
}

TEST_F(MenuTest, LoadScreenShowsTheSavedNamesAndLeadsBack) {
  // The padding brings the file to its full 1200 bytes: 10 + 110 for the first name and 1080 for
  // the other nine.
  WriteSavesFile(std::string("First town") + std::string(110, '\0') + std::string(1080, '\0'));
  Z_MAIN_DESKTOP& desktop = Start(6);
  desktop.OnEvent(3, GUI_EVENT_LEFT_CLICK, 0);
  Frame();
  ASSERT_EQ(desktop.CurrentScreen(), MENU_SCREEN_LOAD);
  auto* first = dynamic_cast<Z_MAIN_TEXT_BUTTON*>(ElementWithId(desktop, MENU_ID_FIRST_SLOT));
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->Text(), "First town");
  // The last slot's button must exist although its saved name is empty.
  EXPECT_NE(ElementWithId(desktop, MENU_ID_FIRST_SLOT + 9), nullptr);
  Type(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(desktop.CurrentScreen(), MENU_SCREEN_MAIN);
}

TEST_F(MenuTest, CreditsReturnToTheMenuOnceScrolledOut) {
  Z_MAIN_DESKTOP& desktop = Start(6);
  desktop.OnEvent(6, GUI_EVENT_LEFT_CLICK, 0);
  Frame();
  ASSERT_EQ(desktop.CurrentScreen(), MENU_SCREEN_CREDITS);
  // The limit makes credits that never finish fail the test instead of hanging it. At 70 ms a
  // frame it allows 1,400,000 ms on the test's clock.
  for (int i = 0; i < 20000 && desktop.CurrentScreen() == MENU_SCREEN_CREDITS; ++i) {
    g_now += 70;
    Frame();
  }
  EXPECT_EQ(desktop.CurrentScreen(), MENU_SCREEN_MAIN);
}

}  // namespace
}  // namespace menu_test
