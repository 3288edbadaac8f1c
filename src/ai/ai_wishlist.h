#pragma once
// AI_WISHLIST: ranks the wares a computer player's houses consume but none of its houses
// makes. The AI tick asks it for wares when no fixed rule chose a house, and builds a house
// that makes one of them. It keeps nothing but its player; its savegame form is that byte.
#include <cstdint>

constexpr uint8_t AI_NO_WARE = 255;
constexpr int AI_WISHES = 5;

class AI_WISHLIST {
 public:
  explicit AI_WISHLIST(uint8_t owner) : player(owner) {}

  // Up to n wares, the most wanted first; the rest of the n entries AI_NO_WARE. Every
  // house of the player counts, finished or not: each input of its type adds one to the
  // ware's need (wares 0 and 9 two), each output one to what the town has. A ware is wanted
  // while its need exceeds what the town has; ties go to the lower ware.
  void ChooseWares(uint8_t* out, int n) const;

  uint8_t player;
};
