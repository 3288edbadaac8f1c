#pragma once
// The army of computer player 1 in the group tests' small open world: groups, sector masks
// that see 15 tiles round a leader, a command queue that takes every player's commands,
// and the session's player records with players 0 and 1 active and hostile to each other
// (start positions (30, 20) and (10, 20)).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ai/ai_army.h"
#include "ai/ai_player.h"
#include "session/game_session.h"
#include "world/commands/command_queue.h"
#include "world_groups/group_world.h"

class AiArmyWorld : public ::testing::Test {
 protected:
  static constexpr uint8_t PLAYER = 1;
  static constexpr uint8_t ENEMY = 0;
  static constexpr uint8_t FOOT = 14, FOOT_B = 19, RANGED = 17, MOUNTED = 21;  // soldier types of kinds 0-3

  AiArmyWorld() : computer(PLAYER), army(computer.army) {
    std::memcpy(savedPlayers_, g_session.players, sizeof savedPlayers_);
    savedTick_ = g_session.tick;
    for (uint8_t p = 0; p < GAME_SESSION::PLAYERS; ++p) {
      GAME_PLAYER& record = g_session.players[p];
      record.active = p <= PLAYER;
      record.computer = p == PLAYER;
      record.startX = record.startY = 0;
      for (int q = 0; q < GAME_SESSION::PLAYERS; ++q) record.alliance[q] = p == q;
    }
    SetStart(ENEMY, 30, 20);
    SetStart(PLAYER, 10, 20);
    g_session.tick = 0;
    g_commands = &commands;
  }
  ~AiArmyWorld() override {
    g_commands = nullptr;
    std::memcpy(g_session.players, savedPlayers_, sizeof savedPlayers_);
    g_session.tick = savedTick_;
  }

  void SetStart(uint8_t player, uint8_t x, uint8_t y) {
    g_session.players[player].startX = x;
    g_session.players[player].startY = y;
    if (player == PLAYER) army.SetStartArea(x, y);
  }

  // The queued commands of the army's player, in order; the queue is emptied.
  std::vector<COMMAND> TakePushed() {
    std::vector<COMMAND> out;
    for (uint16_t i = 0; i < commands.PrimaryCount(); ++i)
      if (commands.Primary(i).player == PLAYER) out.push_back(commands.Primary(i));
    commands.Clear();
    return out;
  }

  int16_t Group(int count, uint8_t type, int x, int y, uint8_t owner = PLAYER) {
    return world.Group(count, type, x, y, owner);
  }
  GROUP& G(int16_t index) { return world.G(index); }
  AI_SLOT& SlotOf(int16_t group) {
    for (AI_SLOT& slot : army.Record().slots)
      if (slot.group == group) return slot;
    throw std::runtime_error("the group has no slot");
  }

  GROUP_WORLD world;
  COMMAND_QUEUE commands;
  AI_PLAYER computer;
  AI_ARMY& army;

 private:
  GAME_PLAYER savedPlayers_[GAME_SESSION::PLAYERS];
  uint32_t savedTick_ = 0;
};

// A command as the tests expect it: code and the first parameters.
struct EXPECTED_COMMAND {
  uint8_t code;
  int32_t p1, p2, p3, p4;
};

inline void ExpectCommands(const std::vector<COMMAND>& pushed, const std::vector<EXPECTED_COMMAND>& expected) {
  ASSERT_EQ(pushed.size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(pushed[k].code, expected[k].code);
    EXPECT_EQ(Copy(pushed[k].p1), expected[k].p1);
    EXPECT_EQ(Copy(pushed[k].p2), expected[k].p2);
    EXPECT_EQ(Copy(pushed[k].p3), expected[k].p3);
    EXPECT_EQ(Copy(pushed[k].p4), expected[k].p4);
  }
}
