// Group orders: from pending to current, walks, attacks, fights, storms, splits, food.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "group_world.h"
#include "world/record_pool.h"

namespace {

// A formed group of `count` soldiers of `type` with its halt already taken.
int16_t FormedGroup(GROUP_WORLD& w, int count, uint8_t type, int x, int y, uint16_t width, uint8_t owner = 0) {
  // Group() may leave a halt pending from choosing the leader and lets nobody form up yet, so a
  // test that gave its order right away would mix its own effects with those of the set-up.
  const int16_t g = w.Group(count, type, x, y, owner);
  // The width has to be set before the update, because the turn that takes the halt also arranges
  // the members by it.
  w.G(g).SetFacingAndWidth(0, width);
  w.groups.Update();  // the halt the new leader asked for
  w.SettleUnits(g);
  return g;
}

// Returns the ids by value. Removals and splits shorten and repack the group's own list, so a test
// that compares before and after has to take this copy first.
std::vector<uint16_t> Members(GROUP_WORLD& w, int16_t g) {
  std::vector<uint16_t> out;
  for (int k = 0; k < w.G(g).count; ++k) out.push_back(static_cast<uint16_t>(w.G(g).members[k]));
  return out;
}

}  // namespace

TEST(GroupOrders, AWalkFlowsFromPendingToCurrentAndEndsFacingTheGivenWay) {
  GROUP_WORLD w;
  const int16_t g = FormedGroup(w, 4, 14, 5, 5, 2);
  GROUP& group = w.G(g);
  ASSERT_EQ(group.currentOrder, GO_NONE);
  ASSERT_EQ(group.pendingOrder, GO_NONE);

  // The order is only stored here. The group's next turn in Update() makes it current and sends
  // the members off.
  EXPECT_TRUE(group.OrderWalk(20, 20, 4));
  EXPECT_EQ(group.pendingOrder, GO_WALK);
  EXPECT_EQ(group.currentOrder, GO_NONE) << "nothing happens before the group's turn";
  const uint16_t leader = group.leader;
  // The start position is kept because the targets below are checked as offsets from it.
  const int leaderX = w.U(leader).x, leaderY = w.U(leader).y;

  w.groups.Update();
  EXPECT_EQ(group.currentOrder, GO_WALK);
  EXPECT_EQ(group.pendingOrder, GO_NONE);
  EXPECT_EQ(group.state.walk.targetX, 20);
  EXPECT_EQ(group.state.walk.finalFacing, 4);
  EXPECT_EQ(group.x, 20);
  // Every member walks to its own place beside the leader's target.
  for (uint16_t m : Members(w, g)) {
    const UNIT& u = w.U(m);
    ASSERT_EQ(u.state, US_WALKING);
    // Only the groups were updated, no unit has stepped yet, so u.x is still the starting column.
    // A member one tile west of the leader gives 20 - 1 = 19.
    EXPECT_EQ(u.s.walk.targetX, 20 + u.x - leaderX);
    EXPECT_EQ(u.s.walk.targetY, 20 + u.y - leaderY);
  }
  EXPECT_EQ(w.world.paths.Used(), 4u) << "one copy of the leader's path each; the search path is freed";

  // The limit of 600 ticks ends the loop if the walk never finishes, so the test fails at the next
  // check instead of hanging.
  for (int tick = 0; tick < 600 && group.currentOrder == GO_WALK; ++tick) w.Tick();
  EXPECT_EQ(group.currentOrder, GO_NONE);
  EXPECT_EQ(w.U(leader).x, 20);
  EXPECT_EQ(w.U(leader).y, 20);
  EXPECT_EQ(group.facing, 4) << "the final facing";
}

TEST(GroupOrders, BadOrLaterOrders) {
  GROUP_WORLD w;
  const int16_t g = FormedGroup(w, 2, 14, 5, 5, 1);
  GROUP& group = w.G(g);
  EXPECT_FALSE(group.OrderWalk(200, 5, 0)) << "off the map";
  // Facings run from 0 to 7, so 8 is the first value refused. GROUP_KEEP_FACING lies outside that
  // range too but is accepted below.
  EXPECT_FALSE(group.OrderWalk(10, 10, 8)) << "no direction";
  EXPECT_FALSE(group.OrderAttackAt(5, 200));
  EXPECT_EQ(group.pendingOrder, GO_NONE);
  EXPECT_TRUE(group.OrderWalk(10, 10, GROUP_KEEP_FACING));
  EXPECT_TRUE(group.OrderTurnLeft());
  EXPECT_EQ(group.pendingOrder, GO_TURN_LEFT) << "a later order overwrites one still pending";

  // A walk order that got in with a bad facing (a savegame, a script) is dropped at the turn.
  group.SetPendingOrder(GO_WALK, 10, 10, 9);
  // SetPendingOrder() stores what it is given, unlike OrderWalk(), so the facing 9 is still there
  // when the turn comes and has to be caught then.
  w.groups.Update();
  EXPECT_EQ(group.currentOrder, GO_NONE);
  EXPECT_EQ(group.pendingOrder, GO_NONE);
  EXPECT_EQ(w.U(group.leader).state, US_IDLE);

  // An unreachable target: the walk is dropped.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx || dy) w.world.Tile(30 + dx, 30 + dy).moveFlags = 0;
  // Tile (30, 30) itself stays open and only its eight neighbours are closed, so it is the missing
  // path that ends this walk and not a blocked target.
  group.OrderWalk(30, 30, 0);
  w.groups.Update();
  EXPECT_EQ(group.currentOrder, GO_NONE);
  // A failed search must not keep a path record, or repeated bad orders would use up the pool.
  EXPECT_EQ(w.world.paths.Used(), 0u);
}

TEST(GroupOrders, AttackAtDecidesByWhatStandsThere) {
  struct CASE {
    const char* what;
    int target;  // 0 empty, 1 friendly unit, 2 enemy unit, 3 own house, 4 allied house, 5 enemy house
    uint8_t current;
  } cases[] = {
      {"an empty tile is a walk", 0, GO_WALK},
      {"a friendly unit is dropped", 1, GO_NONE},
      {"an enemy unit is attacked", 2, GO_ATTACK_UNIT},
      {"an own house is dropped", 3, GO_NONE},
      {"an allied house is dropped", 4, GO_NONE},
      {"an enemy house is attacked", 5, GO_ATTACK_HOUSE},
  };
  for (const CASE& c : cases) {
    GROUP_WORLD w;
    const int16_t g = FormedGroup(w, 3, 14, 5, 5, 3);
    // Player 2 becomes the ally of player 0, who owns the group. Player 1 gets no such entry and
    // serves as the enemy in cases 2 and 5.
    w.events.alliances[0][2] = true;
    uint8_t tx = 20, ty = 20;
    if (c.target == 1) w.Soldier(16, tx, ty, 0);
    if (c.target == 2) w.Soldier(16, tx, ty, 1);
    if (c.target >= 3) w.world.Built(ECONOMY_PLAIN, tx, ty, c.target == 3 ? 0 : c.target == 4 ? 2 : 1);
    // The order is accepted in all six cases, even for a friend's tile. What stands there is
    // looked at only in the group's turn, which turns the order into a walk or an attack or drops
    // it.
    EXPECT_TRUE(w.G(g).OrderAttackAt(tx, ty));
    w.groups.Update();
    EXPECT_EQ(w.G(g).currentOrder, c.current) << c.what;
    if (c.current == GO_ATTACK_UNIT || c.current == GO_ATTACK_HOUSE) {
      EXPECT_EQ(w.G(g).pendingOrder, GO_NONE) << c.what;
      // Everybody goes for a unit; a house has two attack cells, one member each.
      int walking = 0;
      for (uint16_t m : Members(w, g)) walking += w.U(m).state == US_WALKING;
      EXPECT_EQ(walking, c.current == GO_ATTACK_UNIT ? 3 : 2) << c.what << ": members set out";
    }
    if (c.current == GO_NONE) {
      for (uint16_t m : Members(w, g)) EXPECT_EQ(w.U(m).state, US_IDLE) << c.what;
    }
  }
}

TEST(GroupOrders, UnitAttackEndsWithItsTarget) {
  GROUP_WORLD w;
  const int16_t g = FormedGroup(w, 3, 14, 5, 5, 3);
  uint16_t enemy = w.Soldier(16, 20, 20, 1);
  w.G(g).OrderAttackAt(20, 20);
  w.groups.Update();
  ASSERT_EQ(w.G(g).currentOrder, GO_ATTACK_UNIT);
  // Against a unit the members don't keep their formation offsets as they do on a walk: all three
  // head for the enemy's own tile.
  for (uint16_t m : Members(w, g)) {
    EXPECT_EQ(w.U(m).s.walk.targetX, 20);
    EXPECT_EQ(w.U(m).s.walk.targetY, 20);
  }
  w.world.units.KillUnit(enemy);
  // The notice only sets the pending order. The members keep walking until the next turn takes the
  // halt and stops them.
  EXPECT_EQ(w.G(g).pendingOrder, GO_HALT) << "the removal notice halts the attack";
  w.groups.Update();
  EXPECT_EQ(w.G(g).currentOrder, GO_NONE);
  for (uint16_t m : Members(w, g)) EXPECT_EQ(w.U(m).state, US_IDLE);
}

TEST(GroupOrders, MeleeHouseAttackSharesTheCellsAndStrikesFromThem) {
  GROUP_WORLD w;
  const int16_t g = FormedGroup(w, 3, 14, 5, 5, 3);
  // A 2 x 2 house at (19..20, 19..20) with its two attack cells (19, 21) and (20, 21).
  const int16_t house = w.world.Built(ECONOMY_PLAIN, 20, 20, 1);
  // The house was built with (20, 20), but the order names its opposite corner: a tile the house
  // covers is enough to find it.
  w.G(g).OrderAttackAt(19, 19);
  w.groups.Update();
  ASSERT_EQ(w.G(g).currentOrder, GO_ATTACK_HOUSE);
  // A set drops duplicates, so two members sent to the same cell would leave one entry and fail
  // the comparison below.
  std::set<std::pair<int, int>> targets;
  int walking = 0;
  for (uint16_t m : Members(w, g)) {
    if (w.U(m).state != US_WALKING) continue;
    ++walking;
    targets.insert({w.U(m).s.walk.targetX, w.U(m).s.walk.targetY});
  }
  // The first two members take one cell each; no cell is left for the third.
  EXPECT_EQ(walking, 2);
  EXPECT_EQ(targets, (std::set<std::pair<int, int>>{{19, 21}, {20, 21}}));

  // Arriving and striking are separate steps: the walkers reach their cells here, and the group's
  // next turn puts them into the attack state.
  w.SettleUnits(g);
  w.groups.Update();
  int attackers = 0;
  for (uint16_t m : Members(w, g)) {
    const UNIT& member = w.U(m);
    if (member.state != US_ATTACK_HOUSE) continue;
    ++attackers;
    EXPECT_EQ(Copy(member.s.houseAttack.house), house);
    // A member that is still turning has not reached its new facing yet, so the wanted one is
    // compared instead.
    EXPECT_EQ(member.IsTurning() ? member.wantedFacing : member.facing, DIR_N) << "the house is north of its attack cells";
  }
  EXPECT_GE(attackers, 1);

  w.world.houses.Demolish(house);
  EXPECT_EQ(w.G(g).pendingOrder, GO_HALT);
}

TEST(GroupOrders, RangedGroupsShootFromThreeToElevenTiles) {
  struct CASE {
    int distance;
    bool shoots;
  } cases[] = {{2, false}, {3, true}, {11, true}, {12, false}};
  // The enemy stands due north in the archer's column, so the distance is purely a row difference:
  // for 11 it is row 30 - 11 = 19. The cases sit on both sides of each limit.
  for (const CASE& c : cases) {
    GROUP_WORLD w;
    const int16_t g = FormedGroup(w, 1, 17, 20, 30, 1);
    const uint16_t archer = w.G(g).leader;
    const uint16_t enemy = w.Soldier(14, 20, 30 - c.distance, 1);
    EXPECT_EQ(w.G(g).AssignRangedTargets(), c.shoots) << c.distance;
    if (!c.shoots) {
      EXPECT_EQ(w.U(archer).state, US_IDLE) << c.distance;
      continue;
    }
    EXPECT_EQ(w.U(archer).state, US_FIGHTING);
    EXPECT_EQ(Copy(w.U(archer).s.fight.enemy), enemy);
    EXPECT_EQ(w.U(archer).wantedFacing, DIR_N) << "it turns to the projectile's heading";
    EXPECT_EQ(w.U(archer).workAnimation, 1);
  }
}

TEST(GroupOrders, RangedTargetsAreSharedAndNeedAProjectile) {
  GROUP_WORLD w;
  const int16_t g = FormedGroup(w, 3, 17, 20, 30, 3);
  const uint16_t near = w.Soldier(14, 20, 25, 1);
  const uint16_t far = w.Soldier(14, 22, 24, 1);
  w.Soldier(24, 19, 24, 7);  // an animal is never a target
  ASSERT_TRUE(w.G(g).AssignRangedTargets());
  // The scan lists the animal, then `far` (row 24), then `near` (row 25). The first two
  // members take enemies nobody shoots at yet, the third doubles up on the first in range.
  const std::vector<uint16_t> members = Members(w, g);
  // List order decides, not nearness: the first member takes `far` although `near` stands a row
  // closer. Once both have a shooter, the third member starts again from the front of the list.
  EXPECT_EQ(Copy(w.U(members[0]).s.fight.enemy), far);
  EXPECT_EQ(Copy(w.U(members[1]).s.fight.enemy), near);
  EXPECT_EQ(Copy(w.U(members[2]).s.fight.enemy), far);

  GROUP_WORLD dry;
  // With the missile records used up no shot can be created, and the members must then stay idle
  // rather than enter a fight without a projectile.
  dry.FillMissiles();
  const int16_t d = FormedGroup(dry, 2, 17, 20, 30, 2);
  dry.Soldier(14, 20, 25, 1);
  EXPECT_FALSE(dry.G(d).AssignRangedTargets()) << "without a projectile nobody shoots";
  for (uint16_t m : Members(dry, d)) EXPECT_EQ(dry.U(m).state, US_IDLE);
}

// This range is shorter than that of AssignRangedTargets(), which still shoots at 11 tiles. An
// ordered attack at 10 tiles walks closer first.
TEST(GroupOrders, RangedUnitAttackShootsFromThreeToNineTilesAndClosesInFromFurther) {
  struct CASE {
    int distance;
    uint8_t current, pending;
    uint8_t archerState;
  } cases[] = {
      {2, GO_ATTACK_UNIT, GO_HALT, US_IDLE},
      {9, GO_FIGHT, GO_NONE, US_FIGHTING},
      {10, GO_ATTACK_UNIT, GO_NONE, US_WALKING},
  };
  for (const CASE& c : cases) {
    GROUP_WORLD w;
    const int16_t g = FormedGroup(w, 1, 17, 20, 30, 1);
    GROUP& group = w.G(g);
    w.U(group.leader).facing = DIR_N;
    const uint16_t enemy = w.Soldier(14, 20, 30 - c.distance, 1);
    // Order and target are written straight into the group so that AttackUnit() runs alone,
    // without a turn that would also take the pending order. That is why the case at 2 tiles still
    // shows the attack as current beside its pending halt.
    group.currentOrder = GO_ATTACK_UNIT;
    group.state.attack.target = enemy;
    group.AttackUnit();
    EXPECT_EQ(group.currentOrder, c.current) << c.distance;
    EXPECT_EQ(group.pendingOrder, c.pending) << c.distance;
    EXPECT_EQ(w.U(group.leader).state, c.archerState) << c.distance;
  }
}

TEST(GroupOrders, MeleeFightSendsAThirdOfTheGroupPerTurn) {
  GROUP_WORLD w;
  const int16_t g = FormedGroup(w, 5, 14, 5, 5, 5);
  const std::vector<uint16_t> members = Members(w, g);
  const uint16_t enemy = w.Soldier(16, 6, 8, 1);
  // The last member is made the fighter by hand, which leaves those at the head of the list free
  // to be sent as helpers.
  UNIT& fighter = w.U(members[4]);
  fighter.state = US_FIGHTING;
  fighter.s.fight.enemy = enemy;
  w.G(g).EnterFight();
  EXPECT_EQ(w.G(g).currentOrder, GO_FIGHT);
  EXPECT_EQ(fighter.state, US_FIGHTING) << "a fighting member is not stopped";

  w.groups.Update();
  EXPECT_EQ(w.G(g).currentOrder, GO_FIGHT);
  EXPECT_EQ(w.U(members[0]).state, US_WALKING) << "5 / 3 = 1 member per turn, in list order";
  EXPECT_EQ(w.U(members[0]).s.walk.targetX, 6);
  EXPECT_EQ(w.U(members[0]).s.walk.targetY, 8);
  EXPECT_EQ(w.U(members[1]).state, US_IDLE);
  // The member sent last turn is already walking and is passed over, so this turn's single place
  // goes to the next idle one.
  w.groups.Update();
  EXPECT_EQ(w.U(members[1]).state, US_WALKING);
  EXPECT_EQ(w.U(members[2]).state, US_IDLE);

  // Nobody fights any more: the group halts and re-forms in the same turn.
  fighter.StopAndIdle();
  w.groups.Update();
  EXPECT_EQ(w.G(g).currentOrder, GO_NONE);
  EXPECT_EQ(w.U(members[0]).state, US_IDLE);
}

TEST(GroupOrders, StormGoesRowByRowWithSevenToTwelveSteps) {
  GROUP_WORLD w;
  const int16_t g = FormedGroup(w, 8, 14, 5, 10, 4);
  for (uint16_t m : Members(w, g)) w.U(m).facing = DIR_N;
  const std::vector<uint16_t> members = Members(w, g);
  w.G(g).OrderStorm();
  w.groups.Update();
  ASSERT_EQ(w.G(g).currentOrder, GO_STORM);
  // One cry for the whole group, not one for each of the four soldiers setting off.
  ASSERT_EQ(w.events.speeches.size(), 1u);
  EXPECT_EQ(w.events.speeches[0].second, 11) << "the storm cry";
  for (int k = 0; k < 8; ++k) {
    const UNIT& u = w.U(members[k]);
    // At width 4 the list positions 0 to 3 form the front row and 4 to 7 the second.
    if (k < 4) {
      EXPECT_EQ(u.state, US_STORMING) << k;
      // The steps may differ from soldier to soldier, so only the limits 7 and 12 are checked.
      EXPECT_GE(Copy(u.s.storm.stepsLeft), 7);
      EXPECT_LE(Copy(u.s.storm.stepsLeft), 12);
      EXPECT_GT(Copy(u.stepProgress), 0) << "the front row sets off at once";
    } else {
      EXPECT_EQ(u.state, US_IDLE) << k;
    }
  }
  // After two group turns of waiting the second row follows.
  w.groups.Update();
  w.groups.Update();
  EXPECT_EQ(w.U(members[4]).state, US_IDLE);
  // The first turn sent row 0, the next two were spent waiting, and this fourth one sends row 1.
  w.groups.Update();
  EXPECT_EQ(w.U(members[4]).state, US_STORMING);
  EXPECT_EQ(Copy(w.G(g).state.storm.row), 1);
  // Every row has gone: the group halts.
  for (int turn = 0; turn < 6 && w.G(g).currentOrder == GO_STORM; ++turn) w.groups.Update();
  EXPECT_EQ(w.G(g).currentOrder, GO_NONE);
}

TEST(GroupOrders, OnlyFootSoldiersStorm) {
  for (uint8_t type : {uint8_t{17}, uint8_t{19}, uint8_t{21}}) {
    GROUP_WORLD w;
    const int16_t g = FormedGroup(w, 2, type, 5, 10, 2);
    w.G(g).OrderStorm();
    w.groups.Update();
    // The order is taken but dropped at the turn. The cast prints the type as a number, since a
    // uint8_t would be streamed as a character.
    EXPECT_EQ(w.G(g).currentOrder, GO_NONE) << int(type);
    for (uint16_t m : Members(w, g)) EXPECT_EQ(w.U(m).state, US_IDLE) << int(type);
  }
}

TEST(GroupOrders, SplitMovesTheBackHalfOrTheFirstOtherType) {
  GROUP_WORLD w;
  const int16_t g = FormedGroup(w, 9, 14, 5, 5, 3);
  const std::vector<uint16_t> nine = Members(w, g);
  w.G(g).OrderSplit();
  w.groups.Update();
  // 9 / 2 = 4 members stay, so the odd one goes with the back half and the new group gets 5.
  ASSERT_EQ(w.G(g).count, 4);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Copy(w.G(g).members[k]), static_cast<int16_t>(nine[k]));
  const int16_t split = w.GroupOf(nine[4]);
  ASSERT_NE(split, g);
  EXPECT_EQ(w.G(split).count, 5);
  EXPECT_EQ(w.G(split).width, 3) << "big enough to take the old width";
  for (int k = 4; k < 9; ++k) EXPECT_EQ(w.GroupOf(nine[k]), split);
  EXPECT_EQ(w.groups.GroupCount(0), 2);

  // Mixed types: the leader's type stays, every soldier of the first other type leaves.
  GROUP_WORLD m;
  const int16_t mixed = m.Group(1, 14, 5, 5);
  const uint8_t types[] = {15, 14, 16, 15};
  std::vector<uint16_t> fifteens;
  for (int k = 0; k < 4; ++k) {
    const uint16_t unit = m.Soldier(types[k], 6 + k, 5);
    if (types[k] == 15) fifteens.push_back(unit);
    // A new soldier starts in a group of its own, which Link() empties and removes. The list ends
    // up as 14, 15, 14, 16, 15.
    ASSERT_TRUE(m.G(mixed).Link(static_cast<uint16_t>(m.GroupOf(unit))));
  }
  ASSERT_TRUE(m.G(mixed).Split());
  // Both soldiers of type 15 leave, as that is the first type differing from the leader's 14. The
  // 16 differs too but stays, which leaves 14, 14 and 16.
  EXPECT_EQ(m.G(mixed).count, 3);
  const int16_t other = m.GroupOf(fifteens[0]);
  EXPECT_NE(other, mixed);
  EXPECT_EQ(m.GroupOf(fifteens[1]), other);
  EXPECT_EQ(m.G(other).count, 2);
}

TEST(GroupOrders, SplitNeedsTwoMembersAndAFreeRecord) {
  GROUP_WORLD w;
  const int16_t lone = w.Group(1, 14, 5, 5);
  EXPECT_FALSE(w.G(lone).Split());
  // This group must exist before the loop below takes the remaining records with one-man groups.
  const int16_t g = w.Group(4, 14, 5, 7);
  while (w.groups.UsedCount() < GROUP_POOL::CAPACITY) w.Soldier(14, 2 + w.groups.UsedCount() % 30, 12 + w.groups.UsedCount() / 30);
  EXPECT_FALSE(w.G(g).Split());
  // The refusal has to come before anybody leaves the list, or members would be left without a
  // group.
  EXPECT_EQ(w.G(g).count, 4);
}

TEST(GroupOrders, FoodIsAskedForByHungryMembersWithoutAnOpenRequest) {
  GROUP_WORLD w;
  const int16_t g = FormedGroup(w, 3, 14, 5, 5, 3);
  const std::vector<uint16_t> members = Members(w, g);
  // 200 is the highest condition that still counts as hungry. The third member is far hungrier,
  // but its request is marked as open by hand, without a job behind it.
  w.U(members[0]).condition = 200;
  w.U(members[1]).condition = 201;
  w.U(members[2]).condition = 10;
  w.U(members[2]).t.soldier.foodRequest = 1;
  w.G(g).OrderFeed();
  w.groups.Update();
  EXPECT_EQ(Copy(w.U(members[0]).t.soldier.foodRequest), 1);
  EXPECT_EQ(Copy(w.U(members[1]).t.soldier.foodRequest), 0) << "not hungry enough";
  // The one job belongs to the first member. A second one would mean that the open request was
  // ignored or that 201 counted as hungry.
  EXPECT_EQ(w.world.jobs.Records().Used(), 1u) << "the member with an open request does not ask again";
  EXPECT_EQ(w.G(g).currentOrder, GO_NONE);
}
