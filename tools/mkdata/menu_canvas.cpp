/*
 * Draws pictures in memory as one palette index per pixel, then stores them as a sprite in a pack
 * or writes them as an IFF picture. The shape methods and Paste all end in Put, which drops pixels
 * outside the canvas, so callers may draw across its edges. Index 0 counts as empty for Outline
 * and Paste, so Outline belongs after the shapes it surrounds. The two noise functions at the end
 * give repeatable values from coordinates and a seed.
 */
#include "menu_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_bob_list.h"
#include "gfx/gfx_font.h"
#include "gfx/gfx_surface.h"
#include "gfx/iff_picture.h"

MENU_CANVAS::MENU_CANVAS(int width, int height, uint8_t fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void MENU_CANVAS::Put(int x, int y, uint8_t colour) {
  if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[static_cast<size_t>(y) * width_ + x] = colour;
}

// Outside the canvas reads as 0, which lets Outline look past the edges without checks of its own.
uint8_t MENU_CANVAS::At(int x, int y) const {
  return x >= 0 && y >= 0 && x < width_ && y < height_ ? pixels_[static_cast<size_t>(y) * width_ + x] : 0;
}

void MENU_CANVAS::Rect(int x0, int y0, int x1, int y1, uint8_t colour) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) Put(x, y, colour);
}

void MENU_CANVAS::Disc(double cx, double cy, double radius, uint8_t colour) {
  for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius) + 1; ++y)
    for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius) + 1; ++x) {
      // Distance is measured from the pixel's centre: radius 0.5 around (3.5, 3.5) paints just
      // pixel (3, 3).
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy <= radius * radius) Put(x, y, colour);
    }
}

void MENU_CANVAS::Polygon(const std::vector<MENU_POINT>& points, uint8_t colour) {
  if (points.size() < 3) return;
  double top = points[0].y, bottom = points[0].y;
  for (const MENU_POINT& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  for (int y = std::max(0, static_cast<int>(top)); y <= std::min(height_ - 1, static_cast<int>(bottom)); ++y) {
    const double py = y + 0.5;
    std::vector<double> crossings;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const MENU_POINT& a = points[i];
      const MENU_POINT& b = points[j];
      // One strict and one non-strict side make a corner lying exactly on the scan line count
      // consistently, so crossings come in pairs. Horizontal edges fail the test, which also keeps
      // the division from hitting zero.
      if ((a.y > py) != (b.y > py)) crossings.push_back(a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    // Fills between pairs of crossings, so overlapping parts of an outline leave holes. A pixel is
    // painted if its centre lies from the left crossing up to, but not including, the right one:
    // 2.0 and 5.0 paint 2, 3 and 4.
    for (size_t k = 0; k + 1 < crossings.size(); k += 2)
      for (int x = static_cast<int>(std::ceil(crossings[k] - 0.5)); x + 0.5 < crossings[k + 1]; ++x) Put(x, y, colour);
  }
}

void MENU_CANVAS::Line(double x0, double y0, double x1, double y1, uint8_t colour, double thickness) {
  const double length = std::hypot(x1 - x0, y1 - y0);
  // About two discs per pixel of length leave no gaps; the minimum of 1 avoids dividing by zero
  // when both ends coincide.
  const int steps = std::max(1, static_cast<int>(length * 2));
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    Disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, thickness / 2, colour);
  }
}

void MENU_CANVAS::Outline(uint8_t colour) {
  // Edge pixels are collected first and coloured afterwards; colouring during the scan would turn
  // them into neighbours and spread the outline.
  std::vector<uint8_t> edge(pixels_.size(), 0);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (!At(x, y) && (At(x - 1, y) || At(x + 1, y) || At(x, y - 1) || At(x, y + 1)))
        edge[static_cast<size_t>(y) * width_ + x] = 1;
  for (size_t i = 0; i < pixels_.size(); ++i)
    if (edge[i]) pixels_[i] = colour;
}

void MENU_CANVAS::Text(const GFX_FONT& font, int x, int y, const char* text, bool centred) {
  if (centred) x -= font.TextWidth(text) / 2;
  // The surface borrows this canvas's pixels, so the font draws straight into them; rows have no
  // padding, hence pitch equals width.
  GFX_SURFACE surface;
  surface.width = static_cast<uint16_t>(width_);
  surface.height = static_cast<uint16_t>(height_);
  surface.pitch = static_cast<uint16_t>(width_);
  surface.pixels = pixels_.data();
  font.DrawText(&surface, x, y, text);
}

void MENU_CANVAS::Paste(const MENU_CANVAS& other, int x, int y) {
  for (int sy = 0; sy < other.height_; ++sy)
    for (int sx = 0; sx < other.width_; ++sx)
      if (const uint8_t c = other.At(sx, sy)) Put(x + sx, y + sy, c);
}

bool MENU_CANVAS::PutInto(GFX_BOB_LIST& pack, int slot) const {
  GFX_BOB sprite;
  if (sprite.Create(static_cast<uint16_t>(width_), static_cast<uint16_t>(height_), pixels_.data()) &&
      pack.Put(slot, &sprite))
    return true;
  std::fprintf(stderr, "mkdata: menu picture %d cannot be stored\n", slot);
  return false;
}

bool MENU_CANVAS::WriteIff(const char* name, const uint8_t* colours) const {
  if (IffWritePicture(name, static_cast<uint16_t>(width_), static_cast<uint16_t>(height_), pixels_.data(),
                      static_cast<uint32_t>(width_), colours, IFF_BYTERUN1, 0))
    return true;
  std::fprintf(stderr, "mkdata: cannot write %s\n", name);
  return false;
}

// Returns 0 to 1023. The arithmetic is unsigned because its overflow wraps, while signed overflow
// would be undefined.
int MenuNoise(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<int>((h ^ (h >> 16)) & 1023);
}

// Blends the noise at the four corners of a cell; `cell` must not be 0. With cell 8, x = 20 lies
// halfway between columns 2 and 3. The smoothing curve is level at both ends, which hides the cell
// borders.
int MenuValueNoise(int x, int y, int cell, int seed) {
  const int cx = x / cell, cy = y / cell;
  const double fx = static_cast<double>(x % cell) / cell, fy = static_cast<double>(y % cell) / cell;
  auto smooth = [](double t) { return t * t * (3 - 2 * t); };
  const double sx = smooth(fx), sy = smooth(fy);
  const double top = MenuNoise(cx, cy, seed) * (1 - sx) + MenuNoise(cx + 1, cy, seed) * sx;
  const double bottom = MenuNoise(cx, cy + 1, seed) * (1 - sx) + MenuNoise(cx + 1, cy + 1, seed) * sx;
  return static_cast<int>(top * (1 - sy) + bottom * sy);
}
