#pragma once
// MAP_CURSOR: a tile position with the bounds of the usable map range (x 0..width - 2,
// y 0..height - 2). Every neighbour walk of the world steps a cursor one tile in a
// direction and back, so that stepping off the usable range is refused in one place.
//
// One global cursor (g_mapCursor, world.h) serves most walks; it is shared scratch and not
// re-entrant. A routine that walks while a caller's walk is in progress uses a local cursor
// made with the global one's bounds.
#include <cstdint>

// Directions: 0 north (y - 1), then clockwise to 7 north-west.
constexpr uint8_t DIR_N = 0;
constexpr uint8_t DIR_NE = 1;
constexpr uint8_t DIR_E = 2;
constexpr uint8_t DIR_SE = 3;
constexpr uint8_t DIR_S = 4;
constexpr uint8_t DIR_SW = 5;
constexpr uint8_t DIR_W = 6;
constexpr uint8_t DIR_NW = 7;

class MAP_CURSOR {
 public:
  MAP_CURSOR() = default;
  MAP_CURSOR(int32_t width, int32_t height, uint8_t x, uint8_t y) { Init(width, height, x, y); }

  void Init(int32_t width, int32_t height, uint8_t x, uint8_t y);
  // New bounds for a map of this size; the position is kept.
  void SetBounds(int32_t width, int32_t height);
  void SetPosition(uint8_t x, uint8_t y) {
    x_ = x;
    y_ = y;
  }
  // Moves one tile in `direction` unless that leaves the usable range: 1 when it moved.
  // A direction above 7 does not move and reports 0.
  int Step(uint8_t direction);
  // Step in the opposite direction.
  int StepBack(uint8_t direction) { return Step(static_cast<uint8_t>((direction + 4) & 7)); }
  // True for the eight neighbours of the cursor's tile, false for the tile itself.
  bool IsAdjacentTo(uint8_t x, uint8_t y) const;
  // The direction from the cursor towards the point (0 for the cursor's own tile).
  uint8_t DirectionTo(uint8_t x, uint8_t y) const;
  void SavePosition() {
    savedX_ = x_;
    savedY_ = y_;
  }
  void RestorePosition() {
    x_ = savedX_;
    y_ = savedY_;
  }

  uint8_t X() const { return x_; }
  uint8_t Y() const { return y_; }
  int32_t MaxX() const { return maxX_; }
  int32_t MaxY() const { return maxY_; }
  // The map size these bounds were made from, for local cursors.
  int32_t MapWidth() const { return maxX_ + 2; }
  int32_t MapHeight() const { return maxY_ + 2; }

 private:
  uint8_t x_ = 0;
  uint8_t y_ = 0;
  int32_t maxX_ = 0;
  int32_t maxY_ = 0;
  uint8_t savedX_ = 0;
  uint8_t savedY_ = 0;
};
