#pragma once
// GAME_RANDOM: the one deterministic generator of the simulation. Every random choice that
// changes the world draws from it, so network peers and loaded games make the same choices.
// Presentation-only choices use the standard library's rand() instead.
#include <cstdint>

class SYS_FILE;

#pragma pack(push, 1)
class GAME_RANDOM {
 public:
  static constexpr uint16_t WORLD_SEED = 666;

  explicit GAME_RANDOM(uint16_t seed = WORLD_SEED);
  // The next raw 16-bit value.
  uint16_t Step();
  // A value 0 .. n-1 (n at least 1).
  uint16_t Next(uint16_t n);
  int Save(SYS_FILE& file) const;
  int Load(SYS_FILE& file);

  uint16_t lastResult;
  uint16_t seed;
  uint16_t state;
  uint16_t secondState;
  uint16_t temp;
  uint16_t carryWord;  // only bit 15 is used: the carry of the rotation
};
#pragma pack(pop)
static_assert(sizeof(GAME_RANDOM) == 12);
