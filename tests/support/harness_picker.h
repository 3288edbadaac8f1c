#pragma once
// The test harness's own choices (where units stand, where they are sent), a small linear
// congruential generator kept apart from the game's generator, so that the game generator's
// state shows only the simulation's own draws.
#include <cstdint>

class HARNESS_PICKER {
 public:
  explicit HARNESS_PICKER(uint32_t seed, unsigned shift = 16) : state_(seed), shift_(shift) {}
  // A value 0 .. n-1.
  uint32_t Next(uint32_t n) {
    state_ = state_ * 1103515245u + 12345u;
    return (state_ >> shift_) % n;
  }

 private:
  uint32_t state_;
  unsigned shift_;
};
