// The build page: the buttons follow the player's release flags (also in the middle of a
// game), and every item puts the command mode into its build mode and shows its name and
// costs.
#include <gtest/gtest.h>

#include <string>

#include "gui/gui_bob_view.h"
#include "gui/gui_text_view.h"
#include "ingame/command_cursor.h"
#include "ingame/game_button_icon_shadow.h"
#include "ingame/ggui_resources.h"
#include "ingame/side_panel_build_items.h"
#include "panel_fixture.h"
#include "session/player_stats.h"
#include "world/definitions/house_type.h"

namespace panel_test {
namespace {

// Drives the panel's build page directly, with no map or mouse, and checks both what the page
// shows and what it does to the command cursor. A test sets release flags in player 0's
// statistics, opens the page or calls Refresh, then reads the buttons and text views back through
// the slots. Clicks go in by button id, and their effect is read from the cursor's mode and build
// kind. Flags set before SetPage are seen at opening, later ones only at the next Refresh.
class BuildPage : public PanelTest {
 protected:
  // The cast is unchecked, so pass only ids of icon-shadow buttons; an id the page lacks gives
  // null.
  G_ICON_SHADOW_BUTTON* Button(uint16_t id) { return static_cast<G_ICON_SHADOW_BUTTON*>(world.Element(id)); }
  PLAYER_STATS& Stats() { return *world.stats.Player(0); }
  // The text of the page's first view whose rect starts at (x, y).
  const char* TextAt(int32_t x, int32_t y) {
    // Starting at the first page slot leaves the frame's own elements out. A view without text
    // gives "", while null means that no text view starts at that point, so a misplaced view and
    // an empty one fail differently.
    for (int slot = SP_FIRST_PAGE_SLOT; slot < SP_SLOT_COUNT; ++slot) {
      GUI_ELEMENT* element = world.panel.Slot(slot);
      if (element && element->Rect().left == x && element->Rect().top == y)
        if (auto* view = dynamic_cast<GUI_TEXT_VIEW*>(element)) return view->Text() ? view->Text() : "";
    }
    return nullptr;
  }
};

TEST_F(BuildPage, OpeningChoosesRoadsAndEntersBuildMode) {
  world.panel.SetPage(SP_PAGE_BUILD, 0);
  EXPECT_EQ(world.cursor.Mode(), CM_BUILD);
  EXPECT_EQ(world.cursor.BuildKind(), PK_ROAD);
  EXPECT_EQ(Copy(world.panel.PageData().build.item), 37);
  EXPECT_EQ(Button(135)->Selected(), 1);
  EXPECT_STREQ(TextAt(9, 65), GetText(212));
  EXPECT_STREQ(TextAt(100, 95), "-");  // beside ware 2
  EXPECT_STREQ(TextAt(156, 95), "1");  // beside ware 1
}

TEST_F(BuildPage, HouseButtonsFollowTheReleaseFlags) {
  Stats().released[13] = 1;
  world.panel.SetPage(SP_PAGE_BUILD, 0);
  // Button ids run on from 106 in grid order. Type 13 is released and gets help text 13 + 1 = 14;
  // of the others, type 10 gets 249 and type 0 gets 248.
  for (int i = 0; i < BUILD_GRID_SIZE; ++i) {
    const uint8_t type = BUILD_GRID[i];
    G_ICON_SHADOW_BUTTON* button = Button(static_cast<uint16_t>(106 + i));
    ASSERT_NE(button, nullptr) << i;
    const bool released = type == 13;
    EXPECT_EQ(button->IsDisabled(), !released) << static_cast<int>(type);
    const bool ownBuilding = (type >= 1 && type <= 5) || type == 10 || type == 12 || type == 15 || type == 17;
    const uint16_t help = released ? type + 1 : ownBuilding ? 249 : 248;
    EXPECT_EQ(button->HelpId(), help) << static_cast<int>(type);
  }
}

TEST_F(BuildPage, AReleaseInTheGameEnablesItsButtonAtTheNextPass) {
  world.panel.SetPage(SP_PAGE_BUILD, 0);
  // The pointer is fetched once and read again after both passes, so Refresh has to update the
  // button in place; rebuilding the page's elements would leave it dangling.
  G_ICON_SHADOW_BUTTON* farm = Button(106 + 5);  // grid position 5: house type 8
  ASSERT_TRUE(farm->IsDisabled());
  // Nothing changed: the page leaves the command mode alone.
  world.cursor.Cancel();
  // The cancel above left the cursor in select mode, so a pass that chose the item again without
  // need would show up as build mode.
  world.panel.Refresh();
  EXPECT_EQ(world.cursor.Mode(), CM_SELECT);
  Stats().released[8] = 1;
  world.panel.Refresh();
  EXPECT_FALSE(farm->IsDisabled());
  EXPECT_EQ(farm->HelpId(), 9);
  EXPECT_EQ(world.cursor.Mode(), CM_BUILD);  // the chosen item is chosen again
  EXPECT_EQ(world.cursor.BuildKind(), PK_ROAD);
}

TEST_F(BuildPage, EachItemEntersItsBuildMode) {
  Stats().released[0] = 1;
  world.panel.SetPage(SP_PAGE_BUILD, 0);
  struct TOOL_CASE {
    uint16_t id;
    uint8_t kind;
    uint16_t name;
    const char* first;
    const char* second;
  };
  // Roads come last because the page opens with them chosen: by then the click is a real change,
  // and the house click below has a selected road button to clear.
  const TOOL_CASE tools[] = {{136, PK_FIELD, 214, "-", "-"},
                             {137, PK_WINE_FIELD, 218, "1", "-"},
                             {140, PK_REMOVE_CHECK, 210, "-", "-"},
                             {135, PK_ROAD, 212, "-", "1"}};
  for (const TOOL_CASE& tool : tools) {
    ASSERT_EQ(world.Click(tool.id), 1);
    EXPECT_EQ(world.cursor.BuildKind(), tool.kind) << tool.id;
    EXPECT_EQ(Button(tool.id)->Selected(), 1);
    EXPECT_STREQ(TextAt(9, 65), GetText(tool.name));
    EXPECT_STREQ(TextAt(100, 95), tool.first);
    EXPECT_STREQ(TextAt(156, 95), tool.second);
  }
  // Grid position 4 is house type 0.
  ASSERT_EQ(world.Click(110), 1);
  EXPECT_EQ(world.cursor.Mode(), CM_BUILD);
  EXPECT_EQ(world.cursor.BuildKind(), PK_HOUSE_SITE);
  EXPECT_EQ(world.cursor.HouseType(), 0);
  EXPECT_EQ(Copy(world.panel.PageData().build.item), 16);
  EXPECT_EQ(Button(110)->Selected(), 1);
  EXPECT_EQ(Button(135)->Selected(), 0);
  EXPECT_STREQ(TextAt(9, 65), GetHouseName(0));
  // The expected costs come from the type table rather than fixed numbers, and a cost of zero
  // shows as a dash.
  const HOUSE_TYPE& type = g_houseTypes[0];
  EXPECT_STREQ(TextAt(100, 95), type.constructionWares[0] ? std::to_string(type.constructionWares[0]).c_str() : "-");
  EXPECT_STREQ(TextAt(156, 95), type.constructionWares[1] ? std::to_string(type.constructionWares[1]).c_str() : "-");
  auto* picture = dynamic_cast<GUI_BOB_VIEW*>(world.panel.Slot(SP_FIRST_PAGE_SLOT));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Picture(), GuiHouseIcon(0));
  // After the plan is placed the command mode asks for the default item: roads.
  world.panel.SelectDefaultBuildItem();
  // Button 110 must be released as well as 135 selected, since the cursor and the buttons are
  // updated separately and could disagree.
  EXPECT_EQ(world.cursor.BuildKind(), PK_ROAD);
  EXPECT_EQ(Button(135)->Selected(), 1);
  EXPECT_EQ(Button(110)->Selected(), 0);
}

TEST_F(BuildPage, TheDefaultItemAwayFromTheBuildPageTouchesNoOtherPage) {
  world.panel.SetPage(SP_PAGE_STATISTICS, 0);
  // The hash is taken before the call, so a build item written into the page data while another
  // page is showing would be noticed by the comparison at the end.
  const int32_t hash = world.panel.PageData().statistics.hashSum;
  world.panel.SelectDefaultBuildItem();
  EXPECT_EQ(world.cursor.BuildKind(), PK_ROAD);
  EXPECT_EQ(world.panel.PageType(), SP_PAGE_STATISTICS);
  EXPECT_EQ(Copy(world.panel.PageData().statistics.hashSum), hash);
}

}  // namespace
}  // namespace panel_test
