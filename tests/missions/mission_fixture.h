#pragma once
// A blank, flat world of the sample data set's definitions with a session that no script
// has touched yet (no players, no goals), for running script texts through the reader.
#include <gtest/gtest.h>

#include <string>

#include "session/game_session.h"
#include "session/mission_lobby.h"
#include "session/mission_reader.h"
#include "sim_world.h"

// A copy of a value, so that assertions never bind references to fields of packed records.
template <typename T>
T Val(T value) {
  return value;
}

class MissionWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(sim.StartBlank(64, 10, error)) << error;
    g_session.SetPlayerCount(0);
    for (GAME_PLAYER& player : g_session.players) {
      player.active = 0;
      for (GAME_GOAL& goal : player.goals) goal.type = GAME_GOAL::FREE;
    }
  }
  void TearDown() override {
    sim.Stop();
    g_session.Reset();
  }

  // Runs an unscrambled script text; the reader's result.
  int Run(const std::string& script, const MISSION_LOBBY* lobby = nullptr) {
    return reader.ExecuteText(script.data(), static_cast<int32_t>(script.size()), lobby);
  }
  // Bit p set for every active player.
  static unsigned ActivePlayers() {
    unsigned mask = 0;
    for (int p = 0; p < GAME_SESSION::PLAYERS; ++p)
      if (g_session.players[p].active) mask |= 1u << p;
    return mask;
  }
  static int UsedGoals(uint8_t player) {
    int used = 0;
    for (const GAME_GOAL& goal : g_session.players[player].goals) used += goal.type != GAME_GOAL::FREE;
    return used;
  }

  SIM_WORLD sim;
  MISSION_READER reader;
};
