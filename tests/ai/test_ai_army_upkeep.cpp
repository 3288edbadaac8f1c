// Weapons and the upkeep of groups: workshop orders split over the workshops, the count of
// ordered weapons, equipping at the barracks, food, links and wider formations.
#include "test_ai_army_fixture.h"

// Drives the army's upkeep steps in a small test world and checks the commands each step pushes,
// rather than their effects. The tests place houses or groups, call one step or run ticks, then
// compare what TakePushed returns. Pushed orders are not carried out here, so a test enters the
// resulting counts, stocks or widths by hand before it calls the step again. Workshop commands
// name an output slot, not a ware, which is why the fixture fixes the slots of wares 16 and 18
// first.
class AiArmyWeapons : public AiArmyWorld {
 protected:
  AiArmyWeapons() {
    HOUSE_TYPE& type = g_houseTypes[HT_WORKSHOP_D];  // makes the wares 16 and 18
    type.outputWares[0] = 16;
    type.outputWares[1] = 18;
  }
  int16_t Workshop(int x, int y) { return world.world.Built(HT_WORKSHOP_D, x, y, PLAYER); }
  // Matches p2, the output slot: 0 stands for ware 16 and 1 for ware 18.
  static int Count(const std::vector<COMMAND>& pushed, uint8_t code, int32_t slot) {
    int n = 0;
    for (const COMMAND& command : pushed) n += command.code == code && command.p2 == slot;
    return n;
  }
};
using AiArmyGroups = AiArmyWorld;

// 25 pieces over two workshops: 12 each, as two single orders and one of ten.
TEST_F(AiArmyWeapons, AnOrderIsSplitOverTheWorkshops) {
  const int16_t first = Workshop(10, 10), second = Workshop(16, 10);
  // 25 / 2 gives 12 for each workshop and the odd piece is dropped; 12 then becomes one order of
  // ten and two single ones.
  army.OrderWeapons(18, 25);
  ExpectCommands(TakePushed(), {{CMD_ORDER_MORE, first, 1, 0, 0},
                                {CMD_ORDER_MORE, first, 1, 0, 0},
                                {CMD_ORDER_MORE_10, first, 1, 0, 0},
                                {CMD_ORDER_MORE, second, 1, 0, 0},
                                {CMD_ORDER_MORE, second, 1, 0, 0},
                                {CMD_ORDER_MORE_10, second, 1, 0, 0}});
  // Fewer pieces than workshops: each workshop gets them all.
  army.OrderWeapons(16, 1);
  // 1 / 2 would be 0, so the full amount goes to each workshop and two pieces are ordered in all.
  ExpectCommands(TakePushed(), {{CMD_ORDER_MORE, first, 0, 0, 0}, {CMD_ORDER_MORE, second, 0, 0, 0}});
  // No workshop for the ware, or the ware nobody makes.
  army.OrderWeapons(17, 5);
  army.OrderWeapons(26, 5);
  EXPECT_TRUE(TakePushed().empty());
}

TEST_F(AiArmyWeapons, AnUnfinishedWorkshopGetsNoOrder) {
  const int16_t built = Workshop(10, 10);
  // If this site counted as a workshop, the share would be 3 / 2 = 1 and the finished one would
  // get a single order instead of three.
  world.world.Site(HT_WORKSHOP_D, 16, 10, PLAYER);
  army.OrderWeapons(16, 3);
  ExpectCommands(TakePushed(), {{CMD_ORDER_MORE, built, 0, 0, 0}, {CMD_ORDER_MORE, built, 0, 0, 0},
                                {CMD_ORDER_MORE, built, 0, 0, 0}});
}

TEST_F(AiArmyWeapons, OrdersStopOnceTheOrderedCountsCaughtUp) {
  const int16_t workshop = Workshop(10, 10);
  for (int k = 0; k < 7; ++k) army.Tick();  // up to turn 6: the first weapon orders
  std::vector<COMMAND> pushed = TakePushed();
  // The demand is a multiple of ten for both wares, so no single orders are left over.
  EXPECT_EQ(Count(pushed, CMD_ORDER_MORE_10, 0), 12);  // 120 of ware 16
  EXPECT_EQ(Count(pushed, CMD_ORDER_MORE_10, 1), 19);  // 190 of ware 18
  EXPECT_EQ(Count(pushed, CMD_ORDER_MORE, 0) + Count(pushed, CMD_ORDER_MORE, 1), 0);
  EXPECT_EQ(Copy(pushed.back().p1), workshop);

  // The open amount is wanted less ordered: 120 - 120 = 0 for ware 16 and 190 - 185 = 5 for ware
  // 18, too few for an order of ten.
  army.AddOrderedWeapons(16, 120);
  army.AddOrderedWeapons(18, 185);
  for (int k = 0; k < AI_TURNS; ++k) army.Tick();
  pushed = TakePushed();
  EXPECT_EQ(Count(pushed, CMD_ORDER_MORE, 1), 5);
  EXPECT_EQ(Count(pushed, CMD_ORDER_MORE_10, 1) + Count(pushed, CMD_ORDER_MORE, 0), 0);
}

TEST_F(AiArmyWeapons, ADemolishedWorkshopsOrdersAndStockNoLongerCount) {
  const int16_t index = Workshop(10, 10);
  army.AddOrderedWeapons(18, 10);
  army.AddOrderedWeapons(16, 1);
  army.AddOrderedWeapons(15, 4);  // not a weapon
  HOUSE& house = world.world.H(index);
  house.a.workshop.orders[1] = 3;
  house.p.stocks.output[1] = 2;
  house.a.workshop.orders[0] = 4;
  // Open orders and finished pieces both come off the count: ware 18 drops by 3 + 2, from 10 to 5,
  // while ware 16 would drop to 1 - 4 and stops at 0.
  army.OnWorkshopRemoved(index);
  EXPECT_EQ(Copy(army.Record().ordered[18 - 16]), 5);
  EXPECT_EQ(Copy(army.Record().ordered[16 - 16]), 0);  // not below 0
  // One more than 16 bits hold: the count stays at its maximum instead of wrapping to 0.
  army.AddOrderedWeapons(20, 0x10000);
  EXPECT_EQ(Copy(army.Record().ordered[20 - 16]), 0xFFFF);
}

TEST_F(AiArmyWeapons, TheBarracksEquipsTheBestSoldierItHasTheKitFor) {
  const int16_t barracks = world.world.Built(HT_BARRACKS, 20, 20, PLAYER);
  HOUSE& house = world.world.H(barracks);
  house.a.barracks.recruits = 2;
  for (uint8_t ware : {20, 18, 16}) house.a.barracks.weapons[ware - 16] = 1;  // the kit of type 15, and of 21 but 26
  // Type 21 comes before 15 but lacks ware 26, so 15 is chosen. Two recruits wait, yet the single
  // kit yields one command.
  army.EquipAtBarracks();
  ExpectCommands(TakePushed(), {{CMD_EQUIP_SOLDIER, barracks, 15, 0, 0}});
  EXPECT_EQ(Copy(army.Record().recruits), 2);

  house.a.barracks.weapons[26 - 16] = 1;
  army.EquipAtBarracks();
  ExpectCommands(TakePushed(), {{CMD_EQUIP_SOLDIER, barracks, 21, 0, 0}});
  house.a.barracks.recruits = 0;
  army.EquipAtBarracks();
  EXPECT_TRUE(TakePushed().empty());
  EXPECT_EQ(Copy(army.Record().recruits), 0);
}

TEST_F(AiArmyGroups, TheFirstHungryMemberWithoutAMealOnItsWayAsksForFood) {
  const int16_t group = Group(3, FOOT, 5, 5);
  const int16_t fighting = Group(1, FOOT, 5, 9);
  // A group's members are unit indices, and CMD_FEED likewise names the unit, not the group.
  auto member = [this](int16_t g, int k) -> UNIT& { return world.U(static_cast<uint16_t>(G(g).members[k])); };
  for (int k = 0; k < 3; ++k) member(group, k).condition = 100;
  member(group, 0).condition = 10;
  member(group, 0).t.soldier.foodRequest = 1;
  member(group, 2).condition = 39;
  member(fighting, 0).condition = 5;
  G(fighting).currentOrder = GO_FIGHT;
  // Member 0 is hungriest but already has a request, and member 1 at 100 is not hungry, so member
  // 2 at 39 asks. The fighting group is passed over despite its member at 5.
  army.FeedGroups();
  ExpectCommands(TakePushed(), {{CMD_FEED, G(group).members[2], 0, 0, 0}});
}

TEST_F(AiArmyGroups, OneSoldierGroupsJoinSmallGroupsOfTheirKind) {
  const int16_t single = Group(1, FOOT, 5, 5);
  const int16_t small = Group(3, FOOT, 5, 7);
  Group(9, FOOT, 5, 9);  // big enough already (TROUP_PARAM 9)
  Group(1, MOUNTED, 5, 11);  // no other mounted group to join
  army.LinkGroups();
  ExpectCommands(TakePushed(), {{CMD_LINK_GROUPS, single, small, 0, 0}});

  // The limit is exclusive: a group of 3 is not below 3.
  computer.parameters.joinBelow[0] = 3;  // now the small group is big enough too
  army.LinkGroups();
  EXPECT_TRUE(TakePushed().empty());
}

TEST_F(AiArmyGroups, NarrowGroupsWithMenEnoughAreWidened) {
  const int16_t narrow = Group(3, FOOT, 5, 5);
  const int16_t few = Group(2, FOOT, 5, 8);
  const int16_t storming = Group(3, FOOT, 5, 11);
  const int16_t mounted = Group(4, MOUNTED, 5, 14);
  for (int16_t g : {narrow, few, storming, mounted}) G(g).width = 1;
  G(storming).currentOrder = GO_ATTACK_HOUSE;
  // Three men are enough to widen and two are not; the storming group has three but is left alone
  // because of its order.
  army.WidenGroups();
  ExpectCommands(TakePushed(), {{CMD_WIDEN, narrow, 0, 0, 0}, {CMD_WIDEN, mounted, 0, 0, 0}});
  G(mounted).width = 4;
  G(narrow).width = 3;
  army.WidenGroups();
  EXPECT_TRUE(TakePushed().empty());
}
