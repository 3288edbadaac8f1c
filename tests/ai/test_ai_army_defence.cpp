// Following the groups, threats, defence positions, and the choice of defenders.
#include "test_ai_army_fixture.h"
#include "world/map/map_tile.h"
#include "world/paths/path_pool.h"

using AiArmyTracking = AiArmyWorld;
using AiArmyPositions = AiArmyWorld;
using AiArmyDefend = AiArmyWorld;

TEST_F(AiArmyTracking, EveryGroupGetsASlotAndVanishedGroupsLoseIt) {
  const int16_t a = Group(1, FOOT, 5, 5), b = Group(2, MOUNTED, 5, 8);
  army.TrackGroups();
  const AI_SLOT& slot = SlotOf(b);
  EXPECT_EQ(Copy(slot.state), AI_SLOT_IDLE);
  EXPECT_EQ(Copy(slot.radius), AI_DEFAULT_RADIUS);
  EXPECT_EQ(Copy(slot.mayJoinAttacks), 1);
  EXPECT_EQ(Copy(slot.seenY), 8);
  SlotOf(a).state = AI_SLOT_POSTED;

  int16_t gone = a;
  world.groups.Delete(gone);
  army.TrackGroups();
  EXPECT_THROW(SlotOf(a), std::runtime_error);
  EXPECT_EQ(Copy(SlotOf(b).state), AI_SLOT_IDLE);
  EXPECT_TRUE(TakePushed().empty());
}

TEST_F(AiArmyTracking, PostedGroupsComeBackAndAttackersWhenTheFightIsOver) {
  const int16_t posted = Group(1, FOOT, 5, 5), attacker = Group(1, FOOT, 5, 8);
  army.TrackGroups();
  SlotOf(posted).state = AI_SLOT_POSTED;
  SlotOf(attacker).state = AI_SLOT_ATTACKING;
  G(attacker).currentOrder = GO_FIGHT;
  army.TrackGroups();
  EXPECT_EQ(Copy(SlotOf(posted).state), AI_SLOT_IDLE);
  EXPECT_EQ(Copy(SlotOf(attacker).state), AI_SLOT_ATTACKING);
  G(attacker).currentOrder = GO_NONE;
  army.TrackGroups();
  EXPECT_EQ(Copy(SlotOf(attacker).state), AI_SLOT_IDLE);
}

TEST_F(AiArmyTracking, IdleGroupsReportEnemySoldiersTheySee) {
  const int16_t own = Group(1, FOOT, 10, 10);
  const int16_t enemy = Group(3, FOOT, 14, 10, ENEMY);
  G(own).facing = 6;  // looking west: the enemy to the east is out of its sector
  army.TrackGroups();  // the group's first pass only gives it its slot
  army.TrackGroups();
  EXPECT_EQ(Copy(army.Record().threats[0].group), -1);
  G(own).facing = 2;
  army.TrackGroups();
  const AI_THREAT& threat = army.Record().threats[0];
  EXPECT_EQ(Copy(threat.group), enemy);
  EXPECT_EQ(Copy(threat.members), 3);
  EXPECT_EQ(Copy(threat.reports), 0);

  // A group that fights does not look round; a second sighting is one more report.
  G(own).currentOrder = GO_FIGHT;
  army.TrackGroups();
  EXPECT_EQ(Copy(army.Record().threats[0].reports), 0);
  G(own).currentOrder = GO_NONE;
  army.TrackGroups();
  EXPECT_EQ(Copy(army.Record().threats[0].reports), 1);
  EXPECT_EQ(Copy(army.Record().threats[1].group), -1);
}

TEST_F(AiArmyTracking, ThreatReportsAreCountedAndAFullTableDropsNewOnes) {
  for (uint16_t g = 0; g < AI_THREATS; ++g) army.AddThreat(50 + g, 1, 1);
  army.AddThreat(50, 7, 8);
  army.AddThreat(50, 9, 9);
  army.AddThreat(99, 2, 2);  // no room left
  EXPECT_EQ(Copy(army.Record().threats[0].reports), 2);
  EXPECT_EQ(Copy(army.Record().threats[0].x), 9);
  for (const AI_THREAT& threat : army.Record().threats) EXPECT_NE(Copy(threat.group), 99);
  army.AddThreat(0xFFFF, 1, 1);  // names no group
  for (const AI_THREAT& threat : army.Record().threats) EXPECT_NE(Copy(threat.group), -1);
}

// The computer player's notices reach the army.
TEST_F(AiArmyTracking, AttackNoticesAndRemovedGroupsReachTheArmyThroughItsPlayer) {
  const int16_t enemy = Group(4, FOOT, 30, 30, ENEMY);
  computer.OnAttacked(static_cast<uint16_t>(enemy), 29, 28);
  computer.OnAttacked(static_cast<uint16_t>(enemy), 30, 27);
  EXPECT_EQ(Copy(army.Record().threats[0].group), enemy);
  EXPECT_EQ(Copy(army.Record().threats[0].members), 4);
  EXPECT_EQ(Copy(army.Record().threats[0].reports), 1);
  EXPECT_EQ(Copy(army.Record().threats[0].y), 27);
  computer.OnGroupRemoved(static_cast<uint16_t>(enemy));
  EXPECT_EQ(Copy(army.Record().threats[0].group), -1);
  computer.AddOrderedWeapons(19, 10);
  EXPECT_EQ(Copy(army.Record().ordered[19 - 16]), 10);
}

TEST_F(AiArmyTracking, DefendersCountTheirLossesAgainstTheirThreat) {
  const int16_t own = Group(3, FOOT, 5, 5);
  army.TrackGroups();
  army.AddThreat(60, 20, 20);
  AI_SLOT& slot = SlotOf(own);
  slot.state = AI_SLOT_DEFENDING;
  slot.threat = 0;
  slot.menCounted = 5;
  army.Record().threats[0].assigned = 7;
  army.TrackGroups();
  EXPECT_EQ(Copy(SlotOf(own).menCounted), 3);
  EXPECT_EQ(Copy(army.Record().threats[0].assigned), 5);

  // The enemy group is gone: its threat is freed and the defenders stand down.
  army.RemoveThreat(60);
  EXPECT_EQ(Copy(army.Record().threats[0].group), -1);
  EXPECT_EQ(Copy(SlotOf(own).state), AI_SLOT_IDLE);
}

TEST_F(AiArmyPositions, NoHostilePlayerMeansNoPositionAndNoPosting) {
  g_session.players[PLAYER].alliance[ENEMY] = 1;
  Group(1, FOOT, 5, 5);
  Group(1, FOOT, 5, 8);
  army.TrackGroups();
  AI_DEFENCE_POS positions[8];
  EXPECT_EQ(army.GetDefencePositions(8, positions), 0);
  army.PlaceDefenders();
  EXPECT_TRUE(TakePushed().empty());
}

// Town area (9, 19)-(12, 22) grown by 6: (3, 13)-(18, 28). The enemy lies east (sector 2):
// its candidates are the right middle, top right and bottom right corners and the
// midpoints beside them.
TEST_F(AiArmyPositions, CandidatesRoundTheTownFaceTheEnemy) {
  AI_DEFENCE_POS positions[8];
  ASSERT_EQ(army.GetDefencePositions(8, positions), 7);
  const uint8_t expected[7][2] = {{18, 20}, {18, 13}, {18, 28}, {18, 16}, {18, 24}, {14, 28}, {14, 13}};
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Copy(positions[k].x), expected[k][0]);
    EXPECT_EQ(Copy(positions[k].y), expected[k][1]);
    EXPECT_EQ(Copy(positions[k].facing), 2);
    EXPECT_EQ(Copy(positions[k].kind), AI_ANY_KIND);
    EXPECT_EQ(Copy(positions[k].radius), AI_DEFAULT_RADIUS);
    EXPECT_EQ(Copy(positions[k].attack), 1);
  }

  // A tile that cannot be walked is passed over; a second enemy (north) takes turns.
  world.world.Tile(18, 20).moveFlags = 0;
  g_session.players[2].active = 1;
  SetStart(2, 10, 2);
  ASSERT_EQ(army.GetDefencePositions(3, positions), 3);
  EXPECT_EQ(Copy(positions[0].x), 10);  // the north's top middle; the east's first is blocked
  EXPECT_EQ(Copy(positions[0].y), 13);
  EXPECT_EQ(Copy(positions[0].facing), 0);
  EXPECT_EQ(Copy(positions[1].x), 18);  // the east's second
  EXPECT_EQ(Copy(positions[1].y), 13);
  EXPECT_EQ(Copy(positions[2].facing), 0);
}

TEST_F(AiArmyPositions, TownDefencePostsItsShareOfIdleGroups) {
  const int16_t a = Group(1, FOOT, 5, 5), b = Group(1, FOOT, 5, 8);
  Group(1, FOOT, 5, 11);
  Group(1, FOOT, 5, 14);
  army.TrackGroups();
  G(a).currentOrder = GO_ATTACK_UNIT;  // busy: passed over
  army.PlaceDefenders();               // 4 groups x 50 % = 2 positions
  const std::vector<COMMAND> pushed = TakePushed();
  ASSERT_EQ(pushed.size(), 2u);
  ExpectCommands({pushed[0]}, {{CMD_WALK, b, 18, 20, 2}});
  EXPECT_EQ(Copy(pushed[1].p2), 18);
  EXPECT_EQ(Copy(pushed[1].p3), 13);
  EXPECT_EQ(Copy(SlotOf(b).state), AI_SLOT_POSTED);
  EXPECT_EQ(Copy(SlotOf(a).state), AI_SLOT_IDLE);
}

TEST_F(AiArmyPositions, ScriptPositionsTakeTheirKindAndRadius) {
  const int16_t foot = Group(1, FOOT, 5, 5), mounted = Group(1, MOUNTED, 5, 8);
  army.TrackGroups();
  army.AddDefencePosition(12, 12, 5, 3, 20, 0);
  army.PlaceDefenders();
  ExpectCommands(TakePushed(), {{CMD_WALK, mounted, 12, 12, 5}});
  EXPECT_EQ(Copy(SlotOf(mounted).radius), 20);
  EXPECT_EQ(Copy(SlotOf(mounted).mayJoinAttacks), 0);
  EXPECT_EQ(Copy(SlotOf(foot).state), AI_SLOT_IDLE);
}

// One enemy foot soldier at (20, 20) may draw 1 x 250 % = 2 men. The own one-soldier
// groups score distance x 100 / effectiveness against foot soldiers: mounted (20, 34)
// 9 x 100 / 50 = 18, foot (20, 24) 2 x 100 / 10 = 20, ranged (20, 25) 3 x 100 / 10 = 30,
// kind 1 (20, 16) 2 x 100 / 1 = 200. Three are sent before the men pass the limit.
TEST_F(AiArmyDefend, BestSuitedGroupsAreSentUntilTheThreatHasMenEnough) {
  const int16_t mounted = Group(1, MOUNTED, 20, 34), foot = Group(1, FOOT, 20, 24);
  const int16_t ranged = Group(1, RANGED, 20, 25), kind1 = Group(1, FOOT_B, 20, 16);
  army.TrackGroups();
  const int16_t enemy = Group(1, FOOT, 20, 20, ENEMY);
  army.AddThreat(static_cast<uint16_t>(enemy), 20, 20);
  army.Defend();
  ExpectCommands(TakePushed(), {{CMD_WALK, mounted, 20, 20, GROUP_KEEP_FACING},
                                {CMD_WALK, foot, 20, 20, GROUP_KEEP_FACING},
                                {CMD_ATTACK_AT, ranged, 20, 20, 0}});
  EXPECT_EQ(Copy(army.Record().threats[0].assigned), 3);
  EXPECT_EQ(Copy(SlotOf(ranged).state), AI_SLOT_DEFENDING);
  EXPECT_EQ(Copy(SlotOf(ranged).menCounted), 1);
  EXPECT_EQ(Copy(SlotOf(kind1).state), AI_SLOT_IDLE);

  // On their way, and the threat answered in full: nothing more is sent.
  G(mounted).currentOrder = G(foot).currentOrder = GO_WALK;
  G(ranged).currentOrder = GO_ATTACK_AT;
  army.Defend();
  EXPECT_TRUE(TakePushed().empty());
}

TEST_F(AiArmyDefend, GroupsOutsideTheirRadiusOrBusyAreNotSent) {
  const int16_t near = Group(1, FOOT, 20, 24), far = Group(1, MOUNTED, 20, 34);
  const int16_t walking = Group(1, FOOT, 22, 22), attacking = Group(1, FOOT, 18, 22);
  army.TrackGroups();
  SlotOf(far).radius = 9;  // distance 9: not below the radius
  G(walking).currentOrder = GO_WALK;
  SlotOf(attacking).state = AI_SLOT_POSTED;
  G(attacking).currentOrder = GO_ATTACK_HOUSE;
  const int16_t enemy = Group(3, RANGED, 20, 20, ENEMY);
  army.AddThreat(static_cast<uint16_t>(enemy), 20, 20);
  army.Defend();
  ExpectCommands(TakePushed(), {{CMD_WALK, near, 20, 20, GROUP_KEEP_FACING}});
  EXPECT_EQ(Copy(SlotOf(attacking).state), AI_SLOT_POSTED);
}

TEST_F(AiArmyDefend, DefendersWithoutOrderFindTheEnemyAgainOrDropTheThreat) {
  const int16_t own = Group(2, FOOT, 10, 10);
  army.TrackGroups();
  const int16_t enemy = Group(2, FOOT, 14, 10, ENEMY);
  army.Record().threats[0] = AI_THREAT{enemy, 2, 30, 30, 2, 0};
  AI_SLOT& slot = SlotOf(own);
  slot.state = AI_SLOT_DEFENDING;
  slot.threat = 0;
  slot.menCounted = 2;
  army.Defend();
  // The threat moves to the nearest enemy member, and the group, idle again, is sent there.
  EXPECT_EQ(Copy(army.Record().threats[0].x), 14);
  EXPECT_EQ(Copy(army.Record().threats[0].y), 10);
  ExpectCommands(TakePushed(), {{CMD_WALK, own, 14, 10, GROUP_KEEP_FACING}});
  EXPECT_EQ(Copy(SlotOf(own).state), AI_SLOT_DEFENDING);
  EXPECT_EQ(Copy(army.Record().threats[0].assigned), 2);

  // The enemy moved out of sight of the defenders (15 tiles): the threat is dropped.
  SlotOf(own).state = AI_SLOT_DEFENDING;
  SlotOf(own).threat = 0;
  for (int k = 0; k < G(enemy).count; ++k) world.U(static_cast<uint16_t>(G(enemy).members[k])).x = 35;
  army.Defend();
  EXPECT_EQ(Copy(army.Record().threats[0].group), -1);
  EXPECT_EQ(Copy(SlotOf(own).state), AI_SLOT_IDLE);
}

TEST_F(AiArmyDefend, FootDefendersStormTheLastFewSteps) {
  const int16_t own = Group(1, FOOT, 10, 10);
  army.TrackGroups();
  const int16_t enemy = Group(1, FOOT, 30, 30, ENEMY);
  army.Record().threats[0] = AI_THREAT{enemy, 1, 30, 30, 1, 0};
  AI_SLOT& slot = SlotOf(own);
  slot.state = AI_SLOT_DEFENDING;
  slot.threat = 0;
  slot.menCounted = 1;
  G(own).currentOrder = GO_WALK;
  UNIT& leader = *G(own).LeaderUnit();
  int16_t path = world.world.paths.Alloc();
  ASSERT_NE(path, NO_PATH);
  PATH& record = *world.world.paths.Get(path);
  record.directions[0] = 2;
  record.steps[0] = 7;
  record.runCount = 1;
  record.cursor = 0;
  leader.state = US_WALKING;
  leader.s.walk.path = path;
  army.Defend();
  EXPECT_TRUE(TakePushed().empty());  // 7 steps left
  record.steps[0] = 3;
  record.directions[1] = 4;
  record.steps[1] = 2;
  record.runCount = 2;
  army.Defend();
  EXPECT_TRUE(TakePushed().empty());  // a short run, but not the last one
  record.directions[1] = PATH_NO_DIRECTION;
  record.runCount = 1;
  record.steps[0] = 5;
  army.Defend();
  ExpectCommands(TakePushed(), {{CMD_STORM, G(own).leader, 0, 0, 0}});
  leader.state = US_IDLE;
  world.world.paths.Free(path);
}

// A record from a damaged savegame: group, threat and position counts out of range must
// not reach beyond the tables, whatever the army does with them.
TEST_F(AiArmyTracking, ARecordOfAnyBytesDoesNoHarm) {
  const int16_t own = Group(2, FOOT, 10, 10);
  Group(2, FOOT, 14, 10, ENEMY);
  for (uint8_t fill : {0x00, 0x7F, 0xA5, 0xFF}) {
    SCOPED_TRACE(int(fill));
    std::memset(&army.Record(), fill, sizeof(AI_ARMY_RECORD));
    army.Record().player = PLAYER;
    army.Record().slots[3].group = own;  // a real group whose slot names a wild threat
    for (int k = 0; k < 2 * AI_TURNS; ++k) army.Tick();
    TakePushed();
  }
  // Tracking has freed every slot of a group that is not the player's.
  for (const AI_SLOT& slot : army.Record().slots) {
    if (slot.group < 0) continue;
    EXPECT_TRUE(world.groups.IsOwnGroup(slot.group, PLAYER)) << slot.group;
  }
}
