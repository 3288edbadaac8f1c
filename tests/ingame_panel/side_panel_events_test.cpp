// The side panel's event handler: the command each unit and house button pushes for the
// panel's player, the speech played before it, the pages and command modes the buttons
// open, the choosers' limits and the store page's two direct actions.
#include <gtest/gtest.h>

#include <vector>

#include "ingame/command_cursor.h"
#include "ingame/side_panel_store_actions.h"
#include "panel_fixture.h"
#include "world/houses/house.h"
#include "world/wares/stock.h"

namespace panel_test {
namespace {

// Clicks the panel's buttons by id and compares the commands left in the queue, the recorded
// speeches, the page and the cursor mode with what each button should cause. Commands are only
// queued here and not executed, so houses and units keep their state between clicks. Most
// single-command checks go through ExpectOne, which empties the queue and the speech list before
// its click. The value 255 stands for silence in the expected speech word.
constexpr uint8_t kNoSpeech = 255;

// Holds just the fields that differ from button to button; Pushed checks the remaining ones
// itself.
struct EXPECTED_COMMAND {
  uint8_t code;
  int32_t p1, p2;
};

// Reads the queue without emptying it. The checks are EXPECT and not ASSERT because a fatal
// assertion cannot be used in a function that returns a value.
std::vector<EXPECTED_COMMAND> Pushed(const PANEL_WORLD& world) {
  std::vector<EXPECTED_COMMAND> list;
  for (const COMMAND& command : world.Queued()) {
    EXPECT_EQ(Copy(command.player), 0);
    EXPECT_EQ(Copy(command.p3), 0);
    EXPECT_EQ(Copy(command.p4), 0);
    list.push_back({command.code, command.p1, command.p2});
  }
  return list;
}

class PanelEvents : public PanelTest {
 protected:
  // Expects exactly one command from the button's click, and that speech before it.
  void ExpectOne(uint16_t id, uint8_t code, int32_t p1, int32_t p2, uint8_t speechType, uint8_t word,
                 bool right = false) {
    // Many calls come from loops, so the trace adds the button id to a failure reported inside
    // this helper.
    SCOPED_TRACE(id);
    // Both records are emptied first, so the counts below cover this click alone, whatever SetPage
    // or earlier clicks left behind.
    world.queue.Clear();
    Speeches().clear();
    ASSERT_EQ(right ? world.RightClick(id) : world.Click(id), 1);
    const std::vector<EXPECTED_COMMAND> pushed = Pushed(world);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].code, code);
    EXPECT_EQ(pushed[0].p1, p1);
    EXPECT_EQ(pushed[0].p2, p2);
    // With kNoSpeech the speech type is ignored, which is why silent buttons can pass 0 for it.
    if (word == kNoSpeech) {
      EXPECT_TRUE(Speeches().empty());
    } else {
      ASSERT_EQ(Speeches().size(), 1u);
      EXPECT_EQ(Speeches()[0], (SPEECH{speechType, word}));
    }
  }
};

TEST_F(PanelEvents, ArmyButtonsOrderTheShownSoldierOrItsGroup) {
  const uint16_t soldier = world.Soldier(8, 8);
  const int32_t group = world.GroupIndexOf(soldier);
  const uint8_t type = world.U(soldier).type;
  world.panel.SetPage(SP_PAGE_UNIT, soldier);
  Speeches().clear();
  struct ORDER {
    uint16_t id;
    uint8_t code;
    bool toGroup;
    uint8_t word;
  };
  // Orders marked true carry the group's index in p1, the others the soldier's own index. For
  // example, 144 sends the group and 146 the soldier. The last column is the word spoken, with the
  // soldier's unit type as the speech type.
  const ORDER orders[] = {
      {144, CMD_TURN_LEFT, true, 4}, {145, CMD_TURN_RIGHT, true, 5}, {146, CMD_HALT, false, 3},
      {147, CMD_WIDEN, true, 9},     {148, CMD_NARROW, true, 9},     {150, CMD_SPLIT, false, 7},
      {152, CMD_FEED, false, 6},     {153, CMD_STORM, false, kNoSpeech},
  };
  for (const ORDER& order : orders) {
    ExpectOne(order.id, order.code, order.toGroup ? group : soldier, 0, type, order.word);
    EXPECT_EQ(world.panel.PageType(), SP_PAGE_UNIT);
  }
}

TEST_F(PanelEvents, TargetButtonsOpenTheSubPageAndTheCommandMode) {
  const uint16_t soldier = world.Soldier(8, 8);
  struct TARGET {
    uint16_t id;
    uint8_t page, mode;
  };
  // Each row gives the button, the sub-page it opens and the cursor mode it starts: 142 leads to
  // page 4 and walking.
  const TARGET targets[] = {{142, 4, CM_WALK}, {143, 8, CM_ATTACK}, {149, 5, CM_JOIN}};
  for (const TARGET& target : targets) {
    world.panel.SetPage(SP_PAGE_UNIT, soldier);
    ASSERT_EQ(world.Click(target.id), 1);
    EXPECT_EQ(world.panel.PageType(), target.page);
    EXPECT_EQ(world.panel.ObjectId(), soldier);
    EXPECT_EQ(world.cursor.Mode(), target.mode);
    EXPECT_EQ(world.cursor.Leader(), soldier);
    // The sub-page's return button: the unit page, and the mode is cancelled.
    ASSERT_EQ(world.Click(154), 1);
    EXPECT_EQ(world.panel.PageType(), SP_PAGE_UNIT);
    EXPECT_EQ(world.cursor.Mode(), CM_SELECT);
  }
  // Choosing a target mode and returning from it must not order anything.
  EXPECT_TRUE(world.Queued().empty());
}

TEST_F(PanelEvents, HouseButtonsPushTheirCommands) {
  // One house serves the school, order, barracks and store buttons alike, so the command is
  // expected to depend on the button and the chooser, not on the house's type.
  const int16_t house = world.Built(ECONOMY_PLAIN, 10, 10);
  world.panel.SetPage(SP_PAGE_HOUSE, house);
  ASSERT_EQ(world.panel.PageType(), SP_PAGE_HOUSE);
  world.panel.PageData().object.chooser = 3;  // a school's chooser: citizen type 1
  ExpectOne(158, CMD_TOGGLE_DELIVERIES, house, 0, 0, kNoSpeech);
  ExpectOne(159, CMD_TOGGLE_REPAIR, house, 0, 0, kNoSpeech);
  // The queue place is the id's distance from 160, so button 162 removes place 2.
  for (uint16_t k = 0; k < 5; ++k) ExpectOne(160 + k, CMD_SCHOOL_QUEUE_REMOVE, house, k, 0, kNoSpeech);
  ExpectOne(165, CMD_SCHOOL_CANCEL, house, 1, 0, kNoSpeech);
  ExpectOne(168, CMD_SCHOOL_QUEUE_ADD, house, 1, 0, kNoSpeech);
  // Ids 169 to 172 lower and 173 to 176 raise the order of rows 0 to 3. A right click on the same
  // button sends the command for ten instead of one.
  for (uint16_t k = 0; k < 4; ++k) {
    ExpectOne(169 + k, CMD_ORDER_LESS, house, k, 0, kNoSpeech);
    ExpectOne(173 + k, CMD_ORDER_MORE, house, k, 0, kNoSpeech);
    ExpectOne(169 + k, CMD_ORDER_LESS_10, house, k, 0, kNoSpeech, true);
    ExpectOne(173 + k, CMD_ORDER_MORE_10, house, k, 0, kNoSpeech, true);
  }
  world.panel.PageData().object.chooser = 17;  // a barracks' chooser is the soldier type
  ExpectOne(179, CMD_EQUIP_SOLDIER, house, 17, 0, kNoSpeech);
  // The ware is the id minus 180, which includes wares 25 and 26. Their buttons have a second use
  // on a store page whose settings match the pattern, but here they are plain toggles.
  for (uint16_t ware = 0; ware < 27; ++ware) ExpectOne(180 + ware, CMD_TOGGLE_STORE_ACCEPT, house, ware, 0, kNoSpeech);
}

TEST_F(PanelEvents, DemolishAsksFirstThenPushesAndOpensTheBuildPage) {
  const int16_t house = world.Built(ECONOMY_PLAIN, 10, 10);
  world.panel.SetPage(SP_PAGE_HOUSE, house);
  ASSERT_EQ(world.Click(156), 1);
  EXPECT_EQ(world.panel.PageType(), SP_PAGE_DEMOLISH);
  EXPECT_EQ(world.panel.ObjectId(), house);
  EXPECT_TRUE(world.Queued().empty());
  ExpectOne(157, CMD_DEMOLISH, house, 0, 0, kNoSpeech);
  // The page changes at the click, while the demolition is still only a queued command.
  EXPECT_EQ(world.panel.PageType(), SP_PAGE_BUILD);
}

TEST_F(PanelEvents, ObjectButtonsDoNothingAwayFromTheirPages) {
  world.panel.SetPage(SP_PAGE_STATISTICS, 0);
  // The clicks still count as handled and return 1; they just push nothing when no object page is
  // showing.
  for (uint16_t id : {146, 150, 158, 179, 180, 205}) EXPECT_EQ(world.Click(id), 1);
  EXPECT_TRUE(world.Queued().empty());
}

TEST_F(PanelEvents, ChoosersStopAtTheirEndsAndAreRememberedInTheSession) {
  const int16_t house = world.Built(ECONOMY_PLAIN, 10, 10);
  world.panel.SetPage(SP_PAGE_HOUSE, house);
  auto chooser = [&] { return static_cast<int>(world.panel.PageData().object.chooser); };
  world.panel.PageData().object.chooser = 0;
  world.Click(167);
  EXPECT_EQ(chooser(), 0);
  // Twenty clicks are more than the twelve steps from 0 to 12, so the surplus ones test the upper
  // stop.
  for (int i = 0; i < 20; ++i) world.Click(166);
  EXPECT_EQ(chooser(), 12);
  EXPECT_EQ(g_session.schoolChoice, 12);
  world.Click(167);
  EXPECT_EQ(chooser(), 11);
  // A right click jumps straight to the end of the range where a left click moves by one.
  world.RightClick(167);
  EXPECT_EQ(chooser(), 0);
  world.RightClick(166);
  EXPECT_EQ(chooser(), 12);

  // The barracks chooser runs from 14 to 22 in the same field, so the test puts it at its lower
  // end by hand before using buttons 177 and 178.
  world.panel.PageData().object.chooser = 14;
  world.Click(177);
  EXPECT_EQ(chooser(), 14);
  world.Click(178);
  EXPECT_EQ(chooser(), 15);
  EXPECT_EQ(g_session.barracksChoice, 15);
  world.RightClick(178);
  EXPECT_EQ(chooser(), 22);
  world.Click(178);
  EXPECT_EQ(chooser(), 22);
  world.RightClick(177);
  EXPECT_EQ(chooser(), 14);
  EXPECT_TRUE(world.Queued().empty());
}

// Starts each test with a store whose accept settings equal the unlocking pattern and with two
// goals in use for player 0.
class StoreActions : public PanelEvents {
 protected:
  void SetUp() override {
    store = world.Built(HT_STOREHOUSE, 12, 12);
    stock = world.stocks.Get(world.H(store).a.storehouse.stock);
    ASSERT_NE(stock, nullptr);
    // Flipping only the wares that differ gives the exact pattern whatever settings a new store
    // starts with.
    for (uint8_t ware = 0; ware < WARE_KINDS; ++ware)
      if (stock->Accepts(ware) != (STORE_ACTIONS_ACCEPT_PATTERN[ware] != 0)) stock->ToggleAccept(ware);
    world.panel.SetPage(SP_PAGE_HOUSE, store);
    ASSERT_EQ(world.panel.PageType(), SP_PAGE_HOUSE);
    GAME_GOAL goal{};
    goal.type = GAME_GOAL::HOUSE_COUNT;
    // The whole player record is saved before the goals are written, because the session is global
    // and outlives the test; TearDown puts it back.
    savedGoals = g_session.players[0];
    g_session.players[0].goals[0] = goal;
    // Using places 0 and 4 leaves a gap, so clearing has to reach beyond the first goal.
    g_session.players[0].goals[4] = goal;
  }
  void TearDown() override { g_session.players[0] = savedGoals; }
  int Goals() const {
    int used = 0;
    for (const GAME_GOAL& goal : g_session.players[0].goals) used += goal.type != GAME_GOAL::FREE;
    return used;
  }

  int16_t store = -1;
  STOCK* stock = nullptr;
  GAME_PLAYER savedGoals{};
};

TEST_F(StoreActions, ThePatternUnlocksTheDirectActionsInASinglePlayerGame) {
  const uint16_t before = stock->count[3];
  ASSERT_EQ(world.Click(SPID_STORE_FILL), 1);
  EXPECT_TRUE(world.Queued().empty());
  // The fill acts on the stock at once and bypasses the queue, so the new counts are visible
  // without running a tick.
  for (uint8_t ware = 0; ware < WARE_KINDS; ++ware) EXPECT_GE(Copy(stock->count[ware]), 10) << static_cast<int>(ware);
  EXPECT_EQ(Copy(stock->count[3]), before + 10);
  ASSERT_GT(Goals(), 0);
  ASSERT_EQ(world.Click(SPID_STORE_CLEAR_GOALS), 1);
  EXPECT_TRUE(world.Queued().empty());
  EXPECT_EQ(Goals(), 0);
  // The other toggles stay toggles.
  ExpectOne(180, CMD_TOGGLE_STORE_ACCEPT, store, 0, 0, kNoSpeech);
}

TEST_F(StoreActions, AnyOtherSettingOrANetworkGameToggles) {
  // One changed ware is enough to break the pattern, so the fill button falls back to toggling
  // ware 25.
  stock->ToggleAccept(0);
  ExpectOne(SPID_STORE_FILL, CMD_TOGGLE_STORE_ACCEPT, store, 25, 0, kNoSpeech);
  // This restores the pattern, since the toggle of ware 25 was only queued and never reached the
  // stock. From here the network mode alone can block the direct action.
  stock->ToggleAccept(0);
  g_session.mode = GAME_SESSION::MODE_NETWORK;
  events.network = true;  // the queue takes the command into the local queue then
  world.queue.Clear();
  ASSERT_EQ(world.Click(SPID_STORE_CLEAR_GOALS), 1);
  // The command is read from the local queue by hand because ExpectOne looks only at what Queued
  // returns.
  ASSERT_EQ(world.queue.LocalCount(), 1);
  EXPECT_EQ(Copy(world.queue.Local(0).code), CMD_TOGGLE_STORE_ACCEPT);
  EXPECT_EQ(Copy(world.queue.Local(0).p2), 26);
  // Goals still in use and an empty count for ware 0 show that neither direct action ran.
  EXPECT_GT(Goals(), 0);
  EXPECT_EQ(Copy(stock->count[0]), 0);
}

}  // namespace
}  // namespace panel_test
