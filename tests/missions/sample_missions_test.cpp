// The sample data's missions, each played through the headless session to the end its
// goals give (or for 30,000 ticks), and the network maps read with a lobby.
#include <gtest/gtest.h>

#include "mission_fixture.h"

#include <string>
#include <vector>

#include "session/game_session.h"
#include "session/mission_lobby.h"
#include "session/mission_start.h"
#include "session/player_stats.h"
#include "sim_world.h"
#include "world/definitions/house_type.h"
#include "world/groups/group_pool.h"
#include "world/houses/house_pool.h"
#include "world/searches/house_site_check.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace {

constexpr uint32_t TICK_LIMIT = 30000;

void PlayUntilDecided(SIM_WORLD& sim) {
  while (sim.Outcome() == 0 && g_session.tick < TICK_LIMIT) sim.RunTick();
}

// A house of `type` for the player on the first free site near (x, y), as the player's
// builders would finish it.
bool BuildNear(uint8_t type, uint8_t player, int x, int y) {
  const HOUSE_TYPE& houseType = g_houseTypes[type];
  for (int ring = 0; ring < 30; ++ring)
    for (int dy = -ring; dy <= ring; ++dy)
      for (int dx = -ring; dx <= ring; ++dx) {
        const int hx = x + dx, hy = y + dy;
        const int ex = hx + houseType.entranceX, ey = hy + houseType.entranceY;
        if (hx < 1 || hy < 1 || ex < 1 || ey < 1 || hx > 90 || hy > 90 || ex > 90 || ey > 90) continue;
        if (!CheckHouseSite(static_cast<uint8_t>(ex), static_cast<uint8_t>(ey), type, player, nullptr)) continue;
        return g_houses->PlaceFinishedHouse(static_cast<uint8_t>(hx), static_cast<uint8_t>(hy), type, player) >= 0;
      }
  return false;
}

TEST(SampleMissions, TutorialIsWonByHoldingTheTown) {
  SIM_WORLD sim;
  std::string error;
  ASSERT_TRUE(sim.StartMission(1, error)) << error;
  EXPECT_EQ(Val(g_session.playerCount), 1);
  EXPECT_EQ(Val(g_stats->Player(0)->houses[11]), 1);
  EXPECT_GE(g_units->UsedCount(), 10u);
  PlayUntilDecided(sim);
  EXPECT_EQ(sim.Outcome(), GAME_SESSION::FRAME_WON);
  EXPECT_EQ(sim.OutcomeTick(), 6120u);
  // The hint chain showed its first step and waits for a school.
  const GAME_GOAL& chain = g_session.players[0].goals[0];
  EXPECT_EQ(Val(chain.type), GAME_GOAL::HINT_CHAIN);
  EXPECT_EQ(chain.HintStep(), 1);
  EXPECT_EQ(Val(g_session.players[0].goals[chain.WaitingSlot()].HouseType()), 13);
}

TEST(SampleMissions, EconomyIsWonWithItsProductionHouses) {
  SIM_WORLD sim;
  std::string error;
  ASSERT_TRUE(sim.StartMission(2, error)) << error;
  EXPECT_EQ(Val(g_stats->Player(0)->totalHouses), 5);
  // Nobody builds in a headless run: the goals stay open, the town stands.
  PlayUntilDecided(sim);
  EXPECT_EQ(sim.Outcome(), 0);
  EXPECT_EQ(Val(g_session.tick), TICK_LIMIT);
  // The player's houses: two farms, a mill and a bakery decide it at the next checks.
  ASSERT_TRUE(BuildNear(8, 0, 57, 58));
  ASSERT_TRUE(BuildNear(8, 0, 62, 58));
  ASSERT_TRUE(BuildNear(22, 0, 41, 58));
  ASSERT_TRUE(BuildNear(7, 0, 36, 58));
  const uint32_t built = g_session.tick;
  while (sim.Outcome() == 0 && g_session.tick < built + 300) sim.RunTick();
  EXPECT_EQ(sim.Outcome(), GAME_SESSION::FRAME_WON);
  EXPECT_EQ(sim.OutcomeTick(), 30120u);
}

TEST(SampleMissions, BattleAgainstTheComputerIsWonInTheField) {
  SIM_WORLD sim;
  std::string error;
  ASSERT_TRUE(sim.StartMission(3, error)) << error;
  EXPECT_TRUE(Val(g_session.players[1].computer));
  EXPECT_EQ(g_groups->GroupCount(0), 1);
  EXPECT_EQ(g_groups->GroupCount(1), 1);
  EXPECT_EQ(Val(g_stats->Player(1)->houses[11]), 1);
  PlayUntilDecided(sim);
  EXPECT_EQ(sim.Outcome(), GAME_SESSION::FRAME_WON);
  EXPECT_EQ(g_groups->GroupCount(1), 0);
  EXPECT_GT(g_groups->GroupCount(0), 0);
}

TEST(SampleMissions, NetworkMapsPlaceTheLobbyPlayers) {
  for (int map = 1; map <= 2; ++map) {
    SIM_WORLD sim;
    std::string error;
    ASSERT_TRUE(sim.StartBlank(32, 10, error)) << error;
    g_session.mode = GAME_SESSION::MODE_NETWORK;
    MISSION_LOBBY lobby;
    lobby.taken[0] = lobby.taken[1] = true;
    lobby.own[1] = true;
    lobby.wareOption = 2;
    ASSERT_TRUE(RunMissionScript(NetworkMissionFileName(map), error, &lobby)) << error;
    g_session.mode = GAME_SESSION::MODE_SINGLE;
    EXPECT_EQ(Val(g_session.ownPlayer), 1);
    EXPECT_EQ(Val(g_session.playerCount), map == 1 ? 2 : 6);
    for (uint8_t p = 0; p < 2; ++p) {
      EXPECT_EQ(Val(g_stats->Player(p)->houses[11]), 1) << "map " << map << " player " << int(p);
      EXPECT_EQ(g_groups->GroupCount(p), 1) << "map " << map << " player " << int(p);
    }
    for (uint8_t p = 2; p < 6; ++p) EXPECT_EQ(Val(g_stats->Player(p)->totalHouses), 0);
  }
}

// Every mission the menu can start: the tutorial (0), the campaign (1-20) and the short
// mission (99) start with the own player's store and goals, run a while undecided (the
// short mission is won after its 30 seconds), and every enemy starts with a store.
TEST(SampleMissions, EveryMenuMissionStartsAndRuns) {
  std::vector<int> missions = {0, 99};
  for (int m = 1; m <= 20; ++m) missions.push_back(m);
  for (int mission : missions) {
    SIM_WORLD sim;
    std::string error;
    ASSERT_TRUE(sim.StartMission(mission, error)) << "mission " << mission << ": " << error;
    EXPECT_EQ(Val(g_stats->Player(0)->houses[11]), 1) << "mission " << mission;
    EXPECT_NE(Val(g_session.players[0].goals[0].type), GAME_GOAL::FREE) << "mission " << mission;
    for (uint8_t p = 1; p < g_session.playerCount; ++p)
      EXPECT_GE(Val(g_stats->Player(p)->houses[11]), 1) << "mission " << mission << " player " << int(p);
    while (sim.Outcome() == 0 && g_session.tick < 600) sim.RunTick();
    if (mission == 99) {
      EXPECT_EQ(sim.Outcome(), GAME_SESSION::FRAME_WON);
    } else {
      EXPECT_EQ(sim.Outcome(), 0) << "mission " << mission << " decided at tick " << sim.OutcomeTick();
    }
  }
}

TEST(SampleMissions, MissingMissionFailsTheStart) {
  SIM_WORLD sim;
  std::string error;
  EXPECT_FALSE(sim.StartMission(42, error));
  EXPECT_FALSE(sim.Running());
  EXPECT_NE(error.find("mission42.dat"), std::string::npos);
}

}  // namespace
