#pragma once
// A world for the command tests: the economy fixture plus groups, plans and a command queue
// installed as the world's globals (the unit pool founds and joins groups in that group
// pool), every tile explored by every player, and world events that record what the
// commands tell the session.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/economy_fixture.h"
#include "world/commands/command_executor.h"
#include "world/commands/command_queue.h"
#include "world/groups/group_pool.h"
#include "world/plans/plan_pool.h"

namespace commands_test {

class COMMAND_EVENTS : public ECONOMY_EVENTS {
 public:
  struct DISTRIBUTION {
    uint8_t player, houseType, ware, value;
  };
  struct ALLIANCE {
    uint8_t player, other;
    int32_t value;
  };
  struct ORDERED {
    uint8_t player, ware;
    int amount;
  };
  struct PLAN_ANSWER {
    uint8_t player, kind, x, y;
    bool placed;
    uint16_t plan;
  };

  int PlayerCount() override { return playerCount; }
  bool IsNetworkGame() override { return network; }
  void NotifyGroupRemoved(uint16_t group) override { removedGroups.push_back(group); }
  void SetDistributionLimit(uint8_t player, uint8_t houseType, uint8_t ware, uint8_t value) override {
    distribution.push_back({player, houseType, ware, value});
  }
  void SetAlliance(uint8_t player, uint8_t other, int32_t value) override { alliances.push_back({player, other, value}); }
  void RefreshMessageWindow() override { ++windowRefreshes; }
  void ComputerWaresOrdered(uint8_t player, uint8_t ware, int amount) override { ordered.push_back({player, ware, amount}); }
  void ComputerPlanPlaced(uint8_t player, uint8_t kind, uint8_t x, uint8_t y, bool placed, uint16_t plan) override {
    planAnswers.push_back({player, kind, x, y, placed, plan});
    if (pushOnPlanAnswer) g_commands->Push(player, CMD_REMOVE_PLAN, x, y, 0, 0);
  }

  int playerCount = 2;
  bool network = false;
  bool pushOnPlanAnswer = false;  // a computer player that answers with a command of its own
  int windowRefreshes = 0;
  std::vector<uint16_t> removedGroups;
  std::vector<DISTRIBUTION> distribution;
  std::vector<ALLIANCE> alliances;
  std::vector<ORDERED> ordered;
  std::vector<PLAN_ANSWER> planAnswers;
};

class COMMANDS_WORLD : public ECONOMY_WORLD {
 public:
  COMMANDS_WORLD() {
    if (!groups.Init() || !plans.Init()) throw std::runtime_error("a pool was refused");
    g_groups = &groups;
    g_plans = &plans;
    g_commands = &queue;
    for (int32_t t = 0; t < map.TileCount(); ++t) map.Tiles()[t].explored = 0xFF;
  }
  ~COMMANDS_WORLD() {
    g_commands = nullptr;
    g_plans = nullptr;
    g_groups = nullptr;
    plans.Release();
    groups.Free();
  }

  // A soldier of `owner` in no group (the unit pool founds none without a group pool).
  uint16_t LooseSoldier(int x, int y, uint8_t owner = 0) {
    g_groups = nullptr;  // with a group pool the unit pool founds a group for every soldier
    const uint16_t unit = Unit(UNIT_TYPE_FIRST_SOLDIER, x, y, owner);
    g_groups = &groups;
    return unit;
  }
  // A soldier of `owner` in a group of its own; the group starts with no order pending.
  uint16_t Soldier(int x, int y, uint8_t owner = 0) {
    const uint16_t unit = LooseSoldier(x, y, owner);
    const int16_t group = groups.CreateForUnit(unit);
    if (group < 0) throw std::runtime_error("group not created");
    groups.Get(static_cast<uint16_t>(group))->pendingOrder = GO_NONE;
    return unit;
  }
  // Another soldier of the group's owner joins the group.
  uint16_t AddSoldierTo(int16_t group, int x, int y) {
    GROUP& g = *groups.Get(static_cast<uint16_t>(group));
    const uint16_t unit = LooseSoldier(x, y, g.owner);
    if (!g.AddMember(unit)) throw std::runtime_error("member not added");
    return unit;
  }
  GROUP& GroupOfUnit(uint16_t unit) { return *groups.Get(static_cast<uint16_t>(U(unit).t.soldier.group)); }
  int16_t GroupIndexOf(uint16_t unit) { return U(unit).t.soldier.group; }

  // Pushes one command and runs the queue.
  void Run(uint8_t player, uint8_t code, int32_t p1 = 0, int32_t p2 = 0, int32_t p3 = 0, int32_t p4 = 0) {
    ASSERT_EQ(queue.Push(player, code, p1, p2, p3, p4), 1);
    queue.Execute();
  }

  COMMAND_QUEUE queue;
  GROUP_POOL groups;
  PLAN_POOL plans;
};

class CommandsTest : public ::testing::Test {
 protected:
  COMMAND_EVENTS events;
  COMMANDS_WORLD world;
};

}  // namespace commands_test
