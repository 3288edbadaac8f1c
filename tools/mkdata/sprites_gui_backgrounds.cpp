// The background pictures of the GUI sprite pack, all anchored at their top-left corner:
//   401  the texture the remap buttons cut their background from (256 x 256 wooden boards);
//   402  the side panel (200 x 400, the part of the 448-pixel panel that is on screen);
//   403  the whole screen behind the interface (800 x 600): a stone wall with the minimap's
//        frame at 12,13 and a dark strip along the bottom under the help line;
//   404  the message window (600 x 170, parchment), also the texture of its buttons;
//   405  the message window's top edge drawn over the map (600 x 20).
// The surfaces are mid-tones, so the shading remaps that draw the widgets' frames and
// highlights darken and lighten them visibly.
#include <cstdint>

#include "map_sprite_colours.h"
#include "sprite_canvas.h"
#include "sprites_gui.h"

namespace {
using namespace map_colours;

// A fixed pseudo-random value 0-255 per pixel, so every run paints the same grain.
int Grain256(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^ static_cast<uint32_t>(seed) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<int>(h & 255);
}

// Wooden boards running across, each board of `boardHeight` rows with a dark seam.
void Boards(SPRITE_CANVAS& c, int boardHeight, int seed) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const int board = y / boardHeight, grain = Grain256(x / 6 + board * 31, y, seed);
      int shade = 3 + (board % 3 == 1) + (grain > 200) - (grain < 40);
      if (y % boardHeight == 0) shade = 1;
      c.Pixel(x, y, Wood(shade));
    }
}

// Rough stone blocks in courses of 20 rows, the joints darker.
void StoneWall(SPRITE_CANVAS& c, int seed) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const int course = y / 20, shift = course % 2 ? 20 : 0;
      const bool joint = y % 20 == 0 || (x + shift) % 40 == 0;
      const int grain = Grain256(x, y, seed);
      c.Pixel(x, y, joint ? Stone(1) : Stone(3 + (grain > 190) - (grain < 50)));
    }
}

void PaintParchment(SPRITE_CANVAS& c, int seed) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const int grain = Grain256(x, y, seed);
      c.Pixel(x, y, map_colours::Parchment(5 + (grain > 210) - (grain < 30)));
    }
}

// A raised frame of `width` pixels just inside the rectangle (inclusive corners).
void RaisedFrame(SPRITE_CANVAS& c, int x0, int y0, int x1, int y1, int width) {
  for (int k = 0; k < width; ++k) {
    c.Rect(x0 + k, y0 + k, x1 - k, y0 + k, Wood(6));
    c.Rect(x0 + k, y0 + k, x0 + k, y1 - k, Wood(6));
    c.Rect(x0 + k, y1 - k, x1 - k, y1 - k, Wood(1));
    c.Rect(x1 - k, y0 + k, x1 - k, y1 - k, Wood(1));
  }
}

bool PutTexture(GFX_BOB_LIST& pack) {
  SPRITE_CANVAS c(256, 256, 0, 0);
  Boards(c, 16, 1);
  return c.PutInto(pack, 401, true);
}

bool PutPanel(GFX_BOB_LIST& pack) {
  SPRITE_CANVAS c(200, 400, 0, 0);
  StoneWall(c, 2);
  RaisedFrame(c, 0, 0, 199, 399, 3);
  return c.PutInto(pack, 402, true);
}

bool PutScreen(GFX_BOB_LIST& pack) {
  SPRITE_CANVAS c(800, 600, 0, 0);
  StoneWall(c, 3);
  RaisedFrame(c, 0, 0, 199, 199, 3);
  RaisedFrame(c, 9, 10, 190, 191, 3);
  c.Rect(12, 13, 187, 188, BLACK);  // behind the minimap, which is centred in 176 x 176
  for (int x = 200; x < 800; ++x)
    for (int y = 578; y < 600; ++y) c.Pixel(x, y, y == 578 ? Wood(6) : Wood(1));
  return c.PutInto(pack, 403, true);
}

bool PutMessageWindow(GFX_BOB_LIST& pack) {
  SPRITE_CANVAS window(600, 170, 0, 0);
  PaintParchment(window, 4);
  RaisedFrame(window, 0, 0, 599, 169, 3);
  SPRITE_CANVAS edge(600, 20, 0, 0);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 600; ++x) {
      // A rolled-up top: lighter in the middle rows, with a dark line along the bottom.
      const int shade = y < 2 || y > 17 ? 2 : 6 - (y > 10 ? (y - 10) / 2 : (10 - y) / 3);
      edge.Pixel(x, y, map_colours::Parchment(shade));
    }
  return window.PutInto(pack, 404, true) && edge.PutInto(pack, 405, true);
}

}  // namespace

bool AddGuiBackgrounds(GFX_BOB_LIST& pack) {
  return PutTexture(pack) && PutPanel(pack) && PutScreen(pack) && PutMessageWindow(pack);
}
