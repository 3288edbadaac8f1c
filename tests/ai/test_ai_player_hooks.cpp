// The world's hooks and the session's notices reach a computer player's builder and army
// through the session, and only a computer player's.
#include <gtest/gtest.h>

#include "ai_player_fixture.h"
#include "session/game_session.h"
#include "session/session_world_events.h"
#include "world/plans/plan_pool.h"

namespace {

// Feeds events in from two sides, SESSION_WORLD_EVENTS for the world and g_session for attack and
// group notices, then reads the builder's and the army's records to see what arrived. The human
// slot owns an AI_PLAYER as well, so an event that got past the computer flag would show in its
// records. g_session is global, so the fixture resets it before and after each test.
constexpr uint8_t HUMAN = 0;
constexpr uint8_t FIRST_WEAPON = 16;

class AiHooks : public AiPlayerWorld {
 protected:
  AiHooks() {
    g_session.Reset();
    g_session.playerCount = 3;
    for (uint8_t p = 0; p < 3; ++p) g_session.players[p].active = 1;
    g_session.players[PLAYER].computer = 1;
    computer = CreateAiPlayer(PLAYER);
    computer->builder.SetTarget(20, 20);
    human = CreateAiPlayer(HUMAN);  // an object without the computer flag hears nothing
    human->builder.SetTarget(20, 20);
  }
  ~AiHooks() override { g_session.Reset(); }

  AI_PROJECT& Project() { return computer->builder.Record().project; }

  SESSION_WORLD_EVENTS session;
  AI_PLAYER* computer = nullptr;
  AI_PLAYER* human = nullptr;
};

TEST_F(AiHooks, PlanResultsSitesAndFinishedHousesReachTheProject) {
  ASSERT_TRUE(computer->builder.StartProject(8));
  ASSERT_TRUE(human->builder.StartProject(8));
  Project().state = 4;  // its road ordered
  session.ComputerPlanPlaced(PLAYER, PK_ROAD, 21, 22, true, 12);
  // A refused plan arrives with false and 0xFFFF in place of an index. It must not count, so
  // roadPlaced stands at 1 after the two results.
  session.ComputerPlanPlaced(PLAYER, PK_ROAD, 21, 23, false, 0xFFFF);
  EXPECT_EQ(Copy(Project().roadPlaced), 1);
  session.ComputerSetProjectHouse(PLAYER, 17);
  EXPECT_EQ(Copy(Project().house), 17);
  session.ComputerHouseFinished(PLAYER, 17);
  EXPECT_EQ(Copy(Project().state), 7);
  // The human's project was started too, so state 0 and house -1 below are its untouched starting
  // values.
  session.ComputerSetProjectHouse(HUMAN, 17);
  session.ComputerHouseFinished(HUMAN, 17);
  EXPECT_EQ(Copy(human->builder.Record().project.state), 0) << "not a computer player";
  EXPECT_EQ(Copy(human->builder.Record().project.house), -1);
}

TEST_F(AiHooks, ARemovedSiteOrARefusedPlanRestartsTheProject) {
  ASSERT_TRUE(computer->builder.StartProject(8));
  Project().state = 6;
  Project().house = 9;
  // House 9 is the site the project holds. Losing it sends the state from 6 back to 0 and clears
  // house to -1, so no stale index is kept.
  session.ComputerSiteRemoved(PLAYER, 9);
  EXPECT_EQ(Copy(Project().state), 0);
  EXPECT_EQ(Copy(Project().house), -1);
  Project().state = 1;
  session.ComputerRestartProject(PLAYER, 8, 30, 30);
  EXPECT_EQ(Copy(Project().state), 0);
  EXPECT_EQ(Copy(Project().houseType), 8);
}

TEST_F(AiHooks, FinishedHousesWidenTheTownAreaAndRaisedOrdersCount) {
  computer->army.SetStartArea(20, 20);
  session.ComputerWidenArea(PLAYER, 40, 5);
  EXPECT_EQ(Copy(computer->army.Record().areaRight), 40);
  EXPECT_EQ(Copy(computer->army.Record().areaTop), 5);
  session.ComputerWaresOrdered(PLAYER, 17, 10);
  session.ComputerWaresOrdered(PLAYER, 17, 1);
  session.ComputerWaresOrdered(PLAYER, 5, 3);  // no weapon: the army counts only wares 16-26
  // Slot 0 stands for ware 16, so ware 17 is slot 1 and its orders add up to 10 + 1 = 11. Ware 5
  // would give slot -11 and has to be dropped before indexing.
  EXPECT_EQ(Copy(computer->army.Record().ordered[17 - FIRST_WEAPON]), 11);
  session.ComputerWaresOrdered(HUMAN, 17, 10);
  EXPECT_EQ(Copy(human->army.Record().ordered[17 - FIRST_WEAPON]), 0);
}

TEST_F(AiHooks, AttackNoticesBecomeThreatsUntilTheGroupIsRemoved) {
  g_session.NotifyAttack(PLAYER, 3, 30, 31, 0);
  g_session.NotifyAttack(PLAYER, 3, 32, 33, 0);
  g_session.NotifyAttack(HUMAN, 4, 30, 31, 0);
  // Both notices for group 3 share this one slot: the position follows the later notice, and
  // reports is 1 after the two.
  const AI_THREAT& threat = computer->army.Record().threats[0];
  EXPECT_EQ(Copy(threat.group), 3);
  EXPECT_EQ(Copy(threat.reports), 1);
  EXPECT_EQ(Copy(threat.x), 32);
  EXPECT_EQ(Copy(human->army.Record().threats[0].group), -1) << "a human player's alert, no threat";
  g_session.players[PLAYER].active = 0;
  g_session.NotifyAttack(PLAYER, 5, 1, 1, 0);
  EXPECT_EQ(Copy(computer->army.Record().threats[1].group), -1) << "an inactive player hears nothing";
  g_session.players[PLAYER].active = 1;
  g_session.NotifyGroupRemoved(3);
  EXPECT_EQ(Copy(computer->army.Record().threats[0].group), -1);
}

}  // namespace
