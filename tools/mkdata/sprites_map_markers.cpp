// The map markers of the GUI sprite pack, added to "data\gfx\res\gui.rx" after the GUI
// pictures and masks: plan edges (103 + plan kind, drawn sheared along a tile edge; 115 +
// kind, drawn down a tile edge), plan markers (250 + house type, the sign on a site's
// entrance), field fences (459 + field kind along, 463 + kind down), the placement
// outline (476 along, 477 down) and the placement verdicts (478 blocked, 479 not on its
// mine ground, 480 entrance fine, 481 entrance blocked).
//
// An edge drawn along a tile edge is turned as it is drawn: its rows become screen
// columns (40, one per pixel of the edge) and its columns the screen rows, so its width is
// the line's thickness or the fence's height. Edges drawn down are drawn only as far as
// the edge is long: they are made long enough for the steepest slope.
#include <algorithm>
#include <cstdio>

#include "generator.h"
#include "gfx/gfx_bob_list.h"
#include "map_sprite_colours.h"
#include "sprite_canvas.h"
#include "sys/sys_file.h"

namespace {
using namespace map_colours;

constexpr int PACK_MIN_SIZE = 482;
constexpr int EDGE_LENGTH = 40;
constexpr int DOWN_LENGTH = 160;
constexpr int PLAN_KINDS = 5;      // 1 road, 2 house site, 3 field, 4 wine field
constexpr int FIELD_KINDS = 4;     // 1 crop, 2 wine, 3 house site
constexpr int HOUSE_TYPES = 29;

uint8_t PlanColour(int kind) {
  switch (kind) {
    case 1: return Sand(6);
    case 2: return WHITE;
    case 3: return Grain(6);
    default: return Cloth(5);
  }
}

// A line along a tile edge, `thickness` rows high, centred on the edge.
SPRITE_CANVAS AlongLine(int thickness, uint8_t colour, uint8_t shadow) {
  SPRITE_CANVAS c(thickness, EDGE_LENGTH, thickness / 2, 0);
  for (int k = 0; k < EDGE_LENGTH; ++k)
    for (int i = 0; i < thickness; ++i) c.Pixel(i - thickness / 2, k, (k / 4) % 2 && shadow ? shadow : colour);
  return c;
}

SPRITE_CANVAS DownLine(int thickness, uint8_t colour, uint8_t shadow) {
  SPRITE_CANVAS c(thickness, DOWN_LENGTH, thickness / 2, 0);
  for (int y = 0; y < DOWN_LENGTH; ++y)
    for (int i = 0; i < thickness; ++i) c.Pixel(i - thickness / 2, y, (y / 4) % 2 && shadow ? shadow : colour);
  return c;
}

// A fence along an edge: posts every 10 pixels, two rails, standing 10 pixels high.
SPRITE_CANVAS AlongFence(uint8_t wood, uint8_t light) {
  constexpr int height = 11;
  SPRITE_CANVAS c(height, EDGE_LENGTH, height - 1, 0);
  for (int k = 0; k < EDGE_LENGTH; ++k)
    for (int i = 0; i < height; ++i) {
      const bool post = k % 10 == 2 || k % 10 == 3, rail = i == 3 || i == 7;
      if (post || rail) c.Pixel(i - (height - 1), k, post ? wood : light);
    }
  return c;
}

SPRITE_CANVAS DownFence(uint8_t wood, uint8_t light) {
  SPRITE_CANVAS c(4, DOWN_LENGTH, 2, 10);
  for (int y = -10; y < DOWN_LENGTH - 10; ++y) {
    const bool post = (y + 10) % 10 < 2;
    c.Pixel(0, y, light);
    if (post) c.Pixel(-1, y, wood), c.Pixel(1, y, wood), c.Pixel(0, y - 4, wood);
  }
  return c;
}

SPRITE_CANVAS Sign(int type) {
  SPRITE_CANVAS c(20, 28, 6, 24);
  c.Line(0, 0, 0, -20, Wood(1), 1.5);
  c.Rect(-4, -22, 10, -13, Parchment(6));
  c.Polygon({{-1, -14}, {7, -14}, {7, -18}, {3, -21}, {-1, -18}}, static_cast<uint8_t>(Roof(1) + type % 6));
  c.Outline(OUTLINE);
  return c;
}

SPRITE_CANVAS Verdict(int which) {
  SPRITE_CANVAS c(16, 16, 8, 8);
  if (which == 0 || which == 1) {
    const uint8_t colour = which == 0 ? Fire(1) : Earth(8);
    c.Line(-5, -5, 5, 5, colour, 2.5);
    c.Line(-5, 5, 5, -5, colour, 2.5);
  } else {
    c.Disc(0, 0, 5, 5, which == 2 ? Leaf(9) : Fire(1));
    c.Disc(0, 0, 2, 2, 0);
  }
  c.Outline(OUTLINE);
  return c;
}

bool AddMapMarkers() {
  const char* name = "data\\gfx\\res\\gui.rx";
  GFX_BOB_LIST written, pack;
  if (!written.LoadFile(name) || !pack.Allocate(std::max(written.count, PACK_MIN_SIZE))) return false;
  for (int32_t i = 0; i < written.count; ++i)
    if (const GFX_BOB* sprite = written.Get(i); sprite && !pack.Put(i, sprite)) return false;
  bool ok = true;
  for (int kind = 1; kind < PLAN_KINDS; ++kind) {
    ok = ok && AlongLine(3, PlanColour(kind), kind == 2 ? Grey(3) : 0).PutInto(pack, 103 + kind);
    ok = ok && DownLine(3, PlanColour(kind), kind == 2 ? Grey(3) : 0).PutInto(pack, 115 + kind);
  }
  for (int type = 0; type < HOUSE_TYPES; ++type) ok = ok && Sign(type).PutInto(pack, 250 + type);
  for (int kind = 1; kind < FIELD_KINDS; ++kind) {
    const uint8_t wood = kind == 3 ? Stone(3) : Wood(1), light = kind == 3 ? Stone(6) : Wood(5);
    ok = ok && AlongFence(wood, light).PutInto(pack, 459 + kind);
    ok = ok && DownFence(wood, light).PutInto(pack, 463 + kind);
  }
  ok = ok && AlongLine(1, WHITE, 0).PutInto(pack, 476) && DownLine(2, WHITE, 0).PutInto(pack, 477);
  for (int which = 0; which < 4; ++which) ok = ok && Verdict(which).PutInto(pack, 478 + which);
  if (!ok) return false;
  SYS_FILE file;
  return file.Open(name) && file.Rewrite() && pack.Write(&file);
}

}  // namespace

// After the GUI pictures and masks, whose pack it extends.
MKDATA_GENERATOR("map markers", 63, AddMapMarkers);
