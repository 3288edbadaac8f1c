// Prepared attacks: launched when enough free groups are gathered, against the nearest
// hostile player's nearest group or house within the range.
#include "test_ai_army_fixture.h"
#include "world/commands/command_executor.h"

namespace {

AI_ATTACK Attack(uint8_t type, uint8_t target, uint8_t footGroups, uint32_t total, uint16_t range) {
  AI_ATTACK attack{};
  attack.type = type;
  attack.target = target;
  attack.groups[0] = footGroups;
  attack.total = total;
  attack.range = range;
  return attack;
}

}  // namespace

class AiArmyAttacks : public AiArmyWorld {
 protected:
  AiArmyAttacks() {
    a = Group(2, FOOT, 8, 8);
    b = Group(3, FOOT, 8, 12);
    archers = Group(2, RANGED, 8, 16);
    army.TrackGroups();
    house = world.world.Built(ECONOMY_PLAIN, 26, 22, ENEMY);  // distance (16 + 2) / 1.41 = 12
    enemyGroup = Group(1, FOOT, 34, 20, ENEMY);               // distance 24 / 1.41 = 16
  }
  int16_t a, b, archers, house, enemyGroup;
};

TEST_F(AiArmyAttacks, EnoughFreeGroupsAttackTheNearestHouse) {
  army.SetAttack(0, Attack(2, 1, 2, 5, 20));
  army.RunAttacks();
  ExpectCommands(TakePushed(), {{CMD_ATTACK_AT, a, 26, 22, 0}, {CMD_ATTACK_AT, b, 26, 22, 0}});
  EXPECT_EQ(Copy(SlotOf(a).state), AI_SLOT_ATTACKING);
  EXPECT_EQ(Copy(SlotOf(archers).state), AI_SLOT_IDLE);
  EXPECT_EQ(Copy(army.Record().attacks[0].type), 2);  // kept: launched again whenever possible

  // Both groups are on the attack now: nobody is left for a second launch.
  army.RunAttacks();
  EXPECT_TRUE(TakePushed().empty());
}

TEST_F(AiArmyAttacks, TheCommandsReachTheGroups) {
  army.SetAttack(0, Attack(2, 1, 1, 1, 20));
  army.RunAttacks();
  commands.Execute();
  EXPECT_EQ(Copy(G(a).pendingOrder), GO_ATTACK_AT);
  EXPECT_EQ(Copy(G(a).args[0]), 26);
  EXPECT_EQ(Copy(G(a).args[1]), 22);
  EXPECT_NE(Copy(G(b).pendingOrder), GO_ATTACK_AT);
}

TEST_F(AiArmyAttacks, TargetKindsAndTheRange) {
  struct CASE {
    uint8_t target;
    uint16_t range;
    bool launched;
    int32_t x, y;
  };
  const CASE cases[] = {
      {0, 20, true, 34, 20},   // the enemy group's leader
      {0, 16, false, 0, 0},    // ... is not closer than 16
      {1, 12, false, 0, 0},    // the house is not closer than 12
      {1, 13, true, 26, 22},
      {2, 40, true, 26, 22},   // the nearer of both
      {3, 1, true, 5, 6},      // a fixed position needs no range
      {9, 40, false, 0, 0},    // an unknown target kind finds nothing
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "target " << int(c.target) << " range " << c.range);
    AI_ATTACK attack = Attack(2, c.target, 1, 0, c.range);
    attack.targetX = 5;
    attack.targetY = 6;
    army.SetAttack(0, attack);
    army.RunAttacks();
    const std::vector<COMMAND> pushed = TakePushed();
    if (!c.launched) {
      EXPECT_TRUE(pushed.empty());
      continue;
    }
    ExpectCommands(pushed, {{CMD_ATTACK_AT, a, c.x, c.y, 0}});
    SlotOf(a).state = AI_SLOT_IDLE;
  }
}

TEST_F(AiArmyAttacks, TooFewSoldiersOrGroupsLaunchNothing) {
  army.SetAttack(0, Attack(2, 1, 2, 6, 20));  // 2 + 3 soldiers only
  army.RunAttacks();
  EXPECT_TRUE(TakePushed().empty());

  army.SetAttack(0, Attack(2, 1, 3, 0, 20));  // two foot groups, three wanted
  army.RunAttacks();
  EXPECT_TRUE(TakePushed().empty());

  // Groups that fight or may not join attacks do not count.
  AI_ATTACK mixed = Attack(2, 1, 1, 0, 20);
  mixed.groups[2] = 1;
  army.SetAttack(0, mixed);
  G(archers).currentOrder = GO_FIGHT;
  SlotOf(a).mayJoinAttacks = 0;
  army.RunAttacks();
  EXPECT_TRUE(TakePushed().empty());
  G(archers).currentOrder = GO_NONE;
  army.RunAttacks();
  ExpectCommands(TakePushed(), {{CMD_ATTACK_AT, b, 26, 22, 0}, {CMD_ATTACK_AT, archers, 26, 22, 0}});
}

TEST_F(AiArmyAttacks, AOneTimeAttackWaitsForItsTickAndIsThenFreed) {
  AI_ATTACK once = Attack(AI_ATTACK_ONCE, 1, 1, 0, 20);
  once.counter = 500;
  army.SetAttack(4, once);
  g_session.tick = 499;
  army.RunAttacks();
  EXPECT_TRUE(TakePushed().empty());
  g_session.tick = 500;
  army.RunAttacks();
  ExpectCommands(TakePushed(), {{CMD_ATTACK_AT, a, 26, 22, 0}});
  EXPECT_EQ(Copy(army.Record().attacks[4].type), AI_ATTACK_FREE);
}

TEST_F(AiArmyAttacks, NoHostilePlayerWithAnythingLeftMeansNoLaunch) {
  army.SetAttack(0, Attack(2, 3, 1, 0, 20));
  g_session.players[PLAYER].alliance[ENEMY] = 1;
  army.RunAttacks();
  EXPECT_TRUE(TakePushed().empty());

  // Hostile again, but nothing of the enemy left.
  g_session.players[PLAYER].alliance[ENEMY] = 0;
  int16_t gone = enemyGroup;
  world.groups.Delete(gone);
  world.world.houses.Demolish(house);
  army.RunAttacks();
  EXPECT_TRUE(TakePushed().empty());
}

// The whole turn: the second sub-task posts defenders and then launches the attack. The
// posted group may not join attacks (its position says so), so the next one goes.
TEST_F(AiArmyAttacks, TheArmyTurnPostsDefendersThenAttacks) {
  army.AddDefencePosition(12, 12, 0, 0, 12, 0);
  army.SetAttack(0, Attack(2, 1, 1, 0, 20));
  army.Tick();  // turn 0: tracking
  EXPECT_TRUE(TakePushed().empty());
  army.Tick();  // turn 1
  ExpectCommands(TakePushed(), {{CMD_WALK, a, 12, 12, 0}, {CMD_ATTACK_AT, b, 26, 22, 0}});
}
