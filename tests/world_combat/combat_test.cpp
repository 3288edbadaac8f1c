// Soldiers in combat: who may be attacked, hit chances, melee and ranged fights, the storm
// and the attack on houses.
#include <gtest/gtest.h>

#include "combat_world.h"
#include "world/houses/house_pool.h"
#include "world/missiles/missile_pool.h"
#include "world/units/unit_combat_rules.h"

namespace {

// Checks soldier combat from the choice of an enemy to the fall of a house. Each test, or each row
// of a case table, builds its own COMBAT_WORLD, places units, and then either gives an order or
// writes state, pause and animStep by hand to put a unit right at the moment of interest. One or
// more unit updates follow, and the outcome is read from the unit's state, the projectile pool and
// the lists that combatEvents records. Changes to the global g_unitTypes must come after the world
// is built, because its constructor sets the soldier numbers afresh.
TEST(Hostility, OnlyEnemyPersonsOutInTheOpen) {
  struct CASE {
    const char* what;
    uint8_t type, owner, state;
    bool allied, hostile;
  } cases[] = {
      {"an enemy soldier", FOOT_SOLDIER, 1, US_IDLE, false, true},
      {"an enemy citizen walking", 1, 1, US_WALKING, false, true},
      {"an enemy fighting", FOOT_SOLDIER, 1, US_FIGHTING, false, true},
      {"an own soldier", FOOT_SOLDIER, 0, US_IDLE, false, false},
      {"an ally", FOOT_SOLDIER, 1, US_IDLE, true, false},
      {"an animal", 24, 6, US_IDLE, false, false},
      {"in a doorway", FOOT_SOLDIER, 1, US_DOORWAY, false, false},
      {"dying", FOOT_SOLDIER, 1, US_DYING, false, false},
      {"waiting to leave", FOOT_SOLDIER, 1, US_LEAVING, false, false},
      {"inside a house", FOOT_SOLDIER, 1, US_INSIDE, false, false},
  };
  for (const CASE& c : cases) {
    COMBAT_WORLD w;
    const uint16_t unit = w.world.Unit(c.type, 5, 5, c.owner);
    // The state is forced without giving the unit a turn, so each row tests exactly the state it
    // names.
    w.U(unit).state = c.state;
    // Only player 0's view of owner 1 is set. The animal belongs to owner 6 and its row has no
    // alliance, so it must be refused for being an animal.
    w.combatEvents.allied[0][1] = c.allied;
    EXPECT_EQ(w.U(unit).IsHostileTo(0), c.hostile) << c.what;
  }
}

// The units pile up: nothing is removed between the checks, so each answer is given with all the
// earlier neighbours still in place. The north-east enemy is found first and must give way once
// the one to the west appears.
TEST(Hostility, AdjacentEnemiesAreFoundOrthogonalFirst) {
  COMBAT_WORLD w;
  const uint16_t soldier = w.Loose(FOOT_SOLDIER, 10, 10);
  EXPECT_EQ(w.U(soldier).FindAdjacentEnemy(), NO_UNIT);
  const uint16_t northEast = w.Loose(FOOT_SOLDIER, 11, 9, 1);
  EXPECT_EQ(w.U(soldier).FindAdjacentEnemy(), northEast) << "diagonals count";
  const uint16_t west = w.Loose(FOOT_SOLDIER, 9, 10, 1);
  EXPECT_EQ(w.U(soldier).FindAdjacentEnemy(), west) << "orthogonal neighbours come first";
  w.Loose(FOOT_SOLDIER, 10, 9, 0);  // an own unit north is passed over
  EXPECT_EQ(w.U(soldier).FindAdjacentEnemy(), west);
  w.Loose(FOOT_SOLDIER, 10, 12, 1);  // two tiles away
  EXPECT_EQ(w.U(soldier).FindAdjacentEnemy(), west);
}

// With attack 10 and defence 1 the table shows the facing factor directly: 5, 4, 3 and 2 for r = 0
// to 3, then 1 for r = 4 to 7. For example, r = 2 gives 10 x 3 = 30.
TEST(HitChance, BlowsFromBehindAndTheBonusAgainstMountedSoldiers) {
  COMBAT_WORLD w;
  const uint16_t attacker = w.Loose(FOOT_SOLDIER, 10, 10);
  const uint16_t enemy = w.Loose(FOOT_SOLDIER, 10, 9, 1);
  w.U(attacker).facing = DIR_N;
  // r = the enemy's facing minus the attacker's: 0 is straight from behind.
  const uint32_t expected[8] = {50, 40, 30, 20, 10, 10, 10, 10};
  for (uint8_t r = 0; r < 8; ++r) {
    // The loop counter can serve as the facing itself because the attacker looks north, the
    // direction from which facings are counted.
    w.U(enemy).facing = r;
    EXPECT_EQ(MeleeHitChance(w.U(attacker), w.U(enemy)), expected[r]) << "r = " << int(r);
  }
  // North-east lies one step before east, so the difference is -1 and must wrap to 7 within the
  // eight directions.
  w.U(attacker).facing = DIR_E;
  w.U(enemy).facing = DIR_NE;  // r = 7: from the front
  // At r = 7 the factor is 1 and the defence is 1, so the bonus shows undisguised: 10 against a
  // foot soldier, 10 + 7 = 17 against a rider.
  g_unitTypes[FOOT_SOLDIER].attackBonus = 7;
  EXPECT_EQ(MeleeHitChance(w.U(attacker), w.U(enemy)), 10u) << "no bonus against foot soldiers";
  for (uint8_t mounted : {uint8_t{21}, uint8_t{22}}) {
    const uint16_t rider = w.Loose(mounted, 12, 12, 1);
    w.U(rider).facing = DIR_NE;
    EXPECT_EQ(MeleeHitChance(w.U(attacker), w.U(rider)), 17u) << int(mounted);
  }
  // The division is in whole numbers: 10 / 4 = 2.
  g_unitTypes[FOOT_SOLDIER].defence = 4;
  EXPECT_EQ(MeleeHitChance(w.U(attacker), w.U(enemy)), 2u) << "divided by the defence";
  g_unitTypes[FOOT_SOLDIER].defence = 0;
  EXPECT_EQ(MeleeHitChance(w.U(attacker), w.U(enemy)), 10u) << "a defence of 0 counts as 1";
}

// A refused attack must leave the soldier untouched. The enemy two tiles away yields false and the
// state stays idle, so the second call starts from a clean soldier.
TEST(MeleeFight, AttackNeedsANeighbourAndTurnsToIt) {
  COMBAT_WORLD w;
  const uint16_t soldier = w.Loose(FOOT_SOLDIER, 10, 10);
  const uint16_t far = w.Loose(FOOT_SOLDIER, 12, 10, 1);
  EXPECT_FALSE(w.U(soldier).AttackUnit(far));
  EXPECT_EQ(w.U(soldier).state, US_IDLE);
  const uint16_t east = w.Loose(FOOT_SOLDIER, 11, 10, 1);
  ASSERT_TRUE(w.U(soldier).AttackUnit(east));
  const UNIT& u = w.U(soldier);
  EXPECT_EQ(u.state, US_FIGHTING);
  EXPECT_EQ(Copy(u.s.fight.enemy), east);
  // The first pause varies, so only its upper bound is checked.
  EXPECT_LT(Copy(u.s.fight.pause), 4);
  EXPECT_EQ(u.workAnimation, FIGHT_ANIMATION_ROW);
  // Turning may take time. While the soldier turns only wantedFacing shows the goal; otherwise
  // facing must already be east.
  EXPECT_EQ(u.IsTurning() ? u.wantedFacing : u.facing, DIR_E);
}

// The enemy faces south and the soldier north, r = 4, so the factor is 1 and the chance is 100 x 1
// / 1 = 100. Three hit points then need three blows, each taking one.
TEST(MeleeFight, BlowsTakeHitPointsUntilTheEnemyDiesOnce) {
  COMBAT_WORLD w;
  g_unitTypes[FOOT_SOLDIER].attack = 100;  // every blow hits
  const uint16_t soldier = w.Loose(FOOT_SOLDIER, 10, 10);
  const uint16_t enemy = w.Loose(FOOT_SOLDIER, 10, 9, 1);
  w.U(enemy).hitPoints = 3;
  w.U(enemy).facing = DIR_S;  // facing the attacker
  w.U(soldier).facing = DIR_N;
  ASSERT_TRUE(w.U(soldier).AttackUnit(enemy));
  w.U(enemy).state = US_RESERVED;  // the enemy stands and takes it
  int ticks = 0;
  // The enemy remains a unit while its dying animation plays, so the loop runs past the last blow
  // until the record is released. The limit of 200 ends the test if the enemy never dies.
  while (w.world.units.IsUnit(enemy) && ticks < 200) {
    w.UnitTicks(1);
    ++ticks;
  }
  EXPECT_FALSE(w.world.units.IsUnit(enemy)) << "dead and removed";
  // The whole lists are compared, so a second count of the same death would fail here. The loss is
  // booked to owner 1 and the kill to player 0.
  EXPECT_EQ(w.combatEvents.unitsLost, (std::vector<uint8_t>{1})) << "one death, counted once";
  EXPECT_EQ(w.combatEvents.enemiesKilled, (std::vector<uint8_t>{0}));
  EXPECT_EQ(w.U(soldier).state, US_IDLE) << "no enemy left to fight";
  ASSERT_GE(w.combatEvents.attacks.size(), 3u);
  EXPECT_EQ(w.combatEvents.attacks[0].player, 1);
  EXPECT_EQ(w.combatEvents.attacks[0].kind, ATTACKED_SOLDIER);
  int blows = 0;
  for (uint16_t id : w.combatEvents.SoundIds()) blows += id >= 33 && id <= 56;
  EXPECT_GE(blows, 3) << "a blow sound each round";
}

TEST(MeleeFight, AnEnemyThatWalkedAwayEndsTheFightAfterTheBlow) {
  COMBAT_WORLD w;
  const uint16_t soldier = w.Loose(FOOT_SOLDIER, 10, 10);
  const uint16_t enemy = w.Loose(FOOT_SOLDIER, 10, 9, 1);
  w.U(soldier).facing = DIR_N;
  ASSERT_TRUE(w.U(soldier).AttackUnit(enemy));
  // AttackUnit chose its own pause, so this must come after it. With pause 0 and the hit frame
  // set, the next update is the one that lands the blow.
  w.U(soldier).s.fight.pause = 0;
  w.U(soldier).animStep = COMBAT_HIT_FRAME;
  // The enemy steps north before the soldier's blow, from row 9 to row 8, which puts it out of
  // reach of a soldier on row 10.
  ASSERT_TRUE(w.world.units.StepUnit(enemy, DIR_N));
  w.world.units.Update();
  EXPECT_EQ(w.U(soldier).state, US_IDLE);
}

TEST(MeleeFight, ATypeWithoutFightFramesFightsOnSafely) {
  COMBAT_WORLD w;
  // Row 1 of the animations is the fight row that COMBAT_WORLD filled with 6 frames. All eight
  // directions are cleared, so no facing still has frames to play.
  for (int d = 0; d < UNIT_DIRECTION_COUNT; ++d) g_unitTypes[FOOT_SOLDIER].animations[1 * 8 + d].frameCount = 0;
  g_unitTypes[FOOT_SOLDIER].hitFrame = 0;
  g_unitTypes[FOOT_SOLDIER].defence = 0;
  const uint16_t soldier = w.Loose(FOOT_SOLDIER, 10, 10);
  const uint16_t enemy = w.Loose(FOOT_SOLDIER, 10, 9, 1);
  w.U(soldier).facing = DIR_N;
  ASSERT_TRUE(w.U(soldier).AttackUnit(enemy));
  w.U(enemy).state = US_RESERVED;
  w.UnitTicks(40);
  EXPECT_LT(Copy(w.U(enemy).hitPoints), 10) << "one frame a round, and it is the hit frame";
  EXPECT_LE(Copy(w.U(soldier).animStep), 1) << "every frame is the last one";
}

// The four distances are the two limits of the range and their neighbours just outside. Enemy and
// archer share row 20, so the distance is simply the difference in x.
TEST(RangedFight, ShootsFromThreeToElevenTilesAndStopsAtTwoAndTwelve) {
  struct CASE {
    int distance;
    bool shoots;
  } cases[] = {{2, false}, {3, true}, {11, true}, {12, false}};
  for (const CASE& c : cases) {
    COMBAT_WORLD w;
    const uint16_t archer = w.Loose(ARCHER, 5, 20);
    const uint16_t enemy = w.Loose(FOOT_SOLDIER, 5 + c.distance, 20, 1);
    UNIT& a = w.U(archer);
    a.facing = DIR_E;
    // The fight is written straight into the unit instead of being ordered, so that even an enemy
    // out of range reaches the hit frame. One update then either shoots or gives up.
    a.state = US_FIGHTING;
    a.s.fight.enemy = enemy;
    a.s.fight.pause = 0;
    a.animStep = COMBAT_HIT_FRAME;
    w.world.units.Update();
    EXPECT_EQ(a.state, c.shoots ? US_FIGHTING : US_IDLE) << c.distance;
    EXPECT_EQ(w.missiles.UsedCount(), c.shoots ? 1u : 0u) << c.distance;
    if (c.shoots) {
      EXPECT_EQ(w.combatEvents.attacks.size(), 1u) << c.distance;
      EXPECT_EQ(w.combatEvents.SoundIds(), (std::vector<uint16_t>{61})) << "the shot's sound";
    }
  }
}

// The heading is known only once a projectile has been launched. If it differs from the archer's
// facing, the projectile is withdrawn, the archer turns, and animStep stays on the hit frame so
// that the shot isn't lost.
TEST(RangedFight, TurnsToTheProjectilesHeadingAndShootsAgain) {
  COMBAT_WORLD w;
  const uint16_t archer = w.Loose(ARCHER, 5, 20);
  const uint16_t enemy = w.Loose(FOOT_SOLDIER, 10, 20, 1);
  UNIT& a = w.U(archer);
  a.facing = DIR_N;
  a.state = US_FIGHTING;
  a.s.fight.enemy = enemy;
  a.s.fight.pause = 0;
  a.animStep = COMBAT_HIT_FRAME;
  w.world.units.Update();
  EXPECT_EQ(w.missiles.UsedCount(), 0u) << "the projectile going another way is taken back";
  EXPECT_EQ(a.wantedFacing, DIR_E);
  EXPECT_EQ(Copy(a.animStep), COMBAT_HIT_FRAME) << "the hit frame comes again";
  while (a.IsTurning()) w.world.units.Update();
  // The turn has to be over before the shot; this further update fires it. Projectiles get no
  // ticks here, so the new one is still in the pool to be counted.
  w.world.units.Update();
  EXPECT_EQ(w.missiles.UsedCount(), 1u);
  EXPECT_EQ(a.state, US_FIGHTING);
}

TEST(RangedFight, WithoutAProjectileOrAHostileEnemyTheArcherStops) {
  // Two reasons to stop, one per pass: a full pool that refuses the launch while the enemy is
  // hostile, then a free pool with an enemy who has become an ally.
  for (bool allied : {false, true}) {
    COMBAT_WORLD w;
    const uint16_t archer = w.Loose(ARCHER, 5, 20);
    const uint16_t enemy = w.Loose(FOOT_SOLDIER, 10, 20, 1);
    if (!allied) w.FillMissiles();
    w.combatEvents.allied[0][1] = allied;
    UNIT& a = w.U(archer);
    a.facing = DIR_E;
    a.state = US_FIGHTING;
    a.s.fight.enemy = enemy;
    a.s.fight.pause = 0;
    a.animStep = COMBAT_HIT_FRAME;
    w.world.units.Update();
    EXPECT_EQ(a.state, US_IDLE) << allied;
  }
}

TEST(RangedFight, ARoundEndsWithAPauseOfFiveToFourteen) {
  COMBAT_WORLD w;
  const uint16_t archer = w.Loose(ARCHER, 5, 20);
  const uint16_t enemy = w.Loose(FOOT_SOLDIER, 10, 20, 1);
  UNIT& a = w.U(archer);
  a.facing = DIR_E;
  a.state = US_FIGHTING;
  a.s.fight.enemy = enemy;
  a.s.fight.pause = 0;
  // Frame 5 is the last of 6 and lies past the hit frame 2, so this update ends the round without
  // a shot: animStep returns to 0 and a new pause is drawn.
  a.animStep = COMBAT_FIGHT_FRAMES - 1;
  w.world.units.Update();
  EXPECT_EQ(Copy(a.animStep), 0);
  EXPECT_GE(Copy(a.s.fight.pause), 5);
  EXPECT_LE(Copy(a.s.fight.pause), 14);
}

// Each pass collects one charging value per tile entered. With 7 steps that is six times 1 and
// then 0; with a single step it is just the 0, and the loop over the earlier steps doesn't run.
TEST(Storm, RunsItsStepsCharging_TheLastAtWalkingSpeed) {
  for (uint16_t steps : {1, 7, 12}) {
    COMBAT_WORLD w;
    const uint16_t soldier = w.Loose(FOOT_SOLDIER, 5, 20);
    UNIT& u = w.U(soldier);
    u.facing = DIR_E;
    u.state = US_STORMING;
    u.s.storm.stepsLeft = steps;
    std::vector<int32_t> charging;
    for (int t = 0; t < 1000 && u.state == US_STORMING; ++t) {
      const uint8_t x = u.x;
      w.world.units.Update();
      // A change of x marks the start of a step, and the flag is read in that same update, before
      // a later step can change it.
      if (u.x != x) charging.push_back(u.s.storm.charging);
    }
    EXPECT_EQ(u.x, 5 + steps) << steps;
    EXPECT_EQ(u.state, US_IDLE) << steps;
    ASSERT_EQ(charging.size(), steps);
    for (uint16_t k = 0; k + 1 < steps; ++k) EXPECT_EQ(charging[k], 1) << steps << " step " << k;
    EXPECT_EQ(charging.back(), 0) << "the last step at walking speed";
  }
}

TEST(Storm, GroupStormersRunSevenToTwelveSteps) {
  COMBAT_WORLD w;
  const int16_t g = w.Group(8, FOOT_SOLDIER, 5, 20);
  w.G(g).pendingOrder = GO_NONE;
  w.SettleUnits(g);
  w.G(g).facing = DIR_N;
  ASSERT_TRUE(w.G(g).OrderStorm());
  // Only the groups are updated. The units take no turns, so stepsLeft still holds the number each
  // stormer was given and hasn't been counted down.
  for (int t = 0; t < 20; ++t) w.groups.Update();
  int stormers = 0;
  for (int k = 0; k < w.G(g).count; ++k) {
    const UNIT& u = w.U(static_cast<uint16_t>(w.G(g).members[k]));
    if (u.state != US_STORMING) continue;
    ++stormers;
    EXPECT_GE(Copy(u.s.storm.stepsLeft), 7);
    EXPECT_LE(Copy(u.s.storm.stepsLeft), 12);
  }
  // Members that aren't storming were skipped above, so without this check a group in which nobody
  // stormed would pass.
  EXPECT_GT(stormers, 0);
}

TEST(Storm, StopsAtABlockedTileAndFallsOnAnEnemyBeside) {
  COMBAT_WORLD w;
  const uint16_t soldier = w.Loose(FOOT_SOLDIER, 5, 20);
  UNIT& u = w.U(soldier);
  u.facing = DIR_E;
  u.state = US_STORMING;
  u.s.storm.stepsLeft = 10;
  w.Loose(FOOT_SOLDIER, 6, 20, 0);  // an own soldier in the way
  w.world.units.Update();
  EXPECT_EQ(u.state, US_IDLE);

  u.state = US_STORMING;
  u.s.storm.stepsLeft = 10;
  // The own soldier still blocks the way east, and this enemy stands to the south, not ahead. The
  // stormer must pick the fight over going idle.
  const uint16_t enemy = w.Loose(FOOT_SOLDIER, 5, 21, 1);
  w.world.units.Update();
  EXPECT_EQ(u.state, US_FIGHTING);
  EXPECT_EQ(Copy(u.s.fight.enemy), enemy);
}

TEST(HouseAttack, MeleeBlowsTakeTwoPointsAndDestroyTheHouse) {
  COMBAT_WORLD w;
  const int16_t house = w.world.Built(ECONOMY_PLAIN, 20, 20, 1);
  const uint16_t soldier = w.Loose(FOOT_SOLDIER, 20, 21);
  ASSERT_TRUE(w.U(soldier).StartAttackHouse(house, DIR_N));
  const uint16_t before = w.world.H(house).hitPoints;
  w.UnitTicks(20);
  EXPECT_LT(Copy(w.world.H(house).hitPoints), before);
  // Whether a blow lands varies, so the total isn't fixed; an even loss is what shows that points
  // go in twos.
  EXPECT_EQ((before - w.world.H(house).hitPoints) % 2, 0) << "two points a blow";
  EXPECT_FALSE(w.combatEvents.attacks.empty());
  EXPECT_EQ(w.combatEvents.attacks[0].kind, ATTACKED_HOUSE);
  // Two points are exactly one blow's worth, so the next one that lands destroys the house.
  w.world.H(house).hitPoints = 2;
  w.UnitTicks(20);
  EXPECT_FALSE(w.world.houses.IsHouse(house));
  EXPECT_EQ(w.U(soldier).state, US_IDLE) << "the demolition stops its attackers";
  EXPECT_EQ(w.combatEvents.housesLost, (std::vector<uint8_t>{1}));
  EXPECT_EQ(w.combatEvents.housesDestroyed, (std::vector<uint8_t>{0}));
}

// A regular demolition stops the attackers itself. Here type or owner is changed directly, so the
// soldier still holds the house number and its own turn must notice that the record is no longer
// an enemy house.
TEST(HouseAttack, AnAttackOnAFreedOrReusedRecordEnds) {
  for (bool reused : {false, true}) {
    COMBAT_WORLD w;
    const int16_t house = w.world.Built(ECONOMY_PLAIN, 20, 20, 1);
    const uint16_t soldier = w.Loose(FOOT_SOLDIER, 20, 21);
    ASSERT_TRUE(w.U(soldier).StartAttackHouse(house, DIR_N));
    // The record freed, or taken by an own house, behind the attackers' back (as a loaded
    // game may have it).
    if (reused)
      w.world.H(house).owner = 0;
    else
      w.world.H(house).type = HOUSE_SLOT_FREE;
    w.UnitTicks(8);  // the turn to the house, then the attack's turn
    EXPECT_EQ(w.U(soldier).state, US_IDLE) << reused;
  }
}

TEST(HouseAttack, ArchersShootAtFootprintCellsAndAWalkerGivesItsWayBack) {
  COMBAT_WORLD w;
  const int16_t house = w.world.Built(ECONOMY_PLAIN, 20, 20, 1);
  const uint16_t archer = w.Loose(ARCHER, 20, 27);
  // The archer is given a way first so that it holds a path record. StartShootHouse has to return
  // it, or the record would stay taken with no walker using it.
  ASSERT_TRUE(w.U(archer).RouteTo(20, 35, false, false));
  ASSERT_EQ(w.world.paths.Used(), 1u);
  ASSERT_TRUE(w.U(archer).StartShootHouse(house));
  EXPECT_EQ(w.world.paths.Used(), 0u) << "the path is freed";
  EXPECT_EQ(w.U(archer).state, US_ATTACK_HOUSE);
  EXPECT_LT(Copy(w.U(archer).s.houseAttack.pause), 8);
  w.U(archer).facing = DIR_N;
  // Projectiles aren't ticked, so the first shot stays in the pool with its target intact. The
  // limit covers the starting pause and the frames before the shot.
  for (int t = 0; t < 40 && w.missiles.UsedCount() == 0; ++t) w.world.units.Update();
  ASSERT_EQ(w.missiles.UsedCount(), 1u);
  // Records are scanned up to the highest one in use, and free ones in between are skipped. Which
  // cell is aimed at isn't fixed, only that it belongs to a footprint.
  for (uint32_t i = 0; i <= w.missiles.Highest(); ++i) {
    if (!w.missiles.IsMissile(static_cast<int32_t>(i))) continue;
    const MISSILE& m = *w.missiles.Get(static_cast<int32_t>(i));
    EXPECT_TRUE(w.world.Tile(m.targetX, m.targetY).IsFootprint()) << int(m.targetX) << "," << int(m.targetY);
  }
}

}  // namespace
