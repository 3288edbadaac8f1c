// The start of a network game's world: what the network map's script reads of the lobby
// table, and the map read for a new game but not for a resumed one.
#include <gtest/gtest.h>

#include <string>

#include "net/lobby_table.h"
#include "net/network_game.h"
#include "session/game_session.h"
#include "session/player_stats.h"
#include "sim_world.h"
#include "world/world.h"

namespace {

LOBBY_TABLE TwoPlayerTable(uint32_t map) {
  LOBBY_TABLE table{};
  for (int k = 0; k < LOBBY_TABLE::SLOTS; ++k) {
    table.slots[k].index = static_cast<uint8_t>(k);
    table.slots[k].playerId = -1;
    table.slots[k].startPosition = static_cast<uint8_t>(k);
  }
  table.slots[0].taken = table.slots[1].taken = 1;
  table.slots[0].playerId = 4;
  table.slots[1].playerId = 9;
  table.slots[0].startPosition = 1;
  table.slots[1].startPosition = 0;
  table.chosenMap = map;
  table.wareOption = 2;
  table.positionOption = 1;
  return table;
}

TEST(NetworkStart, TheMissionLobbyTakesSlotsPositionsOptionsAndTheOwnSlot) {
  const MISSION_LOBBY lobby = MissionLobbyOf(TwoPlayerTable(1), 1);
  EXPECT_TRUE(lobby.taken[0]);
  EXPECT_TRUE(lobby.taken[1]);
  EXPECT_FALSE(lobby.taken[2]);
  EXPECT_FALSE(lobby.own[0]);
  EXPECT_TRUE(lobby.own[1]);
  EXPECT_EQ(lobby.startPosition[0], 1);
  EXPECT_EQ(lobby.startPosition[1], 0);
  EXPECT_EQ(lobby.wareOption, 2);
  EXPECT_EQ(lobby.positionOption, 1);
  // A machine without a slot owns none.
  const MISSION_LOBBY none = MissionLobbyOf(TwoPlayerTable(1), LOBBY_TABLE::NO_SLOT);
  for (bool own : none.own) EXPECT_FALSE(own);
}

TEST(NetworkStart, ANewGameReadsTheChosenMapAndAResumedOneReadsNothing) {
  SIM_WORLD sim;
  std::string error;
  ASSERT_TRUE(sim.StartBlank(16, 10, error)) << error;
  for (GAME_PLAYER& player : g_session.players) player.active = 0;
  g_session.mode = GAME_SESSION::MODE_NETWORK;
  g_session.ownPlayer = 1;
  const LOBBY_TABLE saved = g_lobbyTable;

  // A resumed game (map 50 and above) was read by the session start: nothing is read here.
  g_lobbyTable = TwoPlayerTable(LOBBY_TABLE::FIRST_SAVED_GAME_MAP);
  EXPECT_TRUE(RunNetworkMission(error)) << error;
  EXPECT_EQ(static_cast<int>(g_stats->Player(1)->houses[11]), 0);

  // A new game reads "mmission1.dat" for the two taken slots, each with its storehouse.
  g_lobbyTable = TwoPlayerTable(1);
  ASSERT_TRUE(RunNetworkMission(error)) << error;
  EXPECT_EQ(static_cast<int>(g_session.ownPlayer), 1);
  EXPECT_EQ(static_cast<int>(g_stats->Player(0)->houses[11]), 1);
  EXPECT_EQ(static_cast<int>(g_stats->Player(1)->houses[11]), 1);

  // A map without a file fails with the reason.
  g_lobbyTable = TwoPlayerTable(42);
  EXPECT_FALSE(RunNetworkMission(error));
  EXPECT_NE(error.find("mmission42.dat"), std::string::npos) << error;
  g_lobbyTable = saved;
  g_session.mode = GAME_SESSION::MODE_SINGLE;
}

}  // namespace
