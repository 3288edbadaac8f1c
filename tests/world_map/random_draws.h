#pragma once
// Counting the draws a piece of the simulation made from the game's generator: the number
// of steps that lead from a copy taken before to the generator's state after.
#include "world/game_random.h"

namespace map_test {

inline bool SameSequenceState(const GAME_RANDOM& a, const GAME_RANDOM& b) {
  // lastResult depends on the range of the last draw, not on the sequence.
  return a.seed == b.seed && a.state == b.state && a.secondState == b.secondState && a.temp == b.temp &&
         a.carryWord == b.carryWord;
}

// The number of draws from `before` to `after`, or -1 when more than `limit`.
inline int DrawsBetween(GAME_RANDOM before, const GAME_RANDOM& after, int limit = 100000) {
  for (int draws = 0; draws <= limit; ++draws) {
    if (SameSequenceState(before, after)) return draws;
    before.Step();
  }
  return -1;
}

}  // namespace map_test
