// Commands that reach houses: for every code, a table of targets (own and foreign, built and
// unbuilt, wrong type, indices that name nothing) and bad second parameters, then the
// effects and limits of the codes one by one.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "commands_world.h"
#include "world/houses/house_work_tables.h"

namespace commands_test {
namespace {

constexpr uint8_t SCHOOL_FEE = 7;
constexpr uint8_t SWORD = 20;  // the whole kit of soldier type 14
constexpr uint8_t WORKSHOP_WARES[2] = {16, 17};

// Definitions the codes need on top of the fixture's plain types: a school paid with
// ware 7, a workshop making two wares in its first two slots.
void SetUpTypes() {
  g_houseTypes[HT_SCHOOL].inputWares[0] = SCHOOL_FEE;
  g_houseTypes[HT_WORKSHOP_A].outputWares[0] = WORKSHOP_WARES[0];
  g_houseTypes[HT_WORKSHOP_A].outputWares[1] = WORKSHOP_WARES[1];
}

// A built house in the state the codes act on: a busy school with one queued unit type and
// its fee ware, a barracks with a recruit and a sword, a workshop with 100 ordered.
int16_t PrepareBuilt(COMMANDS_WORLD& world, uint8_t type, uint8_t owner, int x = 10, int y = 10) {
  const int16_t index = world.Built(type, x, y, owner);
  HOUSE& house = world.H(index);
  if (type == HT_SCHOOL) {
    house.AddWare(SCHOOL_FEE);
    house.a.school.busy = 1;
    house.a.school.trainingType = 2;
    house.a.school.queue[0] = 2;
  } else if (type == HT_BARRACKS) {
    uint8_t fx, fy;
    house.FrontTile(fx, fy);
    const uint16_t recruit = world.Unit(UNIT_TYPE_RECRUIT, fx, fy, owner);
    world.U(recruit).home = index;
    world.units.AddResident(index, recruit);
    house.a.barracks.weapons[SWORD - FIRST_WEAPON_WARE] = 1;
  } else if (type == HT_WORKSHOP_A) {
    house.a.workshop.orders[0] = house.a.workshop.orders[1] = 100;
  }
  return index;
}

// Everything a house command could change: the record, its store, whether it exists.
struct HOUSE_SNAPSHOT {
  bool exists = false;
  HOUSE house{};
  STOCK stock{};

  static HOUSE_SNAPSHOT Of(const COMMANDS_WORLD& world, int16_t index) {
    HOUSE_SNAPSHOT s;
    s.exists = world.houses.IsHouse(index);
    if (!s.exists) return s;
    s.house = *world.houses.Get(index);
    if (const STOCK* stock = s.house.GetStore()) s.stock = *stock;
    return s;
  }
  bool operator==(const HOUSE_SNAPSHOT& o) const {
    return exists == o.exists && std::memcmp(&house, &o.house, sizeof house) == 0 &&
           std::memcmp(&stock, &o.stock, sizeof stock) == 0;
  }
};

enum TARGET { OWN, FOREIGN, OWN_UNBUILT, OWN_OTHER_TYPE, FREE_RECORD, INDEX_MINUS_1, INDEX_500, INDEX_HIGH_BITS };
const char* const TARGET_NAMES[] = {"Own",        "Foreign",      "OwnUnbuilt", "OwnOtherType",
                                    "FreeRecord", "IndexMinus1",  "Index500",   "IndexHighBits"};

struct HOUSE_CASE {
  uint8_t code;
  uint8_t type;
  int32_t p2;
  TARGET target;
  bool changes;
  std::string name;
};

struct CODE_ROW {
  uint8_t code;
  uint8_t type;
  int32_t p2;
  bool unbuiltChanges;
  bool typeMatters;
};
const CODE_ROW CODE_ROWS[] = {
    {CMD_TOGGLE_REPAIR, ECONOMY_PLAIN, 0, false, false},
    {CMD_EQUIP_SOLDIER, HT_BARRACKS, UNIT_TYPE_FIRST_SOLDIER, false, true},
    {CMD_DEMOLISH, ECONOMY_PLAIN, 0, true, false},
    {CMD_SCHOOL_CANCEL, HT_SCHOOL, 0, false, true},
    {CMD_SCHOOL_QUEUE_ADD, HT_SCHOOL, 3, false, true},
    {CMD_SCHOOL_QUEUE_REMOVE, HT_SCHOOL, 0, false, true},
    {CMD_TOGGLE_STORE_ACCEPT, HT_STOREHOUSE, 5, false, true},
    {CMD_ORDER_MORE, HT_WORKSHOP_A, 0, false, true},
    {CMD_ORDER_MORE_10, HT_WORKSHOP_A, 1, false, true},
    {CMD_ORDER_LESS, HT_WORKSHOP_A, 0, false, true},
    {CMD_ORDER_LESS_10, HT_WORKSHOP_A, 1, false, true},
    {CMD_TOGGLE_DELIVERIES, ECONOMY_PLAIN, 0, false, false},
};

// Second parameters that name nothing, for an own built house of the right type.
struct BAD_P2 {
  uint8_t code;
  int32_t p2;
  const char* why;
};
const BAD_P2 BAD_P2S[] = {
    {CMD_EQUIP_SOLDIER, UNIT_TYPE_RECRUIT, "NotASoldier"},
    {CMD_EQUIP_SOLDIER, UNIT_TYPE_FIRST_SOLDIER + 1, "KitNotInStock"},
    {CMD_EQUIP_SOLDIER, UNIT_TYPE_FIRST_SOLDIER + 256, "SoldierTypeWithHighBits"},
    {CMD_SCHOOL_QUEUE_ADD, UNIT_TYPE_FIRST_SOLDIER, "NotTrainable"},
    {CMD_SCHOOL_QUEUE_ADD, UNIT_TYPE_COUNT, "UnitType35"},
    {CMD_SCHOOL_QUEUE_ADD, 256 + 3, "UnitTypeWithHighBits"},
    {CMD_SCHOOL_QUEUE_ADD, -1, "UnitTypeMinus1"},
    {CMD_SCHOOL_QUEUE_REMOVE, 1, "EmptySlot"},
    {CMD_SCHOOL_QUEUE_REMOVE, SCHOOL_QUEUE_SLOTS, "Slot5"},
    {CMD_SCHOOL_QUEUE_REMOVE, -1, "SlotMinus1"},
    {CMD_TOGGLE_STORE_ACCEPT, WARE_KINDS, "Ware27"},
    {CMD_TOGGLE_STORE_ACCEPT, 256 + 5, "WareWithHighBits"},
    {CMD_ORDER_MORE, 2, "SlotMakesNothing"},
    {CMD_ORDER_MORE, HOUSE_WARE_COUNT, "Slot4"},
    {CMD_ORDER_LESS_10, -1, "SlotMinus1"},
};

std::vector<HOUSE_CASE> HouseCases() {
  std::vector<HOUSE_CASE> cases;
  for (const CODE_ROW& row : CODE_ROWS) {
    auto add = [&](TARGET target, bool changes) {
      cases.push_back({row.code, row.type, row.p2, target, changes,
                       "Code" + std::to_string(row.code) + TARGET_NAMES[target]});
    };
    add(OWN, true);
    add(FOREIGN, false);
    add(OWN_UNBUILT, row.unbuiltChanges);
    if (row.typeMatters) add(OWN_OTHER_TYPE, false);
    add(FREE_RECORD, false);
    add(INDEX_MINUS_1, false);
    add(INDEX_500, false);
    add(INDEX_HIGH_BITS, false);
  }
  for (const BAD_P2& bad : BAD_P2S) {
    for (const CODE_ROW& row : CODE_ROWS) {
      if (row.code != bad.code) continue;
      cases.push_back({row.code, row.type, bad.p2, OWN, false, "Code" + std::to_string(row.code) + bad.why});
    }
  }
  return cases;
}

// Cases print as their names.
void PrintTo(const HOUSE_CASE& c, std::ostream* os) { *os << c.name; }

class HouseCommandTableTest : public CommandsTest, public ::testing::WithParamInterface<HOUSE_CASE> {};

TEST_P(HouseCommandTableTest, ChangesTheHouseOnlyWhenEveryCheckHolds) {
  const HOUSE_CASE& c = GetParam();
  SetUpTypes();
  // The house the command is aimed at, and the house whose change would be wrong.
  int16_t house = NO_HOUSE;
  switch (c.target) {
    case FOREIGN: house = PrepareBuilt(world, c.type, 1); break;
    case OWN_UNBUILT:
      // The type area of a site means nothing yet; bytes that look like a school queue
      // with free slots must not draw a command into it.
      house = world.Site(c.type, 10, 10, 0);
      std::memset(world.H(house).a.raw, 0xFF, sizeof world.H(house).a.raw);
      break;
    case OWN_OTHER_TYPE: house = PrepareBuilt(world, ECONOMY_PLAIN, 0); break;
    default: house = PrepareBuilt(world, c.type, 0); break;
  }
  int32_t p1 = house;
  if (c.target == FREE_RECORD) p1 = house + 1;
  if (c.target == INDEX_MINUS_1) p1 = -1;
  if (c.target == INDEX_500) p1 = 500;
  if (c.target == INDEX_HIGH_BITS) p1 = 0x10000 + house;

  const HOUSE_SNAPSHOT before = HOUSE_SNAPSHOT::Of(world, house);
  const uint32_t housesBefore = world.houses.UsedCount();
  world.Run(0, c.code, p1, c.p2);
  const HOUSE_SNAPSHOT after = HOUSE_SNAPSHOT::Of(world, house);
  EXPECT_EQ(!(before == after), c.changes);
  if (!c.changes) {
    EXPECT_EQ(world.houses.UsedCount(), housesBefore);
    EXPECT_TRUE(events.effects.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Codes, HouseCommandTableTest, ::testing::ValuesIn(HouseCases()),
                         [](const ::testing::TestParamInfo<HOUSE_CASE>& info) { return info.param.name; });

// --- Effects of the codes one by one.

TEST_F(CommandsTest, RepairAndDeliveriesToggle) {
  const int16_t house = world.Built(ECONOMY_PLAIN, 10, 10);
  world.Run(0, CMD_TOGGLE_REPAIR, house);
  EXPECT_EQ(world.H(house).repair, 1);
  world.Run(0, CMD_TOGGLE_REPAIR, house);
  EXPECT_EQ(world.H(house).repair, 0);
  world.Run(0, CMD_TOGGLE_DELIVERIES, house);
  EXPECT_EQ(world.H(house).acceptsDeliveries, 0);
  world.Run(0, CMD_TOGGLE_DELIVERIES, house);
  EXPECT_EQ(world.H(house).acceptsDeliveries, 1);
}

TEST_F(CommandsTest, DemolishRemovesOwnSitesAndHouses) {
  const int16_t site = world.Site(ECONOMY_PLAIN, 10, 10);
  const int16_t house = world.Built(ECONOMY_PLAIN, 20, 10);
  world.Run(0, CMD_DEMOLISH, site);
  world.Run(0, CMD_DEMOLISH, house);
  EXPECT_FALSE(world.houses.IsHouse(site));
  EXPECT_FALSE(world.houses.IsHouse(house));
}

TEST_F(CommandsTest, EquipTurnsTheRecruitIntoASoldierWithAGroupAndConfirms) {
  SetUpTypes();
  const int16_t barracks = PrepareBuilt(world, HT_BARRACKS, 0);
  world.Run(0, CMD_EQUIP_SOLDIER, barracks, UNIT_TYPE_FIRST_SOLDIER);
  EXPECT_EQ(Copy(world.H(barracks).a.barracks.recruits), 0);
  EXPECT_EQ(world.H(barracks).a.barracks.weapons[SWORD - FIRST_WEAPON_WARE], 0);
  EXPECT_EQ(world.groups.GroupCount(0), 1);
  EXPECT_EQ(events.effects, std::vector<uint16_t>{SOUND_COMMAND_DONE});
  // Another player's equipping makes no sound here.
  const int16_t foreign = PrepareBuilt(world, HT_BARRACKS, 1, 20, 10);
  world.Run(1, CMD_EQUIP_SOLDIER, foreign, UNIT_TYPE_FIRST_SOLDIER);
  EXPECT_EQ(world.groups.GroupCount(1), 1);
  EXPECT_EQ(events.effects.size(), 1u);
}

TEST_F(CommandsTest, SchoolQueueAddFillsTheFirstFreeSlotAndRemoveClosesTheGap) {
  SetUpTypes();
  const int16_t school = PrepareBuilt(world, HT_SCHOOL, 0);
  world.Run(0, CMD_SCHOOL_QUEUE_ADD, school, 3);
  world.Run(0, CMD_SCHOOL_QUEUE_ADD, school, 4);
  const uint8_t* queue = world.H(school).a.school.queue;
  EXPECT_EQ(std::vector<uint8_t>(queue, queue + 5), (std::vector<uint8_t>{2, 3, 4, 255, 255}));
  world.Run(0, CMD_SCHOOL_QUEUE_REMOVE, school, 0);
  EXPECT_EQ(std::vector<uint8_t>(queue, queue + 5), (std::vector<uint8_t>{3, 4, 255, 255, 255}));
  EXPECT_EQ(events.effects.size(), 3u);
  for (int i = 0; i < 4; ++i) world.Run(0, CMD_SCHOOL_QUEUE_ADD, school, 5);  // the fifth finds it full
  EXPECT_EQ(std::vector<uint8_t>(queue, queue + 5), (std::vector<uint8_t>{3, 4, 5, 5, 5}));
  EXPECT_EQ(events.effects.size(), 6u);
}

TEST_F(CommandsTest, SchoolCancelGivesTheFeeBack) {
  SetUpTypes();
  const int16_t school = PrepareBuilt(world, HT_SCHOOL, 0);
  const uint8_t fee = world.H(school).GetInputStock(SCHOOL_FEE);
  world.Run(0, CMD_SCHOOL_CANCEL, school);
  EXPECT_EQ(world.H(school).a.school.busy, 0);
  EXPECT_EQ(world.H(school).GetInputStock(SCHOOL_FEE), fee + 1);
}

TEST_F(CommandsTest, SchoolTrainPicksThePlayersFirstBuiltIdleSchoolWithTheFee) {
  SetUpTypes();
  const int16_t unbuilt = world.Site(HT_SCHOOL, 4, 4);
  const int16_t foreign = world.Built(HT_SCHOOL, 10, 4, 1);
  const int16_t noFee = world.Built(HT_SCHOOL, 16, 4);
  const int16_t busy = world.Built(HT_SCHOOL, 22, 4);
  const int16_t ready = world.Built(HT_SCHOOL, 28, 4);
  world.H(foreign).AddWare(SCHOOL_FEE);
  world.H(busy).AddWare(SCHOOL_FEE);
  world.H(busy).a.school.busy = 1;
  world.H(ready).AddWare(SCHOOL_FEE);
  world.Run(0, CMD_SCHOOL_TRAIN, 4);
  EXPECT_EQ(world.H(ready).a.school.queue[0], 4);
  for (int16_t other : {foreign, noFee, busy}) EXPECT_EQ(world.H(other).a.school.queue[0], SCHOOL_QUEUE_EMPTY);
  EXPECT_EQ(world.H(unbuilt).state, HS_CONSTRUCTION);
  // Unit types are checked whole: 256 + 5 is no unit type 5.
  for (int32_t bad : {256 + 5, -1, UNIT_TYPE_COUNT}) {
    world.Run(0, CMD_SCHOOL_TRAIN, bad);
    EXPECT_EQ(world.H(ready).a.school.queue[0], 4) << bad;
  }
}

TEST_F(CommandsTest, StoreAcceptToggleFlipsBit15OfThatWareOnly) {
  const int16_t store = world.Built(HT_STOREHOUSE, 10, 10);
  STOCK& stock = *world.H(store).GetStore();
  stock.promised[5] = STOCK_ACCEPTS | 3;
  world.Run(0, CMD_TOGGLE_STORE_ACCEPT, store, 5);
  EXPECT_EQ(Copy(stock.promised[5]), 3);
  EXPECT_TRUE(stock.Accepts(6));
  world.Run(0, CMD_TOGGLE_STORE_ACCEPT, store, 5);
  EXPECT_EQ(Copy(stock.promised[5]), STOCK_ACCEPTS | 3);
}

// Order counts at their limits: + 1 stops at 255, + 10 is refused above 244, - 10 below 11
// gives 0, - 1 stops at 0. A computer owner's army hears of every ware actually added.
TEST_F(CommandsTest, OrderLimits) {
  SetUpTypes();
  events.computerPlayer = 0;
  const int16_t workshop = PrepareBuilt(world, HT_WORKSHOP_A, 0);
  uint8_t& count = world.H(workshop).a.workshop.orders[0];
  struct CASE {
    uint8_t code, before, after;
  };
  const CASE cases[] = {
      {CMD_ORDER_MORE, 254, 255},   {CMD_ORDER_MORE, 255, 255}, {CMD_ORDER_MORE_10, 244, 254},
      {CMD_ORDER_MORE_10, 245, 245}, {CMD_ORDER_LESS, 0, 0},     {CMD_ORDER_LESS, 1, 0},
      {CMD_ORDER_LESS_10, 7, 0},    {CMD_ORDER_LESS_10, 11, 1}, {CMD_ORDER_LESS_10, 10, 0},
  };
  for (const CASE& c : cases) {
    count = c.before;
    events.ordered.clear();
    world.Run(0, c.code, workshop, 0);
    EXPECT_EQ(count, c.after) << int(c.code) << " at " << int(c.before);
    const int added = c.after > c.before ? c.after - c.before : 0;
    if (added == 0) {
      EXPECT_TRUE(events.ordered.empty()) << int(c.code) << " at " << int(c.before);
    } else {
      ASSERT_EQ(events.ordered.size(), 1u);
      EXPECT_EQ(events.ordered[0].ware, WORKSHOP_WARES[0]);
      EXPECT_EQ(events.ordered[0].amount, added);
    }
  }
  // A human owner's orders tell nobody.
  events.computerPlayer = 255;
  events.ordered.clear();
  count = 0;
  world.Run(0, CMD_ORDER_MORE_10, workshop, 0);
  EXPECT_EQ(count, 10);
  EXPECT_TRUE(events.ordered.empty());
}

}  // namespace
}  // namespace commands_test
