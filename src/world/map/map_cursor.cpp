/*
 * Moves a tile position within bounds derived from the map size and compares it with other tiles.
 * Only Step tests the bounds: Init and SetPosition store the position as given and SetBounds does
 * not move it, so a walk must start in range.
 */
#include "world/map/map_cursor.h"

namespace {
int Distance(uint8_t a, uint8_t b) { return a > b ? a - b : b - a; }
}  // namespace

void MAP_CURSOR::Init(int32_t width, int32_t height, uint8_t x, uint8_t y) {
  SetBounds(width, height);
  SetPosition(x, y);
}

void MAP_CURSOR::SetBounds(int32_t width, int32_t height) {
  maxX_ = width - 2;
  maxY_ = height - 2;
}

int MAP_CURSOR::Step(uint8_t direction) {
  // The limits are tested before anything moves, and a diagonal needs both of its sides open: at x
  // 0, directions 5, 6 and 7 are refused.
  const bool north = y_ > 0, south = y_ < maxY_, west = x_ > 0, east = x_ < maxX_;
  int dx = 0, dy = 0;
  bool allowed;
  switch (direction) {
    case DIR_N: allowed = north, dy = -1; break;
    case DIR_NE: allowed = north && east, dx = 1, dy = -1; break;
    case DIR_E: allowed = east, dx = 1; break;
    case DIR_SE: allowed = east && south, dx = 1, dy = 1; break;
    case DIR_S: allowed = south, dy = 1; break;
    case DIR_SW: allowed = south && west, dx = -1, dy = 1; break;
    case DIR_W: allowed = west, dx = -1; break;
    case DIR_NW: allowed = north && west, dx = -1, dy = -1; break;
    default: return 0;  // no such direction: nothing moved, so no success to report
  }
  if (!allowed) return 0;
  x_ = static_cast<uint8_t>(x_ + dx);
  y_ = static_cast<uint8_t>(y_ + dy);
  return 1;
}

bool MAP_CURSOR::IsAdjacentTo(uint8_t x, uint8_t y) const {
  return Distance(x, x_) <= 1 && Distance(y, y_) <= 1 && !(x == x_ && y == y_);
}

// Uses only the sign on each axis, not the nearest angle: from (10, 10), the point (30, 11) gives
// DIR_SE.
uint8_t MAP_CURSOR::DirectionTo(uint8_t x, uint8_t y) const {
  if (x > x_) return y < y_ ? DIR_NE : y > y_ ? DIR_SE : DIR_E;
  if (x < x_) return y < y_ ? DIR_NW : y > y_ ? DIR_SW : DIR_W;
  return y > y_ ? DIR_S : DIR_N;
}
