// Serf jobs: a delivery from the supplier's door to the destination's, a building ware
// handed over at a site's door, wares wanted on a tile or by a soldier, jobs taken at the
// door on the way out, and the waits of a unit whose door is blocked.
#include <gtest/gtest.h>

#include <cstdlib>

#include "unit_world_fixture.h"

namespace {

bool IsNextTo(const UNIT& unit, int x, int y) {
  int dx = std::abs(unit.x - x), dy = std::abs(unit.y - y);
  return dx <= 1 && dy <= 1 && (dx | dy) != 0;
}

// A producer holding one ware at (4, 4) and a consumer at (12, 4), with a delivery
// between them waiting for a carrier.
struct DELIVERY {
  DELIVERY() {
    supplier = world.House(FIXTURE_PRODUCER, 4, 4);
    destination = world.House(FIXTURE_CONSUMER, 12, 4);
    world.H(supplier).p.stocks.output[0] = 1;
    job = world.jobs.AddDelivery(supplier, destination, FIXTURE_WARE);
  }
  // The counters the delivery keeps: what the supplier has promised, what the destination
  // expects, what each holds.
  int Promised() { return world.H(supplier).p.stocks.promised[0]; }
  int Incoming() { return world.H(destination).p.stocks.incoming[0]; }
  int AtSupplier() { return world.H(supplier).p.stocks.output[0]; }
  int AtDestination() { return world.H(destination).p.stocks.input[0]; }
  void RunUntilIdle(uint16_t serf, int limit = 2000) {
    for (int tick = 0; tick < limit; ++tick) {
      world.Tick();
      ASSERT_EQ(world.CheckTiles(), "") << "tick " << tick;
      if (world.U(serf).state == US_IDLE && world.U(serf).IsStanding()) return;
    }
  }
  UNIT_WORLD world{20, 12};
  int16_t supplier = NO_HOUSE, destination = NO_HOUSE, job = NO_JOB;
};

TEST(SerfJobs, DeliveryFromDoorToDoor) {
  DELIVERY scene;
  UNIT_WORLD& world = scene.world;
  ASSERT_EQ(scene.Promised(), 1);
  ASSERT_EQ(scene.Incoming(), 1);
  uint16_t serf = world.Create(0, 2, 8);
  world.units.AssignJobs(0);
  ASSERT_EQ(world.U(serf).state, US_WALKING);
  EXPECT_EQ(world.J(scene.job).state, JS_FETCHING);

  // At the supplier's door the ware is picked up: the promise is kept.
  for (int tick = 0; tick < 500 && world.U(serf).t.serf.ware == NO_CARRIED_WARE; ++tick) world.Tick();
  EXPECT_EQ(world.U(serf).t.serf.ware, FIXTURE_WARE);
  EXPECT_EQ(world.J(scene.job).state, JS_CARRIED);
  EXPECT_EQ(Value(world.J(scene.job).holder), NO_HOUSE);
  EXPECT_EQ(scene.Promised(), 0);
  EXPECT_EQ(scene.AtSupplier(), 0);

  scene.RunUntilIdle(serf);
  EXPECT_EQ(scene.AtDestination(), 1);
  EXPECT_EQ(scene.Incoming(), 0);
  EXPECT_FALSE(world.jobs.IsJob(scene.job));
  EXPECT_EQ(world.U(serf).t.serf.ware, NO_CARRIED_WARE);
  EXPECT_EQ(world.U(serf).x, 12);
  EXPECT_EQ(world.U(serf).y, 5) << "idle in front of the destination";
  EXPECT_EQ(world.paths.Used(), 0u);
}

TEST(SerfJobs, SupplierThatLostTheWareDropsTheJobAndItsPromise) {
  DELIVERY scene;
  UNIT_WORLD& world = scene.world;
  world.H(scene.supplier).p.stocks.output[0] = 0;  // taken meanwhile
  uint16_t serf = world.Create(0, 4, 5);
  world.J(scene.job).state = JS_FETCHING;
  world.U(serf).t.serf.job = scene.job;
  world.U(serf).PickUpOrDeliver(scene.supplier);
  EXPECT_FALSE(world.jobs.IsJob(scene.job));
  EXPECT_EQ(Value(world.U(serf).t.serf.job), NO_JOB_INDEX);
  EXPECT_EQ(world.U(serf).t.serf.ware, NO_CARRIED_WARE);
  EXPECT_EQ(scene.Promised(), 0) << "no promise is left for a ware that is not there";
  EXPECT_EQ(scene.Incoming(), 0);
}

TEST(SerfJobs, BuildingWareIsHandedOverFromNextToTheSiteDoor) {
  UNIT_WORLD world(20, 12);
  int16_t site = world.House(FIXTURE_CONSUMER, 12, 4, HS_CONSTRUCTION);
  int16_t store = world.House(HT_STOREHOUSE, 2, 2);
  const uint8_t ware = CONSTRUCTION_WARE[0];
  world.H(store).GetStore()->AddWare(ware);
  int16_t job = world.jobs.AddDelivery(store, site, ware);
  ASSERT_EQ(world.H(site).p.construction.onTheWay[0], 1);
  uint16_t serf = world.Carrier(job, 4, 8);
  ASSERT_TRUE(world.U(serf).CarryToDestination());
  for (int tick = 0; tick < 500 && world.U(serf).state == US_WALKING; ++tick) world.Tick();
  EXPECT_EQ(world.U(serf).state, US_IDLE);
  EXPECT_TRUE(IsNextTo(world.U(serf), 12, 4)) << "next to the door cell";
  EXPECT_FALSE(world.U(serf).x == 12 && world.U(serf).y == 5) << "without walking on to the front tile";
  EXPECT_EQ(world.H(site).p.construction.delivered[0], 1);
  EXPECT_EQ(world.H(site).p.construction.onTheWay[0], 0);
  EXPECT_FALSE(world.jobs.IsJob(job));
  EXPECT_EQ(world.paths.Used(), 0u);
}

TEST(SerfJobs, WareWantedOnATileGoesToTheWaitingBuilder) {
  UNIT_WORLD world(20, 12);
  int16_t store = world.House(HT_STOREHOUSE, 2, 2);
  int16_t job = world.jobs.AddSiteDemand(10, 6, 0, 1);
  world.J(job).holder = store;
  uint16_t builder = world.Create(9, 10, 6);
  world.U(builder).t.builder.target = job;
  uint16_t serf = world.Carrier(job, 3, 6);
  ASSERT_TRUE(world.U(serf).CarryToDestination());
  for (int tick = 0; tick < 500 && world.U(serf).state == US_WALKING; ++tick) world.Tick();
  EXPECT_EQ(world.U(serf).state, US_IDLE);
  EXPECT_EQ(world.U(serf).x, 9) << "it stops next to the builder";
  EXPECT_FALSE(world.jobs.IsJob(job));
  EXPECT_EQ(Value(world.U(builder).t.builder.target), NO_JOB_INDEX) << "the builder has what it waited for";
}

TEST(SerfJobs, FoodForASoldier) {
  UNIT_WORLD world(20, 12);
  uint16_t soldier = world.Create(14, 10, 6);
  world.U(soldier).condition = 20;
  world.U(soldier).t.soldier.foodRequest = 1;
  world.U(soldier).actionCode = TIMED_ACTION_HUNGRY;
  int16_t job = world.jobs.AddFoodDemand(soldier);
  uint16_t serf = world.Carrier(job, 3, 6);
  ASSERT_TRUE(world.U(serf).CarryToDestination());
  for (int tick = 0; tick < 500 && world.U(serf).state == US_WALKING; ++tick) world.Tick();
  EXPECT_EQ(world.U(serf).x, 9);
  EXPECT_EQ(world.U(soldier).condition, FED_CONDITION);
  EXPECT_EQ(Value(world.U(soldier).t.soldier.foodRequest), 0);
  EXPECT_EQ(world.U(soldier).actionCode, NO_TIMED_ACTION);
  EXPECT_FALSE(world.jobs.IsJob(job));

  // A soldier nobody can reach: the request is dropped and may be made again.
  UNIT_WORLD walled({"#####", "#.#.#", "#####"});
  uint16_t cut = walled.Create(14, 3, 1);
  walled.U(cut).t.soldier.foodRequest = 1;
  int16_t unreachable = walled.jobs.AddFoodDemand(cut);
  uint16_t carrier = walled.Carrier(unreachable, 1, 1);
  EXPECT_FALSE(walled.U(carrier).CarryToDestination());
  EXPECT_FALSE(walled.jobs.IsJob(unreachable));
  EXPECT_EQ(Value(walled.U(carrier).t.serf.job), NO_JOB_INDEX);
  EXPECT_EQ(Value(walled.U(cut).t.soldier.foodRequest), 0);
}

// A free serf waiting to leave the supplier (it has just delivered something there).
struct LEAVING_SERF : DELIVERY {
  LEAVING_SERF() {
    serf = world.Create(0, 6, 6);
    world.units.StartLeaving(supplier, serf);
  }
  uint16_t serf = NO_UNIT;
};

TEST(SerfJobs, FreeSerfTakesTheSuppliersJobOnItsWayOut) {
  LEAVING_SERF scene;
  UNIT_WORLD& world = scene.world;
  // Another serf was on its way to fetch the ware: it forgets the job.
  uint16_t fetcher = world.Create(0, 15, 9);
  world.J(scene.job).state = JS_FETCHING;
  world.U(fetcher).t.serf.job = scene.job;
  world.Tick(16);
  const UNIT& serf = world.U(scene.serf);
  ASSERT_EQ(serf.state, US_DOORWAY);
  EXPECT_EQ(Value(serf.t.serf.job), scene.job);
  EXPECT_EQ(serf.t.serf.ware, FIXTURE_WARE);
  EXPECT_EQ(world.J(scene.job).state, JS_CARRIED);
  EXPECT_EQ(Value(world.U(fetcher).t.serf.job), NO_JOB_INDEX);
  EXPECT_EQ(scene.Promised(), 0);
  EXPECT_EQ(scene.AtSupplier(), 0);
  // Out of the door it carries the ware on.
  for (int tick = 0; tick < 40 && serf.state == US_DOORWAY; ++tick) world.Tick();
  EXPECT_EQ(serf.state, US_WALKING);
  EXPECT_EQ(Value(world.J(scene.job).holder), NO_HOUSE);
  scene.RunUntilIdle(scene.serf);
  EXPECT_EQ(scene.AtDestination(), 1);
  EXPECT_EQ(scene.Incoming(), 0);
}

TEST(SerfJobs, JobWhoseWareIsGoneIsNotTakenOutOfTheDoor) {
  // Deliveries are removed with their promise and their incoming count; a ware wanted on
  // a tile is open again for another supplier.
  LEAVING_SERF scene;
  UNIT_WORLD& world = scene.world;
  world.H(scene.supplier).p.stocks.output[0] = 0;
  world.Tick(16);
  const UNIT& serf = world.U(scene.serf);
  ASSERT_EQ(serf.state, US_DOORWAY);
  EXPECT_EQ(Value(serf.t.serf.job), NO_JOB_INDEX);
  EXPECT_EQ(serf.t.serf.ware, NO_CARRIED_WARE) << "no ware out of nothing";
  EXPECT_FALSE(world.jobs.IsJob(scene.job));
  EXPECT_EQ(scene.Promised(), 0);
  EXPECT_EQ(scene.Incoming(), 0);

  LEAVING_SERF demand;
  UNIT_WORLD& w = demand.world;
  int16_t wanted = w.jobs.AddSiteDemand(15, 9, 0, FIXTURE_WARE);
  ASSERT_TRUE(w.jobs.ClaimNearestDemand(demand.supplier, FIXTURE_WARE));
  w.H(demand.supplier).p.stocks.output[0] = 0;
  const int promisedBefore = demand.Promised();
  w.Tick(16);
  ASSERT_EQ(w.U(demand.serf).state, US_DOORWAY);
  EXPECT_EQ(w.U(demand.serf).t.serf.ware, NO_CARRIED_WARE);
  ASSERT_TRUE(w.jobs.IsJob(wanted));
  EXPECT_EQ(w.J(wanted).state, JS_OPEN);
  EXPECT_EQ(Value(w.J(wanted).holder), NO_HOUSE);
  EXPECT_EQ(demand.Promised(), promisedBefore - 1);
}

TEST(SerfJobs, SerfWithNoWayToTheDestinationGivesTheJobBack) {
  // The destination stands in a walled pocket; the serf takes the ware out of the door
  // but cannot set out with it.
  LEAVING_SERF scene;
  UNIT_WORLD& world = scene.world;
  for (int x = 11; x <= 13; ++x)
    for (int y = 3; y <= 6; ++y)
      if (!(x == 12 && (y == 4 || y == 5))) world.Tile(x, y).moveFlags = 0;
  world.Tick(16);
  const UNIT& serf = world.U(scene.serf);
  ASSERT_EQ(serf.state, US_DOORWAY);
  ASSERT_EQ(serf.t.serf.ware, FIXTURE_WARE);
  for (int tick = 0; tick < 40 && serf.state == US_DOORWAY; ++tick) world.Tick();
  EXPECT_EQ(serf.state, US_IDLE);
  EXPECT_FALSE(world.jobs.IsJob(scene.job)) << "no job is left without a carrier";
  EXPECT_EQ(scene.Incoming(), 0);
  EXPECT_EQ(scene.Promised(), 0);
}

TEST(SerfJobs, LeavingUnitRetriesEveryFiveTicksWhileTheDoorIsTaken) {
  LEAVING_SERF scene;
  UNIT_WORLD& world = scene.world;
  world.H(scene.supplier).p.stocks.output[0] = 0;
  world.jobs.Remove(scene.job);
  // Someone stands in the door cell.
  uint16_t inDoor = world.Create(2, 4, 4);
  ASSERT_EQ(Value(world.Tile(4, 4).unit), inDoor);
  const UNIT& serf = world.U(scene.serf);
  world.Tick(15);
  EXPECT_EQ(Value(serf.s.leaving.waitTicks), 0) << "the first try waits 15 ticks";
  world.Tick();
  EXPECT_EQ(serf.state, US_LEAVING);
  EXPECT_EQ(Value(serf.s.leaving.waitTicks), 5) << "the door is taken: 5 more";
  world.Tick(5);
  EXPECT_EQ(Value(serf.s.leaving.waitTicks), 0);
  world.Tick();
  EXPECT_EQ(Value(serf.s.leaving.waitTicks), 5) << "still taken";
  world.units.RemoveUnit(inDoor);
  world.Tick(5);
  EXPECT_EQ(serf.state, US_LEAVING);
  world.Tick();
  EXPECT_EQ(serf.state, US_DOORWAY) << "out at the next try";
  EXPECT_EQ(Value(world.H(scene.supplier).visitorHead), NO_CHAIN_LINK);
}

}  // namespace
