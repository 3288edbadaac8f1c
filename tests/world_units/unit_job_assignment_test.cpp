// Job assignment: worker requests go to the lowest-index idle unit of the type, the oldest
// deliveries to the nearest idle serfs.
#include <gtest/gtest.h>

#include "recording_events.h"
#include "unit_world_fixture.h"

namespace {

TEST(JobAssignment, MoreSerfsThanJobs) {
  UNIT_WORLD world(40, 16);
  // Two suppliers with a delivery each; their front tiles are (5, 6) and (20, 6).
  int16_t near = world.House(FIXTURE_PRODUCER, 5, 5);
  int16_t far = world.House(FIXTURE_PRODUCER, 20, 5);
  int16_t destination = world.House(FIXTURE_CONSUMER, 12, 12);
  world.H(near).p.stocks.output[0] = 1;
  world.H(far).p.stocks.output[0] = 1;
  int16_t first = world.jobs.AddDelivery(near, destination, FIXTURE_WARE);
  int16_t second = world.jobs.AddDelivery(far, destination, FIXTURE_WARE);
  // Serfs 0 and 1 are equally near the first supplier (distance 3 / 1.41 = 2), serf 2 is
  // nearest to the second, serf 3 is far from both. Serf 4 is another player's.
  uint16_t tieLow = world.Create(0, 5, 9);
  uint16_t tieHigh = world.Create(0, 8, 6);
  uint16_t nearSecond = world.Create(0, 20, 9);
  uint16_t farAway = world.Create(0, 34, 12);
  uint16_t foreign = world.Create(0, 5, 7, 1);

  world.units.AssignJobs(0);
  EXPECT_EQ(Value(world.U(tieLow).t.serf.job), first) << "equal distances: the lower index";
  EXPECT_EQ(Value(world.U(nearSecond).t.serf.job), second);
  EXPECT_EQ(world.U(tieHigh).state, US_IDLE);
  EXPECT_EQ(world.U(farAway).state, US_IDLE) << "more serfs than jobs: the farthest stay idle";
  EXPECT_EQ(world.U(foreign).state, US_IDLE);
  for (int16_t job : {first, second}) {
    EXPECT_EQ(world.J(job).state, JS_FETCHING);
    EXPECT_EQ(Value(world.J(job).age), 0);
  }
  const UNIT& serf = world.U(tieLow);
  EXPECT_EQ(serf.state, US_WALKING);
  EXPECT_EQ(serf.s.walk.targetX, 5);
  EXPECT_EQ(serf.s.walk.targetY, 6) << "to the supplier's front tile";
  EXPECT_EQ(serf.actionCode, NO_TIMED_ACTION);

  // Jobs already taken are not handed out again.
  world.units.AssignJobs(0);
  EXPECT_EQ(world.U(tieHigh).state, US_IDLE);
}

TEST(JobAssignment, TheOldestDeliveryChoosesFirst) {
  UNIT_WORLD world(40, 16);
  int16_t a = world.House(FIXTURE_PRODUCER, 5, 5);
  int16_t b = world.House(FIXTURE_PRODUCER, 9, 5);
  int16_t destination = world.House(FIXTURE_CONSUMER, 30, 12);
  world.H(a).p.stocks.output[0] = 1;
  world.H(b).p.stocks.output[0] = 1;
  int16_t young = world.jobs.AddDelivery(a, destination, FIXTURE_WARE);
  int16_t old = world.jobs.AddDelivery(b, destination, FIXTURE_WARE);
  world.J(old).age = 50;
  // One serf, nearer the younger job's supplier: the older job gets it anyway.
  uint16_t serf = world.Create(0, 5, 8);
  world.units.AssignJobs(0);
  EXPECT_EQ(Value(world.U(serf).t.serf.job), old);
  EXPECT_EQ(world.J(young).state, JS_WAITING);
}

TEST(JobAssignment, WorkerRequestGoesToTheFirstIdleUnitOfItsType) {
  UNIT_WORLD world(20, 16);
  int16_t house = world.House(6, 10, 5, HS_AWAIT_WORKER);
  int16_t request = world.jobs.AddWorkerRequest(house, 2);
  ASSERT_NE(request, NO_JOB);
  uint16_t walking = world.Walker(1, 1, 3, 1, 2);
  uint16_t other = world.Create(3, 2, 12);
  uint16_t first = world.Create(2, 4, 12);
  uint16_t second = world.Create(2, 3, 12);

  world.units.AssignJobs(0);
  const UNIT& worker = world.U(first);
  ASSERT_EQ(worker.state, US_WALKING);
  EXPECT_EQ(worker.subState, USS_GOING_HOME);
  EXPECT_EQ(Value(worker.home), house);
  EXPECT_EQ(worker.actionCode, TIMED_ACTION_GOING_HOME);
  EXPECT_EQ(Value(worker.actionTicks), GOING_HOME_TICKS);
  EXPECT_FALSE(world.jobs.IsJob(request)) << "the request is done";
  EXPECT_EQ(world.U(second).state, US_IDLE);
  EXPECT_EQ(world.U(other).state, US_IDLE);
  EXPECT_EQ(Value(world.U(walking).home), NO_HOUSE_INDEX);

  // It walks to the front tile, turns to the door, goes in and is the house's worker.
  for (int tick = 0; tick < 600 && worker.state != US_INSIDE; ++tick) world.Tick();
  ASSERT_EQ(worker.state, US_INSIDE);
  EXPECT_EQ(Value(world.H(house).occupantHead), first);
  EXPECT_EQ(world.H(house).workerPresent, 1);
  EXPECT_EQ(world.H(house).cleared40, 1);
}

TEST(JobAssignment, EveryActivePlayerBelowThePlayerCount) {
  UNIT_WORLD world(20, 16);
  RECORDING_EVENTS events;
  events.players = 2;
  int16_t supplier = world.House(FIXTURE_PRODUCER, 5, 5, HS_IDLE, 1);
  int16_t destination = world.House(FIXTURE_CONSUMER, 12, 12, HS_IDLE, 1);
  world.H(supplier).p.stocks.output[0] = 1;
  int16_t job = world.jobs.AddDelivery(supplier, destination, FIXTURE_WARE);
  uint16_t serf = world.Create(0, 5, 9, 1);
  world.units.AssignJobsAllPlayers();
  EXPECT_EQ(Value(world.U(serf).t.serf.job), job);

  events.players = 1;  // player 1 is no longer below the player count
  world.U(serf).FreePath();
  world.U(serf).StopAndIdle();
  world.J(job).state = JS_WAITING;
  world.units.AssignJobsAllPlayers();
  EXPECT_EQ(Value(world.U(serf).t.serf.job), NO_JOB_INDEX);
}

}  // namespace
