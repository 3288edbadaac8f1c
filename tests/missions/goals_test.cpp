// Goals, statistics and alerts: the release and availability tables, the hint chain's
// timeline, time and player goals read through the session's victory check, the alert's
// quiet time.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "mission_fixture.h"
#include "session/game_alert.h"
#include "session/player_stats.h"
#include "session/session_view.h"
#include "world/groups/group_pool.h"
#include "world/houses/house_pool.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace {

TEST(PlayerStatsTables, BuildingReleasesAndMakesAvailable) {
  const struct {
    uint8_t built;
    std::set<int> released;
    std::set<int> available;
  } cases[] = {
      {11, {11, 13}, {0, 9}},
      {0, {8, 19, 21, 28}, {5, 27, 28, 29, 30, 31, 32, 33, 34}},
      {8, {16, 22}, {4}},
      {16, {24, 25}, {3}},
      {19, {}, {5, 14, 15, 17, 19, 21}},
      {2, {}, {11, 16, 18, 20, 22, 23}},
      {12, {}, {3, 21, 22, 23}},
      {23, {}, {}},
  };
  for (const auto& c : cases) {
    GAME_PLAYER_STATS stats;
    ASSERT_TRUE(stats.Init());
    stats.OnHouseBuilt(2, c.built);
    const PLAYER_STATS& block = *stats.Player(2);
    for (int t = 0; t < STATS_HOUSE_TYPES; ++t)
      EXPECT_EQ(Val(block.released[t]), c.released.count(t) ? 1 : 0) << "built " << int(c.built) << " house " << t;
    for (int t = 0; t < STATS_UNIT_TYPES; ++t)
      EXPECT_EQ(Val(block.available[t]), c.available.count(t) ? 1 : 0) << "built " << int(c.built) << " unit " << t;
    EXPECT_EQ(Val(stats.Player(1)->totalHouses), 0) << "other players untouched";
  }
}

TEST(PlayerStatsTables, BlockedTypesAndLostHouses) {
  GAME_PLAYER_STATS stats;
  ASSERT_TRUE(stats.Init());
  stats.Player(0)->blocked[13] = 1;
  stats.OnHouseBuilt(0, 11);
  EXPECT_EQ(Val(stats.Player(0)->released[13]), 0);
  EXPECT_EQ(Val(stats.Player(0)->released[11]), 1);
  // Availability stays when the house goes; counters stop at 0.
  stats.OnHouseLost(0, 11);
  stats.OnHouseLost(0, 11);
  EXPECT_EQ(Val(stats.Player(0)->houses[11]), 0);
  EXPECT_EQ(Val(stats.Player(0)->totalHouses), 0);
  EXPECT_EQ(Val(stats.Player(0)->available[0]), 1);
  stats.OnUnitLost(0, 3);
  EXPECT_EQ(Val(stats.Player(0)->units[3]), 0);
}

using Goals = MissionWorld;

TEST_F(Goals, HintChainTimeline) {
  EXPECT_EQ(Run("!SET_MAX_PLAYER 1 !ENABLE_PLAYER 0 !ADD_GOAL 1 0 0"), 1);
  GAME_PLAYER& player = g_session.players[0];
  const uint8_t houseTypes[] = {13, 27, 14, 9, 0, 8, 22, 7, 16, 25};
  const uint16_t texts[] = {501, 500, 502, 503, 504, 505, 506, 507, 508, 509};
  for (int step = 0; step < 10; ++step) {
    // The check after the house of the last step was built adds this step's goal.
    g_session.CheckVictory();
    ASSERT_EQ(Val(player.goals[0].type), GAME_GOAL::HINT_CHAIN);
    EXPECT_EQ(Val(player.goals[0].HintStep()), step + 1);
    const uint8_t slot = player.goals[0].WaitingSlot();
    ASSERT_NE(Val(slot), 255) << step;
    const GAME_GOAL& added = player.goals[slot];
    EXPECT_EQ(Val(added.type), GAME_GOAL::HOUSE_COUNT);
    EXPECT_EQ(added.HouseType(), houseTypes[step]);
    EXPECT_EQ(added.NeededCount(), 1);
    EXPECT_EQ(Val(added.text), texts[step]);
    // Nothing moves while the house is missing.
    g_session.CheckVictory();
    EXPECT_EQ(Val(player.goals[0].HintStep()), step + 1);
    g_stats->OnHouseBuilt(0, houseTypes[step]);
    g_session.CheckVictory();  // the house goal fires and frees the chain
    EXPECT_EQ(Val(player.goals[slot].type), GAME_GOAL::FREE) << step;
    EXPECT_EQ(Val(player.goals[0].WaitingSlot()), 255) << step;
  }
  // Step 10 asks for the tannery that stands already: its goal is added and fires in the
  // same check, which frees the chain again at once.
  g_session.CheckVictory();
  EXPECT_EQ(Val(player.goals[0].HintStep()), 11);
  EXPECT_EQ(Val(player.goals[0].WaitingSlot()), 255);
  EXPECT_EQ(UsedGoals(0), 1);
  // After the last step the end row frees the chain goal itself.
  g_session.CheckVictory();
  EXPECT_EQ(Val(player.goals[0].type), GAME_GOAL::FREE);
  EXPECT_EQ(UsedGoals(0), 0);
}

TEST_F(Goals, TimeGoalAt3000FiresAt3020AndWinsAt3120) {
  EXPECT_EQ(Run("!SET_MAX_PLAYER 1 !ENABLE_PLAYER 0 !ADD_GOAL 2 1 525 3000"), 1);
  uint32_t fired = 0;
  while (sim.Outcome() == 0 && g_session.tick < 4000) {
    sim.RunTick();
    if (!fired && g_session.players[0].goals[0].type == GAME_GOAL::FREE) fired = g_session.tick;
  }
  EXPECT_EQ(Val(fired), 3020u);
  EXPECT_EQ(sim.Outcome(), GAME_SESSION::FRAME_WON);
  EXPECT_EQ(sim.OutcomeTick(), 3120u);
}

TEST_F(Goals, DefeatWinsOverVictory) {
  EXPECT_EQ(Run("!SET_MAX_PLAYER 1 !ADD_GOAL 2 1 525 100 !ADD_LOST_GOAL 2 0 528 100"), 1);
  EXPECT_EQ(Val(g_session.players[0].goals[1].defeat), 1);
  g_session.tick = 120;
  EXPECT_EQ(g_session.CheckVictory(), GAME_SESSION::VICTORY_LOST);
}

TEST_F(Goals, PlayerGoalsReadHousesAndGroups) {
  EXPECT_EQ(Run("!SET_MAX_PLAYER 2 !CLEAR_UP 255 !SET_CURR_PLAYER 1 !CLEAR_UP 255 !SET_STOCK 30 30 "
                "!SET_GROUP 14 40 40 0 2 4 !SET_CURR_PLAYER 0 !ADD_GOAL 3 1 523 1 !ADD_GOAL 4 1 524 1 "
                "!ADD_GOAL 3 1 523 8 !ADD_GOAL 7 0 0"),
            1);
  EXPECT_EQ(UsedGoals(0), 3) << "a goal about player 8 is dropped";
  EXPECT_EQ(g_session.CheckVictory(), GAME_SESSION::VICTORY_NOTHING);
  EXPECT_EQ(UsedGoals(0), 3);
  // The store goes: player 1 is destroyed.
  for (uint32_t i = 0; i <= g_houses->Highest(); ++i)
    if (g_houses->IsHouse(static_cast<int32_t>(i))) g_houses->Demolish(static_cast<int16_t>(i));
  EXPECT_EQ(g_session.CheckVictory(), GAME_SESSION::VICTORY_NOTHING);
  EXPECT_EQ(Val(g_session.players[0].goals[0].type), GAME_GOAL::FREE);
  // Its soldiers go: player 1 has no group left; the next check is won.
  for (uint32_t i = 0; i <= g_units->Highest(); ++i) {
    uint16_t unit = static_cast<uint16_t>(i);
    if (g_units->IsUnit(unit) && g_units->Get(unit)->owner == 1) g_units->KillUnit(unit);
  }
  EXPECT_EQ(g_groups->GroupCount(1), 0);
  EXPECT_EQ(g_session.CheckVictory(), GAME_SESSION::VICTORY_NOTHING);
  EXPECT_EQ(g_session.CheckVictory(), GAME_SESSION::VICTORY_WON);
}

TEST_F(Goals, TenSlotsAtMost) {
  std::string script = "!SET_MAX_PLAYER 1";
  for (int i = 0; i < 12; ++i) script += " !ADD_GOAL 2 0 0 " + std::to_string(100000 + i);
  EXPECT_EQ(Run(script), 1);
  EXPECT_EQ(UsedGoals(0), 10);
  EXPECT_EQ(Val(g_session.players[0].goals[9].Tick()), 100009u);
}

using Alerts = MissionWorld;

std::vector<std::string> g_spoken;
bool RecordSpeech(const char* name) {
  g_spoken.push_back(name);
  return true;
}

TEST_F(Alerts, QuietTimeDistanceAndTactic) {
  g_spoken.clear();
  g_session.ownPlayer = 0;
  g_session.players[0].active = 1;
  SetSessionViewPosition(0, 0);  // view centre (7, 7)
  GAME_ALERT::Clear();
  EXPECT_EQ(GAME_ALERT::JumpToLast(), 0) << "no alert yet";
  for (int withSpeech = 0; withSpeech < 2; ++withSpeech) {
    SetAlertSpeechPlayer(withSpeech ? RecordSpeech : nullptr);
    GAME_ALERT::Clear();
    g_session.tick = 1000;
    // 28 tiles by the diagonal measure is on screen: nothing, and no quiet time.
    g_session.NotifyAttack(0, 5, 27, 20, GAME_ALERT::HOUSE_ATTACKED);  // (20 + 13) / 1.414 = 23
    EXPECT_EQ(Val(g_alert.quietUntil), 0u);
    g_session.NotifyAttack(0, 5, 40, 40, GAME_ALERT::HOUSE_ATTACKED);  // 66 / 1.414 = 46
    EXPECT_EQ(Val(g_alert.x), 40);
    EXPECT_EQ(Val(g_alert.quietUntil), 1300u) << "kept without a sound device too";
    g_session.tick = 1300;
    g_session.NotifyAttack(0, 5, 50, 50, GAME_ALERT::CITIZEN_ATTACKED);
    EXPECT_EQ(Val(g_alert.x), 40) << "still quiet at 1300";
    g_session.tick = 1301;
    g_session.NotifyAttack(1, 5, 50, 50, GAME_ALERT::CITIZEN_ATTACKED);  // another, inactive player
    EXPECT_EQ(Val(g_alert.x), 40);
    g_session.NotifyAttack(0, 5, 50, 50, GAME_ALERT::CITIZEN_ATTACKED);
    EXPECT_EQ(Val(g_alert.x), 50);
    EXPECT_EQ(Val(g_alert.quietUntil), 1601u);
    g_session.tactic = 1;
    g_session.tick = 2000;
    g_session.NotifyAttack(0, 5, 45, 45, GAME_ALERT::SOLDIER_ATTACKED);
    EXPECT_EQ(Val(g_alert.x), 50) << "soldiers are not announced in a tactic mission";
    g_session.tactic = 0;
  }
  ASSERT_EQ(g_spoken.size(), 2u);
  EXPECT_TRUE(g_spoken[0] == "TOWN00" || g_spoken[0] == "TOWN01") << g_spoken[0];
  EXPECT_TRUE(g_spoken[1] == "CITIZ00" || g_spoken[1] == "CITIZ01") << g_spoken[1];
  SetAlertSpeechPlayer(nullptr);
  // The Space key centres the view on the last alert.
  EXPECT_EQ(GAME_ALERT::JumpToLast(), 1);
  EXPECT_EQ(Val(g_session.viewX), 43);
  EXPECT_EQ(Val(g_session.viewY), 43);
}

}  // namespace
