#pragma once
// MENU_CANVAS: an 8-bit picture of any size for the main menu's pictures (backgrounds,
// logos, splash pictures, cursors, flags), with the few painting tools they need and text
// drawn with the game's own fonts. Index 0 is transparent when the picture becomes a
// sprite.
#include <cstdint>
#include <vector>

class GFX_BOB_LIST;
class GFX_FONT;

struct MENU_POINT {
  double x, y;
};

class MENU_CANVAS {
 public:
  MENU_CANVAS(int width, int height, uint8_t fill = 0);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const uint8_t* Pixels() const { return pixels_.data(); }

  void Put(int x, int y, uint8_t colour);
  uint8_t At(int x, int y) const;
  // Inclusive corners.
  void Rect(int x0, int y0, int x1, int y1, uint8_t colour);
  void Disc(double cx, double cy, double radius, uint8_t colour);
  void Polygon(const std::vector<MENU_POINT>& points, uint8_t colour);
  void Line(double x0, double y0, double x1, double y1, uint8_t colour, double thickness = 1.0);
  // Every empty (0) pixel next to a painted one becomes `colour`.
  void Outline(uint8_t colour);
  // The text drawn with the font's own colours; centred on x when `centred`.
  void Text(const GFX_FONT& font, int x, int y, const char* text, bool centred);
  // Another canvas copied in at (x, y), its 0 pixels left out.
  void Paste(const MENU_CANVAS& other, int x, int y);

  // Into a pack slot, whole (offsets 0); false with a message when it fails.
  bool PutInto(GFX_BOB_LIST& pack, int slot) const;
  // As an IFF picture with the palette's colours; false with a message when it fails.
  bool WriteIff(const char* name, const uint8_t* colours) const;

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
};

// A small deterministic hash for texture noise, 0-1023.
int MenuNoise(int x, int y, int seed);
// Smooth value noise in 0-1023 over cells of `cell` pixels.
int MenuValueNoise(int x, int y, int cell, int seed);
