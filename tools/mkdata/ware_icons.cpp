/*
 * Paints one ware's icon around a given centre, put together from a few discs, lines, polygons and
 * single pixels. PaintWare switches on the ware number; sacks and bars come from helpers that take
 * their colours, and numbers without a case of their own go on to Weapon. Shapes are painted one
 * over the other, so the order of calls within a picture decides what stays visible. A number that
 * neither switch knows paints nothing.
 */
#include "ware_icons.h"

#include "map_sprite_colours.h"
#include "sprite_canvas.h"

namespace {
using namespace map_colours;

// With `dots` 0 the sack stays plain, without the two specks. The casts drop the fraction for neck
// and specks: x = 10.5 puts the neck on columns 9 to 11, while the disc keeps the exact centre.
void Sack(SPRITE_CANVAS& c, double x, double y, uint8_t body, uint8_t dots) {
  c.Disc(x, y + 1, 4.5, 4, body);
  c.Rect(static_cast<int>(x) - 1, static_cast<int>(y) - 5, static_cast<int>(x) + 1, static_cast<int>(y) - 3, body);
  if (dots) c.Pixel(static_cast<int>(x) - 1, static_cast<int>(y) + 1, dots), c.Pixel(static_cast<int>(x) + 2, static_cast<int>(y), dots);
}

void Logs(SPRITE_CANVAS& c, double x, double y) {
  for (int i = 0; i < 3; ++i) {
    // Logs 0 and 1 lie side by side at x - 3 and x + 3, both at y - 1; log 2 rests between them at
    // x, four rows higher at y - 5.
    const double yy = y - 2 + (i == 2 ? -3 : 1), xx = x - 3 + (i == 2 ? 3 : i * 6);
    c.Line(xx - 4, yy, xx + 4, yy, Wood(2), 3);
    c.Disc(xx + 4, yy, 1.5, 1.5, Wood(6));
  }
}

void Bar(SPRITE_CANVAS& c, double x, double y, uint8_t colour, uint8_t light) {
  c.Polygon({{x - 5, y + 2}, {x + 5, y + 2}, {x + 3, y - 2}, {x - 3, y - 2}}, colour);
  c.Line(x - 2, y - 1, x + 2, y - 1, light);
}

void Weapon(SPRITE_CANVAS& c, int ware, double x, double y) {
  switch (ware) {
    case 16: case 17:  // shields
      c.Disc(x, y, 4.5, 5, ware == 16 ? Wood(3) : Grey(9));
      c.Disc(x, y, 1.5, 1.5, Grey(12));
      break;
    case 18: case 19:  // armour
      c.Polygon({{x - 5, y - 4}, {x + 5, y - 4}, {x + 4, y + 5}, {x - 4, y + 5}}, ware == 18 ? Earth(7) : Grey(8));
      // Has to follow the body: it paints colour 0 over the middle of the upper edge, which leaves
      // the neck opening.
      c.Rect(static_cast<int>(x) - 1, static_cast<int>(y) - 5, static_cast<int>(x) + 1, static_cast<int>(y) - 3, 0);
      break;
    case 20: c.Line(x - 4, y + 4, x + 4, y - 4, Wood(2), 2.5); c.Disc(x + 4, y - 4, 2, 2, Wood(3)); break;
    case 21: c.Line(x - 4, y + 4, x + 5, y - 5, Grey(12), 1.5); c.Line(x - 5, y + 1, x - 1, y + 5, Wood(1), 1.5); break;
    case 22: case 23:
      c.Line(x - 6, y + 5, x + 6, y - 5, Wood(3), 1.2);
      c.Polygon({{x + 6, y - 5}, {x + 3, y - 5}, {x + 6, y - 2}}, Grey(12));
      break;
    case 24: c.Line(x - 2, y - 6, x - 2, y + 6, Wood(5)); c.Disc(x, y, 3, 6, 0); c.Line(x - 1, y - 5, x + 3, y, Wood(2)); c.Line(x + 3, y, x - 1, y + 5, Wood(2)); break;
    case 25: c.Line(x - 5, y, x + 5, y, Wood(2), 2); c.Line(x + 2, y - 4, x + 2, y + 4, Grey(10), 1.5); break;
    default: break;
  }
}

}  // namespace

void PaintWare(SPRITE_CANVAS& c, int ware, double x, double y) {
  switch (ware) {
    case 0: Logs(c, x, y); break;
    case 1: c.Disc(x - 2, y + 1, 4, 3, Stone(3)); c.Disc(x + 3, y, 3, 3, Stone(5)); c.Disc(x, y - 2, 2.5, 2, Stone(6)); break;
    // Three planks, each one pixel row high, at y - 3, y - 1 and y + 1, so a free row stays
    // between them; the shade goes from Wood(5) to Wood(3).
    case 2: for (int i = 0; i < 3; ++i) c.Rect(static_cast<int>(x) - 5, static_cast<int>(y) - 3 + i * 2, static_cast<int>(x) + 5, static_cast<int>(y) - 3 + i * 2, Wood(5 - i)); break;
    case 3: Sack(c, x, y, Earth(5), Fire(3)); break;
    case 4: Sack(c, x, y, Earth(5), Grain(7)); break;
    case 5: c.Disc(x - 2, y + 1, 3.5, 3, Grey(1)); c.Disc(x + 2, y, 3, 3, Grey(2)); break;
    case 6: Bar(c, x, y, Grey(7), Grey(11)); break;
    case 7: Bar(c, x, y, Grain(5), Grain(7)); break;
    case 8: c.Disc(x, y, 4, 5, Wood(2)); c.Line(x - 4, y - 2, x + 4, y - 2, Grey(5)); c.Line(x - 4, y + 2, x + 4, y + 2, Grey(5)); break;
    // The five stalks stand one pixel apart at the foot and two at the top, which spreads the
    // sheaf from 4 to 8 pixels; the band is painted last to lie over them.
    case 9: for (int i = -2; i <= 2; ++i) c.Line(x + i, y + 5, x + i * 2, y - 4, Grain(5)); c.Line(x - 2, y + 1, x + 2, y + 1, Wood(3)); break;
    case 10: c.Disc(x, y, 5, 3.5, Earth(9)); c.Line(x - 2, y - 2, x + 2, y - 1, Earth(12)); break;
    case 11: Sack(c, x, y, Parchment(7), Grey(10)); break;
    case 12: c.Polygon({{x - 5, y - 3}, {x + 5, y - 4}, {x + 4, y + 4}, {x - 4, y + 3}}, Earth(8)); break;
    case 13: for (int i = 0; i < 3; ++i) c.Disc(x - 4 + i * 4, y, 2.2, 3.5, Roof(3)); break;
    case 14: c.Disc(x, y, 5.5, 3.5, Skin(6)); c.Disc(x + 5, y - 1, 2, 2, Skin(7)); c.Pixel(static_cast<int>(x) + 6, static_cast<int>(y) - 1, Grey(1)); break;
    case 15: c.Polygon({{x - 5, y - 3}, {x + 5, y - 3}, {x + 3, y + 4}, {x - 3, y + 4}}, Earth(4)); break;
    case 26:
      c.Disc(x, y, 6, 3.5, Earth(6));
      c.Disc(x + 6, y - 3, 2.5, 2, Earth(6));
      for (int leg = -1; leg <= 1; leg += 2) c.Line(x + leg * 4, y + 2, x + leg * 4, y + 6, Earth(3));
      break;
    default: Weapon(c, ware, x, y); break;
  }
}
