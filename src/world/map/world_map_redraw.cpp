// Per-tile redraw marks: set by every terrain change, cleared and spread once per tick.
#include <cstdlib>

#include "world/map/world_map.h"

void WORLD_MAP::MarkRedraw(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t player) {
  const uint8_t mask = player == ALL_PLAYERS ? 0xFF : static_cast<uint8_t>(1u << (player & 7));
  int32_t endX = left + std::abs(right - left), endY = top + std::abs(bottom - top);
  // Marks outside the tile array would write past it; they are dropped.
  if (left < 0) left = 0;
  if (top < 0) top = 0;
  if (endX > width_) endX = width_;
  if (endY > height_) endY = height_;
  for (int32_t y = top; y < endY; ++y)
    for (int32_t x = left; x < endX; ++x) TileAt(x, y)->redraw |= mask;
}

void WORLD_MAP::ClearRedrawMarks() {
  for (int32_t i = 0; i < TileCount(); ++i) tiles_[i].redraw = 0;
}

void WORLD_MAP::SpreadRedrawMarks() {
  // Forward walk, backward writes: every mark reaches its west, north-west and north
  // neighbours exactly once and goes no further this tick.
  const int32_t first = width_ + 1;
  const int32_t end = first + (height_ - 1) * width_ - 2;
  for (int32_t i = first; i < end; ++i) {
    const uint8_t mask = tiles_[i].redraw;
    if (!mask) continue;
    tiles_[i - 1].redraw |= mask;
    tiles_[i - width_ - 1].redraw |= mask;
    tiles_[i - width_].redraw |= mask;
  }
}
