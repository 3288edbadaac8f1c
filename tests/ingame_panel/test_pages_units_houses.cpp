// The side panel's unit and house pages over a small world: when a page closes, what the
// army buttons allow, how the pages follow the world, and the choosers of the school and
// the barracks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/gui_bob_view.h"
#include "gui/gui_text_view.h"
#include "ingame/game_button_icon_shadow.h"
#include "ingame/game_percent_bar.h"
#include "ingame/ggui_resources.h"
#include "panel_fixture.h"
#include "world/groups/group.h"
#include "world/definitions/house_type.h"
#include "world/houses/house.h"
#include "world/houses/house_work_tables.h"
#include "world/units/unit.h"
#include "world/wares/stock.h"

namespace panel_test {
namespace {

// Tests the unit, house and demolish pages against a fixture world that is changed directly behind
// the panel's back. The usual path is to create a unit or house, open its page, alter its record,
// run one refresh pass and look at the page type and elements. Clicks on buttons are checked
// through the page they lead to or the commands they queue. World changes show after a pass, so a
// test that leaves out the pass checks what setting the page does by itself.
constexpr uint8_t kSerf = 0;
constexpr uint8_t kRecruit = 13;

class PagesTest : public PanelTest {
 protected:
  G_MULTI_WINDOW& Panel() { return world.panel; }
  void ShowUnit(uint16_t unit) { Panel().SetPage(SP_PAGE_UNIT, unit); }
  void ShowHouse(int16_t house) { Panel().SetPage(SP_PAGE_HOUSE, house); }
  // One refresh is what lets the open page notice changes in the world; without it the elements
  // keep their earlier state.
  void Pass() { Panel().Refresh(); }
  // False stands for a missing element as well as a disabled one, so tests that care look the
  // element up separately.
  bool Enabled(uint16_t id) {
    GUI_ELEMENT* element = world.Element(id);
    return element && !element->IsDisabled();
  }
  // The page's elements (slots or not) that show this picture.
  int PicturesShown(const GFX_BOB* picture) {
    // The walk uses the list's own cursor through First and Next, so nothing inside the loop may
    // start another walk over the same list. Elements that are not picture views fail the cast and
    // are skipped.
    int count = 0;
    PTR_LIST& list = Panel().Elements();
    for (int ok = list.First(); ok; ok = list.Next())
      if (auto* view = dynamic_cast<GUI_BOB_VIEW*>(static_cast<GUI_ELEMENT*>(list.CurrentData())))
        count += view->Picture() == picture;
    return count;
  }
};

TEST_F(PagesTest, AUnitPageClosesWhenTheUnitLeavesTheMap) {
  const uint8_t states[] = {US_DOORWAY, US_DYING, US_LEAVING, US_INSIDE};
  for (uint8_t state : states) {
    SCOPED_TRACE(static_cast<int>(state));
    const uint16_t unit = world.Unit(kSerf, 10, 10);
    ShowUnit(unit);
    Pass();
    // The page must survive a pass while the unit is idle, so that closing it below can be put
    // down to the new state alone.
    ASSERT_EQ(Panel().PageType(), SP_PAGE_UNIT);
    world.U(unit).state = state;
    Pass();
    EXPECT_EQ(Panel().PageType(), SP_PAGE_TABS);
    // Back to idle before the unit is removed, so that the removal does not start from the special
    // state under test.
    world.U(unit).state = US_IDLE;
    uint16_t removed = unit;
    world.units.RemoveUnit(removed);
  }
}

// The page remembers more than the unit's index: a changed type or a changed owner at the same
// index closes it as well.
TEST_F(PagesTest, AUnitPageClosesWhenItsIndexNowHoldsAnotherUnit) {
  const uint16_t unit = world.Unit(kSerf, 10, 10);
  ShowUnit(unit);
  Pass();
  ASSERT_EQ(Panel().PageType(), SP_PAGE_UNIT);
  // The unit is gone and a unit of another type took its record in the same pass.
  world.U(unit).type = kRecruit;
  Pass();
  EXPECT_EQ(Panel().PageType(), SP_PAGE_TABS);

  const uint16_t other = world.Unit(kSerf, 12, 10);
  ShowUnit(other);
  // Changed before any pass has run, so the page must have noted the owner when it was set, not at
  // its first refresh.
  world.U(other).owner = 1;  // same type, but now another player's unit
  Pass();
  EXPECT_EQ(Panel().PageType(), SP_PAGE_TABS);

  uint16_t freed = world.Unit(kSerf, 14, 10);
  ShowUnit(freed);
  // Kept apart because RemoveUnit gets the variable itself; the check below then does not depend
  // on what the call leaves in it.
  const uint16_t index = freed;
  world.units.RemoveUnit(freed);
  ASSERT_FALSE(world.units.IsUnit(index));
  Pass();
  EXPECT_EQ(Panel().PageType(), SP_PAGE_TABS);
}

TEST_F(PagesTest, TheConditionBarFollowsTheUnit) {
  const uint16_t unit = world.Unit(kSerf, 10, 10);
  world.U(unit).condition = 200;
  ShowUnit(unit);
  auto* bar = dynamic_cast<G_REMAP_PERCENT_BAR*>(Panel().Slot(SP_FIRST_PAGE_SLOT + 3));
  ASSERT_NE(bar, nullptr);
  // The value is right before any pass, so setting the page fills the bar already.
  EXPECT_EQ(bar->Value(), 200);
  EXPECT_EQ(bar->Maximum(), 250);
  world.U(unit).condition = 120;
  Pass();
  // The pointer from before the pass is used again: the refresh has to update this bar in place
  // and not replace it.
  EXPECT_EQ(bar->Value(), 120);
  // A citizen's page explains the unit instead of showing army buttons.
  EXPECT_EQ(world.Element(SPID_WALK), nullptr);
}

TEST_F(PagesTest, ArmyButtonsFollowTheGroup) {
  const uint16_t soldier = world.Soldier(10, 10);
  const int16_t groupIndex = world.GroupIndexOf(soldier);
  // A reference to the group's record in the world, so the writes to kind and order further down
  // are what the next pass reads.
  GROUP& group = world.GroupOfUnit(soldier);
  ShowUnit(soldier);
  Pass();
  const uint16_t all[] = {SPID_WALK, SPID_HALT, SPID_ATTACK, SPID_TURN_LEFT, SPID_STORM, SPID_TURN_RIGHT,
                          SPID_NARROW, SPID_WIDEN, SPID_SPLIT, SPID_JOIN, SPID_FEED};
  for (uint16_t id : all) ASSERT_NE(world.Element(id), nullptr) << id;
  EXPECT_FALSE(Enabled(SPID_SPLIT)) << "a single soldier cannot split";
  // Storming is for foot groups, so the expected value is taken from the kind the new soldier's
  // group got.
  EXPECT_EQ(Enabled(SPID_STORM), group.kind == GROUP_KIND_FOOT);
  EXPECT_TRUE(Enabled(SPID_WALK));
  EXPECT_EQ(Panel().SelectedGroupId(), static_cast<uint16_t>(groupIndex));
  EXPECT_EQ(Panel().SelectedGroupIdForOrder(), groupIndex);

  // A second soldier is enough to make the group divisible.
  world.AddSoldierTo(groupIndex, 11, 10);
  Pass();
  EXPECT_TRUE(Enabled(SPID_SPLIT));

  struct CASE {
    uint8_t kind, order;
    bool enabled;
  };
  // A fight blocks the buttons of foot groups and of kind 1, but not those of ranged groups; a
  // storm blocks them for foot groups. Storm also needs a foot group, so for a ranged group in a
  // fight walk and feed are enabled while storm is not.
  const CASE cases[] = {
      {GROUP_KIND_FOOT, GO_FIGHT, false}, {GROUP_KIND_FOOT, GO_STORM, false}, {1, GO_FIGHT, false},
      {GROUP_KIND_RANGED, GO_FIGHT, true}, {GROUP_KIND_FOOT, GO_WALK, true},  {GROUP_KIND_FOOT, GO_NONE, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " order " << int(c.order));
    group.kind = c.kind;
    group.currentOrder = c.order;
    // The changed kind and order reach the buttons with this pass; the page is not set again
    // between cases.
    Pass();
    EXPECT_EQ(Enabled(SPID_WALK), c.enabled);
    EXPECT_EQ(Enabled(SPID_FEED), c.enabled);
    EXPECT_EQ(Enabled(SPID_STORM), c.enabled && c.kind == GROUP_KIND_FOOT);
  }
}

TEST_F(PagesTest, SubPagesAskForATargetAndLeadBack) {
  const uint16_t soldier = world.Soldier(10, 10);
  ShowUnit(soldier);
  world.Click(SPID_WALK);
  ASSERT_EQ(Panel().PageType(), SP_PAGE_UNIT_WALK);
  // The target page replaces the army buttons, so the walk button is gone until the return button
  // brings the unit page back.
  EXPECT_EQ(world.Element(SPID_WALK), nullptr);
  GUI_ELEMENT* back = world.Element(SPID_UNIT_RETURN);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Hotkey(), 1);  // Esc
  // The group selected for the order must survive the change of page, or the target chosen next
  // would have no group to go to.
  EXPECT_EQ(Panel().SelectedGroupIdForOrder(), world.GroupIndexOf(soldier));
  world.Click(SPID_UNIT_RETURN);
  EXPECT_EQ(Panel().PageType(), SP_PAGE_UNIT);
}

TEST_F(PagesTest, AHousePageClosesWhenTheHouseIsGoneOrChangesHands) {
  const int16_t house = world.Built(9, 10, 10);
  ShowHouse(house);
  Pass();
  ASSERT_EQ(Panel().PageType(), SP_PAGE_HOUSE);
  world.H(house).owner = 1;
  Pass();
  EXPECT_EQ(Panel().PageType(), SP_PAGE_TABS);
  // The owner is restored before the page is shown again, so that the second closing comes from
  // the removal and not from the foreign owner.
  world.H(house).owner = 0;
  ShowHouse(house);
  world.houses.Remove(house);
  Pass();
  EXPECT_EQ(Panel().PageType(), SP_PAGE_TABS);
}

TEST_F(PagesTest, FinishingAHouseWhileItIsShownRebuildsThePage) {
  const int16_t house = world.Site(9, 10, 10);
  ShowHouse(house);
  Pass();
  // An unfinished house shows no delivery switch.
  EXPECT_EQ(world.Element(SPID_DELIVERIES), nullptr);
  world.Build(house);
  Pass();
  // The page type is the same before and after the building is finished, so the new buttons below
  // are the sign that the page was rebuilt.
  EXPECT_EQ(Panel().PageType(), SP_PAGE_HOUSE);
  EXPECT_NE(world.Element(SPID_DELIVERIES), nullptr);
  EXPECT_NE(world.Element(SPID_REPAIR), nullptr);
  // The woodcutter takes no wares in: no deliveries to switch.
  EXPECT_FALSE(Enabled(SPID_DELIVERIES));
}

TEST_F(PagesTest, TheStoreMarksTheWaresItDoesNotAccept) {
  const int16_t house = world.Built(HT_STOREHOUSE, 12, 12);
  ShowHouse(house);
  // The house record holds the index of its stock; the reference lets the test change that stock
  // while the page is open.
  STOCK& stock = *world.stocks.Get(world.H(house).a.storehouse.stock);
  stock.count[3] = 7;
  // Wares start out accepted, so one toggle makes the store refuse ware 5. Ware 3 stays accepted
  // and must carry no marker.
  stock.ToggleAccept(5);
  Pass();
  // A ware's button id is the first id plus the ware's number.
  auto* five = dynamic_cast<G_ICON_SHADOW_BUTTON*>(world.Element(SPID_STORE_WARE_FIRST + 5));
  auto* three = dynamic_cast<G_ICON_SHADOW_BUTTON*>(world.Element(SPID_STORE_WARE_FIRST + 3));
  ASSERT_NE(five, nullptr);
  ASSERT_NE(three, nullptr);
  EXPECT_NE(five->Marker(), 0);
  EXPECT_EQ(three->Marker(), 0);
  EXPECT_EQ(three->Number(), 7);
  ASSERT_NE(world.Element(SPID_STORE_WARE_LAST), nullptr);
}

TEST_F(PagesTest, AWorkshopShowsItsOrdersAndRecipes) {
  // A bowyer: wares 20, 22 and 24 from ware 2.
  HOUSE_TYPE& type = g_houseTypes[19];
  // The page takes its rows from this table entry: three output wares give three order rows, and
  // the input ware gives the recipe pictures.
  type.inputWares[0] = 2;
  type.outputWares[0] = 20, type.outputWares[1] = 22, type.outputWares[2] = 24;
  const int16_t bowyer = world.Built(19, 12, 12);
  // Index 1 is the second order row, the one for ware 22.
  world.H(bowyer).a.workshop.orders[1] = 4;
  ShowHouse(bowyer);
  Pass();
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_NE(world.Element(SPID_ORDER_LESS_FIRST + slot), nullptr);
    EXPECT_NE(world.Element(SPID_ORDER_MORE_FIRST + slot), nullptr);
  }
  // No fourth row, since the table names three wares.
  EXPECT_EQ(world.Element(SPID_ORDER_MORE_FIRST + 3), nullptr);
  // Each of the three needs two of ware 2.
  EXPECT_EQ(PicturesShown(GuiWareIcon(2)), 6);
  // The number is looked for among all text views of the page, so the check does not depend on
  // where the row places it.
  bool four = false;
  PTR_LIST& list = Panel().Elements();
  for (int ok = list.First(); ok; ok = list.Next())
    if (auto* text = dynamic_cast<GUI_TEXT_VIEW*>(static_cast<GUI_ELEMENT*>(list.CurrentData())))
      four = four || (text->Text() && std::string(text->Text()) == "4");
  EXPECT_TRUE(four);
}

TEST_F(PagesTest, TheSchoolChooserStartsInsideItsTable) {
  const uint8_t savedChoice = g_session.schoolChoice;
  const int16_t school = world.Built(HT_SCHOOL, 12, 12);
  // Stored before the page is set, because that is when the chooser takes its start from the
  // session.
  g_session.schoolChoice = 200;  // from a damaged savegame
  ShowHouse(school);
  EXPECT_EQ(Copy(Panel().PageData().object.chooser), SP_SCHOOL_CHOICES - 1);
  // The value brought into range is also written back to the session: 200 becomes the last index
  // of the table.
  EXPECT_EQ(g_session.schoolChoice, SP_SCHOOL_CHOICES - 1);
  EXPECT_FALSE(Enabled(SPID_SCHOOL_NEXT));
  EXPECT_TRUE(Enabled(SPID_SCHOOL_PREVIOUS));
  // The add button trains the chooser's citizen, the last of the table.
  world.Click(SPID_SCHOOL_ADD);
  const std::vector<COMMAND> queued = world.Queued();
  // One click queues one command, and its second parameter is the unit type from the table, not
  // the chooser's index.
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(Copy(queued[0].p2), SP_SCHOOL_ORDER[SP_SCHOOL_CHOICES - 1]);
  // Queued units show in the queue slots.
  world.H(school).a.school.queue[0] = 9;
  Pass();
  auto* slot = dynamic_cast<G_ICON_SHADOW_BUTTON*>(world.Element(SPID_SCHOOL_QUEUE_FIRST));
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->Icon(), GuiUnitIcon(9));
  // Help texts for units start at 70, so unit 9 has text 79.
  EXPECT_EQ(slot->HelpId(), 70 + 9);
  g_session.schoolChoice = savedChoice;
}

TEST_F(PagesTest, TheBarracksChooserStartsInsideItsRange) {
  const uint8_t savedChoice = g_session.barracksChoice;
  const int16_t barracks = world.Built(HT_BARRACKS, 12, 12);
  struct CASE {
    uint8_t stored, shown;
  };
  // The chooser holds the unit type itself, from 14 to 22. A stored 3 is raised to 14 and 250 is
  // lowered to 22, while values inside stay. At 14 the previous button is disabled, at 22 the next
  // button, and at 18 both work.
  const CASE cases[] = {{3, 14}, {14, 14}, {18, 18}, {22, 22}, {250, 22}};
  for (const CASE& c : cases) {
    g_session.barracksChoice = c.stored;
    ShowHouse(barracks);
    EXPECT_EQ(Copy(Panel().PageData().object.chooser), c.shown) << int(c.stored);
    EXPECT_EQ(Enabled(SPID_BARRACKS_PREVIOUS), c.shown > 14);
    EXPECT_EQ(Enabled(SPID_BARRACKS_NEXT), c.shown < 22);
  }
  g_session.barracksChoice = savedChoice;
}

TEST_F(PagesTest, TheDemolishQuestionPushesTheDemolishCommand) {
  const int16_t site = world.Site(9, 10, 10);
  Panel().ShowDemolishQuestion(site);
  ASSERT_EQ(Panel().PageType(), SP_PAGE_DEMOLISH);
  ASSERT_NE(world.Element(SPID_DEMOLISH), nullptr);
  GUI_ELEMENT* back = world.Element(SPID_BACK);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Hotkey(), 1);
  // The click does not remove the house itself: it queues a demolish command with the house index
  // as first parameter and leads on to the build page.
  world.Click(SPID_DEMOLISH);
  const std::vector<COMMAND> queued = world.Queued();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(Copy(queued[0].code), CMD_DEMOLISH);
  EXPECT_EQ(Copy(queued[0].p1), site);
  EXPECT_EQ(Panel().PageType(), SP_PAGE_BUILD);
}

}  // namespace
}  // namespace panel_test
