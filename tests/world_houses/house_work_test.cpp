// The work cycle: when a house can work, what each kind of house does in a cycle, and the
// commands that reach one house.
#include <gtest/gtest.h>

#include "house_work_fixture.h"
#include "world/groups/group_pool.h"
#include "world/definitions/house_type.h"
#include "world/game_random.h"
#include "world/houses/house_work_tables.h"
#include "world/wares/stock.h"

namespace house_work_test {
namespace {

constexpr uint8_t BAKERY = 7, SHIELDMAKER = 20, PIG_FARM = 16, COAL_MINE = 3, SCHOOL = 13, BARRACKS = 21,
                  INN = 27, TOWER = 17, RESIDENCE = 6, STOREHOUSE = 11;

// Gives a house type the inputs and outputs the cases below rely on, whatever the sample
// data holds.
void DefineWares(uint8_t type, std::initializer_list<int8_t> inputs, std::initializer_list<int8_t> outputs) {
  // The table is global, so the change lasts beyond this call; the fixture resets the definitions
  // after each test.
  HOUSE_TYPE& t = g_houseTypes[type];
  // All slots are emptied first, so nothing from the sample data stays behind in slots the case
  // does not name.
  for (int i = 0; i < HOUSE_WARE_COUNT; ++i) t.inputWares[i] = t.outputWares[i] = NO_WARE;
  int i = 0;
  for (int8_t ware : inputs) t.inputWares[i++] = ware;
  i = 0;
  for (int8_t ware : outputs) t.outputWares[i++] = ware;
  t.outputAmount = 1;
  // These two values are the ones the timer checks count on: 5 at the start of a cycle and 3 when
  // the house is idle again.
  t.workTime = 5;
  t.timer = 3;
}

struct CAN_WORK_CASE {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing. It runs
  // on a house that is already placed with its worker inside.
  void (*arrange)(HouseWorkTest& test);
  bool expected;
};

// The stock limit is tested on both sides: 4 finished wares still allow another cycle, 5 do not.
const CAN_WORK_CASE CAN_WORK_CASES[] = {
    {"producer with input", [](HouseWorkTest& t) { t.SetInput(11, 1); }, true},
    {"producer without input", [](HouseWorkTest&) {}, false},
    {"producer whose output stock is above 4", [](HouseWorkTest& t) { t.SetInput(11, 1), t.House().p.stocks.output[0] = 5; }, false},
    {"producer at output stock 4", [](HouseWorkTest& t) { t.SetInput(11, 1), t.House().p.stocks.output[0] = 4; }, true},
    {"stopped producer", [](HouseWorkTest& t) { t.SetInput(11, 1), t.House().state = HS_STOPPED; }, false},
    {"producer whose worker is out", [](HouseWorkTest& t) {
       // The input is there, so the missing worker is the single reason why the house cannot work.
       t.SetInput(11, 1);
       g_units->RemoveResident(t.index, t.worker);
     }, false},
};

class CanWorkTable : public HouseWorkTest, public ::testing::WithParamInterface<CAN_WORK_CASE> {};

TEST_P(CanWorkTable, ProducerRules) {
  // The definition comes first, because the arrange step looks up the slot of ware 11 in it.
  DefineWares(BAKERY, {11}, {10});
  PlaceIdle(BAKERY, 30, 30);
  GetParam().arrange(*this);
  EXPECT_EQ(House().CanWork(), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Houses, CanWorkTable, ::testing::ValuesIn(CAN_WORK_CASES));

TEST_F(HouseWorkTest, HousesThatNeverWorkOrWorkOnlyFromTheirQueue) {
  // Each `PlaceIdle` replaces the fixture's current house, so `House()` refers to the one placed
  // last.
  PlaceIdle(RESIDENCE, 20, 20);
  EXPECT_FALSE(House().CanWork());
  PlaceIdle(BARRACKS, 40, 20);
  EXPECT_FALSE(House().CanWork());
  DefineWares(SCHOOL, {7}, {});
  PlaceIdle(SCHOOL, 60, 20);
  // Input alone does not start a school. It also needs an entry in the queue, and it must not be
  // busy with a pupil already.
  SetInput(7, 3);
  EXPECT_FALSE(House().CanWork()) << "empty queue";
  House().SchoolQueueAdd(2);
  EXPECT_TRUE(House().CanWork());
  House().a.school.busy = 1;
  EXPECT_FALSE(House().CanWork());
}

TEST_F(HouseWorkTest, ProducerTurnsOneOfEachInputIntoItsOutputs) {
  DefineWares(BAKERY, {11}, {10});
  PlaceIdle(BAKERY, 30, 30);
  SetInput(11, 2);
  House().StartWork();
  EXPECT_EQ(House().state, HS_WORKING);
  // The input is taken when the cycle starts and the output is added when it ends, so a house in
  // the middle of its work shows neither.
  EXPECT_EQ(InputOf(11), 1);
  // The unary plus makes a temporary int, so the macro's reference parameters do not bind to the
  // field itself.
  EXPECT_EQ(+House().workTimer, 5);
  // Five ticks take the timer from 5 to 0 with the house still working; the sixth finds it at 0
  // and ends the cycle.
  for (int tick = 0; tick < 5; ++tick) House().WorkTick();
  EXPECT_EQ(House().state, HS_WORKING) << "the timer runs down to 0 first";
  House().WorkTick();
  EXPECT_EQ(House().state, HS_IDLE);
  EXPECT_EQ(OutputOf(10), 1);
  EXPECT_EQ(+House().workTimer, 3) << "idle interval";
}

TEST_F(HouseWorkTest, WorkshopMakesOrderedSlotsInTurnAndSkipsAMissingRecipe) {
  DefineWares(SHIELDMAKER, {2, 12}, {16, 18});  // 16 takes 1 x ware 2, 18 takes 1 x ware 12
  PlaceIdle(SHIELDMAKER, 30, 30);
  EXPECT_FALSE(House().CanWork()) << "nothing ordered";
  g_houses->ChangeOrder(index, 0, 0, true);
  g_houses->ChangeOrder(index, 0, 1, true);
  // Neither of these two commands may have an effect; otherwise the count for slot 1 would be 2
  // instead of 1.
  g_houses->ChangeOrder(index, 0, 9, true);  // no such slot
  g_houses->ChangeOrder(index, 1, 1, true);  // another player's command
  EXPECT_EQ(House().a.workshop.orders[0], 1);
  EXPECT_EQ(House().a.workshop.orders[1], 1);
  SetInput(12, 1);  // slot 0's ware 2 is missing: slot 1 comes first
  ASSERT_TRUE(House().CanWork());
  House().StartWork();
  EXPECT_EQ(House().a.workshop.lastSlot, 1);
  EXPECT_EQ(InputOf(12), 0);
  // The order is counted down when work on it starts, not when the ware is finished.
  EXPECT_EQ(House().a.workshop.orders[1], 0);
  // Setting the timer to 0 skips the waiting, so the next tick ends the cycle.
  House().workTimer = 0;
  House().WorkTick();
  EXPECT_EQ(OutputOf(18), 1);
  // The order for slot 0 was passed over, not dropped. As soon as ware 2 is there, it is served.
  SetInput(2, 1);
  House().StartWork();
  EXPECT_EQ(House().a.workshop.lastSlot, 0);
}

TEST_F(HouseWorkTest, WorkshopOrderCountsStopAtTheirEnds) {
  PlaceIdle(SHIELDMAKER, 30, 30);
  g_houses->ChangeOrderBy10(index, 0, 0, true);
  EXPECT_EQ(House().a.workshop.orders[0], 10);
  // 10 less 10 gives 0, and the single step down after it must stay at 0 instead of wrapping to
  // 255.
  g_houses->ChangeOrderBy10(index, 0, 0, false);
  g_houses->ChangeOrder(index, 0, 0, false);
  EXPECT_EQ(House().a.workshop.orders[0], 0);
  // 245 + 10 = 255 would still fit into the byte, but the step of ten is already refused here;
  // single steps go on up to 255.
  House().a.workshop.orders[0] = 245;
  g_houses->ChangeOrderBy10(index, 0, 0, true);
  EXPECT_EQ(House().a.workshop.orders[0], 245);
  House().a.workshop.orders[0] = 255;
  g_houses->ChangeOrder(index, 0, 0, true);
  EXPECT_EQ(House().a.workshop.orders[0], 255);
}

TEST_F(HouseWorkTest, WorkshopWithFiveFinishedWaresWaits) {
  DefineWares(SHIELDMAKER, {2, 12}, {16, 18});
  PlaceIdle(SHIELDMAKER, 30, 30);
  House().a.workshop.orders[0] = 3;
  SetInput(2, 3);
  // The limit applies to the sum over all slots: 3 + 2 = 5 stops the workshop, 3 + 1 = 4 lets it
  // work, though no single slot is full.
  House().p.stocks.output[0] = 3;
  House().p.stocks.output[1] = 2;
  EXPECT_FALSE(House().CanWork());
  House().p.stocks.output[1] = 1;
  EXPECT_TRUE(House().CanWork());
}

TEST_F(HouseWorkTest, BreedingSlotProducesOnTheFourthPickWithoutInput) {
  DefineWares(PIG_FARM, {9}, {14, 15});
  PlaceIdle(PIG_FARM, 30, 30);
  SetInput(9, 10);
  // All slots are ripe, so whichever one is picked must give its products at once.
  for (uint8_t& slot : House().a.breeder.growth) slot = BREEDING_RIPE;
  House().StartWork();
  EXPECT_EQ(OutputOf(14), 1);
  EXPECT_EQ(OutputOf(15), 1);
  // A ripe slot is emptied and gives one of each output without using feed, so the input stays at
  // 10.
  EXPECT_EQ(InputOf(9), 10);
  int ripe = 0, empty = 0;
  // The conditional yields one of the two counters itself, which is then raised. The five slots
  // have to split into 4 ripe and 1 empty.
  for (uint8_t slot : House().a.breeder.growth) (slot == BREEDING_RIPE ? ripe : empty) += 1;
  EXPECT_EQ(ripe, 4);
  EXPECT_EQ(empty, 1);
  // With all slots at 0 the picked one has to be fed: the input falls from 10 to 9 and no product
  // is added.
  for (uint8_t& slot : House().a.breeder.growth) slot = 0;
  House().StartWork();
  EXPECT_EQ(InputOf(9), 9);
  EXPECT_EQ(OutputOf(14), 1);
}

TEST_F(HouseWorkTest, MineStopsOnceItsAreaIsUsedUpButKeepsTheLastCyclesOutput) {
  DefineWares(COAL_MINE, {13}, {5});
  PlaceIdle(COAL_MINE, 30, 30);
  const MINE_AREA& area = MineAreaOfHouse(COAL_MINE);
  const uint8_t deposit = static_cast<uint8_t>(144 + 4 * area.depositKind + 3);
  g_map->TileAt(30, 28)->terrain = deposit;  // well inside the area
  // Two pieces of input allow exactly the two cycles below, the second of which runs on an empty
  // area.
  SetInput(13, 2);
  House().StartWork();
  House().workTimer = 0;
  House().WorkTick();
  EXPECT_EQ(House().state, HS_IDLE);
  // A cycle lowers the deposit's terrain value by one step instead of removing the tile's deposit
  // at once.
  EXPECT_EQ(g_map->TileAt(30, 28)->terrain, deposit - 1);
  // This takes away the last deposit before the second cycle starts.
  g_map->TileAt(30, 28)->terrain = 0;
  House().StartWork();
  House().workTimer = 0;
  House().WorkTick();
  EXPECT_EQ(House().state, HS_STOPPED);
  // The second cycle finds nothing more to dig and stops the mine, but its output still counts: 1
  // + 1 = 2.
  EXPECT_EQ(OutputOf(5), 2);
  EXPECT_FALSE(House().CanWork());
}

TEST_F(HouseWorkTest, SchoolQueueShiftsTrainsAndRefundsACancel) {
  DefineWares(SCHOOL, {7}, {});
  PlaceIdle(SCHOOL, 30, 30);
  // The command names a player and a unit type but no house; it looks for a school that has input
  // in stock.
  g_houses->SchoolTrain(0, 2);
  EXPECT_EQ(House().a.school.queue[0], SCHOOL_QUEUE_EMPTY) << "no gold: the school is passed over";
  SetInput(7, 2);
  g_houses->SchoolTrain(0, 20);
  EXPECT_EQ(House().a.school.queue[0], SCHOOL_QUEUE_EMPTY) << "soldiers are not trained at school";
  g_houses->SchoolTrain(0, 2);
  House().SchoolQueueAdd(4);
  House().SchoolQueueAdd(5);
  // Removing entry 1 takes out type 4, and type 5 moves up from place 2 to 1, so the queue has no
  // gap.
  House().SchoolQueueRemove(1);
  EXPECT_EQ(House().a.school.queue[0], 2);
  EXPECT_EQ(House().a.school.queue[1], 5);
  EXPECT_EQ(House().a.school.queue[2], SCHOOL_QUEUE_EMPTY);
  ASSERT_TRUE(House().CanWork());
  // Starting moves the first entry out of the queue into training, shifts the rest up and takes
  // one piece of the input, from 2 to 1.
  House().StartWork();
  EXPECT_EQ(House().a.school.busy, 1);
  EXPECT_EQ(House().a.school.trainingType, 2);
  EXPECT_EQ(House().a.school.queue[0], 5);
  EXPECT_EQ(InputOf(7), 1);
  // The cancel ends the running training and gives its input back. Type 5 is still in the queue
  // and is trained next.
  g_houses->SchoolCancel(index);
  EXPECT_EQ(InputOf(7), 2);
  EXPECT_EQ(House().state, HS_IDLE);
  EXPECT_EQ(House().a.school.busy, 0);

  const uint32_t unitsBefore = g_units->UsedCount();
  House().StartWork();
  House().workTimer = 0;
  House().WorkTick();
  EXPECT_EQ(g_units->UsedCount(), unitsBefore + 1);
  EXPECT_EQ(House().a.school.busy, 0);
  // Two trainings were started, but the cancelled one must not be counted.
  EXPECT_EQ(g_session.unitsTrained, 1);
}

TEST_F(HouseWorkTest, GuestEatsEachFoodKindOnceAndLeavesWhenFull) {
  DefineWares(INN, {8, 10, 13}, {});
  PlaceIdle(INN, 30, 30, false);  // its worker would take a seat too
  SetInput(8, 5);
  SetInput(10, 5);
  const uint16_t guest = AddOccupant(0, false);
  g_units->Get(guest)->condition = 20;
  House().StartWork();  // the guest takes a seat with the first food in stock
  ASSERT_EQ(House().a.guest.guestCount, 1);
  EXPECT_EQ(InputOf(8), 4);
  // Setting the animation step by hand stands in for the time spent eating, so that the next call
  // finds the meal finished.
  g_units->Get(guest)->animStep = 91;
  House().StartWork();  // eats kind 0 (+50), then gets kind 1
  EXPECT_EQ(g_units->Get(guest)->condition, 70);
  EXPECT_TRUE(House().GuestHasEaten(0, 0));
  EXPECT_EQ(InputOf(10), 4);
  g_units->Get(guest)->animStep = 91;
  // Ware 13 is the third kind but is not in stock, and the other two are eaten. The guest
  // therefore leaves at 20 + 50 + 100 = 170.
  House().StartWork();  // eats kind 1 (+100); no new kind left: leaves
  EXPECT_EQ(g_units->Get(guest)->condition, 170);
  EXPECT_EQ(House().a.guest.guestCount, 0);
  EXPECT_EQ(g_units->Get(guest)->state, US_LEAVING);
  EXPECT_EQ(InputOf(8), 4) << "a kind already eaten is not served again";
}

TEST_F(HouseWorkTest, BarracksWithoutAGroupForTheSoldierLosesTheRecruit) {
  // A group pool of two records; the first is taken by an archer's group, which a club
  // soldier cannot join.
  GROUP_POOL groups;
  // A pool this small can be filled with two soldiers, which makes the case without a free group
  // easy to reach.
  ASSERT_TRUE(groups.Init(2));
  // The destructor also runs when an ASSERT leaves the test early. `install` is declared after
  // `groups`, so it is destroyed first and the global does not point at a dead pool.
  struct INSTALL {
    GROUP_POOL* world = g_groups;  // the world's own pool comes back afterwards
    ~INSTALL() { g_groups = world; }
  } install;
  g_groups = &groups;
  const uint16_t archer = g_units->CreateUnit(17, 0, 5, 5);
  const int16_t archerGroup = g_units->Get(archer)->t.soldier.group;
  ASSERT_NE(archerGroup, NO_GROUP_INDEX);

  PlaceIdle(BARRACKS, 30, 30, false);
  const uint16_t first = AddOccupant(RECRUIT_UNIT_TYPE, true);
  const uint16_t second = AddOccupant(RECRUIT_UNIT_TYPE, true);
  // The recruits were put inside directly, so the counter that equipping uses has to be set to
  // match.
  House().a.barracks.recruits = 2;
  EXPECT_FALSE(House().BarracksCanEquip(14)) << "no club in stock";
  House().a.barracks.weapons[20 - FIRST_WEAPON_WARE] = 2;
  EXPECT_TRUE(House().BarracksCanEquip(14));
  EXPECT_FALSE(House().BarracksCanEquip(30));

  // A free group record: the recruit becomes a soldier in a group of its own.
  EXPECT_TRUE(House().BarracksEquip(14));
  // The recruit is turned into the soldier: the unit keeps its index and changes its type, and the
  // one who came first is taken first.
  ASSERT_TRUE(g_units->IsUnit(first));
  EXPECT_EQ(g_units->Get(first)->type, 14);
  const int16_t group = g_units->Get(first)->t.soldier.group;
  ASSERT_TRUE(groups.IsGroup(group));
  const uint16_t members = groups.Get(static_cast<uint16_t>(group))->count;
  EXPECT_EQ(members, 1);

  // A full pool without a group of the class (the first soldier's went with it): the next
  // recruit is lost.
  uint16_t gone = first;
  // The soldier was the only member, so its death frees the group record and leaves just the
  // archer's in use.
  g_units->KillUnit(gone);
  ASSERT_EQ(groups.UsedCount(), 1u);
  const uint16_t blocker = g_units->CreateUnit(21, 0, 6, 5);  // a horseman's group fills the pool
  const int16_t blockerGroup = g_units->Get(blocker)->t.soldier.group;
  ASSERT_NE(blockerGroup, NO_GROUP_INDEX);
  // The call fails, but the price is still paid: the second recruit and the second club are gone,
  // and both counts are at 0.
  EXPECT_FALSE(House().BarracksEquip(14));
  EXPECT_FALSE(g_units->IsUnit(second));
  EXPECT_EQ(House().a.barracks.weapons[20 - FIRST_WEAPON_WARE], 0);
  EXPECT_EQ(House().a.barracks.recruits, 0);
}

TEST_F(HouseWorkTest, TowerWithoutTargetStaysIdleAndUsesNothing) {
  DefineWares(TOWER, {1}, {});
  PlaceIdle(TOWER, 30, 30);
  SetInput(1, 3);
  EXPECT_FALSE(House().CanWork());
  // Target and state are set by hand, as if the tower were already aiming at unit 5.
  House().a.tower.target = 5;
  House().state = HS_WORKING;
  // Forgetting the target breaks off the shot: the tower is idle again and its three stones are
  // untouched.
  House().TowerForgetTarget(5);
  EXPECT_EQ(House().state, HS_IDLE);
  EXPECT_EQ(+House().a.tower.target, NO_TOWER_TARGET);
  EXPECT_EQ(InputOf(1), 3);
}

TEST_F(HouseWorkTest, StorehouseGetsAStockRecordAndIsRefusedWhenNoneIsLeft) {
  PlaceIdle(STOREHOUSE, 30, 30);
  const int16_t stock = House().a.storehouse.stock;
  ASSERT_TRUE(g_stocks->IsStock(stock));
  EXPECT_EQ(+g_stocks->Get(stock)->house, index);
  // The loop creates store records until the pool refuses, whatever its size, so the next
  // storehouse cannot get one.
  while (g_stocks->Create(index) != NO_STOCK) {
  }
  EXPECT_EQ(g_houses->PlaceFinishedHouse(60, 60, STOREHOUSE, 0), NO_HOUSE);
}

constexpr uint8_t WOODCUTTER = 9, QUARRY = 14;

// Searches for the lowest element type with a resource, so the test does not depend on a fixed
// number in the sample data. NO_ELEMENT means there is none.
uint8_t FirstHarvestableElement() {
  for (int e = 0; e < MAP_ELEMENT_TYPE_COUNT; ++e)
    if (g_mapElementTypes[e].resource != 0) return static_cast<uint8_t>(e);
  return NO_ELEMENT;
}

TEST_F(HouseWorkTest, WoodcutterPlantsWhenNoTreeIsNearAndFellsWhenOneIs) {
  PlaceIdle(WOODCUTTER, 30, 30);
  House().StartWork();
  ASSERT_EQ(House().state, HS_WORKING) << "open ground around: the worker goes planting";
  // The worker does this job outside, so the house counts as working while its worker is away.
  EXPECT_EQ(House().workerPresent, 0);
  EXPECT_EQ(g_units->Get(worker)->subState, USS_WORKER_OUTSIDE);
  // The animation tells the two errands apart: 9 for planting here, 10 for felling in the second
  // half.
  EXPECT_EQ(g_units->Get(worker)->carriedAnimation, 9);
  EXPECT_TRUE(g_map->TileAt(House().a.gatherer.targetX, House().a.gatherer.targetY)->IsOpenGround());

  // A fresh world is needed in the middle of the test, so that the first worker and its job do not
  // affect the second case. `SetUp` has to follow, as the framework calls `TearDown` once more at
  // the end.
  TearDown();
  SetUp();
  const uint8_t tree = FirstHarvestableElement();
  ASSERT_NE(tree, NO_ELEMENT);
  g_map->TileAt(34, 34)->element = tree;
  // The tree was written straight into the tile, so the move flags around it have to be worked out
  // again by hand.
  g_map->RecomputeMoveFlags(RECT{33, 33, 36, 36});
  PlaceIdle(WOODCUTTER, 30, 30);
  House().StartWork();
  ASSERT_EQ(House().state, HS_WORKING);
  EXPECT_EQ(g_units->Get(worker)->carriedAnimation, 10);
}

TEST_F(HouseWorkTest, QuarryWithNoRockLeftStopsForGood) {
  PlaceIdle(QUARRY, 30, 30);
  House().StartWork();
  EXPECT_EQ(House().state, HS_STOPPED);
  // The stopped quarry still sets its retry countdown, but that does not make it able to work
  // again.
  EXPECT_GT(+House().a.gatherer.retryCountdown, 0);
  EXPECT_FALSE(House().CanWork());
}

TEST_F(HouseWorkTest, DoorAndFrontTiles) {
  PlaceIdle(BAKERY, 30, 30);
  uint8_t dx, dy, fx, fy;
  House().DoorTile(dx, dy);
  House().FrontTile(fx, fy);
  EXPECT_EQ(dx, 30 + g_houseTypes[BAKERY].entranceX);
  EXPECT_EQ(dy, 30 + g_houseTypes[BAKERY].entranceY);
  EXPECT_EQ(fx, dx);
  // The front tile lies one row below the door, outside the house; that is where the fixture
  // creates units before they move in.
  EXPECT_EQ(fy, dy + 1);
  EXPECT_TRUE(House().IsDoorTile(dx, dy));
  EXPECT_FALSE(House().IsDoorTile(fx, fy));
}

}  // namespace
}  // namespace house_work_test
