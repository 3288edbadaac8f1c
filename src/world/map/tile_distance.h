#pragma once
// The distance between two tiles that every search of the world compares: the sum of the
// two axis distances divided by the square root of two, truncated. It is cheap, needs no
// square root and ranks diagonal and straight neighbours alike closely enough for choosing
// the nearest house, serf or demand. Double division is exact enough to give the same
// result on every machine.
#include <cstdint>
#include <cstdlib>

inline int32_t TileDistance(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
  const int32_t sum = std::abs(ax - bx) + std::abs(ay - by);
  return static_cast<int32_t>(sum / 1.414213562373);
}
