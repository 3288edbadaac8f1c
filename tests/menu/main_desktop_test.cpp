// The menu desktop: where each entry code opens, the splash timing, the id table, the
// common tail's palette, F12 screenshots and the files the menu writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "gfx/gfx_palette.h"
#include "gfx/system_palette.h"
#include "menu/main_desktop_ids.h"
#include "menu/main_text_view.h"
#include "menu/menu_fixture.h"
#include "menu/menu_screenshot.h"
#include "session/game_session.h"
#include "sys/sys_devices.h"
#include "sys/sys_input.h"

namespace menu_test {
namespace {

namespace fs = std::filesystem;

// The null checks make this answer false when the input system or its mouse is missing, so the
// checks that expect true also prove that a mouse exists.
bool MouseHidden() { return g_input && g_input->Mouse() && g_input->Mouse()->IsHidden(); }

TEST_F(MenuTest, EntryCodesOpenTheirScreens) {
  // Entry codes 0 and 6 lead to the same splash, so a caller that passes no particular code starts
  // the menu from its beginning.
  const struct {
    uint8_t entry;
    uint8_t screen;
  } cases[] = {{1, MENU_SCREEN_DEFEAT}, {2, MENU_SCREEN_VICTORY}, {6, MENU_SCREEN_PUBLISHER_SPLASH},
               {0, MENU_SCREEN_PUBLISHER_SPLASH}};
  for (const auto& c : cases) {
    // Start overwrites desktop_ without freeing what it held, and TearDown cleans up just the last
    // pointer. That is why the loop destroys and deletes its desktop before it goes round again.
    Z_MAIN_DESKTOP& desktop = Start(c.entry);
    EXPECT_EQ(desktop.CurrentScreen(), c.screen) << "entry code " << int(c.entry);
    EXPECT_EQ(desktop.KeepRunning(), 1);
    EXPECT_EQ(g_menuDesktop, &desktop);
    desktop.Destroy();
    EXPECT_EQ(g_menuDesktop, nullptr);
    delete desktop_;
    // TearDown skips a null desktop_. Left dangling, the deleted desktop would be destroyed,
    // released and deleted a second time.
    desktop_ = nullptr;
  }
}

TEST_F(MenuTest, SplashStaysExactly3000MsThenBothPicturesLeadToTheMenu) {
  Z_MAIN_DESKTOP& desktop = Start(6);
  EXPECT_TRUE(MouseHidden());
  for (uint8_t splash : {MENU_SCREEN_PUBLISHER_SPLASH, MENU_SCREEN_STUDIO_SPLASH}) {
    ASSERT_EQ(desktop.CurrentScreen(), splash);
    // The clock stands still unless the test moves it, so g_now is also the time at which the
    // splash was built. The first is built at 100000, stays at 103000 and goes at 103001; the
    // second counts from 103001, so it stays at 106001 and goes at 106002.
    const uint32_t built = g_now;
    g_now = built + MENU_SPLASH_MS;
    // A screen requested during one frame is built by the next one. Two frames therefore show a
    // change that came too early in CurrentScreen as well as in RequestedScreen.
    Frame();
    Frame();
    EXPECT_EQ(desktop.CurrentScreen(), splash) << "at exactly 3000 ms";
    EXPECT_EQ(desktop.RequestedScreen(), splash);
    g_now = built + MENU_SPLASH_MS + 1;
    Frame();
    Frame();
    EXPECT_NE(desktop.CurrentScreen(), splash) << "at 3001 ms";
  }
  EXPECT_EQ(desktop.CurrentScreen(), MENU_SCREEN_MAIN);
  EXPECT_FALSE(MouseHidden());
}

TEST_F(MenuTest, SpaceOrEscapeSkipsEachSplashAtOnce) {
  for (SDL_Scancode key : {SDL_SCANCODE_SPACE, SDL_SCANCODE_ESCAPE}) {
    Z_MAIN_DESKTOP& desktop = Start(6);
    // Type runs three frames: press, release and one more in which the bound key acts. One call
    // must move on by a single splash, so the same key press may not skip both pictures.
    Type(key);
    EXPECT_EQ(desktop.CurrentScreen(), MENU_SCREEN_STUDIO_SPLASH) << SDL_GetScancodeName(key);
    EXPECT_TRUE(MouseHidden());
    Type(key);
    EXPECT_EQ(desktop.CurrentScreen(), MENU_SCREEN_MAIN) << SDL_GetScancodeName(key);
    EXPECT_FALSE(MouseHidden());
    EXPECT_EQ(g_now, 100000u);  // no time passed: the keys did it
    desktop.Destroy();
    delete desktop_;
    desktop_ = nullptr;
  }
}

// Id ranges are probed at their first and last id, and both ends carry the same value. For
// LOAD_SLOT and MISSION_FROM_ID that value is the range's first id, which is subtracted to get the
// number: id 15 - 11 is slot 4, and id 30 - 22 is mission 8.
TEST(MenuIdTable, HoldsEveryHandledIdAndNothingElse) {
  const struct {
    uint16_t id;
    MENU_ACTION action;
    int32_t value;
  } cases[] = {
      {0, MENU_ACTION::START_MISSION, 0},        {1, MENU_ACTION::START_MISSION, 0},
      {2, MENU_ACTION::START_MISSION, 99},       {3, MENU_ACTION::REQUEST_SCREEN, 2},
      {4, MENU_ACTION::REQUEST_SCREEN, 13},      {6, MENU_ACTION::REQUEST_SCREEN, 6},
      {7, MENU_ACTION::SAVE_SETTINGS, 10},       {8, MENU_ACTION::START_MISSION, 1},
      {9, MENU_ACTION::QUIT, 0},                 {10, MENU_ACTION::SKIP_SPLASH, 0},
      {11, MENU_ACTION::LOAD_SLOT, 11},          {20, MENU_ACTION::LOAD_SLOT, 11},
      {21, MENU_ACTION::REQUEST_SCREEN, 0},      {22, MENU_ACTION::MISSION_FROM_ID, 22},
      {42, MENU_ACTION::MISSION_FROM_ID, 22},    {44, MENU_ACTION::NEXT_MISSION, 0},
      {45, MENU_ACTION::LEAVE_BRIEFING, 0},      {46, MENU_ACTION::RETRY_MISSION, 0},
      {47, MENU_ACTION::REQUEST_SCREEN, 0},      {54, MENU_ACTION::REQUEST_SCREEN, 0},
      {56, MENU_ACTION::REQUEST_SCREEN, 13},     {60, MENU_ACTION::REQUEST_SCREEN, 14},
      {71, MENU_ACTION::CLOSE_SESSION, 14},      {77, MENU_ACTION::CLOSE_SESSION, 14},
      {59, MENU_ACTION::NETWORK_NOT_AVAILABLE, 0}, {70, MENU_ACTION::NETWORK_NOT_AVAILABLE, 0},
  };
  for (const auto& c : cases) {
    const MENU_ID_ENTRY* entry = FindMenuIdEntry(c.id);
    ASSERT_NE(entry, nullptr) << "id " << c.id;
    EXPECT_EQ(entry->action, c.action) << "id " << c.id;
    EXPECT_EQ(entry->value, c.value) << "id " << c.id;
  }
  // These ids lie in gaps between handled ones or just past a range, such as 43 after 42 and 78
  // after 77. A range that reaches one id too far is caught here.
  for (uint16_t id : {5, 43, 55, 57, 69, 78, 1000})
    EXPECT_EQ(FindMenuIdEntry(id), nullptr) << "id " << id;
}

TEST_F(MenuTest, IdsSetTheResultOrTheNextScreen) {
  Z_MAIN_DESKTOP& desktop = Start(6);
  // A click on id 2 would end the menu with mission 99, so a hover that got through would show in
  // KeepRunning below.
  EXPECT_EQ(desktop.OnEvent(2, GUI_EVENT_HOVER, 0), 0);  // only clicks and keys act
  EXPECT_EQ(desktop.OnEvent(5, GUI_EVENT_LEFT_CLICK, 0), 0);
  EXPECT_EQ(desktop.KeepRunning(), 1);

  // The event just records the wanted screen; building it is left to the next frame. No frame runs
  // in this test, so one desktop can take a series of events and each can be read back from the
  // request and the result.
  EXPECT_EQ(desktop.OnEvent(3, GUI_EVENT_LEFT_CLICK, 0), 1);
  EXPECT_EQ(desktop.RequestedScreen(), MENU_SCREEN_LOAD);
  EXPECT_EQ(desktop.OnEvent(30, GUI_EVENT_KEY, 0), 1);  // mission 8 gets its briefing first
  EXPECT_EQ(desktop.ResultParameter(), 8);
  EXPECT_EQ(desktop.RequestedScreen(), MENU_SCREEN_BRIEFING);
  EXPECT_EQ(desktop.KeepRunning(), 1);

  // Id 44 counts on from the session's mission: 7 gives 8 with its briefing. Mission 20 is the
  // last of the campaign, so the credits follow instead of a mission 21.
  g_session.mission = 7;
  desktop.OnEvent(44, GUI_EVENT_LEFT_CLICK, 0);
  EXPECT_EQ(desktop.ResultParameter(), 8);
  EXPECT_EQ(desktop.RequestedScreen(), MENU_SCREEN_BRIEFING);
  g_session.mission = 20;
  desktop.OnEvent(44, GUI_EVENT_LEFT_CLICK, 0);
  EXPECT_EQ(desktop.RequestedScreen(), MENU_SCREEN_CREDITS);

  desktop.OnEvent(15, GUI_EVENT_LEFT_CLICK, 0);  // slot 4 has no savegame: nothing happens
  EXPECT_EQ(desktop.KeepRunning(), 1);
  // The kind still stems from the missions chosen above, so the refused load has not touched the
  // result.
  EXPECT_EQ(desktop.ResultKind(), MENU_RESULT_MISSION);

  // Mission 99 goes straight into the result without a briefing, so the menu stops at once, unlike
  // after mission 8.
  desktop.OnEvent(2, GUI_EVENT_LEFT_CLICK, 0);
  EXPECT_EQ(desktop.ResultKind(), MENU_RESULT_MISSION);
  EXPECT_EQ(desktop.ResultParameter(), 99);
  EXPECT_EQ(desktop.KeepRunning(), 0);
  // g_session is global and outlives the fixture, so the mission is put back for the tests that
  // run after this one.
  g_session.mission = 0;
}

TEST_F(MenuTest, ASlotWithASavegameIsLoaded) {
  // The temporary stream closes at the end of the statement, so the byte is on disk before the
  // menu looks for it. The next line makes a file of length zero, which must count as no savegame.
  std::ofstream(dir_.Path() / "data" / "save" / "game004.sav") << "x";
  std::ofstream(dir_.Path() / "data" / "save" / "game005.sav");  // empty
  Z_MAIN_DESKTOP& desktop = Start(6);
  // The empty slot 5 (id 16 - 11) comes first because a successful load ends the menu. In the
  // other order KeepRunning could not show that slot 5 was refused.
  desktop.OnEvent(16, GUI_EVENT_LEFT_CLICK, 0);
  EXPECT_EQ(desktop.KeepRunning(), 1);
  desktop.OnEvent(15, GUI_EVENT_LEFT_CLICK, 0);
  EXPECT_EQ(desktop.KeepRunning(), 0);
  EXPECT_EQ(desktop.ResultKind(), MENU_RESULT_LOAD);
  EXPECT_EQ(desktop.ResultParameter(), 4);
}

TEST_F(MenuTest, QuitButtonWritesTheSettingsAndTheQuitScreenEndsWithKindThree) {
  // The test runs in a fresh folder, and this check makes sure that a setup.cfg found later was
  // written by the quit button.
  ASSERT_FALSE(fs::exists("setup.cfg"));
  Z_MAIN_DESKTOP& desktop = Start(6);
  // Going straight to the main menu matters, since Q has to reach the quit button and not a splash
  // screen.
  Show(MENU_SCREEN_MAIN);
  Type(SDL_SCANCODE_Q);  // the quit button's key
  EXPECT_TRUE(fs::exists("setup.cfg"));
  EXPECT_GT(fs::file_size("setup.cfg"), 0u);
  EXPECT_EQ(desktop.CurrentScreen(), MENU_SCREEN_QUIT);
  EXPECT_NE(desktop.QuitPicture(), nullptr);
  EXPECT_TRUE(MouseHidden());
  Type(SDL_SCANCODE_SPACE);
  EXPECT_EQ(desktop.KeepRunning(), 0);
  EXPECT_EQ(desktop.ResultKind(), MENU_RESULT_QUIT);
  // desktop_ stays set here, so TearDown calls Destroy once more on the same object. Destroy has
  // to bear a second call, and clearing the picture pointer is part of that.
  desktop.Destroy();  // frees the quit picture (the leak check of the sanitizer build sees it)
  EXPECT_EQ(desktop.QuitPicture(), nullptr);
}

TEST_F(MenuTest, CommonTailSetsSystemAndPlayerColours) {
  Z_MAIN_DESKTOP& desktop = Start(6);
  Show(MENU_SCREEN_MAIN);
  const GFX_PALETTE* palette = desktop.Palette();
  ASSERT_NE(palette, nullptr);
  // A palette entry is read as bytes in the order red, green, blue.
  const auto expectEntry = [&](int index, const SYSTEM_COLOUR& c) {
    const uint8_t* e = palette->Entry(index);
    EXPECT_EQ(e[0], c.r) << "entry " << index;
    EXPECT_EQ(e[1], c.g) << "entry " << index;
    EXPECT_EQ(e[2], c.b) << "entry " << index;
  };
  for (int i = 0; i < 6; ++i) expectEntry(MENU_PLAYER_COLOUR_FIRST + i, MENU_PLAYER_COLOURS[i]);
  for (int i = 0; i < SYSTEM_COLOURS_LOW; ++i) expectEntry(i, SYSTEM_PALETTE_LOW[i]);
  // The high table starts at zero while its colours end at palette entry 255, hence the
  // subtraction: entry SYSTEM_COLOURS_HIGH_FIRST is compared with element 0.
  for (int i = SYSTEM_COLOURS_HIGH_FIRST; i < 256; ++i) expectEntry(i, SYSTEM_PALETTE_HIGH[i - SYSTEM_COLOURS_HIGH_FIRST]);
  // The remap tables came from "data\gfx\remap.dat": at least one maps a colour elsewhere.
  bool remaps = false;
  // The flag stays set once an entry i of table 0 holds something other than i, so a table that
  // maps each colour to itself fails.
  for (int i = 0; i < 256; ++i) remaps = remaps || desktop.RemapTable(0)[i] != i;
  EXPECT_TRUE(remaps);
}

TEST_F(MenuTest, F12WritesTheNextFreeScreenshot) {
  Start(6);
  Show(MENU_SCREEN_MAIN);
  for (const char* name : {"shot000.pcx", "shot001.pcx"}) {
    Type(SDL_SCANCODE_F12);
    // The key press only sets a request. This further frame gives it time to be carried out, after
    // which the request must be cleared again.
    Frame();
    ASSERT_TRUE(fs::exists(name)) << name;
    // The limit is 7500 bytes. PCX run-length coding packs at most 63 pixels into two bytes, so a
    // complete 800 x 600 picture with one byte per pixel stays above it, while a file with little
    // more than a header and a palette falls short.
    EXPECT_GT(fs::file_size(name), 800u * 600u / 64);
    EXPECT_EQ(desktop_->ScreenshotRequested(), 0);
  }
  // Two presses give two files, although the key is down for a whole frame and more frames follow
  // its release.
  EXPECT_FALSE(fs::exists("shot002.pcx"));
}

TEST(MenuScreenshotName, StopsAt999) {
  // The names are relative, so the folder has to be entered before the first probe; otherwise
  // files lying in the directory of the test run would count.
  TempWorkDir dir;
  // Even "shot1000.pcx" with its terminator needs just 13 bytes, so the stop after 999 tested
  // below cannot come from a short buffer.
  char name[16];
  ASSERT_TRUE(FindFreeScreenshotName(name, sizeof name));
  EXPECT_STREQ(name, "shot000.pcx");
  EXPECT_FALSE(fs::exists("shot000.pcx"));  // the probe leaves no empty file behind
  for (int n = 0; n <= 999; ++n) {
    char taken[16];
    std::snprintf(taken, sizeof taken, "shot%.3d.pcx", n);
    // Leaving out 500 shows that the search takes the first gap and does not simply count on from
    // the highest number. Once that gap is filled, all 1000 names are taken and the function must
    // report failure.
    if (n != 500) std::ofstream(taken) << "x";
  }
  ASSERT_TRUE(FindFreeScreenshotName(name, sizeof name));
  EXPECT_STREQ(name, "shot500.pcx");
  std::ofstream("shot500.pcx") << "x";
  EXPECT_FALSE(FindFreeScreenshotName(name, sizeof name));
  EXPECT_FALSE(fs::exists("shot1000.pcx"));
}

TEST_F(MenuTest, NetworkButtonLeadsToThePlayerNameScreenAndBack) {
  Z_MAIN_DESKTOP& desktop = Start(6);
  Show(MENU_SCREEN_MAIN);
  desktop.OnEvent(MENU_ID_NETWORK, GUI_EVENT_LEFT_CLICK, 0);
  Frame();
  ASSERT_EQ(desktop.CurrentScreen(), MENU_SCREEN_PLAYER_NAME);
  ASSERT_NE(desktop.StatusLine(), nullptr);
  EXPECT_NE(desktop.ModalWindow(), nullptr) << "the player name entry";
  EXPECT_NE(ElementWithId(desktop, MENU_ID_PLAYER_NAME_BACK), nullptr);
  // Esc belongs to the name entry (it takes the name), so the way back is the button.
  desktop.OnEvent(MENU_ID_PLAYER_NAME_BACK, GUI_EVENT_LEFT_CLICK, 0);
  Frame();
  EXPECT_EQ(desktop.CurrentScreen(), MENU_SCREEN_MAIN);
}

TEST_F(MenuTest, ReactivationRedrawsTheBackground) {
  Z_MAIN_DESKTOP& desktop = Start(6);
  Show(MENU_SCREEN_MAIN);
  // This frame draws the background and clears the flag, so that the flag seen after OnActivate
  // can come from the activation alone.
  Frame();
  ASSERT_EQ(desktop.BackgroundDirty(), 0);
  desktop.OnActivate(1);
  EXPECT_EQ(desktop.BackgroundDirty(), 1);
  Frame();
  EXPECT_EQ(desktop.BackgroundDirty(), 0);
}

}  // namespace
}  // namespace menu_test
