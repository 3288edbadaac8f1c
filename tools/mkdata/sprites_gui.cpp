// The GUI sprite pack "data\gfx\res\gui.rx", drawn by code.
//
// This file draws 0, the default mouse arrow, and 1-8, the scroll cursors the in-game
// desktop shows over its screen-edge zones (1 left, 2 right, 3 up, 4 down, 5 up-left,
// 6 up-right, 7 down-left, 8 down-right). A cursor's hot spot is its draw position, so its
// offsets are minus the tip's pixel. The other groups of the interface (icons, type icons,
// backgrounds, command cursors) are painted by the sprites_gui_*.cpp files (sprites_gui.h);
// the masks and map markers are added to the pack by later generators.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "generator.h"
#include "gfx/gfx_bob.h"
#include "gfx/gfx_bob_list.h"
#include "palette_choice.h"
#include "sprites_gui.h"
#include "sys/sys_file.h"

namespace {

struct Point {
  double x, y;
};

// The colours of the GUI pictures, chosen from the game palette.
struct GuiColours {
  uint8_t outline, arrowBody, scrollBody;
};

// A square mask of `size` pixels: 1 where a pixel centre lies inside the polygon.
std::vector<uint8_t> FillPolygon(const std::vector<Point>& polygon, int size) {
  std::vector<uint8_t> mask(static_cast<size_t>(size) * size, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      bool inside = false;
      for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point& a = polygon[i];
        const Point& b = polygon[j];
        if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
      }
      mask[y * size + x] = inside;
    }
  return mask;
}

// Colours a mask: its edge pixels (those with an empty 4-neighbour) in the outline colour,
// the rest in the body colour, so the shape reads on light and dark ground alike.
std::vector<uint8_t> OutlineMask(const std::vector<uint8_t>& mask, int size, uint8_t outline, uint8_t body) {
  auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < size && y < size && mask[y * size + x]; };
  std::vector<uint8_t> pixels(mask.size(), 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      if (!at(x, y)) continue;
      const bool edge = !at(x - 1, y) || !at(x + 1, y) || !at(x, y - 1) || !at(x, y + 1);
      pixels[y * size + x] = edge ? outline : body;
    }
  return pixels;
}

// Picture 0: the classic slanted arrow with its tip, the hot spot, at the top-left pixel.
bool DrawDefaultArrow(GFX_BOB* sprite, const GuiColours& colours) {
  const int size = 20;
  const std::vector<Point> shape = {{0, 0}, {0, 17}, {4.5, 13}, {7.5, 19.5}, {10.5, 18.2}, {7.5, 12}, {13, 12}};
  std::vector<uint8_t> mask = FillPolygon(shape, size);
  mask[0] = 1;  // the tip pixel is the hot spot and must be drawn
  const std::vector<uint8_t> pixels = OutlineMask(mask, size, colours.outline, colours.arrowBody);
  return sprite->Create(size, size, pixels.data());
}

// Pictures 1-8: a broad arrow turned to point in a direction (angle in degrees, 0 = right,
// 90 = down), with the hot spot on its tip.
bool DrawScrollArrow(GFX_BOB* sprite, const GuiColours& colours, double degrees) {
  const int size = 23;
  const double centre = size / 2.0, turn = degrees * std::numbers::pi / 180.0;
  const std::vector<Point> right = {{-9, -2.5}, {1, -2.5}, {1, -7.5}, {10.5, 0}, {1, 7.5}, {1, 2.5}, {-9, 2.5}};
  // An arrow pointing to the left or top edge is moved so that its tip lies on the
  // picture's first column or row: the mouse's clip lets the hot spot come only as close
  // to the screen edge as the offset allows, and the edge zones there are one pixel wide.
  const double tipDx = 10.0 * std::cos(turn), tipDy = 10.0 * std::sin(turn);
  const double shiftX = tipDx < -0.5 ? -std::floor(centre + tipDx) : 0;
  const double shiftY = tipDy < -0.5 ? -std::floor(centre + tipDy) : 0;
  std::vector<Point> shape;
  for (const Point& p : right)
    shape.push_back({centre + shiftX + p.x * std::cos(turn) - p.y * std::sin(turn),
                     centre + shiftY + p.x * std::sin(turn) + p.y * std::cos(turn)});
  std::vector<uint8_t> mask = FillPolygon(shape, size);
  // The tip: the pixel under the arrow's point, kept inside the picture.
  const Point tip = {centre + shiftX + tipDx, centre + shiftY + tipDy};
  const int tipX = std::clamp(static_cast<int>(std::floor(tip.x)), 0, size - 1);
  const int tipY = std::clamp(static_cast<int>(std::floor(tip.y)), 0, size - 1);
  mask[tipY * size + tipX] = 1;
  const std::vector<uint8_t> pixels = OutlineMask(mask, size, colours.outline, colours.scrollBody);
  if (!sprite->Create(size, size, pixels.data())) return false;
  sprite->xOffset = -tipX;
  sprite->yOffset = -tipY;
  return true;
}

struct GuiPicture {
  int number;
  bool (*draw)(GFX_BOB* sprite, const GuiColours& colours);
};

const GuiPicture kGuiPictures[] = {
    {0, DrawDefaultArrow},
    {1, [](GFX_BOB* s, const GuiColours& c) { return DrawScrollArrow(s, c, 180); }},
    {2, [](GFX_BOB* s, const GuiColours& c) { return DrawScrollArrow(s, c, 0); }},
    {3, [](GFX_BOB* s, const GuiColours& c) { return DrawScrollArrow(s, c, 270); }},
    {4, [](GFX_BOB* s, const GuiColours& c) { return DrawScrollArrow(s, c, 90); }},
    {5, [](GFX_BOB* s, const GuiColours& c) { return DrawScrollArrow(s, c, 225); }},
    {6, [](GFX_BOB* s, const GuiColours& c) { return DrawScrollArrow(s, c, 315); }},
    {7, [](GFX_BOB* s, const GuiColours& c) { return DrawScrollArrow(s, c, 135); }},
    {8, [](GFX_BOB* s, const GuiColours& c) { return DrawScrollArrow(s, c, 45); }},
};

bool GenerateGuiPack() {
  const PALETTE_CHOICE palette("data\\gfx\\pal1.bbm");  // the game palette at the setting's default level
  if (!palette.Loaded()) return false;
  const GuiColours colours{palette.Nearest(0, 0, 0), palette.Nearest(255, 255, 255), palette.Nearest(250, 220, 120)};
  GFX_BOB_LIST pack;
  if (!pack.Allocate(GUI_PACK_SLOTS)) return false;
  for (const GuiPicture& picture : kGuiPictures) {
    GFX_BOB sprite;
    if (!picture.draw(&sprite, colours) || !pack.Put(picture.number, &sprite)) {
      std::fprintf(stderr, "mkdata: GUI picture %d failed\n", picture.number);
      return false;
    }
  }
  if (!AddGuiButtonIcons(pack) || !AddGuiTypeIcons(pack) || !AddGuiBackgrounds(pack) || !AddGuiCommandCursors(pack))
    return false;
  SYS_FILE file;
  return file.Open("data\\gfx\\res\\gui.rx") && file.Rewrite() && pack.Write(&file);
}

}  // namespace

// After the palettes, whose colours the pictures are drawn in.
MKDATA_GENERATOR("gui sprites", 60, GenerateGuiPack);
