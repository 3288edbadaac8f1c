// The mouse cursors of the command mode over the map (GUI sprite pack):
//   449  join refused          451  over an own house     452  over an own unit
//   454  walk here             456  attack this           458  cannot go there
//   459  join this group       510 + d  the direction drag pointing in direction d
//   (0 north, then clockwise), 518 the direction drag before a direction is chosen.
// A cursor's hot spot is its draw position: the pointing ones have it on their tip, the
// others in their middle.
#include <cmath>

#include "map_sprite_colours.h"
#include "sprite_canvas.h"
#include "sprites_gui.h"

namespace {
using namespace map_colours;

constexpr double kPi = 3.14159265358979323846;

// The slanted arrow of the default cursor with its tip at (0, 0), and a badge beside it.
SPRITE_CANVAS PointerWithBadge() {
  SPRITE_CANVAS c(32, 32, 1, 1);
  c.Polygon({{0, 0}, {0, 15}, {4, 11.5}, {6.5, 17}, {9, 16}, {6.5, 10.5}, {11.5, 10.5}}, WHITE);
  return c;
}

void BadgeCross(SPRITE_CANVAS& c) {
  c.Line(16, 16, 26, 26, Fire(2), 2.5);
  c.Line(16, 26, 26, 16, Fire(2), 2.5);
}

void BadgeHouse(SPRITE_CANVAS& c) {
  c.Rect(16, 20, 26, 28, Parchment(6));
  c.Polygon({{14, 20}, {21, 13}, {28, 20}}, Roof(3));
  c.Rect(20, 24, 22, 28, Wood(1));
}

void BadgeFigure(SPRITE_CANVAS& c, double x) {
  c.Disc(x, 14, 2.5, 2.5, Skin(5));
  c.Polygon({{x - 3.5, 17}, {x + 3.5, 17}, {x + 3, 25}, {x - 3, 25}}, Player(5));
  c.Rect(static_cast<int>(x) - 2, 25, static_cast<int>(x) - 1, 29, Wood(1));
  c.Rect(static_cast<int>(x) + 1, 25, static_cast<int>(x) + 2, 29, Wood(1));
}

// A centred cursor of 32 x 32 pixels.
SPRITE_CANVAS Centred() { return SPRITE_CANVAS(32, 32, 16, 16); }

SPRITE_CANVAS WalkCursor() {
  SPRITE_CANVAS c = Centred();
  c.Disc(-5, 3, 3, 5, Earth(10));
  c.Disc(-5, 10, 2, 1.5, Earth(10));
  c.Disc(5, -6, 3, 5, Earth(10));
  c.Disc(5, 1, 2, 1.5, Earth(10));
  c.Pixel(0, 0, WHITE);
  return c;
}

SPRITE_CANVAS AttackCursor() {
  SPRITE_CANVAS c = Centred();
  for (int sign = -1; sign <= 1; sign += 2) {
    c.Line(sign * -11.0, 11, sign * 11.0, -11, Grey(12), 2.5);
    c.Line(sign * -10.0, 4, sign * -4.0, 10, Wood(3), 2.5);
  }
  return c;
}

SPRITE_CANVAS BlockedCursor() {
  SPRITE_CANVAS c = Centred();
  c.Disc(0, 0, 11, 11, Fire(2));
  c.Disc(0, 0, 7.5, 7.5, 0);
  c.Line(-7, 7, 7, -7, Fire(2), 3.5);
  return c;
}

SPRITE_CANVAS JoinCursor() {
  SPRITE_CANVAS c = Centred();
  c.ShiftPainting(0, 21);  // the badge figures stand on y 14-29; centre them
  BadgeFigure(c, -7);
  BadgeFigure(c, 7);
  c.ShiftPainting(0, 0);
  c.Line(-4, -11, 4, -11, Leaf(12), 2);
  return c;
}

// An arrow from the middle towards direction d (0 north, clockwise in steps of 45 degrees).
SPRITE_CANVAS DirectionCursor(int d) {
  SPRITE_CANVAS c = Centred();
  const double a = (d * 45 - 90) * kPi / 180, ux = std::cos(a), uy = std::sin(a);
  c.Line(-ux * 4, -uy * 4, ux * 7, uy * 7, Grain(6), 3.5);
  c.Polygon({{ux * 14, uy * 14}, {ux * 6 - uy * 7, uy * 6 + ux * 7}, {ux * 6 + uy * 7, uy * 6 - ux * 7}}, Grain(6));
  c.Disc(0, 0, 2.5, 2.5, WHITE);
  return c;
}

SPRITE_CANVAS NoDirectionCursor() {
  SPRITE_CANVAS c = Centred();
  for (int d = 0; d < 8; ++d) {
    const double a = d * 45 * kPi / 180;
    c.Disc(std::cos(a) * 10, std::sin(a) * 10, 2, 2, Grain(6));
  }
  c.Disc(0, 0, 2.5, 2.5, WHITE);
  return c;
}

bool Put(GFX_BOB_LIST& pack, SPRITE_CANVAS canvas, int number) {
  canvas.Outline(OUTLINE);
  return canvas.PutInto(pack, number);
}

}  // namespace

bool AddGuiCommandCursors(GFX_BOB_LIST& pack) {
  SPRITE_CANVAS refused = PointerWithBadge(), house = PointerWithBadge(), unit = PointerWithBadge();
  BadgeCross(refused);
  BadgeHouse(house);
  BadgeFigure(unit, 21);
  bool ok = Put(pack, refused, 449) && Put(pack, house, 451) && Put(pack, unit, 452) && Put(pack, WalkCursor(), 454) &&
            Put(pack, AttackCursor(), 456) && Put(pack, BlockedCursor(), 458) && Put(pack, JoinCursor(), 459);
  for (int d = 0; d < 8 && ok; ++d) ok = Put(pack, DirectionCursor(d), 510 + d);
  return ok && Put(pack, NoDirectionCursor(), 518);
}
