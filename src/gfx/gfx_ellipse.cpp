// GFX_SURFACE::Ellipse: the integer midpoint ellipse outline.
#include <cstdint>

#include "gfx/gfx_surface.h"

namespace {

void PutFour(GFX_SURFACE& s, int32_t cx, int32_t cy, int32_t x, int32_t y, uint8_t colour) {
  s.PutPixelChecked(cx + x, cy + y, colour);
  s.PutPixelChecked(cx - x, cy + y, colour);
  s.PutPixelChecked(cx + x, cy - y, colour);
  s.PutPixelChecked(cx - x, cy - y, colour);
}

}  // namespace

void GFX_SURFACE::Ellipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint8_t colour) {
  if (rx < 0) rx = -rx;
  if (ry < 0) ry = -ry;
  const int64_t a2 = static_cast<int64_t>(rx) * rx;
  const int64_t b2 = static_cast<int64_t>(ry) * ry;
  int32_t x = 0, y = ry;
  // Region 1, where the outline is flatter than 45 degrees: x steps every pixel. The
  // decision values are kept four times larger so the midpoint's halves stay integers.
  int64_t d = 4 * b2 - 4 * a2 * ry + a2;
  while (b2 * x < a2 * y) {
    PutFour(*this, cx, cy, x, y, colour);
    ++x;
    if (d < 0) {
      d += 4 * b2 * (2 * x + 1);
    } else {
      --y;
      d += 4 * b2 * (2 * x + 1) - 8 * a2 * y;
    }
  }
  // Region 2, steeper: y steps every pixel, down to the horizontal axis.
  d = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (static_cast<int64_t>(y) - 1) * (y - 1) - 4 * a2 * b2;
  while (y > 0) {
    PutFour(*this, cx, cy, x, y, colour);
    --y;
    if (d > 0) {
      d += 4 * a2 * (1 - 2 * static_cast<int64_t>(y));
    } else {
      ++x;
      d += 8 * b2 * x + 4 * a2 * (1 - 2 * static_cast<int64_t>(y));
    }
  }
  // The two ends on the horizontal axis close the outline.
  PutPixelChecked(cx + x, cy, colour);
  PutPixelChecked(cx - x, cy, colour);
}
