// Rectangle fills, spans, lines and frames of GFX_SURFACE. The line, the flood fill and the
// ellipse live in their own files.
#include "gfx/gfx_surface.h"

#include <algorithm>

void GFX_SURFACE::PutPixelChecked(int32_t x, int32_t y, uint8_t colour) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  pixels[x + static_cast<uint32_t>(y) * pitch] = colour;
}

void GFX_SURFACE::FillRect(RECT& rect, uint8_t colour) {
  // The right and bottom edges are clipped and the clipped values go back to the caller,
  // which some callers use to learn the area actually covered.
  if (rect.right > width) rect.right = width;
  if (rect.bottom > height) rect.bottom = height;
  if (rect.left < 0 || rect.top < 0) return;
  const int32_t w = rect.right - rect.left;
  const int32_t h = rect.bottom - rect.top;
  if (w <= 0 || h <= 0) return;
  uint8_t* row = Row(rect.top) + rect.left;
  for (int32_t y = 0; y < h; ++y, row += pitch) std::fill(row, row + w, colour);
}

void GFX_SURFACE::RemapRect(const RECT& rect, const uint8_t* table) {
  const int32_t right = std::min<int32_t>(rect.right, width);
  const int32_t bottom = std::min<int32_t>(rect.bottom, height);
  if (rect.left < 0 || rect.top < 0 || right <= rect.left || bottom <= rect.top) return;
  const int32_t w = right - rect.left;
  uint8_t* row = Row(rect.top) + rect.left;
  for (int32_t y = rect.top; y < bottom; ++y, row += pitch)
    for (int32_t x = 0; x < w; ++x) row[x] = table[row[x]];
}

void GFX_SURFACE::HLine(uint16_t x0, uint16_t x1, uint16_t y, uint8_t colour) {
  if (x1 <= x0) return;
  uint8_t* row = Row(y);
  std::fill(row + x0, row + x1, colour);
}

void GFX_SURFACE::VLine(uint16_t y0, uint16_t y1, uint16_t x, uint8_t colour) {
  if (y1 <= y0) return;
  uint8_t* p = Row(y0) + x;
  for (int y = y0; y < y1; ++y, p += pitch) *p = colour;
}

void GFX_SURFACE::RemapHSpan(uint16_t x0, uint16_t x1, uint16_t y, const uint8_t* table) {
  uint8_t* row = Row(y);
  for (int x = x0; x < x1; ++x) row[x] = table[row[x]];
}

void GFX_SURFACE::RemapVSpan(uint16_t y0, uint16_t y1, uint16_t x, const uint8_t* table) {
  if (y1 <= y0) return;
  uint8_t* p = Row(y0) + x;
  for (int y = y0; y < y1; ++y, p += pitch) *p = table[*p];
}

void GFX_SURFACE::Frame(const RECT& rect, uint8_t colour) {
  // An empty rectangle has no inside to outline; its right - 1 would name a column left of it.
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  const uint16_t l = static_cast<uint16_t>(rect.left), t = static_cast<uint16_t>(rect.top);
  const uint16_t r = static_cast<uint16_t>(rect.right), b = static_cast<uint16_t>(rect.bottom);
  HLine(l, r, t, colour);
  HLine(l, r - 1, b - 1, colour);
  VLine(t, b, l, colour);
  VLine(t, b, r - 1, colour);
}

void GFX_SURFACE::BevelFrame(const RECT& rect, uint8_t light, uint8_t dark) {
  // The inner lines need two columns and rows; a thinner rectangle would put them outside.
  if (rect.right - rect.left < 2 || rect.bottom - rect.top < 2) return;
  const uint16_t l = static_cast<uint16_t>(rect.left), t = static_cast<uint16_t>(rect.top);
  const uint16_t r = static_cast<uint16_t>(rect.right), b = static_cast<uint16_t>(rect.bottom);
  // Light first, so the dark lines drawn afterwards own the top-right and bottom-left
  // corners where the two meet.
  HLine(l, r, t, light);
  HLine(l, r, t + 1, light);
  VLine(t, b, l, light);
  VLine(t, b - 1, l + 1, light);
  HLine(l, r - 1, b - 1, dark);
  HLine(l + 1, r - 1, b - 2, dark);
  VLine(t, b, r - 1, dark);
  VLine(t + 1, b - 1, r - 2, dark);
}
