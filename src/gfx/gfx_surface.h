#pragma once
// GFX_SURFACE: the 8-bit drawing target handed to every draw routine: width, height, pitch
// (bytes per row, may exceed the width) and palette-index pixels. Valid only while the
// display's draw callback runs. A plain record built on the caller's stack; it owns nothing.
//
// Pixel (x, y) is the byte at pixels + x + y * pitch. The primitives below follow two
// edge conventions:
//  - spans and rectangles are half-open: HLine(x0, x1, y) covers x0 <= x < x1, a RECT
//    covers left <= x < right and top <= y < bottom;
//  - Line, LineClipped, Ellipse and Circle include their end points, and OutCode and
//    FloodFill take inclusive clip rectangles.
// The unchecked primitives (GetPixel, PutPixel, HLine, VLine, the span remaps, Frame,
// BevelFrame) trust their callers: every coordinate must lie inside the surface. Only
// PutPixelChecked (and so Line, Ellipse and Circle), FillRect, RemapRect and FloodFill
// stay inside the surface on their own.
#include <cstdint>

#include "sys/rect.h"

struct GFX_SURFACE {
  uint16_t width = 0;
  uint16_t height = 0;
  uint16_t pitch = 0;
  uint8_t* pixels = nullptr;

  uint8_t* Row(int y) const { return pixels + static_cast<int32_t>(y) * pitch; }

  uint8_t GetPixel(uint16_t x, uint16_t y) const { return pixels[x + static_cast<uint32_t>(y) * pitch]; }
  void PutPixel(uint16_t x, uint16_t y, uint8_t colour) { pixels[x + static_cast<uint32_t>(y) * pitch] = colour; }
  // Writes only when 0 <= x < width and 0 <= y < height.
  void PutPixelChecked(int32_t x, int32_t y, uint8_t colour);

  // Fills the rectangle. A right or bottom beyond the surface is lowered to its width or
  // height and written back into `rect`. An empty rectangle, or one whose left or top lies
  // outside the surface, draws nothing.
  void FillRect(RECT& rect, uint8_t colour);
  // Every pixel p of the rectangle becomes table[p]. Cut at the right and bottom edges of
  // the surface; an empty rectangle, or one whose left or top lies outside, changes nothing.
  void RemapRect(const RECT& rect, const uint8_t* table);

  // Pixels x0 <= x < x1 of row y; nothing when x1 <= x0.
  void HLine(uint16_t x0, uint16_t x1, uint16_t y, uint8_t colour);
  // Pixels y0 <= y < y1 of column x; nothing when y1 <= y0.
  void VLine(uint16_t y0, uint16_t y1, uint16_t x, uint8_t colour);
  void RemapHSpan(uint16_t x0, uint16_t x1, uint16_t y, const uint8_t* table);
  void RemapVSpan(uint16_t y0, uint16_t y1, uint16_t x, const uint8_t* table);

  // One-pixel outline just inside the rectangle; nothing for an empty one.
  void Frame(const RECT& rect, uint8_t colour);
  // Two-pixel bevel: light along the top and left, dark along the bottom and right; the
  // dark lines win the two corners where both meet. Nothing below 2 x 2 pixels.
  void BevelFrame(const RECT& rect, uint8_t light, uint8_t dark);

  // Bresenham line including both end points, every pixel through PutPixelChecked.
  void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t colour);
  // Outcode of a point against an inclusive rectangle: 1 left, 2 right, 4 above, 8 below.
  static int OutCode(int32_t x, int32_t y, const RECT& rect);
  // The line clipped to the inclusive rectangle, then drawn with Line.
  void LineClipped(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t colour, const RECT& rect);

  // Scanline seed fill of the region of the seed pixel's colour, inside the inclusive clip
  // rectangle (cut to the surface). 1 when it filled, 0 when refused (seed outside the clip
  // or already of the new colour).
  int FloodFill(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t colour);

  // Ellipse and circle outlines through PutPixelChecked.
  void Ellipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint8_t colour);
  void Circle(int32_t cx, int32_t cy, int32_t r, uint8_t colour) { Ellipse(cx, cy, r, r, colour); }
};
