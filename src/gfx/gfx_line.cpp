// Lines on GFX_SURFACE: the Bresenham walk, outcodes and the clipped line.
#include <cstdint>
#include <utility>

#include "gfx/gfx_surface.h"

void GFX_SURFACE::Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t colour) {
  if (x0 == x1 && y0 == y1) {
    PutPixelChecked(x0, y0, colour);
    return;
  }
  // Ordering the end points by x first makes a line and its reverse set the same pixels.
  if (x0 > x1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  // Reflect into the first octant: falling lines negate y, steep lines swap x and y.
  const bool falling = y1 < y0;
  if (falling) {
    y0 = -y0;
    y1 = -y1;
  }
  const bool steep = (y1 - y0) > (x1 - x0);
  if (steep) {
    std::swap(x0, y0);
    std::swap(x1, y1);
  }
  const int64_t dx = static_cast<int64_t>(x1) - x0;
  const int64_t dy = static_cast<int64_t>(y1) - y0;
  int64_t decision = 2 * dy - dx;
  int32_t minor = y0;
  for (int32_t major = x0;; ++major) {
    // Undo the reflection in reverse order: swap back, then negate.
    int32_t px = major, py = minor;
    if (steep) std::swap(px, py);
    if (falling) py = -py;
    PutPixelChecked(px, py, colour);
    if (major == x1) break;
    if (decision < 0) {
      decision += 2 * dy;
    } else {
      ++minor;
      decision += 2 * (dy - dx);
    }
  }
}

int GFX_SURFACE::OutCode(int32_t x, int32_t y, const RECT& rect) {
  int code = 0;
  if (x < rect.left)
    code = 1;
  else if (x > rect.right)
    code = 2;
  if (y < rect.top)
    code |= 4;
  else if (y > rect.bottom)
    code |= 8;
  return code;
}

namespace {

// Both points lie beyond one and the same edge: nothing of the line can be visible.
bool TriviallyRejected(int codeA, int codeB) { return (codeA & codeB) != 0; }

// Moves (x, y), an end point of the line through (x0, y0) and (x1, y1), onto the edge of
// the lowest bit of its outcode.
void MoveOntoEdge(int code, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const RECT& rect, int32_t& x, int32_t& y) {
  int64_t dx = static_cast<int64_t>(x1) - x0;
  int64_t dy = static_cast<int64_t>(y1) - y0;
  if (code & 3) {
    const int32_t edge = (code & 1) ? rect.left : rect.right;
    if (dx == 0) dx = 1;
    y = static_cast<int32_t>(y0 + dy * (static_cast<int64_t>(edge) - x0) / dx);
    x = edge;
  } else {
    const int32_t edge = (code & 4) ? rect.top : rect.bottom;
    if (dy == 0) dy = 1;
    x = static_cast<int32_t>(x0 + dx * (static_cast<int64_t>(edge) - y0) / dy);
    y = edge;
  }
}

}  // namespace

void GFX_SURFACE::LineClipped(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t colour, const RECT& rect) {
  if (x0 == x1 && y0 == y1) return;
  int code0 = OutCode(x0, y0, rect);
  int code1 = OutCode(x1, y1, rect);
  // Each move puts a point on an edge, so a visible line settles within a few moves; the
  // rejection test is repeated after every move, because a line that misses a corner of
  // the rectangle only shows that once a point has been moved, and the cap ends the loop
  // even where integer rounding keeps a point just outside.
  for (int moves = 0; code0 | code1; ++moves) {
    if (TriviallyRejected(code0, code1) || moves >= 8) return;
    if (code0) {
      MoveOntoEdge(code0 & -code0, x0, y0, x1, y1, rect, x0, y0);
      code0 = OutCode(x0, y0, rect);
    } else {
      MoveOntoEdge(code1 & -code1, x0, y0, x1, y1, rect, x1, y1);
      code1 = OutCode(x1, y1, rect);
    }
  }
  if (x0 < 0 || y0 < 0 || x1 < 0 || y1 < 0) return;
  Line(x0, y0, x1, y1, colour);
}
