/*
 * Changes rectangles stored as four edges in place and tests points and overlaps, expecting left
 * and top not to exceed right and bottom.
 */
#include "sys/rect.h"

#include <algorithm>

void RectClear(RECT& r) { r = RECT{0, 0, 0, 0}; }

void RectSetXYWH(RECT& r, int32_t x, int32_t y, int32_t w, int32_t h) { r = RECT{x, y, x + w, y + h}; }

void RectSetSize(RECT& r, int32_t w, int32_t h) {
  r.right = r.left + w;
  r.bottom = r.top + h;
}

void RectOffset(RECT& r, int32_t dx, int32_t dy) {
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
}

void RectMoveTo(RECT& r, int32_t x, int32_t y) {
  // The far edges move while left and top still hold the old corner: left 10, right 30 and x 15
  // give right 35.
  r.right += x - r.left;
  r.bottom += y - r.top;
  r.left = x;
  r.top = y;
}

int RectContains(const RECT& r, int32_t x, int32_t y) {
  return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom ? 1 : 0;
}

void RectInflate(RECT& r, int32_t dx, int32_t dy) {
  r.left -= dx;
  r.right += dx;
  r.top -= dy;
  r.bottom += dy;
}

int RectIntersects(const RECT& r, const RECT& other) {
  // Rectangles that merely share an edge, such as columns 0-10 and 10-20, do not intersect.
  return other.left < r.right && r.left < other.right && other.top < r.bottom && r.top < other.bottom ? 1 : 0;
}

int RectIntersection(const RECT& r, const RECT& other, RECT& out) {
  // Without an overlap, out stays a copy of other.
  out = other;
  if (!RectIntersects(r, other)) return 0;
  out.left = std::max(r.left, other.left);
  out.top = std::max(r.top, other.top);
  out.right = std::min(r.right, other.right);
  out.bottom = std::min(r.bottom, other.bottom);
  return 1;
}

int PtInRect(const RECT& r, int32_t x, int32_t y) {
  return r.left <= x && x < r.right && r.top <= y && y < r.bottom ? 1 : 0;
}
