// The unit pool: creating and removing units, the death clean-up, the house chains, the
// hunger pass, and the pool's save block.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "recording_hooks.h"
#include "sys/sys_file.h"
#include "unit_world_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// The calls after the first `skip` ones.
Calls After(const RECORDING_HOOKS& hooks, size_t skip) {
  return Calls(hooks.calls.begin() + static_cast<long>(skip), hooks.calls.end());
}

TEST(UnitCreation, PersonInAReusedSlotStartsFromACleanRecord) {
  UNIT_WORLD world(16, 16);
  RECORDING_HOOKS hooks;
  uint16_t first = world.Create(1, 3, 3);
  std::memset(&world.U(first).s, 0xAB, sizeof(UNIT_STATE_DATA) + sizeof(UNIT_TYPE_DATA));
  world.U(first).home = 4;
  world.units.RemoveUnit(first);

  hooks.calls.clear();
  uint16_t soldier = world.Create(15, 5, 6, 2);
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
  for (uint8_t b : u.s.raw) EXPECT_EQ(b, 0);
  // Without a group record the soldier says so; the other soldier bytes are cleared.
  EXPECT_EQ(Value(u.t.soldier.group), NO_GROUP_INDEX);
  EXPECT_EQ(u.t.soldier.leader, 0);
  EXPECT_EQ(Value(u.t.soldier.foodRequest), 0);
  EXPECT_EQ(Value(u.t.soldier.cleared), 0);
  EXPECT_EQ(Value(world.Tile(5, 6).unit), 0);
  EXPECT_EQ(hooks.calls, (Calls{"created(2,15)", "create-group(0)", "join-group(0)"}));
}

TEST(UnitCreation, SerfAndBuilderStartWithoutWork) {
  UNIT_WORLD world(16, 16);
  uint16_t serf = world.Create(0, 2, 2);
  uint16_t builder = world.Create(9, 3, 2);
  EXPECT_EQ(world.U(serf).t.serf.ware, NO_CARRIED_WARE);
  EXPECT_EQ(Value(world.U(serf).t.serf.job), NO_JOB_INDEX);
  EXPECT_EQ(Value(world.U(builder).t.builder.target), NO_JOB_INDEX);
}

TEST(UnitCreation, AnimalsRoamForTheWildPlayers) {
  UNIT_WORLD world(16, 16);
  RECORDING_HOOKS hooks;
  struct CASE {
    uint8_t type, owner;
  } cases[] = {{25, 6}, {30, 7}};
  for (const CASE& c : cases) {
    uint16_t animal = world.Create(c.type, 4 + c.type % 5, 4, 1);
    const UNIT& u = world.U(animal);
    EXPECT_EQ(u.owner, c.owner) << int(c.type);
    EXPECT_EQ(u.state, US_WALKING);
    EXPECT_EQ(Value(u.s.walk.path), NO_PATH_INDEX);
    EXPECT_EQ(Value(u.hitPoints), 0);
    EXPECT_EQ(u.wantedFacing, NO_FACING);
  }
  EXPECT_TRUE(hooks.calls.empty()) << "animals are neither counted nor grouped";
}

TEST(UnitCreation, RefusalsAndOccupiedTiles) {
  UNIT_WORLD world(8, 8);
  uint16_t first = world.Create(1, 2, 2);
  uint16_t second = world.Create(2, 2, 2);
  EXPECT_EQ(Value(world.Tile(2, 2).unit), first) << "the tile keeps its first occupant";
  EXPECT_EQ(world.U(second).x, 2);
  EXPECT_EQ(world.units.CreateUnit(35, 0, 1, 1), NO_UNIT);
  EXPECT_EQ(world.units.CreateUnit(1, 8, 1, 1), NO_UNIT);
  EXPECT_EQ(world.units.CreateUnit(1, 0, 7, 1), NO_UNIT) << "the last column is outside the usable range";
  EXPECT_EQ(world.units.UsedCount(), 2u);

  UNIT_WORLD full(64, 64);
  for (uint32_t i = 0; i < UNIT_POOL::CAPACITY; ++i)
    ASSERT_NE(full.units.CreateUnit(1, 0, static_cast<uint8_t>(i % 62), static_cast<uint8_t>(i / 62)), NO_UNIT);
  EXPECT_EQ(full.units.CreateUnit(1, 0, 61, 61), NO_UNIT);
}

TEST(UnitRemoval, FreesTheTileAndCountsOnlyPersons) {
  UNIT_WORLD world(8, 8);
  RECORDING_HOOKS hooks;
  uint16_t person = world.Create(3, 1, 1, 4);
  uint16_t animal = world.Create(28, 2, 1);
  hooks.calls.clear();
  world.units.RemoveUnit(person);
  world.units.RemoveUnit(animal);
  EXPECT_EQ(person, NO_UNIT);
  EXPECT_EQ(animal, NO_UNIT);
  EXPECT_EQ(Value(world.Tile(1, 1).unit), NO_TILE_UNIT);
  EXPECT_EQ(Value(world.Tile(2, 1).unit), NO_TILE_UNIT);
  EXPECT_EQ(world.units.UsedCount(), 0u);
  EXPECT_EQ(hooks.calls, (Calls{"lost(4,3)"}));
}

TEST(UnitCreation, NearStoreWalksTheRingsAroundTheStore) {
  // Only two tiles are walkable: (9, 10) lies on the west column of ring 1, which is never
  // looked at, so the unit lands on (10, 15), the bottom row of ring 4.
  std::vector<std::string> rows(32, std::string(32, '#'));
  rows[10][9] = '.';
  rows[15][10] = '.';
  UNIT_WORLD walled(rows);
  RECORDING_HOOKS hooks;
  hooks.stores[3] = {1, 10, 10};
  uint16_t unit = walled.units.CreateUnitNearStore(0, 1);
  ASSERT_NE(unit, NO_UNIT);
  EXPECT_EQ(walled.U(unit).x, 10);
  EXPECT_EQ(walled.U(unit).y, 15);
  EXPECT_EQ(walled.U(unit).owner, 1);
}

TEST(UnitCreation, NearStoreCases) {
  struct CASE {
    const char* what;
    std::vector<RECORDING_HOOKS::STORE> stores;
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
    RECORDING_HOOKS hooks;
    for (size_t i = 0; i < c.stores.size(); ++i) hooks.stores[static_cast<uint16_t>(i)] = c.stores[i];
    uint16_t unit = world.units.CreateUnitNearStore(0, c.player);
    ASSERT_EQ(unit != NO_UNIT, c.found) << c.what;
    if (!c.found) continue;
    EXPECT_EQ(world.U(unit).x, c.x) << c.what;
    EXPECT_EQ(world.U(unit).y, c.y) << c.what;
  }
}

// The death clean-up: what each kind of unit gives back, in the order it is given back.
TEST(UnitKill, SoldierCleanUpOrder) {
  UNIT_WORLD world(16, 16);
  RECORDING_HOOKS hooks;
  hooks.AddHouse(7, 5, 0, 3, 10, 10);
  hooks.nextGroup = 3;
  uint16_t victim = world.Walker(2, 2, 12, 2, 14);
  world.U(victim).home = 7;
  hooks.nextGroup = 4;
  uint16_t fighter = world.Create(16, 3, 3, 1);
  world.U(fighter).state = US_FIGHTING;
  world.U(fighter).s.fight.enemy = victim;
  ASSERT_EQ(world.paths.Used(), 1u);
  size_t before = hooks.calls.size();

  uint16_t index = victim;
  world.units.KillUnit(index);
  EXPECT_EQ(index, NO_UNIT);
  EXPECT_EQ(After(hooks, before), (Calls{"worker-request(7,14,0)", "await-worker(7)", "leave-group(3,0)",
                                         "cancel-food(0)", "groups-forget(0)", "towers-forget(0)", "lost(0,14)"}));
  EXPECT_EQ(world.paths.Used(), 0u) << "the walker's path is freed";
  EXPECT_EQ(world.U(fighter).state, US_IDLE) << "its opponent stops fighting";
  EXPECT_EQ(Value(world.Tile(2, 2).unit), NO_TILE_UNIT);
  EXPECT_FALSE(world.units.IsUnit(victim));

  // A free slot has nothing to clean up.
  before = hooks.calls.size();
  uint16_t freed = victim;
  world.units.KillUnit(freed);
  EXPECT_EQ(hooks.calls.size(), before);
}

TEST(UnitKill, WorkersSerfsAndBuilders) {
  struct CASE {
    const char* what;
    uint8_t type;
    void (*setUp)(UNIT&, RECORDING_HOOKS&);
    Calls expected;
  } cases[] = {
      {"a barracks recruit does not leave the barracks waiting", 13,
       [](UNIT& u, RECORDING_HOOKS& h) {
         h.AddHouse(2, HOUSE_TYPE_BARRACKS, 0, 3, 8, 8);
         u.home = 2;
       },
       {"worker-request(2,13,0)", "groups-forget(0)", "towers-forget(0)", "lost(0,13)"}},
      {"a serf's job is reopened", 0, [](UNIT& u, RECORDING_HOOKS&) { u.t.serf.job = 12; },
       {"reopen-job(12)", "groups-forget(0)", "towers-forget(0)", "lost(0,0)"}},
      {"a builder on its way to a plan unmarks it", 9,
       [](UNIT& u, RECORDING_HOOKS&) {
         u.RouteTo(9, 9, true, false);
         u.subState = USS_BUILDER_TO_PLAN;
         u.t.builder.target = 4;
       },
       {"plan-unmarked(4)", "groups-forget(0)", "towers-forget(0)", "lost(0,9)"}},
      {"a builder waiting for a promised ware withdraws the promise", 9,
       [](UNIT& u, RECORDING_HOOKS& h) {
         h.jobs[8] = {1, 0, 3, 9};
         u.state = US_WORKING;
         u.t.builder.workKind = 5;
         u.t.builder.target = 8;
       },
       {"unpromise(9,3)", "remove-job(8)", "groups-forget(0)", "towers-forget(0)", "lost(0,9)"}},
      {"a builder levelling a site demolishes it", 9,
       [](UNIT& u, RECORDING_HOOKS&) {
         u.state = US_WORKING;
         u.t.builder.workKind = 9;
         u.t.builder.target = 6;
       },
       {"demolish(6)", "groups-forget(0)", "towers-forget(0)", "lost(0,9)"}},
  };
  for (const CASE& c : cases) {
    UNIT_WORLD world(16, 16);
    RECORDING_HOOKS hooks;
    uint16_t unit = world.Create(c.type, 2, 2);
    c.setUp(world.U(unit), hooks);
    size_t before = hooks.calls.size();
    world.units.KillUnit(unit);
    EXPECT_EQ(After(hooks, before), c.expected) << c.what;
    EXPECT_EQ(world.paths.Used(), 0u) << c.what;
  }
}

TEST(UnitKill, BuilderWaitingForACarriedWareStopsTheCarrier) {
  UNIT_WORLD world(16, 16);
  RECORDING_HOOKS hooks;
  hooks.jobs[8] = {0, 0, 2, -1};
  uint16_t serf = world.Walker(5, 5, 12, 5, 0);
  world.U(serf).t.serf.job = 8;
  world.U(serf).t.serf.ware = 2;
  uint16_t builder = world.Create(9, 2, 2);
  world.U(builder).state = US_WORKING;
  world.U(builder).t.builder.workKind = 2;
  world.U(builder).t.builder.target = 8;
  world.units.KillUnit(builder);
  EXPECT_EQ(Value(world.U(serf).t.serf.job), NO_JOB_INDEX);
  EXPECT_EQ(world.U(serf).t.serf.ware, NO_CARRIED_WARE);
  EXPECT_EQ(Value(world.U(serf).s.walk.path), NO_PATH_INDEX) << "its walk ends at its next turn";
  EXPECT_EQ(hooks.Only("remove-job"), (Calls{"remove-job(8)"}));
  world.Tick();
  EXPECT_EQ(world.U(serf).state, US_IDLE);
}

// A house's occupants: serf 0, worker 1, serf 2 inside house 5, in that order.
struct HOUSE_SCENE {
  HOUSE_SCENE() {
    hooks.AddHouse(5, 3, 0, 3, 6, 6);
    for (int i = 0; i < 3; ++i) {
      uint16_t unit = world.Create(i == 1 ? 2 : 0, 2 + i, 2);
      world.units.AddResident(5, unit);
    }
  }
  // The chain from the head, following each unit's link.
  std::vector<int> Chain(bool visitors) {
    std::vector<int> chain;
    RECORDING_HOOKS::HOUSE& house = hooks.houses[5];
    for (int16_t at = visitors ? house.visitors : house.occupants; at != -1 && chain.size() < 10;) {
      chain.push_back(at);
      const UNIT& u = world.U(static_cast<uint16_t>(at));
      at = visitors ? u.s.leaving.nextVisitor : u.s.inside.nextOccupant;
    }
    return chain;
  }
  UNIT_WORLD world{16, 16};
  RECORDING_HOOKS hooks;
};

TEST(UnitHouses, ResidentsAreChainedAndLeaveTheirTiles) {
  HOUSE_SCENE scene;
  EXPECT_EQ(scene.Chain(false), (std::vector<int>{0, 1, 2}));
  for (uint16_t i = 0; i < 3; ++i) {
    EXPECT_EQ(scene.world.U(i).state, US_INSIDE);
    EXPECT_EQ(Value(scene.world.U(i).s.inside.house), 5);
    EXPECT_EQ(Value(scene.world.Tile(2 + i, 2).unit), NO_TILE_UNIT);
  }
  // The worker goes out: it leaves the occupants and waits in the visitor list.
  scene.world.units.RemoveResident(5, 1);
  EXPECT_EQ(scene.Chain(false), (std::vector<int>{0, 2}));
  EXPECT_EQ(scene.Chain(true), (std::vector<int>{1}));
  EXPECT_EQ(scene.world.U(1).state, US_LEAVING);
  EXPECT_EQ(Value(scene.world.U(1).s.leaving.house), 5);
  EXPECT_EQ(Value(scene.world.U(1).s.leaving.waitTicks), 15);
  scene.world.units.RemoveResident(5, 0);
  EXPECT_EQ(scene.Chain(true), (std::vector<int>{1, 0}));
  scene.world.units.UnlinkLeaving(5, 1, scene.world.U(1).s.leaving.nextVisitor);
  EXPECT_EQ(scene.Chain(true), (std::vector<int>{0}));
}

TEST(UnitHouses, KillingAChainedUnitTakesItOutOfTheChain) {
  HOUSE_SCENE scene;
  scene.world.units.RemoveResident(5, 2);
  uint16_t inside = 1, leaving = 2;
  scene.world.units.KillUnit(inside);
  scene.world.units.KillUnit(leaving);
  EXPECT_EQ(scene.Chain(false), (std::vector<int>{0}));
  EXPECT_EQ(scene.Chain(true), (std::vector<int>{}));
}

TEST(UnitHouses, ArrivingAtHome) {
  UNIT_WORLD world(16, 16);
  RECORDING_HOOKS hooks;
  hooks.AddHouse(1, HOUSE_TYPE_BARRACKS, 0, 3, 4, 4);
  hooks.AddHouse(2, 6, 0, 3, 8, 8);
  uint16_t recruit = world.Create(13, 2, 2);
  world.U(recruit).home = 1;
  uint16_t eater = world.Create(13, 3, 2);
  world.U(eater).home = 1;
  world.U(eater).subState = USS_GOING_TO_EAT;
  uint16_t worker = world.Create(6, 4, 2);
  world.U(worker).home = 2;
  uint16_t guest = world.Create(6, 5, 2);
  size_t before = hooks.calls.size();
  world.units.AddResident(1, recruit);
  world.units.AddResident(1, eater);
  world.units.AddResident(2, worker);
  world.units.AddResident(2, guest);
  EXPECT_EQ(After(hooks, before),
            (Calls{"count-recruit(1)", "worker-request(1,13,1)", "count-recruit(1)", "worker-present(2)"}));
}

TEST(UnitHouses, EvictedUnitWithoutATileGetsTheFullCleanUp) {
  HOUSE_SCENE scene;
  scene.world.U(0).t.serf.job = 30;
  scene.hooks.calls.clear();
  EXPECT_FALSE(scene.world.units.PlaceEvictedUnit(0, 0));
  EXPECT_FALSE(scene.world.units.IsUnit(0));
  EXPECT_EQ(scene.hooks.Only("reopen-job"), (Calls{"reopen-job(30)"}));
  EXPECT_EQ(scene.Chain(false), (std::vector<int>{1, 2}));

  scene.hooks.freeTileFound = true;
  scene.hooks.freeTileX = 9;
  scene.hooks.freeTileY = 7;
  EXPECT_TRUE(scene.world.units.PlaceEvictedUnit(1, 0));
  EXPECT_EQ(scene.world.U(1).state, US_IDLE);
  EXPECT_EQ(Value(scene.world.Tile(9, 7).unit), 1);
  EXPECT_EQ(scene.world.U(1).x, 9);
}

TEST(UnitHouses, RecalledEatersGiveBackTheirPaths) {
  UNIT_WORLD world(16, 16);
  RECORDING_HOOKS hooks;
  hooks.AddHouse(3, 17, 0, 3, 12, 12);
  uint16_t eater = world.Walker(2, 2, 12, 12);
  world.U(eater).subState = USS_GOING_TO_EAT;
  uint16_t other = world.Walker(3, 2, 12, 12);
  world.U(other).owner = 1;
  world.U(other).subState = USS_GOING_TO_EAT;
  world.units.RecallEaters(3);
  EXPECT_EQ(world.U(eater).state, US_IDLE) << "no home to go to";
  EXPECT_EQ(world.U(other).state, US_WALKING) << "another player's guest walks on";
  EXPECT_EQ(world.paths.Used(), 1u) << "the recalled eater's path is freed";
}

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
    uint16_t unit = world.Create(cases[i].type, static_cast<int>(i), 1);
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
  world.Tick(3);
  {
    SYS_FILE file;
    ASSERT_TRUE(file.Open(name.c_str()));
    file.Rewrite();
    ASSERT_TRUE(world.units.Save(file));
  }
  std::vector<uint8_t> image(world.units.Records().Data(),
                             world.units.Records().Data() + UNIT_POOL::CAPACITY * UNIT_POOL::RECORD_SIZE);
  {
    UNIT_POOL loaded;
    SYS_FILE file;
    ASSERT_TRUE(file.OpenExisting(name.c_str()));
    ASSERT_TRUE(loaded.Load(file)) << loaded.LoadError();
    EXPECT_EQ(0, std::memcmp(loaded.Records().Data(), image.data(), image.size()));
    EXPECT_EQ(loaded.Highest(), world.units.Highest());
    EXPECT_EQ(loaded.UsedCount(), 3u);
    EXPECT_TRUE(loaded.IsUnit(2)) << "the callbacks are set again";
  }

  // Damaged records: each is refused and the pool keeps what it had.
  struct CASE {
    const char* what;
    size_t offset;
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
    std::vector<uint8_t> bad = image;
    bad[c.offset] = c.value;  // record 0 is the walker
    {
      SYS_FILE file;
      ASSERT_TRUE(file.Open(name.c_str()));
      file.Rewrite();
      uint32_t header[5] = {UNIT_POOL::CAPACITY, 3, 3, 2, UNIT_POOL::RECORD_SIZE};
      ASSERT_TRUE(file.Write(header, sizeof header));
      ASSERT_TRUE(file.Write(bad.data(), bad.size()));
    }
    UNIT_POOL pool;
    ASSERT_TRUE(pool.Init());
    pool.Get(0)->type = 1;  // a record the refused block must not replace
    SYS_FILE file;
    ASSERT_TRUE(file.OpenExisting(name.c_str()));
    EXPECT_FALSE(pool.Load(file)) << c.what;
    EXPECT_STRNE(pool.LoadError(), "") << c.what;
    EXPECT_EQ(pool.Get(0)->type, 1) << c.what;
  }
  // A truncated block.
  {
    SYS_FILE file;
    ASSERT_TRUE(file.Open(name.c_str()));
    file.Rewrite();
    ASSERT_TRUE(world.units.Save(file));
  }
  std::filesystem::resize_file(name, 20 + 1000);
  UNIT_POOL pool;
  SYS_FILE file;
  ASSERT_TRUE(file.OpenExisting(name.c_str()));
  EXPECT_FALSE(pool.Load(file));
  file.Close();
  std::filesystem::remove_all(dir);
}

TEST(UnitPoolQueries, OwnSoldier) {
  UNIT_WORLD world(8, 8);
  uint16_t soldier = world.Create(20, 1, 1, 3);
  uint16_t citizen = world.Create(4, 2, 1, 3);
  EXPECT_TRUE(world.units.IsOwnSoldier(soldier, 3));
  EXPECT_FALSE(world.units.IsOwnSoldier(soldier, 2));
  EXPECT_FALSE(world.units.IsOwnSoldier(citizen, 3));
  EXPECT_FALSE(world.units.IsOwnSoldier(1999, 3));
  EXPECT_FALSE(world.units.IsOwnSoldier(NO_UNIT, 3));
}

}  // namespace

namespace {

TEST(UnitPoolWorld, MadeAndDestroyedWithTheWorld) {
  ASSERT_TRUE(CreateWorld(nullptr));
  ASSERT_NE(g_units, nullptr);
  EXPECT_EQ(g_units->Capacity(), UNIT_POOL::CAPACITY);
  EXPECT_EQ(g_units->UsedCount(), 0u);
  DestroyWorld();
  EXPECT_EQ(g_units, nullptr);
}

}  // namespace
