// Projectiles: the launch table, the flight, the hit on arrival and the savegame block.
#include <gtest/gtest.h>

#include "combat_world.h"
#include "support/block_bytes.h"
#include "support/temp_dir.h"
#include "world/houses/house_pool.h"
#include "world/missiles/missile_pool.h"

namespace {

// Follows projectiles from launch to impact and through a savegame. Launch takes a record from the
// pool and fills in start, way, step count and heading, or returns NO_MISSILE and leaves the pool
// as it was. Each Tick carries the projectiles one step on; at the end of the way the target tile
// is looked up, a unit or house there is hit, and the record is freed. Projectiles move only
// through Tick, so the tests decide exactly what happens between two steps.
TEST(ArcTable, RisesFrom102To1638AndFallsBackSymmetrically) {
  ARC_TABLE arcs;
  arcs.Build();
  EXPECT_EQ(arcs[0], 102);
  EXPECT_EQ(arcs[255], 1638);
  EXPECT_EQ(arcs[256], 1638);
  EXPECT_EQ(arcs[511], 102);
  // Entry i mirrors entry 511 - i, so 0 pairs with 511 and the two middle entries 255 and 256 are
  // equal.
  for (int i = 0; i < 256; ++i) EXPECT_EQ(arcs[i], arcs[511 - i]) << i;
  for (int i = 1; i < 256; ++i) EXPECT_GE(arcs[i], arcs[i - 1]) << i;
}

// The step count is the sum of both distances, not the longer one: 5 east and 5 north make 10
// steps, 5 north alone makes 5. A target on the shooter's own tile gives 0 steps and therefore no
// projectile.
TEST(MissileLaunch, StepCountAndHeadingByTarget) {
  struct CASE {
    const char* what;
    int dx, dy;
    uint16_t steps;  // 0: no projectile
    uint8_t heading;
  } cases[] = {
      {"10 tiles east", 10, 0, 10, DIR_E},
      {"adjacent east", 1, 0, 1, DIR_E},
      {"same tile", 0, 0, 0, 0},
      {"5 north", 0, -5, 5, DIR_N},
      {"5 north-east", 5, -5, 10, DIR_NE},
      {"5 south-east", 5, 5, 10, DIR_SE},
      {"5 south", 0, 5, 5, DIR_S},
      {"5 south-west", -5, 5, 10, DIR_SW},
      {"10 west", -10, 0, 10, DIR_W},
      {"5 north-west", -5, -5, 10, DIR_NW},
  };
  for (const CASE& c : cases) {
    COMBAT_WORLD w;
    const int32_t m = w.missiles.Launch(20, 20, static_cast<uint8_t>(20 + c.dx), static_cast<uint8_t>(20 + c.dy),
                                        ARCHER, 0);
    if (c.steps == 0) {
      EXPECT_EQ(m, NO_MISSILE) << c.what;
      EXPECT_EQ(w.missiles.UsedCount(), 0u) << c.what << ": the record goes back";
      continue;
    }
    ASSERT_NE(m, NO_MISSILE) << c.what;
    const MISSILE& missile = *w.missiles.Get(m);
    EXPECT_EQ(Copy(missile.stepCount), c.steps) << c.what;
    EXPECT_EQ(missile.heading, c.heading) << c.what;
    EXPECT_EQ(Copy(missile.stepsDone), 1) << c.what << ": launched already one step on";
    EXPECT_EQ(missile.targetX, 20 + c.dx) << c.what;
  }
}

TEST(MissileLaunch, PointsOfTheTilesAndTheTowersLift) {
  COMBAT_WORLD w;
  const int32_t arrow = w.missiles.Launch(2, 3, 12, 3, ARCHER, 1);
  // Both shots share start, target and owner, so the differences found below come from the tower
  // kind alone.
  const int32_t stone = w.missiles.Launch(2, 3, 12, 3, MISSILE_KIND_TOWER, 1);
  ASSERT_NE(arrow, NO_MISSILE);
  ASSERT_NE(stone, NO_MISSILE);
  const MISSILE& a = *w.missiles.Get(arrow);
  // Flat ground: height 0, object offset 20.
  EXPECT_EQ(Copy(a.startX), 2 * 40 + 20);
  EXPECT_EQ(Copy(a.startY), 3 * 40 + 20);
  // Ten tiles of 40 units each. The rows are equal, so the arrow has no way to go in y.
  EXPECT_EQ(Copy(a.deltaX), 400);
  EXPECT_EQ(Copy(a.deltaY), 0);
  EXPECT_EQ(a.owner, 1);
  // Step 1 of 10: a tenth of the way, lifted by ARC_TABLE[51] x 10 >> 8.
  EXPECT_EQ(Copy(a.x), 100 + 40);
  // Entry 51 is a tenth of the table's 512 entries, rounded down, and 10 is the step count. The
  // lift is subtracted because y grows downwards.
  EXPECT_EQ(Copy(a.y), 140 - (w.missiles.Arcs()[51] * 10 >> 8));
  const MISSILE& s = *w.missiles.Get(stone);
  EXPECT_EQ(Copy(s.startY), 140 - 50) << "a tower shoots from its top";
  // The start is raised by 50, from 140 to 90, but the target stays on the ground at 140, so the
  // stone has 50 to fall.
  EXPECT_EQ(Copy(s.deltaY), 50);
}

// The map check covers start and target alike, and a refusal must not use up a record. Only then
// is the pool filled, so the last refusal has no other cause, since its tiles are valid.
TEST(MissileLaunch, RefusedOffTheMapAndWhenThePoolIsFull) {
  COMBAT_WORLD w;
  EXPECT_EQ(w.missiles.Launch(-1, 5, 10, 5, ARCHER, 0), NO_MISSILE);
  EXPECT_EQ(w.missiles.Launch(5, 39, 10, 5, ARCHER, 0), NO_MISSILE) << "the last row is outside the usable map";
  EXPECT_EQ(w.missiles.Launch(5, 5, 39, 5, ARCHER, 0), NO_MISSILE);
  EXPECT_EQ(w.missiles.UsedCount(), 0u);
  w.FillMissiles();
  EXPECT_EQ(w.missiles.Launch(5, 5, 10, 5, ARCHER, 0), NO_MISSILE);
}

// A launch already counts as step 1, so a shot over N tiles needs N - 1 ticks to reach step N and
// strikes on the next, the Nth. Over 6 tiles 5 steps remain after the launch and the warning
// sounds; over 5 tiles only 4 remain and it never does.
TEST(MissileFlight, StrikesOnTheNthTickAndWarnsOnceFiveStepsAhead) {
  for (int distance : {1, 5, 6, 10}) {
    COMBAT_WORLD w;
    const uint16_t target = w.Loose(FOOT_SOLDIER, 10 + distance, 10, 1);
    g_unitTypes[ARCHER].attack = 1000;  // always hits
    ASSERT_NE(w.missiles.Launch(10, 10, static_cast<uint8_t>(10 + distance), 10, ARCHER, 0), NO_MISSILE);
    int ticks = 0;
    while (w.missiles.UsedCount() > 0 && ticks < 50) {
      // Checked before each tick, so a hit on any tick but the last would be noticed.
      EXPECT_EQ(Copy(w.U(target).hitPoints), 10) << distance << ": not hit before it arrives";
      w.missiles.Tick();
      ++ticks;
    }
    EXPECT_EQ(ticks, distance) << "step count " << distance;
    EXPECT_EQ(Copy(w.U(target).hitPoints), 9) << distance;
    int warnings = 0;
    for (uint16_t id : w.combatEvents.SoundIds()) warnings += id == 58;
    EXPECT_EQ(warnings, distance > 5 ? 1 : 0) << distance;
  }
}

TEST(MissileHit, FriendlyFireAndTheLastHitPoint) {
  COMBAT_WORLD w;
  g_unitTypes[ARCHER].attack = 1000;
  const uint16_t own = w.Loose(FOOT_SOLDIER, 15, 10, 0);
  w.U(own).hitPoints = 1;
  // Even a declared alliance with itself doesn't protect the soldier: the hit asks who stands on
  // the tile, not who is hostile. Player 0 is therefore booked with both the loss and the kill.
  w.combatEvents.allied[0][0] = true;
  w.missiles.Launch(10, 10, 15, 10, ARCHER, 0);
  w.FlyAll();
  EXPECT_EQ(w.U(own).state, US_DYING) << "a projectile hits whoever stands on its target";
  EXPECT_EQ(w.combatEvents.unitsLost, (std::vector<uint8_t>{0}));
  EXPECT_EQ(w.combatEvents.enemiesKilled, (std::vector<uint8_t>{0}));
  // A second projectile at the dying unit kills nobody twice.
  w.missiles.Launch(10, 10, 15, 10, MISSILE_KIND_TOWER, 1);
  // FlyAll ticks projectiles only, so the count-down of the dying soldier stands still and it is
  // still on its tile when the second one arrives.
  w.FlyAll();
  EXPECT_EQ(w.combatEvents.unitsLost.size(), 1u);
}

TEST(MissileHit, ArrowsNeedAttackOverDefenceTowerStonesKill) {
  COMBAT_WORLD w;
  g_unitTypes[ARCHER].attack = 5;
  g_unitTypes[FOOT_SOLDIER].defence = 6;  // 5 / 6 = 0: never hit
  const uint16_t target = w.Loose(FOOT_SOLDIER, 15, 10, 1);
  for (int shot = 0; shot < 30; ++shot) {
    w.missiles.Launch(10, 10, 15, 10, ARCHER, 0);
    w.FlyAll();
  }
  EXPECT_EQ(Copy(w.U(target).hitPoints), 10);
  g_unitTypes[FOOT_SOLDIER].defence = 0;  // no defence counts as 1: no division by 0
  // 50 / 1 = 50 out of 60 hits five times in six. All five shots miss about once in 7776 runs.
  g_unitTypes[ARCHER].attack = 50;
  for (int shot = 0; shot < 5; ++shot) {
    w.missiles.Launch(10, 10, 15, 10, ARCHER, 0);
    w.FlyAll();
  }
  EXPECT_LT(Copy(w.U(target).hitPoints), 10);
  // At most five of the ten hit points are gone by now, so this death can't come from the loss of
  // a single point.
  w.missiles.Launch(10, 10, 15, 10, MISSILE_KIND_TOWER, 0);
  w.FlyAll();
  EXPECT_EQ(w.U(target).state, US_DYING) << "a tower's stone kills at once";
}

TEST(MissileHit, AnimalsAndEmptyTilesTakeNothing) {
  COMBAT_WORLD w;
  const uint16_t animal = w.world.Unit(24, 15, 10, 6);
  // The tower kind is used because it kills a soldier without a roll, so a survivor here was
  // really spared. The second shot goes to a tile where nobody stands and must still give its
  // record back.
  w.missiles.Launch(10, 10, 15, 10, MISSILE_KIND_TOWER, 0);
  w.missiles.Launch(10, 10, 15, 12, MISSILE_KIND_TOWER, 0);
  w.FlyAll();
  EXPECT_NE(w.U(animal).state, US_DYING);
  EXPECT_EQ(w.missiles.UsedCount(), 0u);
}

TEST(MissileHit, HousesTakeOnePointAndFallAtTheLast) {
  COMBAT_WORLD w;
  const int16_t house = w.world.Built(ECONOMY_PLAIN, 20, 20, 1);
  const uint16_t before = w.world.H(house).hitPoints;
  // One arrow with a fixed result: a house loses its point without the roll that decides a hit on
  // a soldier. The cell (19, 19) belongs to the house built at (20, 20).
  w.missiles.Launch(10, 20, 19, 19, ARCHER, 0);  // a footprint cell
  w.FlyAll();
  EXPECT_EQ(Copy(w.world.H(house).hitPoints), before - 1);
  w.world.H(house).hitPoints = 1;
  w.missiles.Launch(10, 20, 20, 20, ARCHER, 0);
  w.FlyAll();
  EXPECT_FALSE(w.world.houses.IsHouse(house)) << "destroyed and demolished";
  EXPECT_EQ(w.combatEvents.housesLost, (std::vector<uint8_t>{1}));
  EXPECT_EQ(w.combatEvents.housesDestroyed, (std::vector<uint8_t>{0}));
}

TEST(MissileHit, ATargetHouseDestroyedInFlightHitsWhoeverStandsThere) {
  COMBAT_WORLD w;
  const int16_t house = w.world.Built(ECONOMY_PLAIN, 20, 20, 1);
  w.missiles.Launch(10, 19, 19, 19, MISSILE_KIND_TOWER, 0);
  w.missiles.Tick();
  // The house has to vanish between launch and arrival. The projectile keeps only its target tile,
  // so on arrival it finds the soldier placed there after the demolition.
  w.world.houses.Demolish(house);
  ASSERT_FALSE(w.world.houses.IsHouse(house));
  ASSERT_FALSE(w.world.Tile(19, 19).IsFootprint());
  const uint16_t passer = w.Loose(FOOT_SOLDIER, 19, 19, 1);
  w.FlyAll();
  EXPECT_EQ(w.U(passer).state, US_DYING);
}

// The block of a pool with one projectile in flight, and that projectile's offset in it.
std::vector<uint8_t> SavedBlock(COMBAT_WORLD& w, size_t& recordOffset) {
  const int32_t m = w.missiles.Launch(5, 5, 15, 5, ARCHER, 0);
  std::remove("block.sav");
  std::vector<uint8_t> bytes = SavedBlockBytes(w.missiles);
  // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
  // value.
  EXPECT_GE(bytes.size(), MISSILE_POOL::CAPACITY * sizeof(MISSILE));
  // The records form the tail of the block, so the offset is counted back from its end: whatever
  // precedes them is skipped, then m whole records.
  recordOffset = bytes.size() - MISSILE_POOL::CAPACITY * sizeof(MISSILE) + static_cast<size_t>(m) * sizeof(MISSILE);
  return bytes;
}

int LoadBlock(MISSILE_POOL& pool, const std::vector<uint8_t>& bytes) { return LoadBlockBytes(pool, bytes); }

TEST(MissileBlock, RoundTripFliesOnTheSame) {
  TempWorkDir dir;
  COMBAT_WORLD w;
  size_t offset;
  const std::vector<uint8_t> bytes = SavedBlock(w, offset);
  MISSILE_POOL copy;
  // A pool has to be initialised before it can load a block.
  ASSERT_TRUE(copy.Init());
  ASSERT_TRUE(LoadBlock(copy, bytes)) << copy.LoadError();
  EXPECT_EQ(copy.UsedCount(), 1u);
  EXPECT_EQ(0, std::memcmp(copy.Get(0), w.missiles.Get(0), sizeof(MISSILE)));
  w.missiles.Tick();
  // Both pools take the same step. The position depends on the arc table, which isn't taken from
  // the block, so the records match only if the loaded pool has its own.
  copy.Tick();
  EXPECT_EQ(0, std::memcmp(copy.Get(0), w.missiles.Get(0), sizeof(MISSILE))) << "the arc table is rebuilt";
}

// Each row spoils one field of an otherwise valid record. The saved shot has 10 steps, so 11 steps
// done is just one too many; owner 8 and heading 8 are likewise the first values past 0 to 7.
TEST(MissileBlock, BadRecordsAreRefusedAndThePoolKept) {
  struct CASE {
    const char* what;
    size_t field;
    std::vector<uint8_t> value;
  } cases[] = {
      {"steps done beyond the step count", offsetof(MISSILE, stepsDone), {11, 0}},
      {"no steps at all", offsetof(MISSILE, stepCount), {0, 0}},
      {"a kind no shooter has", offsetof(MISSILE, kind), {24}},
      {"a citizen's kind", offsetof(MISSILE, kind), {3}},
      {"a target off the map", offsetof(MISSILE, targetX), {200}},
      {"an unknown owner", offsetof(MISSILE, owner), {8}},
      {"an unknown frame", offsetof(MISSILE, frame), {5}},
      {"an unknown heading", offsetof(MISSILE, heading), {8}},
  };
  TempWorkDir dir;
  for (const CASE& c : cases) {
    COMBAT_WORLD w;
    size_t offset;
    std::vector<uint8_t> bytes = SavedBlock(w, offset);
    for (size_t k = 0; k < c.value.size(); ++k) bytes[offset + c.field + k] = c.value[k];
    MISSILE_POOL pool;
    ASSERT_TRUE(pool.Init());
    // This pool's own projectile belongs to player 2 and the saved one to player 0, so the owner
    // tells whether a refused load has replaced anything.
    pool.Launch(1, 1, 6, 1, ARCHER, 2);
    EXPECT_FALSE(LoadBlock(pool, bytes)) << c.what;
    EXPECT_STRNE(pool.LoadError(), "") << c.what;
    EXPECT_EQ(pool.UsedCount(), 1u) << c.what << ": the old pool is kept";
    EXPECT_EQ(pool.Get(0)->owner, 2) << c.what;
  }
  COMBAT_WORLD w;
  size_t offset;
  std::vector<uint8_t> bytes = SavedBlock(w, offset);
  // The records are untouched and only the last byte is cut off, so the length alone must cause
  // the refusal.
  bytes.resize(bytes.size() - 1);
  MISSILE_POOL pool;
  ASSERT_TRUE(pool.Init());
  EXPECT_FALSE(LoadBlock(pool, bytes)) << "a short block";
}

}  // namespace

namespace {

TEST(TowerShot, LaunchesAStoneFromTheTowerAndNeedsAFreeRecord) {
  COMBAT_WORLD w;
  const int16_t tower = w.world.Built(HT_TOWER, 20, 20, 1);
  const uint16_t enemy = w.Loose(FOOT_SOLDIER, 26, 20, 0);
  HOUSE& house = w.world.H(tower);
  // The tower's target is a unit number. TowerShoot takes the tile to aim at from that unit, here
  // (26, 20).
  house.a.tower.target = static_cast<int16_t>(enemy);
  ASSERT_TRUE(house.TowerShoot());
  ASSERT_EQ(w.missiles.UsedCount(), 1u);
  const MISSILE& stone = *w.missiles.Get(0);
  EXPECT_EQ(stone.kind, MISSILE_KIND_TOWER);
  EXPECT_EQ(stone.owner, 1);
  EXPECT_EQ(stone.targetX, 26);
  EXPECT_EQ(Copy(stone.startX), 20 * 40 + 20);
  w.FlyAll();
  EXPECT_EQ(w.U(enemy).state, US_DYING);
  w.FillMissiles();
  const uint16_t next = w.Loose(FOOT_SOLDIER, 26, 22, 0);
  // The new target is a living enemy at the same distance in x, so only the full pool can make
  // this shot fail.
  house.a.tower.target = static_cast<int16_t>(next);
  EXPECT_FALSE(house.TowerShoot()) << "no free record: nothing flies";
}

}  // namespace
