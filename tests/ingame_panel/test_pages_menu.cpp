// The game menu, the save and load lists and the next-track button of the side panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gui/gui_element.h"
#include "gui/gui_text_view.h"
#include "ingame/game_button_remap.h"
#include "ingame/ggui_resources.h"
#include "ingame/save_names.h"
#include "panel_fixture.h"
#include "support/temp_dir.h"
#include "sys/settings.h"

namespace fs = std::filesystem;

namespace panel_test {
namespace {

// Exercises the side panel's game-menu pages on a small fixture world. A test puts values into
// g_settings, g_session or the slot-name file, opens a page with SetPage, finds elements by id,
// clicks them and checks the page, captions or settings that result. Names, saves and settings are
// written to a temporary working folder. Since g_settings is global and clicks change it, it is
// copied before a test and put back afterwards.
class MenuPagesTest : public PanelTest {
 protected:
  void SetUp() override { savedSettings = g_settings; }
  void TearDown() override { g_settings = savedSettings; }
  G_MULTI_WINDOW& Panel() { return world.panel; }
  // A missing element, one of another class and a button without text all give "", so a comparison
  // with real text fails instead of dereferencing null.
  std::string Caption(uint16_t id) {
    auto* button = dynamic_cast<G_TEXT_REMAP_BUTTON*>(world.Element(id));
    return button && button->Text() ? button->Text() : "";
  }
  // False means missing as well as disabled, so a check for false does not prove that the element
  // exists.
  bool Enabled(uint16_t id) {
    GUI_ELEMENT* element = world.Element(id);
    return element && !element->IsDisabled();
  }
  // Reset fills the other slots with their default names first. The function returns void because
  // ASSERT_TRUE needs that, and a failed write ends this helper but not the calling test.
  static void WriteNames(const char* slot0) {
    SAVE_NAMES names;
    names.Reset();
    names.Set(0, slot0);
    ASSERT_TRUE(names.WriteFile(SAVE_NAMES::SINGLE_FILE));
  }

  TempWorkDir work;  // after the world, which reads its texts from the game's folder
  SETTINGS savedSettings;
};

TEST_F(MenuPagesTest, TheSaveListOffersSlots0To8AndTheLoadListAllTen) {
  WriteNames("first game");
  Panel().SetPage(SP_PAGE_SAVE, 0);
  // On the save page the id is 75 + slot, so ids 75 to 83 are slots 0 to 8 and 84 would be slot 9,
  // the autosave.
  for (uint16_t id = 75; id <= 83; ++id) EXPECT_NE(world.Element(id), nullptr) << id;
  EXPECT_EQ(world.Element(84), nullptr) << "the autosave slot cannot be chosen";
  EXPECT_EQ(Caption(75), "first game");
  EXPECT_EQ(Caption(76), GetText(202));

  Panel().SetPage(SP_PAGE_LOAD, 0);
  // The load page counts from 85 instead, which makes the autosave in slot 9 id 94.
  for (uint16_t id = 85; id <= 94; ++id) EXPECT_NE(world.Element(id), nullptr) << id;
  EXPECT_EQ(Caption(85), "first game");
  EXPECT_EQ(Caption(94), GetText(203));
  EXPECT_EQ(std::string(Panel().PageData().saveNames[0]), "first game");
}

TEST_F(MenuPagesTest, AFailedSaveKeepsTheSlotsName) {
  WriteNames("old game");
  // The slot's file cannot be replaced: a folder stands in its place.
  fs::create_directories("data/save/game000.sav/blocker");
  Panel().SetPage(SP_PAGE_SAVE, 0);
  // The panel returns to the tabs page although this save fails, so the page does not tell the
  // outcome; the name read back from the file does.
  world.Click(SPID_SAVE_SLOT_FIRST);
  EXPECT_EQ(Panel().PageType(), SP_PAGE_TABS);
  SAVE_NAMES names;
  ASSERT_TRUE(names.ReadFile(SAVE_NAMES::SINGLE_FILE));
  EXPECT_STREQ(names.Get(0), "old game");
  EXPECT_EQ(Panel().SaveToSlot(9), 0) << "the autosave's slot is not saved from the panel";
  EXPECT_EQ(Panel().LoadFromSlot(3), 0) << "an empty slot loads nothing";
}

TEST_F(MenuPagesTest, SaveIsOfferedAlwaysAndLoadOutsideNetworkGames) {
  Panel().SetPage(SP_PAGE_GAME_MENU, 0);
  EXPECT_TRUE(Enabled(SPID_SAVE));
  EXPECT_TRUE(Enabled(SPID_LOAD));
  EXPECT_TRUE(Enabled(SPID_OPTIONS));
  EXPECT_TRUE(Enabled(SPID_QUIT));
  world.Click(SPID_LOAD);
  EXPECT_EQ(Panel().PageType(), SP_PAGE_LOAD);

  g_session.mode = GAME_SESSION::MODE_NETWORK;
  // The page is set again after the mode changes, so that the buttons are checked on a page built
  // for a network game.
  Panel().SetPage(SP_PAGE_GAME_MENU, 0);
  EXPECT_TRUE(Enabled(SPID_SAVE));
  EXPECT_FALSE(Enabled(SPID_LOAD));
  EXPECT_EQ(world.Element(SPID_LOAD)->HelpId(), 249);
}

TEST_F(MenuPagesTest, TheNextTrackButtonServesTheMusicThatPlays) {
  struct CASE {
    uint8_t musicType;
    bool enabled;
  };
  const CASE cases[] = {{0, false}, {1, true}, {2, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.musicType));
    g_settings.musicType = c.musicType;
    // The setting holds the track that comes next, so the name shown is one behind it: index 2
    // gives text 540 + 1 = 541.
    g_settings.track = 2;  // track 1 plays
    Panel().SetPage(SP_PAGE_GAME_MENU, 0);
    EXPECT_EQ(Enabled(SPID_NEXT_TRACK), c.enabled);
    auto* name = dynamic_cast<GUI_TEXT_VIEW*>(Panel().Slot(SP_FIRST_PAGE_SLOT + 5));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(std::string(name->Text() ? name->Text() : ""), c.enabled ? GetText(541) : "-");
  }
  g_settings.musicType = 1;  // without a player the track index still moves on
  g_settings.track = 3;
  Panel().SetPage(SP_PAGE_GAME_MENU, 0);
  world.Click(SPID_NEXT_TRACK);
  // The index wraps from 3 to 0. Track 3 is then the current one, which is why the name below is
  // text 540 + 3 = 543.
  EXPECT_EQ(g_settings.track, 0);
  auto* name = dynamic_cast<GUI_TEXT_VIEW*>(Panel().Slot(SP_FIRST_PAGE_SLOT + 5));
  EXPECT_EQ(std::string(name->Text()), GetText(543));
}

TEST_F(MenuPagesTest, TheQuitQuestionLeadsBackToTheMenu) {
  Panel().SetPage(SP_PAGE_GAME_MENU, 0);
  world.Click(SPID_QUIT);
  ASSERT_EQ(Panel().PageType(), SP_PAGE_QUIT);
  EXPECT_NE(world.Element(SPID_QUIT_YES), nullptr);
  world.Click(SPID_QUIT_NO);
  EXPECT_EQ(Panel().PageType(), SP_PAGE_GAME_MENU);
}

TEST_F(MenuPagesTest, TheOptionsPageShowsAndChangesTheSettings) {
  g_settings.palette = 0;
  g_settings.musicType = 0;
  g_settings.autosave = 0;
  Panel().SetPage(SP_PAGE_OPTIONS, 0);
  auto* paletteName = dynamic_cast<GUI_TEXT_VIEW*>(Panel().Slot(SP_FIRST_PAGE_SLOT + 2));
  ASSERT_NE(paletteName, nullptr);
  EXPECT_EQ(std::string(paletteName->Text()), GetText(186));
  EXPECT_EQ(Caption(SPID_MUSIC_TYPE), GetText(199));
  // A step below 0 is refused, not wrapped. The names follow the index from text 186: palette 0
  // shows 186 and palette 1 shows 187.
  world.Click(SPID_PALETTE_DOWN);  // already the darkest
  EXPECT_EQ(g_settings.palette, 0);
  world.Click(SPID_PALETTE_UP);
  EXPECT_EQ(g_settings.palette, 1);
  // The view pointer was taken before the clicks, so this also requires a palette change to update
  // the existing text view and not to rebuild the page.
  EXPECT_EQ(std::string(paletteName->Text()), GetText(187));
  world.Click(SPID_AUTOSAVE);
  EXPECT_EQ(g_settings.autosave, 1);
  EXPECT_TRUE(fs::exists(SETTINGS::FILE_NAME));
  for (uint16_t id : {SPID_MOUSE_SPEED, SPID_SOUND_VOLUME, SPID_MUSIC_VOLUME, SPID_SCROLLING})
    EXPECT_NE(world.Element(id), nullptr) << id;
}

}  // namespace
}  // namespace panel_test
