// Walking scenes the citizens rely on: when a known route arrives, how a blocked walker
// gets past or round, what a serf does when its way can no longer be walked, and stepping
// through a house door in and out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit_world_fixture.h"

namespace {

// Ticks until the walker is no longer walking (at most `limit`).
int TicksUntilStopped(UNIT_WORLD& world, uint16_t walker, int limit = 1000) {
  int tick = 0;
  while (tick < limit && world.U(walker).state == US_WALKING) {
    world.Tick();
    ++tick;
  }
  return tick;
}

TEST(WalkingScenes, KnownRoutesArriveOnTheirTick) {
  // Speed 12: an orthogonal step lasts 22 ticks, a diagonal one 32 (speed 8). A new unit
  // faces south-west (5); a turn takes one tick per eighth, and the step starts in the tick
  // the turn finishes. The walker stops in the tick after its last step has ended.
  struct CASE {
    const char* what;
    int fromX, fromY, toX, toY;
    int arrivalTick;
  } cases[] = {
      // Turn 5 -> 2: three eighths (ticks 1-3), six steps from tick 3: 3 + 6 x 22 = 135.
      {"six steps east", 2, 5, 8, 5, 135},
      // Turn 5 -> 3: two eighths (ticks 1-2), three steps from tick 2: 2 + 3 x 32 = 98.
      {"three steps south-east", 2, 2, 5, 5, 98},
      // Already facing south-west: the first step starts at tick 1: 1 + 2 x 32 = 65.
      {"two steps south-west", 6, 2, 4, 4, 65},
  };
  for (const CASE& c : cases) {
    UNIT_WORLD world(16, 16);
    uint16_t walker = world.Walker(c.fromX, c.fromY, c.toX, c.toY);
    EXPECT_EQ(TicksUntilStopped(world, walker), c.arrivalTick) << c.what;
    EXPECT_EQ(world.U(walker).state, US_IDLE) << c.what;
    EXPECT_EQ(world.U(walker).x, c.toX) << c.what;
    EXPECT_EQ(world.U(walker).y, c.toY) << c.what;
    EXPECT_EQ(world.paths.Used(), 0u) << c.what;
  }
}

// A corridor along row 3, blocked at (3, 3) by a unit that can be neither shoved nor
// swapped with (it is busy in a state that neither walks nor stands idle); row 1 is a way
// round.
std::vector<std::string> Corridor(bool pocket) {
  return {
      "###########",
      "#.........#",
      pocket ? "#..#####.##" : "#.######.##",
      "#.........#",
      "###########",
  };
}

struct BLOCKED_WALK {
  explicit BLOCKED_WALK(bool pocket) : world(Corridor(pocket)) {
    blocker = world.Create(3, 3, 3);
    world.U(blocker).state = US_RESERVED;
    walker = world.Walker(1, 3, 8, 3);
    firstPath = world.U(walker).s.walk.path;
  }
  // The tries counter each time it changes while the walker waits in front of the blocker.
  std::vector<int> triesSeen;
  void TickAndWatch() {
    world.Tick();
    const UNIT& u = world.U(walker);
    if (u.state == US_WALKING && u.s.walk.mode == WALK_WAITING &&
        (triesSeen.empty() || triesSeen.back() != u.s.walk.tries))
      triesSeen.push_back(u.s.walk.tries);
  }
  UNIT_WORLD world;
  uint16_t blocker = NO_UNIT, walker = NO_UNIT;
  int16_t firstPath = NO_PATH_INDEX;
};

TEST(WalkingScenes, BlockedWalkerSwapsAroundAtTheSixthTry) {
  BLOCKED_WALK scene(true);
  // An idle unit in the pocket north of the walker's waiting tile to swap places with.
  uint16_t idle = scene.world.Create(2, 2, 2);
  int tick = 0;
  while (tick < 200 && scene.world.U(scene.walker).s.walk.mode != WALK_DETOUR) {
    scene.TickAndWatch();
    ++tick;
  }
  const UNIT& walker = scene.world.U(scene.walker);
  ASSERT_EQ(walker.s.walk.mode, WALK_DETOUR) << "the swap around starts a detour";
  EXPECT_EQ(scene.triesSeen, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(walker.s.walk.detourOut, DIR_N) << "out to the pocket, and back south later";
  EXPECT_EQ(walker.s.walk.detourBack, DIR_S);
  EXPECT_TRUE(walker.s.walk.flags & MOVED_SWAP_SEARCH);
  EXPECT_EQ(walker.x, 2);
  EXPECT_EQ(walker.y, 2) << "the walker took the pocket";
  EXPECT_EQ(scene.world.U(idle).x, 2);
  EXPECT_EQ(scene.world.U(idle).y, 3) << "and the idle unit its place";
  EXPECT_EQ(scene.world.CheckTiles(), "");
  // The first step (after a three-eighths turn) ends at tick 24; at tick 25 the walker finds
  // the way taken and waits (x & 3) + 5 = 7 ticks; the first try is at tick 33 and every
  // further one 6 ticks later (5 ticks of waiting each): the sixth at 33 + 5 x 6.
  EXPECT_EQ(tick, 33 + 5 * 6);
}

TEST(WalkingScenes, BlockedWalkerReroutesAtTheSixteenthTry) {
  BLOCKED_WALK scene(false);
  int tick = 0;
  while (tick < 400 && scene.world.U(scene.walker).s.walk.path == scene.firstPath) {
    scene.TickAndWatch();
    ++tick;
  }
  const UNIT& walker = scene.world.U(scene.walker);
  ASSERT_NE(Value(walker.s.walk.path), scene.firstPath) << "re-routed";
  // Tries 1 to 5, then each further try counts 3 (one and two more after the failed swap
  // search) until 16 is passed: 8, 11, 14, 17 -> 0 and the new route.
  EXPECT_EQ(scene.triesSeen, (std::vector<int>{0, 1, 2, 3, 4, 5, 8, 11, 14}));
  EXPECT_EQ(Value(walker.s.walk.tries), 0);
  EXPECT_EQ(walker.s.walk.mode, WALK_FOLLOW_PATH);
  EXPECT_EQ(scene.world.paths.Used(), 1u) << "the old path is freed";
  TicksUntilStopped(scene.world, scene.walker);
  EXPECT_EQ(walker.x, 8);
  EXPECT_EQ(walker.y, 3) << "the way round along row 1 leads to the target";
  EXPECT_EQ(scene.world.CheckTiles(), "");
}

// A serf on its way whose next tile stops being walkable (a house or field was put there).
struct UNWALKABLE_WAY {
  UNWALKABLE_WAY() {
    supplier = world.House(FIXTURE_PRODUCER, 12, 4);
    destination = world.House(FIXTURE_CONSUMER, 12, 10);
    world.H(supplier).p.stocks.output[0] = 1;
    job = world.jobs.AddDelivery(supplier, destination, FIXTURE_WARE);
  }
  // Walks the serf until it stands on (x, y), then blocks the tile east of it.
  void BlockAheadAt(uint16_t serf, int x, int y) {
    for (int tick = 0; tick < 300; ++tick) {
      const UNIT& u = world.U(serf);
      if (u.x == x && u.y == y && u.IsStanding()) break;
      world.Tick();
    }
    ASSERT_EQ(world.U(serf).x, x);
    world.Tile(x + 1, y).moveFlags = 0;
  }
  UNIT_WORLD world{24, 16};
  int16_t supplier = NO_HOUSE, destination = NO_HOUSE, job = NO_JOB;
};

TEST(WalkingScenes, SerfWhoseWayBecomesUnwalkableReopensItsJob) {
  UNWALKABLE_WAY scene;
  UNIT_WORLD& world = scene.world;
  // Sent to fetch the ware: the job waits for another carrier.
  uint16_t serf = world.Create(0, 2, 5);
  world.J(scene.job).state = JS_FETCHING;
  world.U(serf).t.serf.job = scene.job;
  ASSERT_TRUE(world.U(serf).RouteTo(10, 5, true, false));
  scene.BlockAheadAt(serf, 6, 5);
  EXPECT_LT(TicksUntilStopped(world, serf, 40), 40);
  EXPECT_EQ(world.U(serf).state, US_IDLE);
  EXPECT_EQ(Value(world.U(serf).t.serf.job), NO_JOB_INDEX);
  ASSERT_TRUE(world.jobs.IsJob(scene.job));
  EXPECT_EQ(world.J(scene.job).state, JS_WAITING);
  EXPECT_EQ(Value(world.J(scene.job).holder), scene.supplier);
  EXPECT_EQ(world.H(scene.destination).p.stocks.incoming[0], 1) << "the ware is still coming";
  EXPECT_EQ(world.paths.Used(), 0u);
  EXPECT_EQ(world.U(serf).x, 6) << "it stops where it stood";
}

TEST(WalkingScenes, SerfCarryingAWareWhoseWayBecomesUnwalkableDropsTheDelivery) {
  UNWALKABLE_WAY scene;
  UNIT_WORLD& world = scene.world;
  uint16_t serf = world.Carrier(scene.job, 2, 11);
  ASSERT_TRUE(world.U(serf).RouteTo(10, 11, true, false));
  scene.BlockAheadAt(serf, 5, 11);
  TicksUntilStopped(world, serf, 40);
  EXPECT_EQ(world.U(serf).state, US_IDLE);
  EXPECT_EQ(world.U(serf).t.serf.ware, NO_CARRIED_WARE);
  EXPECT_FALSE(world.jobs.IsJob(scene.job)) << "a carried delivery that cannot go on is removed";
  EXPECT_EQ(world.H(scene.destination).p.stocks.incoming[0], 0);
}

TEST(WalkingScenes, DoorSteppingInAndOut) {
  UNIT_WORLD world(16, 16);
  int16_t house = world.House(FIXTURE_CONSUMER, 8, 5);
  int16_t supplier = world.House(FIXTURE_PRODUCER, 2, 10);
  int16_t job = world.jobs.AddDelivery(supplier, house, FIXTURE_WARE);
  uint16_t serf = world.Carrier(job, 8, 9);
  ASSERT_TRUE(world.U(serf).CarryToDestination());
  const UNIT& u = world.U(serf);

  // Walks north to the front tile (8, 6), turns to the door and steps through it onto the
  // door tile.
  int tick = 0;
  while (tick < 200 && u.state != US_DOORWAY) {
    world.Tick();
    ++tick;
    ASSERT_EQ(world.CheckTiles(), "") << "tick " << tick;
  }
  ASSERT_EQ(u.state, US_DOORWAY);
  EXPECT_EQ(Value(u.s.doorway.entering), 1);
  EXPECT_EQ(u.x, 8);
  EXPECT_EQ(u.y, 5) << "on the door tile";
  EXPECT_EQ(Value(world.Tile(8, 5).unit), serf);
  EXPECT_EQ(u.facing, DIR_N);
  EXPECT_EQ(u.s.doorway.doorY, 10);
  EXPECT_EQ(u.s.doorway.doorX, 0);

  // Inside: the ware is delivered and the serf, whose home this is not, waits to leave.
  while (tick < 300 && u.state == US_DOORWAY) {
    world.Tick();
    ++tick;
  }
  ASSERT_EQ(u.state, US_LEAVING);
  EXPECT_EQ(world.H(house).p.stocks.input[0], 1);
  EXPECT_EQ(world.H(house).p.stocks.incoming[0], 0);
  EXPECT_FALSE(world.jobs.IsJob(job));
  EXPECT_EQ(Value(world.H(house).visitorHead), serf);
  EXPECT_EQ(Value(world.Tile(8, 5).unit), NO_TILE_UNIT) << "a unit in the house stands on no tile";

  // Out again after the first wait: south onto the front tile, then idle there.
  const int leftAt = tick;
  while (tick < 400 && u.state == US_LEAVING) {
    world.Tick();
    ++tick;
  }
  EXPECT_EQ(tick - leftAt, 16) << "15 ticks of waiting, then the step out";
  ASSERT_EQ(u.state, US_DOORWAY);
  EXPECT_EQ(Value(u.s.doorway.entering), 0);
  EXPECT_EQ(u.facing, DIR_S);
  EXPECT_EQ(u.y, 6);
  EXPECT_EQ(Value(world.H(house).visitorHead), NO_CHAIN_LINK);
  while (tick < 500 && u.state == US_DOORWAY) {
    world.Tick();
    ++tick;
  }
  EXPECT_EQ(u.state, US_IDLE);
  EXPECT_EQ(u.x, 8);
  EXPECT_EQ(u.y, 6);
  EXPECT_EQ(world.CheckTiles(), "");
}

TEST(WalkingScenes, DoorsAreSteppedThroughFromTheFrontTileOnly) {
  UNIT_WORLD world(16, 16);
  int16_t house = world.House(FIXTURE_CONSUMER, 8, 5);
  uint16_t beside = world.Create(2, 9, 6);
  uint16_t other = world.Create(3, 9, 5);  // on the tile north of the one beside the front
  world.units.EnterHouse(beside, house);
  EXPECT_EQ(world.U(beside).state, US_IDLE);
  EXPECT_EQ(world.U(beside).y, 6) << "it did not step north";
  EXPECT_EQ(Value(world.Tile(9, 5).unit), other);
  EXPECT_EQ(world.CheckTiles(), "");
}

}  // namespace
