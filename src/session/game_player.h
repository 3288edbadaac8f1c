#pragma once
// GAME_PLAYER: one of the eight player records inside the session record (993 bytes).
#include <cstddef>
#include <cstdint>

#include "session/game_goal.h"

#pragma pack(push, 1)
struct GAME_PLAYER {
  static constexpr int HOUSE_TYPES = 29;
  static constexpr int WARES = 27;
  static constexpr int GOALS = 10;

  int32_t active;
  int32_t computer;
  int32_t turnReceived;
  uint32_t aiPlayer;  // non-zero while an AI_PLAYER exists; the object lives in the session's side table
  uint8_t startX;
  uint8_t startY;
  int32_t alliance[8];
  uint8_t distribution[HOUSE_TYPES][WARES];
  GAME_GOAL goals[GOALS];

  // Copies the goal into the first free slot; the slot index, or 255 when all are used.
  uint8_t AddGoal(const GAME_GOAL& goal);
  static void SetDefaultDistribution(uint8_t distribution[HOUSE_TYPES][WARES]);
};
#pragma pack(pop)
static_assert(sizeof(GAME_PLAYER) == 993);
static_assert(offsetof(GAME_PLAYER, startX) == 16);
static_assert(offsetof(GAME_PLAYER, alliance) == 18);
static_assert(offsetof(GAME_PLAYER, distribution) == 50);
static_assert(offsetof(GAME_PLAYER, goals) == 833);
