// The distribution pages (sliders that send command 27) and the statistics page (counts
// by type, refreshed when the counts' hash changes).
#include <gtest/gtest.h>

#include "ingame/game_slide_control.h"
#include "ingame/game_view_icon_ware.h"
#include "ingame/ggui_resources.h"
#include "panel_fixture.h"
#include "session/player_stats.h"

namespace panel_test {
namespace {

G_SLIDE_CONTROL* Slider(PANEL_WORLD& world, uint16_t id) { return dynamic_cast<G_SLIDE_CONTROL*>(world.Element(id)); }

TEST_F(PanelTest, DistributionSlidersShowTheStoredValuesAndSendCommand27) {
  GAME_PLAYER& player = g_session.players[0];
  const GAME_PLAYER saved = player;
  player.distribution[15][5] = 2;
  player.distribution[10][5] = 4;
  world.panel.SetPage(11, 0);  // ware 5 for house types 1, 15, 2, 10
  for (uint16_t id = 208; id <= 211; ++id) {
    G_SLIDE_CONTROL* slider = Slider(world, id);
    ASSERT_NE(slider, nullptr) << id;
    EXPECT_EQ(slider->Range(), 5);
  }
  EXPECT_EQ(Slider(world, 212), nullptr);
  EXPECT_EQ(Slider(world, 209)->Position(), 2);
  EXPECT_EQ(Slider(world, 211)->Position(), 4);
  EXPECT_EQ(Slider(world, 209)->HelpId(), 16);  // house type 15's name

  Slider(world, 209)->SetPosition(3);
  ASSERT_EQ(world.Click(209), 1);
  const std::vector<COMMAND> queued = world.Queued();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(Copy(queued[0].player), 0);
  EXPECT_EQ(Copy(queued[0].code), CMD_SET_DISTRIBUTION);
  EXPECT_EQ(Copy(queued[0].p1), 15);
  EXPECT_EQ(Copy(queued[0].p2), 5);
  EXPECT_EQ(Copy(queued[0].p3), 3);
  EXPECT_EQ(Copy(queued[0].p4), 0);
  // The page keeps showing the stored value until the command has been executed.
  world.panel.UpdateDistributionPage();
  EXPECT_EQ(Slider(world, 209)->Position(), 2);

  // A row the page does not have sends nothing.
  world.queue.Clear();
  world.panel.SetPage(10, 0);  // two rows
  EXPECT_EQ(world.Click(210), 1);
  EXPECT_TRUE(world.Queued().empty());
  player = saved;
}

TEST_F(PanelTest, DistributionPageButtonsSwitchBetweenTheFourPages) {
  world.panel.SetPage(10, 0);
  for (uint16_t id = 61; id <= 64; ++id) {
    ASSERT_NE(world.Element(id), nullptr);
    EXPECT_EQ(world.Click(id), 1);
    EXPECT_EQ(world.panel.PageType(), 10 + (id - 61));
  }
  EXPECT_NE(Slider(world, 210), nullptr);  // page 13 has three rows
  EXPECT_EQ(Slider(world, 211), nullptr);
}

class StatisticsPage : public PanelTest {
 protected:
  // Statistics entries by their place: house 14 at the top left, unit 10 at the top right.
  G_ICON_WARE_VIEW* At(int32_t x, int32_t y) {
    for (int slot = SP_FIRST_PAGE_SLOT; slot < SP_SLOT_COUNT; ++slot)
      if (GUI_ELEMENT* element = world.panel.Slot(slot); element && element->Rect().left == x && element->Rect().top == y)
        return dynamic_cast<G_ICON_WARE_VIEW*>(element);
    return nullptr;
  }
  PLAYER_STATS& Stats() { return *world.stats.Player(0); }
};

TEST_F(StatisticsPage, ShowsCountsOfReleasedTypesAndTheSignForTheOthers) {
  Stats().released[14] = 1;
  Stats().houses[14] = 3;
  Stats().houses[9] = 5;  // not released: not shown
  Stats().available[10] = 1;
  Stats().units[10] = 7;
  world.panel.SetPage(SP_PAGE_STATISTICS, 0);
  G_ICON_WARE_VIEW* school = At(9, 44);
  G_ICON_WARE_VIEW* builderHouse = At(9, 76);  // house type 9, row 1
  G_ICON_WARE_VIEW* unit10 = At(189 - 34, 44);
  G_ICON_WARE_VIEW* unit13 = At(189 - 132, 44 + 320);
  ASSERT_TRUE(school && builderHouse && unit10 && unit13);
  EXPECT_EQ(school->Count(), 3);
  EXPECT_EQ(school->Icon(), GuiHouseIcon(14));
  EXPECT_EQ(school->TextId(), 15);
  EXPECT_EQ(school->Layout(), 2);
  EXPECT_EQ(builderHouse->Count(), 0);
  EXPECT_EQ(builderHouse->Icon(), GetGuiSprite(40));
  EXPECT_EQ(builderHouse->TextId(), 248);
  EXPECT_EQ(unit10->Count(), 7);
  EXPECT_EQ(unit10->Icon(), GuiUnitIcon(10));
  EXPECT_EQ(unit10->TextId(), 80);
  EXPECT_EQ(unit13->Icon(), GetGuiSprite(40));
  EXPECT_EQ(unit13->TextId(), 272);
  EXPECT_EQ(unit13->Width(), 34);
  EXPECT_EQ(school->Width(), 42);
}

TEST_F(StatisticsPage, FollowsTheCountsAtEachPassAndKeepsTheLastCountOfATypeNotReleased) {
  Stats().released[14] = 1;
  Stats().houses[14] = 1;
  world.panel.SetPage(SP_PAGE_STATISTICS, 0);
  G_ICON_WARE_VIEW* school = At(9, 44);
  ASSERT_NE(school, nullptr);
  Stats().houses[14] = 2;
  world.panel.Refresh();
  EXPECT_EQ(school->Count(), 2);
  Stats().released[14] = 0;
  Stats().houses[14] = 4;
  world.panel.Refresh();
  EXPECT_EQ(school->Count(), 2);
  EXPECT_EQ(school->Icon(), GetGuiSprite(40));
}

}  // namespace
}  // namespace panel_test
