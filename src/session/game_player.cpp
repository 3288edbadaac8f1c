/*
 * Finds room for a player's goals and fills the table of ware shares per house type.
 */
#include "session/game_player.h"

#include <cstring>

uint8_t GAME_PLAYER::AddGoal(const GAME_GOAL& goal) {
  for (uint8_t slot = 0; slot < GOALS; ++slot)
    if (goals[slot].type == GAME_GOAL::FREE) {
      goals[slot] = goal;
      return slot;
    }
  return 255;
}

void GAME_PLAYER::SetDefaultDistribution(uint8_t distribution[HOUSE_TYPES][WARES]) {
  std::memset(distribution, 5, HOUSE_TYPES * WARES);
  // Rows are house type, ware, share: {19, 2, 3} lowers entry [19][2] from the general 5 to 3.
  static const uint8_t presets[][3] = {{10, 2, 5}, {19, 2, 3}, {12, 9, 2}, {16, 9, 3},
                                       {15, 5, 3}, {2, 5, 4},  {10, 6, 4}, {19, 6, 2}};
  for (const auto& preset : presets) distribution[preset[0]][preset[1]] = preset[2];
}
