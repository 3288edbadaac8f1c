// GFX_SURFACE::FloodFill: the scanline seed fill (Heckbert's), on a fixed segment stack.
#include <algorithm>
#include <cstdint>

#include "gfx/gfx_surface.h"

namespace {

// A run of pixels xl..xr on row y whose neighbouring row y + dy is still to be scanned.
struct FILL_SEGMENT {
  int32_t y, xl, xr, dy;
};

constexpr int kMaxSegments = 2000;

// The fixed work area: the fill allocates nothing. Like every draw routine it runs on the
// main thread only.
FILL_SEGMENT g_fillStack[kMaxSegments];

class SEED_FILL {
 public:
  SEED_FILL(GFX_SURFACE& surface, int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t oldColour,
            uint8_t newColour)
      : s_(surface), left_(left), top_(top), right_(right), bottom_(bottom), old_(oldColour), new_(newColour) {}

  // Pushes a segment whose next row lies inside the clip rows; a full stack drops it, so a
  // very large region may stay partly unfilled.
  void Push(int32_t y, int32_t xl, int32_t xr, int32_t dy) {
    if (count_ < kMaxSegments && y + dy >= top_ && y + dy <= bottom_) g_fillStack[count_++] = {y, xl, xr, dy};
  }

  void Run() {
    while (count_ > 0) {
      const FILL_SEGMENT seg = g_fillStack[--count_];
      ScanSegment(seg.y + seg.dy, seg.xl, seg.xr, seg.dy);
    }
  }

 private:
  bool IsOld(int32_t x, int32_t y) const { return s_.GetPixel(x, y) == old_; }
  void Paint(int32_t x, int32_t y) { s_.PutPixel(x, y, new_); }

  // Row y below (dy = +1) or above (dy = -1) a parent run x1..x2.
  void ScanSegment(int32_t y, int32_t x1, int32_t x2, int32_t dy) {
    int32_t x = x1;
    for (; x >= left_ && IsOld(x, y); --x) Paint(x, y);
    int32_t l;
    if (x >= x1) {
      x = SkipNonOld(x + 1, x2, y);
      l = x;
      if (x > x2) return;
    } else {
      l = x + 1;
      if (l < x1) Push(y, l, x1 - 1, -dy);  // leak past the parent's left end
      x = x1 + 1;
    }
    do {
      for (; x <= right_ && IsOld(x, y); ++x) Paint(x, y);
      Push(y, l, x - 1, dy);
      if (x > x2 + 1) Push(y, x2 + 1, x - 1, -dy);  // leak past the parent's right end
      x = SkipNonOld(x + 1, x2, y);
      l = x;
    } while (x <= x2);
  }

  int32_t SkipNonOld(int32_t x, int32_t x2, int32_t y) const {
    while (x <= x2 && !IsOld(x, y)) ++x;
    return x;
  }

  GFX_SURFACE& s_;
  int32_t left_, top_, right_, bottom_;
  uint8_t old_, new_;
  int count_ = 0;
};

}  // namespace

int GFX_SURFACE::FloodFill(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom,
                           uint8_t colour) {
  // The clip rectangle is inclusive; it is cut to the surface so the fill cannot leave it.
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min<int32_t>(right, width - 1);
  bottom = std::min<int32_t>(bottom, height - 1);
  if (x < left || x > right || y < top || y > bottom) return 0;
  const uint8_t oldColour = GetPixel(x, y);
  if (oldColour == colour) return 0;
  SEED_FILL fill(*this, left, top, right, bottom, oldColour, colour);
  fill.Push(y, x, x, 1);
  fill.Push(y + 1, x, x, -1);  // popped first: the seed row itself
  fill.Run();
  return 1;
}
