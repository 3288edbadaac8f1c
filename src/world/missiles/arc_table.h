#pragma once
// ARC_TABLE: how high a projectile stands above its straight line, in 1/256 pixels per
// step of flight, over the 512 parts of its way. The values rise from 102 to 1638 along
// the first half (a square-root curve) and fall back symmetrically along the second.
#include <cstdint>

class ARC_TABLE {
 public:
  static constexpr int SIZE = 512;

  void Build();
  int32_t operator[](int index) const { return values_[index]; }

 private:
  int32_t values_[SIZE] = {};
};
