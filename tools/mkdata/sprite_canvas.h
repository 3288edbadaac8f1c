#pragma once
// SPRITE_CANVAS: a small 8-bit picture the map sprites are painted on in code, with an
// anchor (the pixel that lands on the draw position), and the few painting tools they
// need: rectangles, discs, polygons, lines and a dark outline around the shape.
#include <cstdint>
#include <vector>

class GFX_BOB;
class GFX_BOB_LIST;

struct CANVAS_POINT {
  double x, y;
};

class SPRITE_CANVAS {
 public:
  SPRITE_CANVAS(int width, int height, int anchorX, int anchorY);

  // Painting coordinates are taken minus (dx, dy): for a picture that its definition draws
  // at an offset of (dx, dy), painted in the coordinates of the thing it belongs to.
  void ShiftPainting(int dx, int dy) {
    shiftX_ = dx;
    shiftY_ = dy;
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Coordinates below are relative to the anchor.
  void Pixel(int x, int y, uint8_t colour);
  uint8_t At(int x, int y) const;
  void Rect(int x0, int y0, int x1, int y1, uint8_t colour);  // inclusive corners
  void Disc(double cx, double cy, double rx, double ry, uint8_t colour);
  void Polygon(const std::vector<CANVAS_POINT>& points, uint8_t colour);
  void Line(double x0, double y0, double x1, double y1, uint8_t colour, double thickness = 1.0);
  // Every empty pixel next to a painted one becomes `colour`.
  void Outline(uint8_t colour);
  // The picture as a sprite whose offsets put the anchor on the draw position, cut to its
  // painted pixels unless `whole` is asked for (pictures that must keep the canvas, such
  // as a house and its build-up masks).
  bool ToSprite(GFX_BOB* sprite, bool whole = false) const;
  // The painted rectangle in canvas pixels (left, top, right, bottom inclusive); right < 0
  // when nothing is painted.
  void PaintedBox(int box[4]) const;
  // The picture cut to the given canvas rectangle.
  bool CutToSprite(GFX_BOB* sprite, const int box[4]) const;
  bool PutCut(GFX_BOB_LIST& pack, int slot, const int box[4]) const;
  // Into a pack slot; false with a message when it fails.
  bool PutInto(GFX_BOB_LIST& pack, int slot, bool whole = false) const;

 private:
  int width_, height_, anchorX_, anchorY_;
  int shiftX_ = 0, shiftY_ = 0;
  std::vector<uint8_t> pixels_;
};
