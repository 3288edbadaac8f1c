// Dying, animals roaming their ground, and soldiers joining a group nearby.
#include <gtest/gtest.h>

#include "combat_world.h"
#include "world/definitions/pattern_table.h"
#include "world/units/unit_combat_rules.h"

namespace {

// Follows units out of the world and into groups: the dying count-down, animals bound to their
// kind of ground, and the search for a group to join. Die only starts the dying; the unit updates
// count it down and finally release the record, so the tests alternate calls with updates and look
// at the tile and the pool in between. The animal tests paint the terrain first and place the
// animal afterwards. The group tests need soldiers that already have groups, so they use Soldier
// and not Loose.
TEST(Dying, PlaysItsAnimationOnceThenTheUnitIsRemoved) {
  COMBAT_WORLD w;
  uint16_t soldier = w.Loose(FOOT_SOLDIER, 5, 5);
  ASSERT_TRUE(w.U(soldier).RouteTo(15, 5, false, false));
  ASSERT_EQ(w.world.paths.Used(), 1u);
  w.U(soldier).Die();
  const UNIT& u = w.U(soldier);
  EXPECT_EQ(u.state, US_DYING);
  EXPECT_EQ(w.world.paths.Used(), 0u) << "a walker's path is freed";
  EXPECT_EQ(Copy(u.s.dying.ticksLeft), COMBAT_DYING_FRAMES - 1);
  EXPECT_EQ(w.combatEvents.speeches, (std::vector<std::pair<uint8_t, uint8_t>>{{FOOT_SOLDIER, SPEECH_DEATH}}));
  w.UnitTicks(1);
  // A second death changes nothing: no new count-down, no second cry.
  w.U(soldier).Die();
  EXPECT_EQ(Copy(u.s.dying.ticksLeft), COMBAT_DYING_FRAMES - 2);
  EXPECT_EQ(w.combatEvents.speeches.size(), 1u);
  // With 3 frames the count starts at 2. The first update made it 1, this one makes it 0 with the
  // unit still present, and the next removes it: three updates for three frames.
  w.UnitTicks(COMBAT_DYING_FRAMES - 2);
  ASSERT_TRUE(w.world.units.IsUnit(soldier)) << "it keeps its tile while it dies";
  EXPECT_EQ(w.world.units.UnitOnTile(u.x, u.y), soldier);
  w.UnitTicks(1);
  EXPECT_FALSE(w.world.units.IsUnit(soldier));
}

// Row 3 of the animations is the dying row. With 0 frames, frames minus 1 would fall below zero,
// so the count must be held at 0 and the unit leaves at its first update.
TEST(Dying, ATypeWithoutADyingAnimationGoesAtItsNextTurn) {
  COMBAT_WORLD w;
  for (int d = 0; d < UNIT_DIRECTION_COUNT; ++d) g_unitTypes[FOOT_SOLDIER].animations[3 * 8 + d].frameCount = 0;
  const uint16_t soldier = w.Loose(FOOT_SOLDIER, 5, 5);
  w.U(soldier).Die();
  EXPECT_EQ(Copy(w.U(soldier).s.dying.ticksLeft), 0) << "no wrap below 0";
  w.UnitTicks(1);
  EXPECT_FALSE(w.world.units.IsUnit(soldier));
}

TEST(Dying, AnArrowAndABlowOnTheSameTickKillOnce) {
  COMBAT_WORLD w;
  g_unitTypes[FOOT_SOLDIER].attack = 100;
  const uint16_t soldier = w.Loose(FOOT_SOLDIER, 10, 10);
  const uint16_t enemy = w.Loose(FOOT_SOLDIER, 10, 9, 1);
  w.U(enemy).hitPoints = 1;
  w.U(soldier).facing = DIR_N;
  // Both face north, so the blow would come from behind with a chance far above 100. If it counted
  // against a dying enemy, the lists below would show a second death.
  w.U(enemy).facing = DIR_N;
  ASSERT_TRUE(w.U(soldier).AttackUnit(enemy));
  w.U(enemy).state = US_RESERVED;
  w.U(soldier).s.fight.pause = 0;
  w.U(soldier).animStep = COMBAT_HIT_FRAME;
  g_unitTypes[ARCHER].attack = 1000;  // the arrow hits for sure
  ASSERT_NE(w.missiles.Launch(10, 8, 10, 9, ARCHER, 2), NO_MISSILE);  // arrives on the next tick
  // The order decides who gets the kill. The projectile's tick comes first and takes the single
  // hit point for player 2; the soldier's blow in the following unit update then meets an enemy
  // that is already dying.
  w.missiles.Tick();
  ASSERT_EQ(w.U(enemy).state, US_DYING);
  w.world.units.Update();
  EXPECT_EQ(w.combatEvents.unitsLost, (std::vector<uint8_t>{1}));
  EXPECT_EQ(w.combatEvents.enemiesKilled, (std::vector<uint8_t>{2})) << "the arrow came first";
}

// A combat world with animals of `animalKind`; terrain pattern 1 is ground kind 1,
// pattern 5 ground kind 5, the others kind 0.
struct ANIMAL_FIELD {
  // The member w is built before this body runs, so these entries are written after the world's
  // own setup and can't be overwritten by it.
  explicit ANIMAL_FIELD(uint8_t animalKind) {
    g_unitTypes[ANIMAL].animalKind = animalKind;
    g_terrainPatterns[1].groundKind = 1;
    g_terrainPatterns[5].groundKind = 5;
  }
  void SetGround(int x, int y, uint8_t pattern) { w.world.Tile(x, y).terrain = pattern; }
  static constexpr uint8_t ANIMAL = 25;
  COMBAT_WORLD w;
};

// The table pairs each animal kind with its ground: kind 1 walks on ground 5, kind 2 on ground 0
// and kind 3 on ground 1.
TEST(Animals, WalkOnlyOnTheirGround) {
  struct CASE {
    uint8_t animalKind, pattern;
  } cases[] = {{1, 5}, {2, 0}, {3, 1}};
  for (const CASE& c : cases) {
    ANIMAL_FIELD f(c.animalKind);
    // Their ground is a strip along row 10; everything else is of another kind.
    const uint8_t other = c.pattern == 0 ? 1 : 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) f.SetGround(x, y, y == 10 ? c.pattern : other);
    const uint16_t animal = f.w.world.Unit(ANIMAL_FIELD::ANIMAL, 20, 10, 6);
    f.w.U(animal).facing = DIR_E;
    // The strip is one tile high, so any step onto foreign ground shows at once as a y other than
    // 10.
    for (int t = 0; t < 400; ++t) {
      f.w.world.units.Update();
      ASSERT_TRUE(f.w.world.units.IsUnit(animal)) << int(c.animalKind);
      EXPECT_EQ(f.w.U(animal).y, 10) << int(c.animalKind) << " tick " << t;
    }
    // Without this an animal that never moved would pass all the checks on y.
    EXPECT_NE(f.w.U(animal).x, 20) << int(c.animalKind) << ": it roams";
  }
}

TEST(Animals, AHemmedInWalkerLeavesTheWorldOthersStand) {
  for (uint8_t kind : {uint8_t{1}, uint8_t{2}, uint8_t{3}, uint8_t{4}}) {
    ANIMAL_FIELD f(kind);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) f.SetGround(x, y, kind == 2 ? 1 : 0);  // nowhere to go
    const uint16_t animal = f.w.world.Unit(ANIMAL_FIELD::ANIMAL, 20, 10, 6);
    f.w.world.units.Update();
    // Kind 2 gets ground 1 and the others ground 0, so none of the kinds 1 to 3 can step anywhere.
    // Kinds 2 and 3 are removed at their first update, while 1 and 4 stay where they are.
    const bool removed = kind == 2 || kind == 3;
    EXPECT_EQ(f.w.world.units.IsUnit(animal), !removed) << int(kind);
    if (removed) {
      EXPECT_EQ(Copy(f.w.world.Tile(20, 10).unit), NO_TILE_UNIT) << "its tile forgets it";
    } else {
      EXPECT_EQ(f.w.U(animal).x, 20) << int(kind);
    }
  }
}

// The distance counts per axis: (-3, 3) still joins, although it is six steps along rows and
// columns, while (4, 0) doesn't.
TEST(JoinNearbyGroup, ASoldierLinksIntoAGroupOfItsKindWithinThreeTiles) {
  struct CASE {
    const char* what;
    uint8_t type, owner;
    int dx, dy;
    bool joins;
  } cases[] = {
      {"beside it", FOOT_SOLDIER, 0, 1, 0, true},
      {"three tiles away", FOOT_SOLDIER, 0, -3, 3, true},
      {"four tiles away", FOOT_SOLDIER, 0, 4, 0, false},
      {"another owner", FOOT_SOLDIER, 1, 1, 0, false},
      {"another soldier class", ARCHER, 0, 1, 0, false},
  };
  for (const CASE& c : cases) {
    COMBAT_WORLD w;
    const uint16_t other = w.Soldier(c.type, 20 + c.dx, 20 + c.dy, c.owner);
    const uint16_t soldier = w.Soldier(FOOT_SOLDIER, 20, 20);
    // Both must start in different groups, or the comparison after the call would prove nothing.
    ASSERT_NE(w.GroupOf(other), w.GroupOf(soldier));
    EXPECT_EQ(w.world.units.JoinNearbyGroup(soldier), c.joins) << c.what;
    EXPECT_EQ(w.GroupOf(other) == w.GroupOf(soldier), c.joins) << c.what;
  }
}

TEST(JoinNearbyGroup, TheOwnGroupIsPassedOver) {
  COMBAT_WORLD w;
  const int16_t g = w.Group(2, FOOT_SOLDIER, 20, 20);
  const uint16_t soldier = static_cast<uint16_t>(w.G(g).members[0]);
  EXPECT_FALSE(w.world.units.JoinNearbyGroup(soldier)) << "its neighbour is in its own group";
  EXPECT_EQ(w.G(g).count, 2);
  // The own comrade is still nearby, so the search meets a member of the soldier's own group as
  // well as the stranger and must not end at the former.
  const uint16_t stranger = w.Soldier(FOOT_SOLDIER, 20, 22);
  const int16_t strangerGroup = w.GroupOf(stranger);
  EXPECT_TRUE(w.world.units.JoinNearbyGroup(soldier)) << "the search goes on past its own group";
  EXPECT_EQ(w.GroupOf(soldier), strangerGroup);
}

}  // namespace
