// A house from site to finished house: states, worker requests, hit points, damage and
// repair, and the messages of a house that waits for its worker.
#include <gtest/gtest.h>

#include "support/economy_fixture.h"

namespace {

// One row drives either route to a finished house: `placedByScript` picks direct placement,
// otherwise a builder's site is worked up to the end. The last two fields are what the finished
// house must show.
struct FINISH_CASE {
  const char* name;
  uint8_t type;
  bool placedByScript;
  uint8_t state;
  int workerRequests;
};

// Asking for workers and waiting for one are separate things: the barracks makes requests in both
// rows, 3 when built and 1 when placed, yet goes straight to idle.
const FINISH_CASE FINISH_CASES[] = {
    {"no worker type, built", ECONOMY_NO_WORKER, false, HS_IDLE, 0},
    {"no worker type, placed", ECONOMY_NO_WORKER, true, HS_IDLE, 0},
    {"worker type, built", ECONOMY_PLAIN, false, HS_AWAIT_WORKER, 1},
    {"worker type, placed", ECONOMY_PLAIN, true, HS_AWAIT_WORKER, 1},
    {"barracks, built", HT_BARRACKS, false, HS_IDLE, 3},
    {"barracks, placed", HT_BARRACKS, true, HS_IDLE, 1},
};

TEST(HouseLifecycle, FinishedHousesTakeTheirStateAndAskForWorkers) {
  for (const FINISH_CASE& c : FINISH_CASES) {
    SCOPED_TRACE(c.name);
    ECONOMY_EVENTS events;
    ECONOMY_WORLD world;
    const int16_t index =
        c.placedByScript ? world.houses.PlaceFinishedHouse(10, 10, c.type, 0) : world.Built(c.type, 10, 10);
    // A refused placement has no record behind it, so the case must end here, before the index is
    // used to fetch the house.
    ASSERT_NE(index, NO_HOUSE);
    const HOUSE& house = world.H(index);
    EXPECT_EQ(Copy(house.state), c.state);
    EXPECT_EQ(world.WorkerRequests(index), c.workerRequests);
    // Construction builds in 50 hit points per ware (4 wares); the script places a whole house.
    EXPECT_EQ(Copy(house.hitPoints), c.placedByScript ? ECONOMY_MAX_HP : 200);
    // The waiting time starts at the idle interval after construction, at 0 after placing.
    if (c.state == HS_AWAIT_WORKER) {
      EXPECT_EQ(Copy(house.workTimer), c.placedByScript ? 0 : ECONOMY_IDLE_INTERVAL);
    }
    // Both routes must end with the same statistics: one finished house of the type and no site
    // left over, neither in the count by type nor in the total.
    EXPECT_EQ(Copy(world.Stats(0).houses[c.type]), 1);
    EXPECT_EQ(Copy(world.Stats(0).sites[c.type]), 0);
    EXPECT_EQ(Copy(world.Stats(0).totalSites), 0);
    EXPECT_EQ(world.houses.BuildPicture(index), nullptr);
    // The event belongs to the builder's route; a house put down by a script is not reported as
    // built.
    EXPECT_EQ(events.housesBuilt, c.placedByScript ? 0 : 1);
    // The footprint reaches up and left from the house's own coordinates: for (10, 10) it covers x
    // 9 to 10 and y 9 to 10, with the anchor in the bottom right corner.
    for (int y = 9; y <= 10; ++y)
      for (int x = 9; x <= 10; ++x) {
        EXPECT_TRUE(world.Tile(x, y).IsFootprint());
        EXPECT_FALSE(world.Tile(x, y).IsWalkable()) << "units must not walk through the walls";
        EXPECT_EQ(world.Tile(x, y).owner, 0);
      }
    EXPECT_EQ(Copy(world.Tile(10, 10).house), index);
  }
}

TEST(HouseLifecycle, ScriptPlacementIsRefusedOnUnitsAndPutsARoadAtTheDoor) {
  ECONOMY_WORLD world;
  // The unit stands at (9, 9), not on the anchor (10, 10), so a check of the anchor alone would
  // let this placement through.
  world.Unit(1, 9, 9);
  EXPECT_EQ(world.houses.PlaceFinishedHouse(10, 10, ECONOMY_PLAIN, 0), NO_HOUSE);
  // A refusal must leave nothing behind: no record taken from the pool and no site left in the
  // player's counts.
  EXPECT_EQ(world.houses.UsedCount(), 0u);
  EXPECT_EQ(Copy(world.Stats(0).totalSites), 0);
  const int16_t index = world.houses.PlaceFinishedHouse(20, 20, ECONOMY_PLAIN, 2);
  ASSERT_NE(index, NO_HOUSE);
  EXPECT_TRUE(world.Tile(20, 20).HasRoad());
  EXPECT_EQ(world.Tile(20, 20).owner, 2);
}

TEST(HouseLifecycle, ConstructionBuildsInFiftyHitPointsPerWare) {
  ECONOMY_WORLD world;
  const int16_t index = world.Site(ECONOMY_PLAIN, 10, 10);
  HOUSE& house = world.H(index);
  ASSERT_NE(world.houses.BuildPicture(index), nullptr);
  EXPECT_FALSE(house.NeedsBuildWork()) << "nothing delivered yet";
  // Ware 2 belongs to the first stage. Its delivery is what turns the site from waiting into
  // having work.
  ASSERT_TRUE(house.AddWare(2));
  // The limit of 100 turns a site that keeps asking for work into a failed count instead of a test
  // that hangs.
  int steps = 0;
  while (house.NeedsBuildWork() && steps < 100) {
    house.BuildStep();
    ++steps;
  }
  // One ware of two allows half the stage's four steps.
  EXPECT_EQ(steps, 1);
  // The step builds the ware in: 50 hit points are added and the first stage's used-up count goes
  // to 1.
  EXPECT_EQ(Copy(house.hitPoints), 50);
  EXPECT_EQ(Copy(house.p.construction.usedUp[0]), 1);
  // The second ware completes stage 0. The loop below also ends at the stage change, where two
  // wares have given 2 x 50 = 100 hit points and the stage reads 1.
  ASSERT_TRUE(house.AddWare(2));
  while (house.NeedsBuildWork() && house.p.construction.stage == 0) house.BuildStep();
  EXPECT_EQ(Copy(house.hitPoints), 100);
  EXPECT_EQ(Copy(house.p.construction.stage), 1);
  EXPECT_FALSE(house.AddWare(7)) << "not a construction ware";
}

TEST(HouseLifecycle, StageOneWaresCountAtOnceButWaitForTheirStage) {
  ECONOMY_WORLD world;
  const int16_t index = world.Site(ECONOMY_PLAIN, 10, 10);
  HOUSE& house = world.H(index);
  // Ware 1 is the material of the second stage and is delivered here before anything for the first
  // stage has come.
  ASSERT_TRUE(house.AddWare(1));
  ASSERT_TRUE(house.AddWare(1));
  EXPECT_EQ(Copy(house.p.construction.delivered[1]), 2);
  // Both wares are counted as delivered, yet the builder has nothing to do, because stage 0 still
  // lacks its own ware.
  EXPECT_FALSE(house.NeedsBuildWork());
  house.AddWare(2);
  house.AddWare(2);
  // `calls` counts passes of the loop, including those without work, so a site that stalls between
  // the stages ends the loop at 100 and fails the check for a finished house.
  int calls = 0;
  while (!house.IsBuilt() && calls++ < 100)
    if (house.NeedsBuildWork()) house.BuildStep();
  EXPECT_TRUE(house.IsBuilt());
}

TEST(HouseLifecycle, AStageWithoutWaresNeedsOnlyTheBuilder) {
  ECONOMY_WORLD world;
  // The definition is changed before the site is created, so that the whole construction runs with
  // no ware needed in either stage.
  g_houseTypes[ECONOMY_PLAIN].constructionWares[0] = 0;
  g_houseTypes[ECONOMY_PLAIN].constructionWares[1] = 0;
  const int16_t index = world.Site(ECONOMY_PLAIN, 10, 10);
  HOUSE& house = world.H(index);
  int calls = 0;
  while (!house.IsBuilt() && calls++ < 100) {
    // With nothing to wait for, the site has to offer work on each pass until it is finished; a
    // single pass without work ends the test.
    ASSERT_TRUE(house.NeedsBuildWork());
    house.BuildStep();
  }
  EXPECT_TRUE(house.IsBuilt());
  EXPECT_EQ(Copy(house.hitPoints), 0) << "no ware built in, no hit points";
}

TEST(HouseLifecycle, StepCountdownPausesTheBuilder) {
  ECONOMY_WORLD world;
  // The pause has to be in the definition before the site exists, because a new site takes its
  // first countdown from it, as the check for 2 shows.
  g_houseTypes[ECONOMY_PLAIN].constructionPause = 2;
  const int16_t index = world.Site(ECONOMY_PLAIN, 10, 10);
  HOUSE& house = world.H(index);
  EXPECT_EQ(Copy(house.p.construction.stepCountdown), 2);
  EXPECT_EQ(house.BuildStep(), 1);
  EXPECT_EQ(house.BuildStep(), 1);
  // Two calls have made one step and the third makes the second, so the pause of 2 costs one call
  // here. The return value stays 1 throughout, so it does not tell a waiting call from a working
  // one.
  EXPECT_EQ(Copy(house.p.construction.stepsDone), 1);
  EXPECT_EQ(house.BuildStep(), 1);
  EXPECT_EQ(Copy(house.p.construction.stepsDone), 2);
}

TEST(HouseLifecycle, RepairAddsFiveUpToTheMaximum) {
  ECONOMY_WORLD world;
  const int16_t index = world.houses.PlaceFinishedHouse(10, 10, ECONOMY_PLAIN, 0);
  HOUSE& house = world.H(index);
  EXPECT_FALSE(house.NeedsBuildWork()) << "repair is off";
  // 300 - 7 leaves 293. The first repair step gives 298; the second would give 303 and is cut to
  // 300.
  ASSERT_EQ(house.Damage(7), 1);
  house.ToggleRepair();
  EXPECT_TRUE(house.NeedsBuildWork());
  EXPECT_EQ(house.BuildStep(), 1);
  EXPECT_EQ(Copy(house.hitPoints), 298);
  EXPECT_EQ(house.BuildStep(), 1);
  EXPECT_EQ(Copy(house.hitPoints), ECONOMY_MAX_HP);
  // Repair has to bring the damage stage back along with the hit points, or a whole house would
  // still show damage.
  EXPECT_EQ(Copy(house.damageStage), 0);
  EXPECT_FALSE(house.NeedsBuildWork());
  // With the house whole again, a further step reports 0 and leaves the hit points at the maximum,
  // although repair was not switched off.
  EXPECT_EQ(house.BuildStep(), 0);
  EXPECT_EQ(Copy(house.hitPoints), ECONOMY_MAX_HP);
}

TEST(HouseLifecycle, SwitchingRepairOffReleasesTheRepairingBuilders) {
  ECONOMY_WORLD world;
  const int16_t index = world.houses.PlaceFinishedHouse(10, 10, ECONOMY_PLAIN, 0);
  const uint16_t builder = world.Unit(UNIT_TYPE_BUILDER, 15, 15);
  // The builder is put to work by hand: sub-state and target together mark it as working on this
  // house.
  world.U(builder).subState = USS_BUILDER_HOUSE_WORK;
  world.U(builder).t.builder.target = index;
  world.H(index).ToggleRepair();
  EXPECT_EQ(Copy(world.U(builder).t.builder.target), index) << "switching on keeps the builder";
  // The second toggle switches repair off. The builder must lose both its target and its
  // sub-state, or it would go on working on a house that no longer wants repair.
  world.H(index).ToggleRepair();
  EXPECT_EQ(Copy(world.H(index).repair), 0);
  EXPECT_EQ(Copy(world.U(builder).t.builder.target), NO_JOB_INDEX);
  EXPECT_EQ(Copy(world.U(builder).subState), USS_NONE);
}

TEST(HouseLifecycle, DamageStagesFollowTheHitPoints) {
  // `result` is what `Damage` returns: 1 when the loss was applied, 0 when it would use up all hit
  // points.
  struct STAGE_CASE {
    uint16_t damage;
    int result;
    uint16_t hitPoints;
    uint8_t stage;
  };
  // An eighth of 300 is 37.5: a loss of 37 already shows stage 1 and half the points show stage 4.
  // Stage 7 is the end, the same for 37 points left as for 1.
  const STAGE_CASE cases[] = {
      {0, 1, 300, 0},  {37, 1, 263, 1}, {150, 1, 150, 4},
      {263, 1, 37, 7}, {299, 1, 1, 7},  {300, 0, 300, 0},  // as much as it has: nothing changes, the caller demolishes
  };
  for (const STAGE_CASE& c : cases) {
    SCOPED_TRACE(c.damage);
    // Each case gets its own world, so the damage is taken from a full 300 and does not add up
    // over the rows.
    ECONOMY_WORLD world;
    HOUSE& house = world.H(world.houses.PlaceFinishedHouse(10, 10, ECONOMY_PLAIN, 0));
    EXPECT_EQ(house.Damage(c.damage), c.result);
    EXPECT_EQ(Copy(house.hitPoints), c.hitPoints);
    EXPECT_EQ(Copy(house.damageStage), c.stage);
  }
}

TEST(HouseLifecycle, ATypeWithoutHitPointsShowsNoDamageStage) {
  ECONOMY_WORLD world;
  g_houseTypes[ECONOMY_PLAIN].maxHitPoints = 0;
  HOUSE& house = world.H(world.houses.PlaceFinishedHouse(10, 10, ECONOMY_PLAIN, 0));
  // A house placed from a type with maximum 0 has no points to lose. Setting 10 by hand leaves
  // room for the 3, so the call takes the path that applies damage and works out the stage.
  house.hitPoints = 10;
  EXPECT_EQ(house.Damage(3), 1);
  EXPECT_EQ(Copy(house.damageStage), 0);
}

// Ticks until the house has sent `count` messages; the tick numbers at which they came.
std::vector<int> MessageTicks(ECONOMY_WORLD& world, ECONOMY_EVENTS& events, size_t count) {
  std::vector<int> ticks;
  // Ticks are numbered from 1 within each call, not from the start of the world. After 1000 ticks
  // the search gives up, so the list can be shorter than `count` or empty.
  for (int tick = 1; tick <= 1000 && ticks.size() < count; ++tick) {
    // Comparing the size before and after records a tick once, even if several messages came in
    // it.
    const size_t before = events.messages.size();
    world.houses.Tick();
    if (events.messages.size() > before) ticks.push_back(tick);
  }
  return ticks;
}

TEST(HouseLifecycle, MissingWorkerMessagesComeEvery241HouseTicks) {
  ECONOMY_EVENTS events;
  ECONOMY_WORLD world;
  // After the first message the timer counts from 0 again and needs 241 ticks to pass 240, which
  // puts the second message at 236 + 241 = 477.
  const int16_t built = world.Built(ECONOMY_PLAIN, 10, 10);
  // Started at the idle interval (5): the timer passes 240 on the 236th tick.
  EXPECT_EQ(MessageTicks(world, events, 2), (std::vector<int>{236, 477}));
  ASSERT_FALSE(events.messages.empty());
  EXPECT_EQ(events.messages[0].text, 289);
  EXPECT_EQ(events.messages[0].kind, 1);
  EXPECT_EQ(events.messages[0].x, 10);
  EXPECT_EQ(events.messages[0].y, 10);
  // Two messages were accepted, and each brought one icon refresh and one sound effect.
  EXPECT_EQ(events.iconRefreshes, 2);
  EXPECT_EQ(events.effects, (std::vector<uint16_t>{32, 32}));
  // The first house has to go, or its own messages would mix with those of the second and spoil
  // the tick count.
  world.houses.Demolish(built);

  events.messages.clear();
  world.houses.PlaceFinishedHouse(20, 20, ECONOMY_PLAIN, 0);
  EXPECT_EQ(MessageTicks(world, events, 1), (std::vector<int>{241}));
}

TEST(HouseLifecycle, OnlyTheLocalPlayerHearsOfMissingWorkers) {
  ECONOMY_EVENTS events;
  ECONOMY_WORLD world;
  world.houses.PlaceFinishedHouse(20, 20, ECONOMY_PLAIN, 3);
  // Player 3 is not the local player, so the full 1000 ticks pass without a message. The house
  // stays in the world and stays silent in the second half.
  EXPECT_TRUE(MessageTicks(world, events, 1).empty());
  events.acceptMessages = false;  // a full message store
  world.houses.PlaceFinishedHouse(10, 10, ECONOMY_PLAIN, 0);
  // The message is still offered and recorded by the events object, but since it was not accepted
  // neither the icon nor the sound may follow.
  EXPECT_EQ(MessageTicks(world, events, 1).size(), 1u);
  EXPECT_EQ(events.iconRefreshes, 0);
  EXPECT_TRUE(events.effects.empty());
}

TEST(HouseLifecycle, AWorkerOrABarracksMakesTheHouseIdle) {
  ECONOMY_WORLD world;
  const int16_t house = world.houses.PlaceFinishedHouse(10, 10, ECONOMY_PLAIN, 0);
  world.houses.Tick();
  EXPECT_EQ(Copy(world.H(house).state), HS_AWAIT_WORKER);
  // The arrival is simulated by setting the flag. The next tick picks it up, makes the house idle
  // and clears the waiting time that the tick before had counted.
  world.H(house).workerPresent = 1;
  world.houses.Tick();
  EXPECT_EQ(Copy(world.H(house).state), HS_IDLE);
  EXPECT_EQ(Copy(world.H(house).workTimer), 0);
}

TEST(HouseLifecycle, StoppedHousesReportByType) {
  ECONOMY_EVENTS events;
  ECONOMY_WORLD world;
  const std::pair<uint8_t, uint16_t> cases[] = {{3, 286}, {4, 287}, {5, 288}, {14, 285}};
  // Steps of 4 keep the two-tile-wide footprints apart, so no placement is refused because of the
  // house before it.
  int x = 4;
  for (const auto& [type, text] : cases) {
    const int16_t index = world.houses.PlaceFinishedHouse(static_cast<uint8_t>(x), 10, type, 0);
    x += 4;
    events.messages.clear();
    // The houses are not really stopped: the report is called directly, which shows that the text
    // is chosen by the type alone.
    world.houses.ReportStopped(world.H(index));
    ASSERT_EQ(events.messages.size(), 1u);
    EXPECT_EQ(events.messages[0].text, text);
  }
  events.messages.clear();
  // A type without a text of its own must stay silent instead of sending some default message.
  world.houses.ReportStopped(world.H(world.houses.PlaceFinishedHouse(30, 30, ECONOMY_PLAIN, 0)));
  EXPECT_TRUE(events.messages.empty());
}

TEST(HouseLifecycle, AttackCellsAreTheWalkableWorkCellsInGridOrder) {
  ECONOMY_WORLD world;
  const HOUSE& house = world.H(world.houses.PlaceFinishedHouse(10, 10, ECONOMY_PLAIN, 0));
  // The list is written as x, y pairs, and the limit passed to the call counts pairs: 4 cells fill
  // these 8 bytes.
  uint8_t pairs[8] = {};
  ASSERT_EQ(house.ListAttackCells(pairs, 4), 2);
  // The cells found are (9, 11) and (10, 11), the row just below the footprint, from left to
  // right.
  EXPECT_EQ(std::vector<uint8_t>(pairs, pairs + 4), (std::vector<uint8_t>{9, 11, 10, 11}));
  EXPECT_EQ(house.ListAttackCells(pairs, 1), 1);
  // Clearing the move flags blocks the first cell. The list closes up, so (10, 11) now comes
  // first.
  world.Tile(9, 11).moveFlags = 0;
  ASSERT_EQ(house.ListAttackCells(pairs, 4), 1);
  EXPECT_EQ(pairs[0], 10);
}

TEST(HouseLifecycle, HostileToEveryoneButTheOwnerAndItsAllies) {
  ECONOMY_EVENTS events;
  ECONOMY_WORLD world;
  const HOUSE& house = world.H(world.houses.PlaceFinishedHouse(10, 10, ECONOMY_PLAIN, 2));
  // The table is read as [the asking player][the owner]. Alliances are one-sided: 5 naming 2 is
  // enough for 5, while 2 naming 3 changes nothing for 3.
  events.alliances[5][2] = true;  // player 5 counts the owner as an ally
  EXPECT_FALSE(house.IsHostileTo(2));
  EXPECT_FALSE(house.IsHostileTo(5));
  EXPECT_TRUE(house.IsHostileTo(3));
  events.alliances[2][3] = true;  // the owner's own entry does not count
  EXPECT_TRUE(house.IsHostileTo(3));
}

TEST(HousePool, IndicesFromOutsideAreChecked) {
  ECONOMY_WORLD world;
  const int16_t index = world.houses.PlaceFinishedHouse(10, 10, ECONOMY_PLAIN, 2);
  EXPECT_TRUE(world.houses.IsHouse(index));
  EXPECT_TRUE(world.houses.IsOwnedBy(index, 2));
  EXPECT_FALSE(world.houses.IsOwnedBy(index, 1));
  // 1 and 499 lie inside the pool but hold no house, 500 is the first index past its end, and
  // 40000 does not fit into 16 bits and must not wrap round to something valid.
  for (int32_t bad : {-1, 1, 499, 500, 40000, -32768}) {
    EXPECT_FALSE(world.houses.IsHouse(bad)) << bad;
    EXPECT_FALSE(world.houses.IsOwnedBy(bad, 2)) << bad;
  }
}

TEST(HousePool, ANewRecordKeepsNothingOfTheOldOne) {
  ECONOMY_WORLD world;
  const int16_t first = world.houses.PlaceFinishedHouse(10, 10, HT_BARRACKS, 0);
  // The record is filled with marks that a new house must not inherit.
  world.H(first).a.barracks.weapons[3] = 9;
  world.H(first).hitPoints = 77;
  world.houses.Demolish(first);
  const int16_t second = world.houses.CreateHouse(20, 20, ECONOMY_PLAIN, 1);
  // If the pool handed out another record, the checks below would pass without showing anything
  // about reuse.
  ASSERT_EQ(second, first);
  const HOUSE& house = world.H(second);
  EXPECT_EQ(Copy(house.hitPoints), 0);
  EXPECT_EQ(Copy(house.state), HS_SITE);
  // The barracks part is read although the new house is no barracks, because that is where the 9
  // was left.
  EXPECT_EQ(Copy(house.a.barracks.weapons[3]), 0);
  EXPECT_EQ(Copy(house.occupantHead), NO_CHAIN_LINK);
  EXPECT_EQ(Copy(house.visitorHead), NO_CHAIN_LINK);
  EXPECT_EQ(Copy(world.Stats(1).sites[ECONOMY_PLAIN]), 1);
}

TEST(HousePool, CreationRefusesBadArgumentsAndAFullPool) {
  ECONOMY_WORLD world;
  EXPECT_EQ(world.houses.CreateHouse(10, 10, 29, 0), NO_HOUSE);
  EXPECT_EQ(world.houses.CreateHouse(10, 10, 1, 8), NO_HOUSE);
  EXPECT_EQ(world.houses.CreateHouse(39, 10, 1, 0), NO_HOUSE) << "outside the usable range";
  // The loop fills all 500 records, 38 to a row. The houses stand on neighbouring tiles, so
  // `CreateHouse` does not look for overlapping footprints as script placement must.
  for (int i = 0; i < 500; ++i)
    ASSERT_NE(world.houses.CreateHouse(static_cast<uint8_t>(i % 38), static_cast<uint8_t>(i / 38), 1, 0), NO_HOUSE);
  EXPECT_EQ(world.houses.CreateHouse(30, 30, 1, 0), NO_HOUSE);
  EXPECT_EQ(world.houses.PlaceFinishedHouse(30, 30, 1, 0), NO_HOUSE);
}

TEST(HousePool, AStorehouseWithoutAStoreRecordIsRefused) {
  ECONOMY_WORLD world;
  const int16_t holder = world.houses.CreateHouse(30, 30, ECONOMY_PLAIN, 1);
  // The records are all given to one unrelated house, just to empty the pool of stores.
  for (uint32_t i = 0; i < STOCK_POOL::CAPACITY; ++i) ASSERT_NE(world.stocks.Create(holder), NO_STOCK);
  EXPECT_EQ(world.houses.PlaceFinishedHouse(10, 10, HT_STOREHOUSE, 0), NO_HOUSE);
  // The refused storehouse must be undone completely: only the holder remains, and tile, footprint
  // and statistics look as if nothing had been placed.
  EXPECT_EQ(world.houses.UsedCount(), 1u);
  EXPECT_EQ(Copy(world.Tile(10, 10).house), NO_TILE_HOUSE);
  EXPECT_FALSE(world.Tile(10, 10).IsFootprint());
  EXPECT_EQ(Copy(world.Stats(0).totalSites), 0);
  EXPECT_EQ(Copy(world.Stats(0).totalHouses), 0);
  // Built by a builder, it stays a finished site until a record is free.
  const int16_t site = world.Site(HT_STOREHOUSE, 20, 20);
  // The helper throws because the house does not get finished. The site keeps its construction
  // state and its picture, so that it can be completed later.
  EXPECT_THROW(world.Build(site), std::runtime_error);
  EXPECT_EQ(Copy(world.H(site).state), HS_CONSTRUCTION);
  EXPECT_NE(world.houses.BuildPicture(site), nullptr);
  int16_t freed = 0;
  world.stocks.Remove(freed);
  // All the work was done before, so this call has nothing to build and returns 0, but it still
  // finishes the house now that a store record can be had.
  EXPECT_EQ(world.H(site).BuildStep(), 0);
  EXPECT_EQ(Copy(world.H(site).state), HS_IDLE);
  EXPECT_NE(world.H(site).GetStore(), nullptr);
}

}  // namespace
