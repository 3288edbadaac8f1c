#pragma once
// A computer player in the small economy world of the tests: the world's pools and
// statistics, a command queue that takes every player's commands, and the AI_PLAYER of
// player 1 (its builder aimed at the map's middle).
#include <gtest/gtest.h>

#include <vector>

#include "ai/ai_player.h"
#include "support/economy_fixture.h"
#include "world/commands/command_queue.h"
#include "world/groups/group_pool.h"
#include "world/plans/plan_pool.h"

// The economy world's answers, with all eight players able to push commands.
class AI_TEST_EVENTS : public ECONOMY_EVENTS {
 public:
  int PlayerCount() override { return 8; }
  uint32_t GameTick() override { return tick; }
  uint32_t tick = 0;
};

class AiPlayerWorld : public ::testing::Test {
 protected:
  static constexpr uint8_t PLAYER = 1;

  AiPlayerWorld() : ai(PLAYER) {
    events.computerPlayer = PLAYER;
    if (!groups.Init() || !plans.Init()) throw std::runtime_error("a pool was refused");
    g_commands = &commands;
    g_groups = &groups;
    g_plans = &plans;
    ai.builder.SetTarget(20, 20);
  }
  ~AiPlayerWorld() override {
    g_commands = nullptr;
    g_groups = nullptr;
    g_plans = nullptr;
  }

  // The codes of the queued commands of the player, in order.
  std::vector<COMMAND> Pushed() const {
    std::vector<COMMAND> out;
    for (uint16_t i = 0; i < commands.PrimaryCount(); ++i)
      if (commands.Primary(i).player == PLAYER) out.push_back(commands.Primary(i));
    return out;
  }

  AI_TEST_EVENTS events;
  ECONOMY_WORLD world;
  COMMAND_QUEUE commands;
  GROUP_POOL groups;
  PLAN_POOL plans;
  AI_PLAYER ai;
};
