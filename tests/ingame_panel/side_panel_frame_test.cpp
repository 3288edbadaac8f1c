// The side panel's frame: the change hash, which page each frame button opens and what the
// frame shows on it, the back rules, the tactic flag, the selection speech and the
// background's clipping to the screen.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_surface.h"
#include "gui/gui_desktop.h"
#include "gui/gui_style.h"
#include "gui/gui_text_view.h"
#include "ingame/command_cursor.h"
#include "ingame/ggui_resources.h"
#include "panel_fixture.h"
#include "world/plans/plan_pool.h"

namespace panel_test {
namespace {

TEST(HashBytes, FollowsTheCarryingAccumulator) {
  const uint8_t one[] = {1};
  const uint8_t oneTwo[] = {1, 2};
  const uint8_t full[] = {0xFF, 0xFF, 0xFF};  // the upper bits of each product carry on
  EXPECT_EQ(HashBytes(one, 1), 1u);
  EXPECT_EQ(HashBytes(oneTwo, 2), 4u);
  EXPECT_EQ(HashBytes(full, 3), 3834u);
  const uint8_t zeroOne[] = {0, 1}, oneZero[] = {1, 0};
  EXPECT_NE(HashBytes(zeroOne, 2), HashBytes(oneZero, 2));  // the order of the bytes counts
}

TEST_F(PanelTest, StartsOnTheTabsPage) {
  EXPECT_EQ(world.panel.PageType(), SP_PAGE_TABS);
  EXPECT_EQ(Copy(world.panel.Rect().left), 0);
  EXPECT_EQ(Copy(world.panel.Rect().top), 200);
  EXPECT_EQ(Copy(world.panel.Rect().right), 200);
  EXPECT_EQ(Copy(world.panel.Rect().bottom), 600);  // the screen's bottom edge, not beyond
}

// The frame of each page: tabs on 0-8, back button and title on 9-19.
TEST_F(PanelTest, TabsOnObjectPagesBackButtonAndTitleOnTheOthers) {
  struct TAB {
    int slot;
    uint16_t id;
    uint8_t hotkey;
    int32_t x;
  };
  const TAB tabs[] = {{SP_SLOT_TAB_BUILD, 60, 2, 9},
                      {SP_SLOT_TAB_DISTRIBUTION, 61, 3, 54},
                      {SP_SLOT_TAB_STATISTICS, 65, 4, 99},
                      {SP_SLOT_TAB_GAME_MENU, 67, 5, 144}};
  for (uint8_t page = 0; page < SP_PAGE_COUNT; ++page) {
    SCOPED_TRACE(static_cast<int>(page));
    world.panel.SetPage(page, 0);
    ASSERT_EQ(world.panel.PageType(), page);
    const bool showsTabs = page <= 8;
    for (const TAB& tab : tabs) {
      GUI_ELEMENT* element = world.panel.Slot(tab.slot);
      ASSERT_EQ(element != nullptr, showsTabs);
      if (!element) continue;
      EXPECT_EQ(element->Id(), tab.id);
      EXPECT_EQ(element->Hotkey(), tab.hotkey);
      EXPECT_EQ(Copy(element->Rect().left), tab.x);
      EXPECT_EQ(element->Width(), 42);
    }
    EXPECT_EQ(world.panel.Slot(3), nullptr);
    GUI_ELEMENT* back = world.panel.Slot(SP_SLOT_BACK);
    ASSERT_EQ(back != nullptr, !showsTabs);
    EXPECT_EQ(world.panel.Slot(SP_SLOT_TITLE) != nullptr, !showsTabs);
    if (back) {
      EXPECT_EQ(back->Id(), 68);
      EXPECT_EQ(back->Hotkey(), 1);  // Esc
    }
  }
}

TEST_F(PanelTest, EachPageShowsItsTitle) {
  struct TITLE {
    uint8_t page;
    uint16_t text;
  };
  const TITLE titles[] = {{9, 166},  {10, 167}, {11, 167}, {12, 167}, {13, 167}, {14, 168},
                          {15, 170}, {16, 172}, {17, 173}, {18, 179}, {19, 170}};
  ASSERT_STRNE(GetText(166), "");  // the sample data has the titles
  for (const TITLE& title : titles) {
    world.panel.SetPage(title.page, 0);
    const auto* view = world.panel.SlotAs<GUI_TEXT_VIEW>(SP_SLOT_TITLE);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Text(), nullptr) << static_cast<int>(title.page);
    EXPECT_STREQ(view->Text(), GetText(title.text)) << static_cast<int>(title.page);
  }
}

// The page every frame and menu button opens, by click and by its key alike.
TEST_F(PanelTest, FrameAndMenuButtonsOpenTheirPages) {
  struct SWITCH {
    uint8_t from;
    uint16_t id;
    uint8_t to;
  };
  const SWITCH switches[] = {
      {0, 60, 9},   {3, 60, 9},   {0, 61, 10},  {10, 62, 11}, {10, 63, 12}, {12, 64, 13}, {0, 65, 14},
      {1, 67, 15},  {15, 69, 17}, {15, 70, 16}, {15, 71, 18}, {15, 72, 19}, {19, 74, 15},
  };
  for (const uint16_t event : {GUI_EVENT_LEFT_CLICK, GUI_EVENT_KEY})
    for (const SWITCH& s : switches) {
      world.panel.SetPage(s.from, 0);
      EXPECT_EQ(world.panel.OnEvent(s.id, event, 0), 1);
      EXPECT_EQ(world.panel.PageType(), s.to) << "button " << s.id << " event " << event;
    }
  // Ids that mean nothing, and events that are no click, are not handled.
  EXPECT_EQ(world.Click(84), 0);
  EXPECT_EQ(world.Click(214), 0);
  EXPECT_EQ(world.panel.OnEvent(60, GUI_EVENT_HOVER, 0), 0);
}

TEST_F(PanelTest, BackGoesToTheGameMenuTheBuildPageOrTheTabs) {
  struct BACK {
    uint8_t from, to;
  };
  const BACK rules[] = {{2, 9},  {16, 15}, {17, 15}, {18, 15}, {9, 0},  {10, 0},
                        {13, 0}, {14, 0},  {15, 0},  {19, 0}};
  for (const BACK& rule : rules) {
    world.panel.SetPage(rule.from, 0);
    world.cursor.BeginBuildMode(PK_FIELD, 0);
    ASSERT_EQ(world.panel.OnEvent(SPID_BACK, GUI_EVENT_KEY, 0), 1);
    EXPECT_EQ(world.panel.PageType(), rule.to) << static_cast<int>(rule.from);
    // Leaving a page cancels what the command mode was doing, except on the build page,
    // which chooses roads again as soon as it opens.
    if (rule.to != SP_PAGE_BUILD) {
      EXPECT_EQ(world.cursor.Mode(), CM_SELECT) << static_cast<int>(rule.from);
    }
  }
}

TEST_F(PanelTest, TheTacticFlagLeavesOnlyTheGameMenuTab) {
  g_session.tactic = 1;
  world.panel.SetPage(SP_PAGE_TABS, 0);
  EXPECT_TRUE(world.Element(60)->IsDisabled());
  EXPECT_TRUE(world.Element(61)->IsDisabled());
  EXPECT_TRUE(world.Element(65)->IsDisabled());
  EXPECT_FALSE(world.Element(67)->IsDisabled());
  g_session.tactic = 0;
  world.panel.SetPage(SP_PAGE_UNIT, 0);
  EXPECT_FALSE(world.Element(60)->IsDisabled());
  EXPECT_FALSE(world.Element(65)->IsDisabled());
}

TEST_F(PanelTest, SelectingAUnitSpeaksOncePerSelection) {
  const uint16_t first = world.Unit(ECONOMY_WORKER_TYPE, 5, 5);
  const uint16_t second = world.Unit(0, 7, 7);
  world.panel.SetPage(SP_PAGE_UNIT, first);
  world.panel.SetPage(SP_PAGE_UNIT, first);  // the same unit again: silent
  world.panel.SetPage(SP_PAGE_UNIT_WALK, first);
  world.panel.SetPage(SP_PAGE_UNIT, first);  // back from its sub-page: silent
  world.panel.SetPage(SP_PAGE_UNIT, second);
  world.panel.SetPage(SP_PAGE_TABS, 0);
  world.panel.SetPage(SP_PAGE_UNIT, second);  // from a page that showed no unit
  const std::vector<SPEECH> expected = {{ECONOMY_WORKER_TYPE, 0}, {0, 0}, {0, 0}};
  EXPECT_EQ(Speeches(), expected);
  EXPECT_EQ(world.panel.ObjectId(), second);
}

TEST_F(PanelTest, TheDemolishQuestionOfTheCommandModeOpensPageTwo) {
  const int16_t house = world.Site(ECONOMY_PLAIN, 10, 10);
  world.panel.ShowDemolishQuestion(house);
  EXPECT_EQ(world.panel.PageType(), SP_PAGE_DEMOLISH);
  EXPECT_EQ(world.panel.ObjectId(), house);
}

// The panel's rectangle as the game gave it reached y 648 on a screen of 600 lines: every
// background fill must stay on the surface.
TEST(SidePanelBackground, IsClippedToTheScreen) {
  constexpr int kWidth = 800, kHeight = 600, kGuard = 800 * 64;
  std::vector<uint8_t> pixels(kWidth * kHeight + kGuard, 0xEE);
  std::fill(pixels.begin(), pixels.begin() + kWidth * kHeight, 0);
  GFX_SURFACE surface;
  surface.width = kWidth;
  surface.height = kHeight;
  surface.pitch = kWidth;
  surface.pixels = pixels.data();

  std::vector<uint8_t> art(200 * 448, 7);
  GFX_BOB picture;
  picture.Create(200, 448, art.data());
  GUI_WINDOW_STYLE style;
  style.picture = &picture;
  GUI_DESKTOP desktop;
  desktop.Init(0, 0, kWidth, kHeight);
  desktop.SetWindowStyle(SP_WINDOW_STYLE, style);
  auto* panel = new G_MULTI_WINDOW();
  desktop.AddWindow(panel);
  panel->Init(0, 200, 200, 648, 0);

  panel->DrawBackground(&surface);
  panel->DrawBackgroundRect(&surface, RECT{0, 300, 200, 448}, 0);
  for (int i = kWidth * kHeight; i < kWidth * kHeight + kGuard; ++i) ASSERT_EQ(pixels[i], 0xEE) << i;
  EXPECT_EQ(pixels[199 * kWidth], 0);         // above the panel
  EXPECT_EQ(pixels[200 * kWidth], 7);         // its first line
  EXPECT_EQ(pixels[599 * kWidth + 199], 7);   // the screen's last line
  EXPECT_EQ(pixels[599 * kWidth + 200], 0);   // right of the panel
}

}  // namespace
}  // namespace panel_test
