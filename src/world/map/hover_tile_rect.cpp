#include "world/map/hover_tile_rect.h"

#include "world/map/world_map.h"
#include "world/world.h"

void HOVER_TILE_RECT::SetPosition(int32_t x, int32_t y) {
  x_ = x;
  y_ = y;
  Clamp();
}

void HOVER_TILE_RECT::Move(int32_t dx, int32_t dy) { SetPosition(x_ + dx, y_ + dy); }

void HOVER_TILE_RECT::SetSize(uint16_t width, uint16_t height) {
  width_ = width;
  height_ = height;
  Clamp();
}

void HOVER_TILE_RECT::ResetPosition() { SetPosition(0, 0); }

void HOVER_TILE_RECT::Clamp() {
  if (x_ < 0) x_ = 0;
  if (y_ < 0) y_ = 0;
  if (!g_map || g_map->IsEmpty()) return;
  // The last column and row carry only corner heights: x + width stays within width - 1.
  const int32_t lastX = g_map->Width() - 1, lastY = g_map->Height() - 1;
  if (x_ + width_ > lastX) x_ = lastX - width_;
  if (y_ + height_ > lastY) y_ = lastY - height_;
  if (x_ < 0) x_ = 0;  // a rectangle wider than the map keeps its left edge
  if (y_ < 0) y_ = 0;
}
