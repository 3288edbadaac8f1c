// The unit pool: creating and removing units, the death clean-up, the house chains, the
// hunger pass, and the pool's save block.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "world/groups/group_pool.h"
#include "sys/sys_file.h"
#include "world/searches/resource_search.h"
#include "unit_world_fixture.h"

namespace {

// The slot is filled with garbage and freed, then given to a different type of unit, so a field
// that creation forgets to set shows its old value.
TEST(UnitCreation, PersonInAReusedSlotStartsFromACleanRecord) {
  UNIT_WORLD world(16, 16);
  uint16_t first = world.Create(1, 3, 3);
  // The fill runs from the state data on into the type data, which relies on the two lying next to
  // each other in UNIT. The byte 0xAB differs from zero and from the expected start values.
  std::memset(&world.U(first).s, 0xAB, sizeof(UNIT_STATE_DATA) + sizeof(UNIT_TYPE_DATA));
  world.U(first).home = 4;
  world.units.RemoveUnit(first);

  uint16_t soldier = world.Create(15, 5, 6, 2);
  // The freed slot is handed out again, which the rest of the test depends on: a fresh slot would
  // not contain the garbage.
  ASSERT_EQ(soldier, 0);
  const UNIT& u = world.U(soldier);
  EXPECT_EQ(u.type, 15);
  EXPECT_EQ(u.owner, 2);
  EXPECT_EQ(Value(u.hitPoints), 10);
  EXPECT_EQ(u.condition, 150);
  EXPECT_EQ(u.facing, 5);
  EXPECT_EQ(u.wantedFacing, NO_FACING);
  EXPECT_EQ(Value(u.home), NO_HOUSE_INDEX);
  EXPECT_EQ(u.state, US_IDLE);
  EXPECT_EQ(u.actionCode, NO_TIMED_ACTION);
  EXPECT_EQ(Value(u.lastSprite), NO_LAST_SPRITE);
  EXPECT_EQ(u.workAnimation, NO_ANIMATION_ROW);
  EXPECT_EQ(u.carriedAnimation, NO_ANIMATION_ROW);
  EXPECT_EQ(Value(u.stepProgress), 0);
  // Read through the raw bytes, so leftovers are found whichever state's fields they belong to.
  for (uint8_t b : u.s.raw) EXPECT_EQ(b, 0);
  // Without a group record the soldier says so; the other soldier bytes are cleared.
  EXPECT_EQ(Value(u.t.soldier.group), NO_GROUP_INDEX);
  EXPECT_EQ(u.t.soldier.leader, 0);
  EXPECT_EQ(Value(u.t.soldier.foodRequest), 0);
  EXPECT_EQ(Value(u.t.soldier.cleared), 0);
  EXPECT_EQ(Value(world.Tile(5, 6).unit), 0);
  EXPECT_EQ(Value(world.stats.Player(2)->units[15]), 1) << "the statistics count the new soldier";
}

// Job index 0 is a valid job, so a cleared record would seem to have work. Serf and builder
// therefore need the explicit marker for none.
TEST(UnitCreation, SerfAndBuilderStartWithoutWork) {
  UNIT_WORLD world(16, 16);
  uint16_t serf = world.Create(0, 2, 2);
  uint16_t builder = world.Create(9, 3, 2);
  EXPECT_EQ(world.U(serf).t.serf.ware, NO_CARRIED_WARE);
  EXPECT_EQ(Value(world.U(serf).t.serf.job), NO_JOB_INDEX);
  EXPECT_EQ(Value(world.U(builder).t.builder.target), NO_JOB_INDEX);
}

// The owner passed in is 1, yet type 25 goes to player 6 and type 30 to player 7: for these
// animals the type decides the owner.
TEST(UnitCreation, AnimalsRoamForTheWildPlayers) {
  UNIT_WORLD world(16, 16);
  struct CASE {
    uint8_t type, owner;
  } cases[] = {{25, 6}, {30, 7}};
  for (const CASE& c : cases) {
    uint16_t animal = world.Create(c.type, 4 + c.type % 5, 4, 1);
    const UNIT& u = world.U(animal);
    EXPECT_EQ(u.owner, c.owner) << int(c.type);
    // An animal starts out walking but without a path, unlike a person, who starts idle.
    EXPECT_EQ(u.state, US_WALKING);
    EXPECT_EQ(Value(u.s.walk.path), NO_PATH_INDEX);
    EXPECT_EQ(Value(u.hitPoints), 0);
    EXPECT_EQ(u.wantedFacing, NO_FACING);
  }
  for (uint8_t player = 0; player < STATS_PLAYERS; ++player)
    EXPECT_EQ(Value(world.stats.Player(player)->totalUnits), 0) << "animals are not counted";
}

// An occupied tile is no reason for refusal: the second unit is created with the same coordinates,
// but the tile goes on naming the first. Unit type 35, player 8 and the last column are refused.
TEST(UnitCreation, RefusalsAndOccupiedTiles) {
  UNIT_WORLD world(8, 8);
  uint16_t first = world.Create(1, 2, 2);
  uint16_t second = world.Create(2, 2, 2);
  EXPECT_EQ(Value(world.Tile(2, 2).unit), first) << "the tile keeps its first occupant";
  EXPECT_EQ(world.U(second).x, 2);
  EXPECT_EQ(world.units.CreateUnit(35, 0, 1, 1), NO_UNIT);
  EXPECT_EQ(world.units.CreateUnit(1, 8, 1, 1), NO_UNIT);
  EXPECT_EQ(world.units.CreateUnit(1, 0, 7, 1), NO_UNIT) << "the last column is outside the usable range";
  // Only the first two units count; the refused calls must not use up a slot.
  EXPECT_EQ(world.units.UsedCount(), 2u);

  // Filling row by row with 62 units each keeps the columns within 0 to 61, inside the usable
  // range of a 64-wide map.
  UNIT_WORLD full(64, 64);
  for (uint32_t i = 0; i < UNIT_POOL::CAPACITY; ++i)
    ASSERT_NE(full.units.CreateUnit(1, 0, static_cast<uint8_t>(i % 62), static_cast<uint8_t>(i / 62)), NO_UNIT);
  // These coordinates are inside the usable range, so the refusal comes from the full pool.
  EXPECT_EQ(full.units.CreateUnit(1, 0, 61, 61), NO_UNIT);
}

// RemoveUnit takes the index by reference and resets it to NO_UNIT, so the caller is not left with
// the number of a freed slot.
TEST(UnitRemoval, FreesTheTileAndCountsOnlyPersons) {
  UNIT_WORLD world(8, 8);
  uint16_t person = world.Create(3, 1, 1, 4);
  uint16_t animal = world.Create(28, 2, 1);
  EXPECT_EQ(Value(world.stats.Player(4)->units[3]), 1);
  world.units.RemoveUnit(person);
  world.units.RemoveUnit(animal);
  EXPECT_EQ(person, NO_UNIT);
  EXPECT_EQ(animal, NO_UNIT);
  EXPECT_EQ(Value(world.Tile(1, 1).unit), NO_TILE_UNIT);
  EXPECT_EQ(Value(world.Tile(2, 1).unit), NO_TILE_UNIT);
  EXPECT_EQ(world.units.UsedCount(), 0u);
  EXPECT_EQ(Value(world.stats.Player(4)->units[3]), 0);
  // The animal was never counted, so its removal must not be either; otherwise the count would
  // drop below zero.
  EXPECT_EQ(Value(world.stats.Player(4)->totalUnits), 0);
}

TEST(UnitCreation, NearStoreWalksTheRingsAroundTheStore) {
  // Only two tiles are walkable: (9, 10) lies on the west column of ring 1, which is never
  // looked at, so the unit lands on (10, 15), the bottom row of ring 4.
  std::vector<std::string> rows(32, std::string(32, '#'));
  // The first index is the row, so this opens (9, 10) and the next line (10, 15).
  rows[10][9] = '.';
  rows[15][10] = '.';
  UNIT_WORLD walled(rows);
  // These stores take the first three house slots for player 2. Player 1's store comes fourth, so
  // the search has to check the owner instead of taking the first store it meets.
  for (int other = 0; other < 3; ++other) walled.House(HT_STOREHOUSE, 2 + 2 * other, 2, HS_IDLE, 2);
  walled.House(HT_STOREHOUSE, 10, 10, HS_IDLE, 1);
  uint16_t unit = walled.units.CreateUnitNearStore(0, 1);
  ASSERT_NE(unit, NO_UNIT);
  EXPECT_EQ(walled.U(unit).x, 10);
  EXPECT_EQ(walled.U(unit).y, 15);
  EXPECT_EQ(walled.U(unit).owner, 1);
}

// For a store at (10, 10) ring 1 starts at its north-west corner (9, 9), and the first tile tried
// is the one east of it, (10, 9). Around a store at (0, 0) the rings begin off the map and are
// skipped, although free tiles lie to the south and east.
TEST(UnitCreation, NearStoreCases) {
  struct CASE {
    const char* what;
    struct STORE {
      uint8_t player, x, y;
    };
    std::vector<STORE> stores;
    uint8_t player;
    bool found;
    uint8_t x, y;
  } cases[] = {
      {"first tile east of ring 1's start", {{0, 10, 10}}, 0, true, 10, 9},
      {"another player's store is not used", {{1, 10, 10}, {0, 20, 20}}, 0, true, 20, 19},
      {"a store in the north-west corner skips every ring", {{0, 0, 0}}, 0, false, 0, 0},
      {"no store", {}, 0, false, 0, 0},
  };
  for (const CASE& c : cases) {
    UNIT_WORLD world(32, 32);
    for (const auto& store : c.stores) world.House(HT_STOREHOUSE, store.x, store.y, HS_IDLE, store.player);
    uint16_t unit = world.units.CreateUnitNearStore(0, c.player);
    ASSERT_EQ(unit != NO_UNIT, c.found) << c.what;
    // Without a unit there is no record to look at, so the coordinates in those cases do not
    // matter.
    if (!c.found) continue;
    EXPECT_EQ(world.U(unit).x, c.x) << c.what;
    EXPECT_EQ(world.U(unit).y, c.y) << c.what;
  }
}

// The death clean-up: what each kind of unit gives back.
TEST(UnitKill, SoldierCleanUp) {
  // The victim is tied to as many other records as possible: a group, a house, a food request, a
  // path, a tile and an opponent. KillUnit has to release each of them, as the slot can be given
  // to another unit afterwards.
  UNIT_WORLD world(16, 16);
  int16_t home = world.House(5, 10, 10);
  GROUP_POOL groups;
  ASSERT_TRUE(groups.Init());
  g_groups = &groups;
  // The global pointer refers to a local pool, and a failed ASSERT leaves the test early. The
  // guard resets the pointer on every way out, and being declared after the pool it runs before
  // the pool is destroyed.
  struct UNINSTALL {
    ~UNINSTALL() { g_groups = nullptr; }
  } uninstall;
  uint16_t victim = world.Walker(2, 2, 12, 2, 14);
  const int16_t victimGroup = world.U(victim).t.soldier.group;
  ASSERT_TRUE(groups.IsGroup(victimGroup));
  world.U(victim).home = home;
  int16_t food = world.jobs.AddFoodDemand(victim);
  ASSERT_NE(food, NO_JOB);
  // The link runs one way, from the fighter to the victim, so the clean-up has to search the other
  // units for whoever is fighting the one that dies.
  uint16_t fighter = world.Create(16, 3, 3, 1);
  world.U(fighter).state = US_FIGHTING;
  world.U(fighter).s.fight.enemy = victim;
  ASSERT_EQ(world.paths.Used(), 1u);

  // KillUnit sets the index it is given to NO_UNIT. A copy is passed so that the old number can
  // still be used in the checks below.
  uint16_t index = victim;
  world.units.KillUnit(index);
  EXPECT_EQ(index, NO_UNIT);
  EXPECT_FALSE(groups.IsGroup(victimGroup)) << "its group of one goes with it";
  EXPECT_EQ(world.paths.Used(), 0u) << "the walker's path is freed";
  EXPECT_EQ(world.U(fighter).state, US_IDLE) << "its opponent stops fighting";
  EXPECT_EQ(Value(world.Tile(2, 2).unit), NO_TILE_UNIT);
  EXPECT_FALSE(world.units.IsUnit(victim));
  EXPECT_FALSE(world.jobs.IsJob(food)) << "its food request is cancelled";
  EXPECT_EQ(Value(world.stats.Player(0)->units[14]), 0);
  // Its house waits for a new worker of its type and asks for one.
  EXPECT_EQ(world.H(home).state, HS_AWAIT_WORKER);
  EXPECT_EQ(world.H(home).cleared40, 0);
  int requests = 0;
  // Highest is the last index in use, so the loop includes it; freed slots in between are skipped
  // by IsJob.
  for (uint32_t j = 0; j <= world.jobs.Highest(); ++j)
    if (world.jobs.IsJob(j) && world.J(static_cast<int16_t>(j)).kind == JK_WORKER_REQUEST) {
      EXPECT_EQ(Value(world.J(static_cast<int16_t>(j)).owner), home);
      // In a worker request the ware field holds the unit type that is wanted, here the victim's
      // own.
      EXPECT_EQ(world.J(static_cast<int16_t>(j)).ware, 14);
      ++requests;
    }
  EXPECT_EQ(requests, 1);

  // A free slot has nothing to clean up: the pool and the statistics stay as they are.
  const uint32_t usedBefore = world.units.UsedCount();
  // The old number is passed a second time, now that its slot is free. Counting the death again
  // would spoil both the pool's and the player's totals.
  uint16_t freed = victim;
  world.units.KillUnit(freed);
  EXPECT_EQ(world.units.UsedCount(), usedBefore);
  EXPECT_EQ(Value(world.stats.Player(0)->units[14]), 0);
}

// A barracks has many recruits, so losing one does not put it into the state of waiting for a
// worker. A replacement is still requested, and job 0 is that request because the job pool was
// empty before.
TEST(UnitKill, BarracksRecruitLeavesTheBarracksAsItIs) {
  UNIT_WORLD world(16, 16);
  int16_t barracks = world.House(HT_BARRACKS, 8, 8);
  uint16_t recruit = world.Create(13, 2, 2);
  world.U(recruit).home = barracks;
  world.units.KillUnit(recruit);
  EXPECT_EQ(world.H(barracks).state, HS_IDLE);
  ASSERT_TRUE(world.jobs.IsJob(0));
  EXPECT_EQ(world.J(0).kind, JK_WORKER_REQUEST);
  EXPECT_EQ(world.J(0).ware, 13);
}

// While the serf is still fetching, the ware has not left the supplier, so the job can simply be
// offered again with no ware lost.
TEST(UnitKill, SerfsJobIsReopened) {
  UNIT_WORLD world(16, 16);
  int16_t supplier = world.House(FIXTURE_PRODUCER, 4, 4);
  int16_t destination = world.House(FIXTURE_CONSUMER, 10, 4);
  world.H(supplier).p.stocks.output[0] = 1;
  int16_t job = world.jobs.AddDelivery(supplier, destination, FIXTURE_WARE);
  world.J(job).state = JS_FETCHING;
  uint16_t serf = world.Create(0, 2, 2);
  // The serf must know its job, since the clean-up finds the delivery through the serf's own
  // record.
  world.U(serf).t.serf.job = job;
  world.units.KillUnit(serf);
  ASSERT_TRUE(world.jobs.IsJob(job));
  EXPECT_EQ(world.J(job).state, JS_WAITING) << "back to waiting for another carrier";
}

// The builder's target field holds a plan, a job or a house, depending on what the builder is
// doing. The clean-up has to read sub-state and work kind first; releasing the number as the wrong
// kind would hit an unrelated record.
TEST(UnitKill, Builders) {
  UNIT_WORLD world(16, 16);
  // On its way to a plan (the plan's builder mark: see the builder tests): its path goes.
  uint16_t walker = world.Create(9, 2, 2);
  ASSERT_TRUE(world.U(walker).RouteTo(9, 9, true, false));
  world.U(walker).subState = USS_BUILDER_TO_PLAN;
  world.U(walker).t.builder.target = 4;
  world.units.KillUnit(walker);
  EXPECT_EQ(world.paths.Used(), 0u);

  // Waiting for a promised ware: the supplier withdraws its promise and the job goes.
  int16_t supplier = world.House(FIXTURE_PRODUCER, 4, 4);
  int16_t destination = world.House(FIXTURE_CONSUMER, 10, 4);
  world.H(supplier).p.stocks.output[0] = 1;
  int16_t job = world.jobs.AddDelivery(supplier, destination, FIXTURE_WARE);
  // AddDelivery reserves the ware at once: one promised at the supplier and one incoming at the
  // destination. Both counters must be back at 0 when the job is dropped, or the stock would stay
  // reserved for a delivery that never comes.
  ASSERT_EQ(world.H(supplier).p.stocks.promised[0], 1);
  uint16_t waiting = world.Create(9, 3, 3);
  world.U(waiting).state = US_WORKING;
  world.U(waiting).t.builder.workKind = 5;
  world.U(waiting).t.builder.target = job;
  world.units.KillUnit(waiting);
  EXPECT_FALSE(world.jobs.IsJob(job));
  EXPECT_EQ(world.H(supplier).p.stocks.promised[0], 0);
  EXPECT_EQ(world.H(destination).p.stocks.incoming[0], 0);

  // Levelling a site: the site goes with it.
  int16_t site = world.House(3, 12, 12, HS_SITE);
  uint16_t leveller = world.Create(9, 12, 13);
  world.U(leveller).state = US_WORKING;
  world.U(leveller).t.builder.workKind = 9;
  // With this work kind the target is a house index, and the unfinished site is removed when its
  // leveller dies.
  world.U(leveller).t.builder.target = site;
  world.units.KillUnit(leveller);
  EXPECT_FALSE(world.houses.IsHouse(site));
}

// Here the ware has already been picked up, so dropping the job is not enough: the serf carrying
// it must also lose its job, its ware and its route.
TEST(UnitKill, BuilderWaitingForACarriedWareStopsTheCarrier) {
  UNIT_WORLD world(16, 16);
  int16_t supplier = world.House(FIXTURE_PRODUCER, 4, 4);
  int16_t destination = world.House(FIXTURE_CONSUMER, 10, 10);
  int16_t job = world.jobs.AddDelivery(supplier, destination, FIXTURE_WARE);
  uint16_t serf = world.Carrier(job, 5, 7);
  // The serf needs a route of its own, so that the test can see it taken away again.
  ASSERT_TRUE(world.U(serf).RouteTo(12, 7, true, false));
  uint16_t builder = world.Create(9, 2, 2);
  world.U(builder).state = US_WORKING;
  world.U(builder).t.builder.workKind = 2;
  world.U(builder).t.builder.target = job;
  world.units.KillUnit(builder);
  EXPECT_EQ(Value(world.U(serf).t.serf.job), NO_JOB_INDEX);
  EXPECT_EQ(world.U(serf).t.serf.ware, NO_CARRIED_WARE);
  // The serf itself stays in the walking state at first. Without a path it cannot go on, and the
  // single tick below is enough to make it idle.
  EXPECT_EQ(Value(world.U(serf).s.walk.path), NO_PATH_INDEX) << "its walk ends at its next turn";
  EXPECT_FALSE(world.jobs.IsJob(job));
  EXPECT_EQ(world.H(destination).p.stocks.incoming[0], 0);
  world.Tick();
  EXPECT_EQ(world.U(serf).state, US_IDLE);
}

// A house's occupants: serf 0, worker 1, serf 2 inside a house, in that order.
struct HOUSE_SCENE {
  // In a fresh pool the three units get the indices 0, 1 and 2, which the tests below use
  // directly. They stand at (2, 2), (3, 2) and (4, 2) before they enter, and the order of the
  // calls is the order of the chain.
  HOUSE_SCENE() {
    house = world.House(3, 6, 5);
    for (int i = 0; i < 3; ++i) {
      uint16_t unit = world.Create(i == 1 ? 2 : 0, 2 + i, 2);
      world.units.AddResident(house, unit);
    }
  }
  // The chain from the head, following each unit's link.
  std::vector<int> Chain(bool visitors) {
    std::vector<int> chain;
    const HOUSE& h = world.H(house);
    // A house has two chains with separate heads, and -1 ends each. The limit of ten stops the
    // walk if a broken link makes the chain circular.
    for (int16_t at = visitors ? h.visitorHead : h.occupantHead; at != -1 && chain.size() < 10;) {
      chain.push_back(at);
      const UNIT& u = world.U(static_cast<uint16_t>(at));
      // The link is part of the unit's state data: those inside use one field and those leaving
      // another. A unit must therefore be taken out of its chain before its state changes, or the
      // link is overwritten.
      at = visitors ? u.s.leaving.nextVisitor : u.s.inside.nextOccupant;
    }
    return chain;
  }
  UNIT_WORLD world{16, 16};
  int16_t house = NO_HOUSE;
};

// New occupants and new visitors are both added at the tail, so the chains keep the order of
// arrival.
TEST(UnitHouses, ResidentsAreChainedAndLeaveTheirTiles) {
  HOUSE_SCENE scene;
  EXPECT_EQ(scene.Chain(false), (std::vector<int>{0, 1, 2}));
  for (uint16_t i = 0; i < 3; ++i) {
    EXPECT_EQ(scene.world.U(i).state, US_INSIDE);
    EXPECT_EQ(Value(scene.world.U(i).s.inside.house), scene.house);
    EXPECT_EQ(Value(scene.world.Tile(2 + i, 2).unit), NO_TILE_UNIT);
  }
  // The worker goes out: it leaves the occupants and waits in the visitor list.
  scene.world.units.RemoveResident(scene.house, 1);
  // The removed unit was in the middle, so the link of unit 0 must now lead past it to unit 2.
  EXPECT_EQ(scene.Chain(false), (std::vector<int>{0, 2}));
  EXPECT_EQ(scene.Chain(true), (std::vector<int>{1}));
  EXPECT_EQ(scene.world.U(1).state, US_LEAVING);
  EXPECT_EQ(Value(scene.world.U(1).s.leaving.house), scene.house);
  // A unit does not appear outside at once; it stays in the visitor chain for a wait of 15 ticks.
  EXPECT_EQ(Value(scene.world.U(1).s.leaving.waitTicks), 15);
  scene.world.units.RemoveResident(scene.house, 0);
  EXPECT_EQ(scene.Chain(true), (std::vector<int>{1, 0}));
  // The caller passes in the unit's own next link, because the chain is joined up with it. Unit 1
  // is the head here, so the visitor head itself must move on to unit 0.
  scene.world.units.UnlinkLeaving(scene.house, 1, scene.world.U(1).s.leaving.nextVisitor);
  EXPECT_EQ(scene.Chain(true), (std::vector<int>{0}));
}

// Each chain loses one unit: the occupants their middle one and the visitors their only one, which
// must leave an empty list. A dead unit left in a chain would lead the house to a slot that may be
// given to somebody else.
TEST(UnitHouses, KillingAChainedUnitTakesItOutOfTheChain) {
  HOUSE_SCENE scene;
  scene.world.units.RemoveResident(scene.house, 2);
  // KillUnit writes to the index it is given, so it needs variables and cannot take plain numbers.
  uint16_t inside = 1, leaving = 2;
  scene.world.units.KillUnit(inside);
  scene.world.units.KillUnit(leaving);
  EXPECT_EQ(scene.Chain(false), (std::vector<int>{0}));
  EXPECT_EQ(scene.Chain(true), (std::vector<int>{}));
}

// AddResident tells a house's own people from its guests by the home stored in the unit, not by
// the type: worker and guest are both of type 6, and only the one whose home is the workshop
// counts.
TEST(UnitHouses, ArrivingAtHome) {
  UNIT_WORLD world(16, 16);
  int16_t barracks = world.House(HT_BARRACKS, 4, 4);
  int16_t workshop = world.House(6, 8, 8, HS_AWAIT_WORKER);
  uint16_t recruit = world.Create(13, 2, 2);
  world.U(recruit).home = barracks;
  uint16_t eater = world.Create(13, 3, 2);
  world.U(eater).home = barracks;
  // The sub-state is what tells a recruit back from a meal from a newly arrived one.
  world.U(eater).subState = USS_GOING_TO_EAT;
  uint16_t worker = world.Create(6, 4, 2);
  world.U(worker).home = workshop;
  uint16_t guest = world.Create(6, 5, 2);
  world.units.AddResident(barracks, recruit);
  // The next recruit is asked for at once, ahead of older requests.
  ASSERT_TRUE(world.jobs.IsJob(0));
  EXPECT_EQ(world.J(0).kind, JK_WORKER_REQUEST);
  EXPECT_EQ(world.J(0).ware, 13);
  // The age of 0 puts this request ahead of older ones.
  EXPECT_EQ(Value(world.J(0).age), 0);
  // One back from eating is counted but asks for nobody.
  world.units.AddResident(barracks, eater);
  EXPECT_EQ(Value(world.H(barracks).a.barracks.recruits), 2);
  // The returning recruit never gave up its place, so a second request would bring one recruit too
  // many.
  EXPECT_FALSE(world.jobs.IsJob(1));
  world.units.AddResident(workshop, guest);
  EXPECT_EQ(world.H(workshop).workerPresent, 0) << "a guest is no worker";
  world.units.AddResident(workshop, worker);
  EXPECT_EQ(world.H(workshop).workerPresent, 1);
  EXPECT_EQ(world.H(workshop).cleared40, 1);
}

// Placing an evicted unit has two outcomes: it stands idle on a free tile, or it is killed with
// the same clean-up as any other death. The serf is given a job so that the second case has
// something to give back.
TEST(UnitHouses, EvictedUnitWithoutATileGetsTheFullCleanUp) {
  HOUSE_SCENE scene;
  UNIT_WORLD& world = scene.world;
  int16_t supplier = world.House(FIXTURE_PRODUCER, 10, 10);
  int16_t destination = world.House(FIXTURE_CONSUMER, 12, 12);
  int16_t job = world.jobs.AddDelivery(supplier, destination, FIXTURE_WARE);
  world.J(job).state = JS_FETCHING;
  world.U(0).t.serf.job = job;
  // The search for a free tile starts from the unit's own coordinates, which it keeps while
  // inside. At x = 200 on a 16-wide map there is nothing to find.
  world.U(0).x = 200;  // nowhere on the map: no free tile around it
  // False means that the unit no longer exists, so a caller must not go on using its index.
  EXPECT_FALSE(world.units.PlaceEvictedUnit(0, 0));
  EXPECT_FALSE(world.units.IsUnit(0));
  EXPECT_EQ(world.J(job).state, JS_WAITING) << "the serf's job is reopened";
  EXPECT_EQ(scene.Chain(false), (std::vector<int>{1, 2}));

  // The worker was inside since it stood at (3, 2); it comes out on a free tile next to it.
  world.Create(2, 2, 1);  // the first ring's tiles are not all free
  EXPECT_TRUE(world.units.PlaceEvictedUnit(1, SK_FREE));
  EXPECT_EQ(world.U(1).state, US_IDLE);
  const UNIT& placed = world.U(1);
  // At most one tile away in each direction means the unit came out in the first ring around (3,
  // 2). The occupied tile (2, 1) belongs to that ring and must be passed over.
  EXPECT_LE(std::abs(placed.x - 3), 1);
  EXPECT_LE(std::abs(placed.y - 2), 1);
  EXPECT_FALSE(placed.x == 2 && placed.y == 1);
  EXPECT_EQ(Value(world.Tile(placed.x, placed.y).unit), 1);
  EXPECT_EQ(world.CheckTiles(), "");
}

// Both walkers head for the tile below the guest house with the same sub-state; only the owner
// differs. The recall must stop the guest of the house's own player and leave the other one alone.
TEST(UnitHouses, RecalledEatersGiveBackTheirPaths) {
  UNIT_WORLD world(16, 16);
  int16_t guestHouse = world.House(HT_GUEST_HOUSE, 12, 11);
  uint16_t eater = world.Walker(2, 2, 12, 12);
  world.U(eater).subState = USS_GOING_TO_EAT;
  uint16_t other = world.Walker(3, 2, 12, 12);
  world.U(other).owner = 1;
  world.U(other).subState = USS_GOING_TO_EAT;
  world.units.RecallEaters(guestHouse);
  EXPECT_EQ(world.U(eater).state, US_IDLE) << "no home to go to";
  EXPECT_EQ(world.U(other).state, US_WALKING) << "another player's guest walks on";
  // Two paths were in use before, so the one left belongs to the other player's walker.
  EXPECT_EQ(world.paths.Used(), 1u) << "the recalled eater's path is freed";
}

// One pass takes 1 off the condition and gives 1 hit point back, each within its limit: 40 becomes
// 39 while 4 hit points become 5, and a condition of 0 stays 0 instead of wrapping round to 255.
TEST(UnitConditions, HungerAndHealing) {
  UNIT_WORLD world(16, 16);
  struct CASE {
    uint8_t type, state, condition;
    uint16_t hitPoints;
    uint8_t expectCondition;
    uint16_t expectHitPoints;
  } cases[] = {
      {1, US_IDLE, 40, 4, 39, 5},
      {1, US_IDLE, 0, 10, 0, 10},   // stops at 0, no healing above the maximum
      {15, US_DYING, 20, 3, 19, 3}, // the dying are not healed
      {26, US_WALKING, 20, 3, 20, 3},  // animals neither hunger nor heal
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // The units are created in table order in an empty pool, so the unit's index equals the row
    // number, which the second loop relies on.
    uint16_t unit = world.Create(cases[i].type, static_cast<int>(i), 1);
    // State, condition and hit points are overwritten after creation, as creating a unit sets its
    // own start values.
    world.U(unit).state = cases[i].state;
    world.U(unit).condition = cases[i].condition;
    world.U(unit).hitPoints = cases[i].hitPoints;
  }
  world.units.UpdateConditions();
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(world.U(static_cast<uint16_t>(i)).condition, cases[i].expectCondition) << i;
    EXPECT_EQ(Value(world.U(static_cast<uint16_t>(i)).hitPoints), cases[i].expectHitPoints) << i;
  }
}

TEST(UnitPoolSaveBlock, RoundTripAndRefusedRecords) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ostra_units_" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  const std::string name = (dir / "units.blk").string();
  UNIT_WORLD world(16, 16);
  world.Walker(2, 2, 10, 10);
  world.Create(26, 4, 4);
  world.Create(0, 5, 5);
  // A few ticks bring the walker under way, so the saved records hold more than start values.
  world.Tick(3);
  {
    // The inner block ends the life of this file object before the same file is opened again for
    // reading.
    SYS_FILE file;
    ASSERT_TRUE(file.Open(name.c_str()));
    file.Rewrite();
    ASSERT_TRUE(world.units.Save(file));
  }
  // A raw copy of the whole record table, free slots included. It is the reference for the loaded
  // pool and the undamaged base for the refused cases further down.
  std::vector<uint8_t> image(world.units.Records().Data(),
                             world.units.Records().Data() + UNIT_POOL::CAPACITY * UNIT_POOL::RECORD_SIZE);
  {
    UNIT_POOL loaded;
    SYS_FILE file;
    ASSERT_TRUE(file.OpenExisting(name.c_str()));
    ASSERT_TRUE(loaded.Load(file)) << loaded.LoadError();
    // Comparing the bytes covers each field of each slot, so a field that is lost on the way
    // through the file shows up here.
    EXPECT_EQ(0, std::memcmp(loaded.Records().Data(), image.data(), image.size()));
    EXPECT_EQ(loaded.Highest(), world.units.Highest());
    EXPECT_EQ(loaded.UsedCount(), 3u);
    // IsUnit needs more than the record bytes, so it tests that a loaded pool is ready for use.
    EXPECT_TRUE(loaded.IsUnit(2)) << "the callbacks are set again";
  }

  // Damaged records: each is refused and the pool keeps what it had.
  struct CASE {
    const char* what;
    // Counted from the start of the image, so these small offsets all fall into record 0. Offset
    // 37 takes the high byte of the path index, which makes it at least 0x7F00 = 32512.
    size_t offset;
    // The values lie just outside what is allowed or well beyond it: players run from 0 to 7, so 8
    // is the first bad one, and 15 is the last line of a 16-wide map, outside the usable range.
    uint8_t value;
  } cases[] = {
      {"unknown type", 0, 40},
      {"no player", 3, 8},
      {"off the map", 8, 15},
      {"no direction", 10, 9},
      {"path beyond the pool", 37, 0x7F},
      {"unknown state", 54, 12},
  };
  for (const CASE& c : cases) {
    // Each case starts from a fresh copy, so exactly one byte is wrong and the refusal can be put
    // down to it.
    std::vector<uint8_t> bad = image;
    bad[c.offset] = c.value;  // record 0 is the walker
    {
      SYS_FILE file;
      ASSERT_TRUE(file.Open(name.c_str()));
      file.Rewrite();
      // The header is written by hand and matches the saved pool, with three units and 2 as the
      // highest index. It has to be correct, or the block would be refused before the damaged
      // record is looked at.
      uint32_t header[5] = {UNIT_POOL::CAPACITY, 3, 3, 2, UNIT_POOL::RECORD_SIZE};
      ASSERT_TRUE(file.Write(header, sizeof header));
      ASSERT_TRUE(file.Write(bad.data(), bad.size()));
    }
    UNIT_POOL pool;
    ASSERT_TRUE(pool.Init());
    // Load must check the records before it takes them over. This value shows whether a refused
    // block has already overwritten part of the pool.
    pool.Get(0)->type = 1;  // a record the refused block must not replace
    SYS_FILE file;
    ASSERT_TRUE(file.OpenExisting(name.c_str()));
    EXPECT_FALSE(pool.Load(file)) << c.what;
    // The caller learns the reason from LoadError, so a refusal must leave a text there.
    EXPECT_STRNE(pool.LoadError(), "") << c.what;
    EXPECT_EQ(pool.Get(0)->type, 1) << c.what;
  }
  // A truncated block.
  {
    // The file still holds the last damaged block, so a good one is written before it is cut
    // short. The only thing wrong is then its length.
    SYS_FILE file;
    ASSERT_TRUE(file.Open(name.c_str()));
    file.Rewrite();
    ASSERT_TRUE(world.units.Save(file));
  }
  // The header takes 20 bytes, five numbers of four bytes each. It stays whole, and the data ends
  // 1000 bytes into the record table.
  std::filesystem::resize_file(name, 20 + 1000);
  UNIT_POOL pool;
  SYS_FILE file;
  ASSERT_TRUE(file.OpenExisting(name.c_str()));
  EXPECT_FALSE(pool.Load(file));
  // The file is still open in this scope and is closed first, because Windows does not delete a
  // file that is in use.
  file.Close();
  std::filesystem::remove_all(dir);
}

// The query needs three things at once: a slot in use, a soldier type and the right owner. Each
// refusal below lacks one of them.
TEST(UnitPoolQueries, OwnSoldier) {
  UNIT_WORLD world(8, 8);
  uint16_t soldier = world.Create(20, 1, 1, 3);
  uint16_t citizen = world.Create(4, 2, 1, 3);
  EXPECT_TRUE(world.units.IsOwnSoldier(soldier, 3));
  EXPECT_FALSE(world.units.IsOwnSoldier(soldier, 2));
  EXPECT_FALSE(world.units.IsOwnSoldier(citizen, 3));
  // Only slots 0 and 1 are in use here, so this is an empty slot. NO_UNIT in the next line is no
  // slot at all and must be answered with false as well, without a look at a record.
  EXPECT_FALSE(world.units.IsOwnSoldier(1999, 3));
  EXPECT_FALSE(world.units.IsOwnSoldier(NO_UNIT, 3));
}

}  // namespace

namespace {

// Here the pool comes from CreateWorld and is reached through the global pointer, not through the
// test fixture. DestroyWorld has to clear that pointer, or later code would take the destroyed
// pool for a live one.
TEST(UnitPoolWorld, MadeAndDestroyedWithTheWorld) {
  ASSERT_TRUE(CreateWorld(nullptr));
  // This has to stop the test when it fails, as the next lines read through the pointer.
  ASSERT_NE(g_units, nullptr);
  EXPECT_EQ(g_units->Capacity(), UNIT_POOL::CAPACITY);
  EXPECT_EQ(g_units->UsedCount(), 0u);
  DestroyWorld();
  EXPECT_EQ(g_units, nullptr);
}

}  // namespace
