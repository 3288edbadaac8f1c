// Idle units: hunger every fourth idle tick, starving, the hungry soldier's report, the
// long-idle sign, and the errands to eat and home.
#include <gtest/gtest.h>

#include <vector>

#include "recording_events.h"
#include "unit_world_fixture.h"

namespace {

// Idle units are given chosen conditions and idle counters, ticked a few times, and checked for
// what they decide to do. This scene serves the hunger tests with a serf just short of its next
// try to eat and a guest house without food. The other tests build their own worlds, mostly
// starting the idle counter shortly before the value that matters. A unit acts on the counter it
// finds at the start of a tick and then counts on, so starting at 1 makes tick n act on idle tick
// n.
struct HUNGRY_SERF {
  HUNGRY_SERF() {
    // The eater finds the house from its door tile through the rest of the footprint.
    guestHouse = world.House(HT_GUEST_HOUSE, 10, 5);
    world.ExtendFootprintNorth(guestHouse);
    serf = world.Create(0, 2, 8);
    world.U(serf).condition = 39;
    world.U(serf).s.idle.idleTicks = 1;
  }
  UNIT_WORLD world{16, 16};
  RECORDING_EVENTS events;
  int16_t guestHouse = NO_HOUSE;
  uint16_t serf = NO_UNIT;
};

TEST(IdleHunger, HungrySerfTriesToEatEveryFourthIdleTick) {
  HUNGRY_SERF scene;
  UNIT_WORLD& world = scene.world;
  const UNIT& serf = world.U(scene.serf);
  // The guest house has no food yet: the try at idle tick 4 fails and the serf idles on.
  for (int tick = 1; tick <= 5; ++tick) {
    world.Tick();
    ASSERT_EQ(serf.state, US_IDLE) << "tick " << tick;
  }
  // Five ticks from 1 give 6, so the failed try at 4 did not reset the counter. Two more bring it
  // to 8, and the tick after those acts on the 8.
  EXPECT_EQ(Value(serf.s.idle.idleTicks), 6);
  world.H(scene.guestHouse).p.stocks.input[0] = 2;
  // Food now, but the next try comes only at idle tick 8.
  world.Tick(2);
  EXPECT_EQ(serf.state, US_IDLE);
  world.Tick();
  ASSERT_EQ(serf.state, US_WALKING) << "off to eat at idle tick 8";
  EXPECT_EQ(serf.subState, USS_GOING_TO_EAT);
  EXPECT_EQ(serf.actionCode, TIMED_ACTION_HUNGRY);
  EXPECT_EQ(Value(serf.actionTicks), GOING_TO_EAT_TICKS);
  EXPECT_EQ(serf.s.walk.targetX, 10);
  EXPECT_EQ(serf.s.walk.targetY, 6) << "to the front tile of the guest house";

  // At the guest house it goes in and stays as a guest.
  for (int tick = 0; tick < 400 && serf.state != US_INSIDE; ++tick) world.Tick();
  ASSERT_EQ(serf.state, US_INSIDE);
  EXPECT_EQ(Value(world.H(scene.guestHouse).occupantHead), scene.serf);
  EXPECT_EQ(world.H(scene.guestHouse).workerPresent, 1) << "a guest does not count as a worker";
}

TEST(IdleHunger, StarvedPersonDiesAtTheNextFourthIdleTick) {
  HUNGRY_SERF scene;
  UNIT_WORLD& world = scene.world;
  world.U(scene.serf).condition = 0;
  world.U(scene.serf).owner = 0;
  // Three ticks act on idle ticks 1, 2 and 3, none of them a fourth one. Even at condition 0 the
  // serf lives until the tick that finds 4.
  world.Tick(3);
  EXPECT_EQ(world.U(scene.serf).state, US_IDLE);
  EXPECT_TRUE(scene.events.unitsLost.empty());
  world.Tick();
  EXPECT_EQ(world.U(scene.serf).state, US_DYING);
  EXPECT_EQ(scene.events.unitsLost, (std::vector<uint8_t>{0})) << "the session counts the loss";
}

TEST(IdleHunger, HungrySoldierLeaderReportsOncePerHungrySpell) {
  // Each later case changes one thing from the first, so a wrong result points to a single rule.
  // Conditions 36 and 35 mark both sides of the lower limit for reporting.
  struct CASE {
    const char* what;
    uint8_t owner, leader, condition;
    int32_t foodRequest;
    bool reports;
  } cases[] = {
      {"a hungry leader of the local player", 0, 1, 38, 0, true},
      {"condition 36 still reports", 0, 1, 36, 0, true},
      {"condition 35 is too weak to report", 0, 1, 35, 0, false},
      {"a soldier that leads no group", 0, 0, 38, 0, false},
      {"food already asked for", 0, 1, 38, 1, false},
      {"another player's leader", 1, 1, 38, 0, false},
  };
  for (const CASE& c : cases) {
    // A fresh world for each case keeps messages and timed actions from carrying over into the
    // next.
    UNIT_WORLD world(16, 16);
    RECORDING_EVENTS events;
    uint16_t soldier = world.Create(14, 5, 5, c.owner);
    UNIT& u = world.U(soldier);
    u.t.soldier.leader = c.leader;
    u.t.soldier.foodRequest = c.foodRequest;
    u.condition = c.condition;
    world.Tick();
    // The hungry sign is expected in all the cases, also where no report is made: the limits apply
    // to the message and the sound, not to the sign.
    EXPECT_EQ(u.actionCode, TIMED_ACTION_HUNGRY) << c.what;
    EXPECT_EQ(Value(u.actionTicks), HUNGRY_SOLDIER_TICKS) << c.what;
    EXPECT_EQ(u.state, US_IDLE) << c.what << ": a soldier waits for its food";
    std::vector<RECORDING_EVENTS::MESSAGE> expected;
    std::vector<RECORDING_EVENTS::SOUND> sounds;
    if (c.reports) {
      expected.push_back({c.owner, 290, 2, 5, 5});
      sounds.push_back({32, 5, 5});
    }
    EXPECT_EQ(events.messages, expected) << c.what;
    EXPECT_EQ(events.sounds, sounds) << c.what;
    // The timed action keeps it from reporting again until it has run out.
    world.Tick(500);
    EXPECT_EQ(events.messages.size(), expected.size()) << c.what;
    world.Tick(8);
    // Doubling covers both kinds of case: one message becomes two, and none stays none.
    EXPECT_EQ(events.messages.size(), expected.size() * 2) << c.what << ": the next spell reports again";
  }
}

TEST(IdleUnits, CitizensShowLongIdlingAndBuildersLookForWork) {
  UNIT_WORLD world(16, 16);
  uint16_t citizen = world.Create(2, 3, 3);
  world.U(citizen).s.idle.idleTicks = 121;
  uint16_t builder = world.Create(9, 6, 6);
  world.U(builder).s.idle.idleTicks = 13;
  world.Tick();
  EXPECT_EQ(world.U(citizen).actionCode, TIMED_ACTION_LONG_IDLE);
  EXPECT_EQ(Value(world.U(citizen).actionTicks), LONG_IDLE_TICKS);
  EXPECT_EQ(Value(world.U(citizen).s.idle.idleTicks), 0) << "and counts again from 0";
  world.Tick();
  // Two ticks take the builder from 13 through 14 to 15, so a search without result leaves the
  // counter running. The citizen's counter, in contrast, goes back to 0.
  EXPECT_EQ(Value(world.U(builder).s.idle.idleTicks), 15) << "no plan and no house to build: it idles on";
  EXPECT_EQ(world.U(builder).state, US_IDLE);
}

TEST(IdleUnits, IdleSoldierAttacksAHostileNeighbour) {
  UNIT_WORLD world(16, 16);
  uint16_t soldier = world.Create(15, 4, 4);
  uint16_t archer = world.Create(17, 8, 8);
  uint16_t enemy = world.Create(15, 5, 4, 1);
  world.Create(15, 9, 8, 1);
  // Both soldiers start at the same count with an enemy on the next tile, so the unit type is the
  // only thing that can explain their different behaviour.
  world.U(soldier).s.idle.idleTicks = 14;
  world.U(archer).s.idle.idleTicks = 14;
  world.Tick();
  EXPECT_EQ(world.U(soldier).state, US_FIGHTING);
  EXPECT_EQ(Value(world.U(soldier).s.fight.enemy), enemy);
  EXPECT_EQ(world.U(archer).state, US_IDLE) << "ranged soldiers do not";
  // The counter is set back to 0 and then counted up within the same tick, which leaves 1.
  EXPECT_EQ(Value(world.U(archer).s.idle.idleTicks), 1) << "the archer counts again from 0";
}

TEST(IdleUnits, UnreachableHomeAsksForANewWorker) {
  // The house stands in a walled pocket nobody can enter.
  UNIT_WORLD world({
      "##########",
      "#...#.#..#",
      "#...###..#",
      "#........#",
      "##########",
  });
  int16_t house = world.House(2, 5, 1, HS_AWAIT_WORKER);
  // The house at (5, 1) is entered from (5, 2). Taking the moves from that front tile makes
  // certain that no route can end there.
  world.Tile(5, 2).moveFlags = 0;
  uint16_t worker = world.Create(2, 1, 3);
  world.U(worker).home = house;
  // A failed way home does two things at once: the worker gives up its home, and the house gets a
  // request for a replacement. In such a request the ware field holds the unit type wanted, here 2
  // like the worker itself.
  EXPECT_FALSE(world.U(worker).GoHome());
  EXPECT_EQ(Value(world.U(worker).home), NO_HOUSE_INDEX);
  ASSERT_TRUE(world.jobs.IsJob(0));
  EXPECT_EQ(world.J(0).kind, JK_WORKER_REQUEST);
  EXPECT_EQ(Value(world.J(0).owner), house);
  EXPECT_EQ(world.J(0).ware, 2);
  EXPECT_FALSE(world.U(worker).GoHome()) << "without a home there is nowhere to go";
  // The second call finds no home and stops before asking for anybody, so a stranded worker cannot
  // pile up requests for the same house.
  EXPECT_FALSE(world.jobs.IsJob(1));
}

}  // namespace
