/*
 * Paints shapes into a byte-per-pixel canvas, where 0 means empty, and cuts the result into
 * sprites. The shape tools all end in Pixel, which turns anchor-relative coordinates into canvas
 * ones and clips them. Outline, PaintedBox and the cutting work directly in canvas coordinates, so
 * the painting shift does not affect them. Outline is meant to come after the shapes it surrounds,
 * and cutting last, since a sprite is filled from the pixels as they stand at that moment.
 */
#include "sprite_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_bob_list.h"

SPRITE_CANVAS::SPRITE_CANVAS(int width, int height, int anchorX, int anchorY)
    : width_(width), height_(height), anchorX_(anchorX), anchorY_(anchorY),
      pixels_(static_cast<size_t>(width) * height, 0) {}

// With the anchor at 10 and a shift of 3, x = 5 lands in column 12. Points off the canvas are
// dropped, so callers need not clip, and colour 0 erases.
void SPRITE_CANVAS::Pixel(int x, int y, uint8_t colour) {
  x += anchorX_ - shiftX_;
  y += anchorY_ - shiftY_;
  if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[static_cast<size_t>(y) * width_ + x] = colour;
}

// Returns 0 off the canvas too, the same as for an empty pixel.
uint8_t SPRITE_CANVAS::At(int x, int y) const {
  x += anchorX_ - shiftX_;
  y += anchorY_ - shiftY_;
  return x >= 0 && y >= 0 && x < width_ && y < height_ ? pixels_[static_cast<size_t>(y) * width_ + x] : 0;
}

void SPRITE_CANVAS::Rect(int x0, int y0, int x1, int y1, uint8_t colour) {
  for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) Pixel(x, y, colour);
}

void SPRITE_CANVAS::Disc(double cx, double cy, double rx, double ry, uint8_t colour) {
  if (rx <= 0 || ry <= 0) return;
  for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y)
    for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
      // Tests the pixel's centre, so a disc at (0, 0) with radius 1 covers the 2 by 2 block from
      // -1 to 0.
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) Pixel(x, y, colour);
    }
}

// Fills row by row with the even-odd rule: areas that the edges enclose twice stay unpainted.
void SPRITE_CANVAS::Polygon(const std::vector<CANVAS_POINT>& points, uint8_t colour) {
  if (points.size() < 3) return;
  double top = points[0].y, bottom = points[0].y;
  for (const CANVAS_POINT& p : points) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  for (int y = static_cast<int>(std::floor(top)); y <= static_cast<int>(std::ceil(bottom)); ++y) {
    const double py = y + 0.5;
    std::vector<double> crossings;
    // j trails i by one and starts at the last point, which closes the shape without repeating the
    // first point.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const CANVAS_POINT &a = points[i], &b = points[j];
      // An edge counts only if its ends lie on different sides of the row's centre. Level edges
      // therefore never divide by zero, and a corner exactly on the row is not counted twice for a
      // side passing through it.
      if ((a.y > py) != (b.y > py)) crossings.push_back(a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    // Each pair bounds one filled span, again by pixel centres: crossings 2.3 and 5.5 paint
    // columns 2 to 5.
    for (size_t k = 0; k + 1 < crossings.size(); k += 2)
      for (int x = static_cast<int>(std::ceil(crossings[k] - 0.5)); x + 0.5 <= crossings[k + 1]; ++x) Pixel(x, y, colour);
  }
}

void SPRITE_CANVAS::Line(double x0, double y0, double x1, double y1, uint8_t colour, double thickness) {
  const double length = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  // Two steps per pixel of the longer axis leave no gaps; at least one step keeps t defined when
  // both ends coincide.
  const int steps = std::max(1, static_cast<int>(std::ceil(length * 2)));
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps, x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
    if (thickness <= 1.0)
      Pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), colour);
    else
      Disc(x, y, thickness / 2, thickness / 2, colour);
  }
}

void SPRITE_CANVAS::Outline(uint8_t colour) {
  // New outline pixels go into a copy while neighbours are read from the original; otherwise they
  // would count as painted and the outline would spread.
  std::vector<uint8_t> result = pixels_;
  auto painted = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && pixels_[static_cast<size_t>(y) * width_ + x] != 0;
  };
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (!painted(x, y) && (painted(x - 1, y) || painted(x + 1, y) || painted(x, y - 1) || painted(x, y + 1)))
        result[static_cast<size_t>(y) * width_ + x] = colour;
  pixels_ = result;
}

void SPRITE_CANVAS::PaintedBox(int box[4]) const {
  // Starts inside out so the first painted pixel sets all four sides; an empty canvas keeps right
  // and bottom at -1.
  box[0] = width_, box[1] = height_, box[2] = -1, box[3] = -1;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (pixels_[static_cast<size_t>(y) * width_ + x])
        box[0] = std::min(box[0], x), box[2] = std::max(box[2], x), box[1] = std::min(box[1], y), box[3] = std::max(box[3], y);
}

bool SPRITE_CANVAS::CutToSprite(GFX_BOB* sprite, const int box[4]) const {
  const int left = std::max(0, box[0]), top = std::max(0, box[1]);
  // An empty canvas's box gives a negative extent, raised here to 0, so the sprite is created with
  // size 0 by 0 and no pixel data.
  const int w = std::max(0, std::min(box[2], width_ - 1) - left + 1), h = std::max(0, std::min(box[3], height_ - 1) - top + 1);
  std::vector<uint8_t> cut(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) cut[static_cast<size_t>(y) * w + x] = pixels_[static_cast<size_t>(top + y) * width_ + left + x];
  if (!sprite->Create(static_cast<uint16_t>(w), static_cast<uint16_t>(h), cut.empty() ? nullptr : cut.data())) return false;
  // A cut starting at column 5 with the anchor at 20 gets offset -15, so trimming does not move
  // the picture on screen.
  sprite->xOffset = left - anchorX_;
  sprite->yOffset = top - anchorY_;
  return true;
}

bool SPRITE_CANVAS::ToSprite(GFX_BOB* sprite, bool whole) const {
  // The smallest rectangle holding every painted pixel: drawing skips the rest anyway.
  int box[4] = {0, 0, width_ - 1, height_ - 1};
  if (!whole) PaintedBox(box);
  return CutToSprite(sprite, box);
}

bool SPRITE_CANVAS::PutCut(GFX_BOB_LIST& pack, int slot, const int box[4]) const {
  GFX_BOB sprite;
  // Put is reached only if the cut succeeded; either failure reports the slot.
  if (CutToSprite(&sprite, box) && pack.Put(slot, &sprite)) return true;
  std::fprintf(stderr, "mkdata: sprite %d failed\n", slot);
  return false;
}

bool SPRITE_CANVAS::PutInto(GFX_BOB_LIST& pack, int slot, bool whole) const {
  GFX_BOB sprite;
  if (ToSprite(&sprite, whole) && pack.Put(slot, &sprite)) return true;
  std::fprintf(stderr, "mkdata: sprite %d failed\n", slot);
  return false;
}
