// The computer players' script keywords with indices out of range, and a character that
// would make the recruiter divide by zero.
#include <gtest/gtest.h>

#include <cstring>

#include "ai/ai_player.h"
#include "missions/mission_fixture.h"
#include "session/player_stats.h"
#include "world/world.h"

namespace {

using AiScript = MissionWorld;

// The valid indices come last in the script, so they also prove that a refused keyword doesn't
// stop the commands after it. SET_AI_ATTACK fills a pending attack and COPY_AI_ATTACK stores it
// under an index. Valid are groups 0 to 3, attacks 0 to 9, main positions 0 to 14 and sub
// positions 0 to 9.
TEST_F(AiScript, AttackAndPositionIndicesOutOfRangeWriteNothing) {
  EXPECT_EQ(Run("!SET_MAX_PLAYER 2 !SET_CURR_PLAYER 1 !SET_AI_PLAYER "
                "!SET_AI_ATTACK TYPE 2 !SET_AI_ATTACK TOTAL_AMOUNT 5 "
                "!SET_AI_ATTACK TROUP_AMOUNT 4 7 !SET_AI_ATTACK TROUP_AMOUNT -1 7 "
                "!SET_AI_ATTACK TROUP_AMOUNT 2147483647 7 "
                "!COPY_AI_ATTACK 10 !COPY_AI_ATTACK -1 !COPY_AI_ATTACK 2147483647 "
                "!ADD_ATTACK_MAIN_POS 15 1 1 !ADD_ATTACK_MAIN_POS -1 1 1 !ADD_ATTACK_MAIN_POS 2147483647 1 1 "
                "!ADD_ATTACK_SUB_POS 0 10 1 1 !ADD_ATTACK_SUB_POS 15 0 1 1 !ADD_ATTACK_SUB_POS 0 -1 1 1 "
                "!ADD_ATTACK_SUB_POS -1 0 1 1 "
                "!SET_AI_ATTACK TROUP_AMOUNT 3 7 !COPY_AI_ATTACK 9 !ADD_ATTACK_MAIN_POS 14 3 4 !ADD_ATTACK_SUB_POS 14 9 5 6"),
            1);
  AI_PLAYER* ai = AiPlayerOf(1);
  ASSERT_NE(ai, nullptr);
  const AI_ARMY_RECORD& army = ai->army.Record();
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Val(army.attacks[i].type), AI_ATTACK_FREE) << "attack " << i;
  for (int i = 0; i < 14; ++i) EXPECT_EQ(Val(army.mainPositions[i].x), AI_POSITION_UNSET) << "main " << i;
  // The whole table is searched because a bad second index can land inside it: in memory, [0][10]
  // is the place of [1][0]. Only [14][9] was set by a valid command.
  for (int i = 0; i < AI_MAIN_POSITIONS; ++i)
    for (int j = 0; j < AI_SUB_POSITIONS; ++j)
      if (i != 14 || j != 9) {
        EXPECT_EQ(Val(army.subPositions[i][j].x), AI_POSITION_UNSET) << i << " " << j;
      }
  // The last good index of each took its record.
  EXPECT_EQ(Val(army.attacks[9].type), 2);
  EXPECT_EQ(Val(army.attacks[9].total), 5u);
  EXPECT_EQ(Val(army.attacks[9].groups[3]), 7);
  EXPECT_EQ(Val(army.attacks[9].groups[0]), 0) << "the refused kinds wrote nothing";
  EXPECT_EQ(Val(army.mainPositions[14].y), 4);
  EXPECT_EQ(Val(army.subPositions[14][9].x), 5);
}

TEST_F(AiScript, AWorkerFactorOfZeroStillLetsTheRecruiterCount) {
  EXPECT_EQ(Run("!SET_MAX_PLAYER 2 !SET_CURR_PLAYER 1 !SET_AI_PLAYER !SET_AI_CHARACTER WORKER_FACTOR 0"), 1);
  AI_PLAYER* ai = AiPlayerOf(1);
  ASSERT_NE(ai, nullptr);
  PLAYER_STATS& stats = *g_stats->Player(1);
  stats.houses[13] = 1;
  stats.totalHouses = 2;
  // One short of the twenty that two houses call for, so unit 0 is still wanted.
  stats.units[0] = 19;
  // Calls the recruiter directly, without waiting for its countdown, and passes the factor just as
  // the script left it.
  EXPECT_TRUE(ai->recruiter.Tick(ai->parameters.builders, ai->parameters.workerFactor));
  EXPECT_EQ(ai->recruiter.choice, 0) << "twenty serfs for two houses";
}

TEST_F(AiScript, TheArmyOfAComputerPlayerKnowsItsOwner) {
  EXPECT_EQ(Run("!SET_MAX_PLAYER 2 !SET_CURR_PLAYER 1 !SET_AI_PLAYER"), 1);
  AI_PLAYER* ai = AiPlayerOf(1);
  ASSERT_NE(ai, nullptr);
  // The army finds its owner through Owner() and not through the record, whose slot must stay 0
  // because the record is what goes into a savegame.
  EXPECT_EQ(ai->army.Owner(), ai);
  EXPECT_EQ(ai->recruiter.owner, ai);
  EXPECT_EQ(Val(ai->army.Record().owner), 0u) << "the record's pointer slot stays empty";
  EXPECT_EQ(Val(ai->army.Record().tickCounter), 3) << "the end of the script gave the army three turns";
}

}  // namespace
