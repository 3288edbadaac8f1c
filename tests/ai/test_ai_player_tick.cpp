// The AI tick: the three countdowns and their parts, the build turn, building switched off,
// and the session step that ticks every computer player.
#include <gtest/gtest.h>

#include "ai/ai_build_rules.h"
#include "ai_player_fixture.h"
#include "session/game_session.h"
#include "session/session_tick.h"

namespace {

using AiTick = AiPlayerWorld;

// Makes the builder look busy: a project waiting for its house.
void KeepBuilderBusy(AI_PLAYER& ai) {
  ASSERT_TRUE(ai.builder.StartProject(0));
  ai.builder.Record().project.state = 6;
}

TEST_F(AiTick, TheDefaultsRunTheBuilderEveryTenTicksAndTheArmyEveryThree) {
  KeepBuilderBusy(ai);
  const uint16_t armyTurns = ai.army.Record().tickCounter;
  for (int t = 0; t < 30; ++t) ai.Tick();
  EXPECT_EQ(Copy(ai.busy), 3u) << "build turns at AI ticks 0, 10 and 20";
  EXPECT_EQ(ai.army.Record().tickCounter - armyTurns, 10) << "army turns every third AI tick";
  EXPECT_EQ(Copy(ai.buildCountdown), 0);
  ai.Tick();
  EXPECT_EQ(Copy(ai.busy), 4u);
}

TEST_F(AiTick, TheRecruiterWorksEveryEighthTick) {
  world.Built(HT_SCHOOL, 10, 10, PLAYER);
  // Serfs are always wanted in this town: one serf per 0.7 houses. Each push is followed
  // by a turn that sees the idle school and frees the choice.
  for (int t = 0; t < 33; ++t) ai.Tick();
  int trains = 0;
  for (const COMMAND& command : Pushed()) trains += command.code == CMD_SCHOOL_TRAIN;
  EXPECT_EQ(trains, 3) << "recruiter turns at AI ticks 0, 8, 16, 24, 32";
}

TEST_F(AiTick, ABusyCounterWrapsAbove149) {
  KeepBuilderBusy(ai);
  ai.busy = 149;
  ai.Tick();
  EXPECT_EQ(Copy(ai.busy), 0u);
}

TEST_F(AiTick, AnIdleBuilderChoosesAHouseOnlyBelowTheSiteLimit) {
  ai.Tick();
  EXPECT_EQ(Copy(ai.listIndex), 1) << "the first build turn starts the guest house of the list";
  EXPECT_NE(Copy(ai.builder.Record().project.state), AI_PROJECT_NONE);
  EXPECT_EQ(Copy(ai.builder.Record().project.houseType), AI_INITIAL_LIST[0]);

  AI_PLAYER full(2);
  world.Site(0, 10, 10, 2);
  world.Site(0, 14, 10, 2);
  ASSERT_EQ(Copy(world.Stats(2).totalSites), 2);
  full.Tick();
  EXPECT_EQ(Copy(full.listIndex), 0) << "two open sites: no new house";
  EXPECT_EQ(Copy(full.builder.Record().project.state), AI_PROJECT_NONE);
}

TEST_F(AiTick, WhileBuildingIsOffTheCountdownHoldsAndNoTurnIsTaken) {
  KeepBuilderBusy(ai);
  ai.buildEnabled = 0;
  for (int t = 0; t < 200; ++t) ai.Tick();
  EXPECT_EQ(Copy(ai.buildCountdown), 0) << "held, never wrapped round to 65535";
  EXPECT_EQ(Copy(ai.busy), 0u);
  ai.buildCountdown = 4;
  for (int t = 0; t < 50; ++t) ai.Tick();
  EXPECT_EQ(Copy(ai.buildCountdown), 4);
  ai.buildEnabled = 1;  // as after a load
  for (int t = 0; t < 5; ++t) ai.Tick();
  EXPECT_EQ(Copy(ai.busy), 1u) << "the first turn comes when the held countdown has run out";
}

TEST_F(AiTick, TheSessionStepTicksTheComputerPlayersBelowThePlayerCount) {
  g_session.Reset();
  g_session.playerCount = 3;
  for (uint8_t p : {1, 2, 4}) {
    g_session.players[p].computer = 1;
    CreateAiPlayer(p);
  }
  g_session.players[0].computer = 1;  // a flag without an object: skipped
  CreateAiPlayer(0);                  // an object without the flag: skipped
  g_session.players[0].computer = 0;
  SESSION_TICK_STEPS steps;
  steps.ComputerPlayersThink();
  EXPECT_EQ(Copy(AiPlayerOf(0)->army.Record().tickCounter), 0);
  EXPECT_EQ(Copy(AiPlayerOf(1)->army.Record().tickCounter), 1);
  EXPECT_EQ(Copy(AiPlayerOf(2)->army.Record().tickCounter), 1);
  EXPECT_EQ(Copy(AiPlayerOf(4)->army.Record().tickCounter), 0) << "player 4 is beyond the player count";
  DeleteAllAiPlayers();
  g_session.Reset();
}

}  // namespace
