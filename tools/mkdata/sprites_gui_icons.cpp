// The button icons of the GUI sprite pack:
//   22-32   army buttons: 22 turn left, 23 turn right, 24 attack, 25 halt, 26 walk,
//           27 storm, 28 feed, 29 join, 30 split, 31 widen, 32 narrow;
//   34, 35  previous and next; 36, 37 deliveries on and off; 38, 39 repairs on and off;
//   40      the "not available" sign; 41 equip / add to the queue;
//   42-47   formation figures, largest first (large formations use the small ones);
//   48      the marker in a button's top-right corner (drawn from its top-left);
//   131     the slider knob;
//   176,179 unit-state marks drawn in an icon's top-left corner;
//   334-336, 339  build tools: road, vineyard, grain field, plan eraser;
//   438-442 side panel tabs: build, distribution, statistics, game menu, back;
//   490-499 message icons (490 + message kind), 30 x 48, drawn from their top-left.
// Icons are anchored at their centre, as the buttons draw them at their middle.
#include <cmath>
#include <vector>

#include "map_sprite_colours.h"
#include "sprite_canvas.h"
#include "sprites_gui.h"

namespace {
using namespace map_colours;

constexpr int ICON = 26;  // canvas of an icon, anchored at its centre

SPRITE_CANVAS IconCanvas() { return SPRITE_CANVAS(ICON, ICON, ICON / 2, ICON / 2); }

// An arrow from (x0, y0) to (x1, y1) with a filled head at the end.
void Arrow(SPRITE_CANVAS& c, double x0, double y0, double x1, double y1, uint8_t colour, double thickness = 2.5) {
  const double dx = x1 - x0, dy = y1 - y0, length = std::sqrt(dx * dx + dy * dy);
  const double ux = dx / length, uy = dy / length, head = 5;
  c.Line(x0, y0, x1 - ux * head, y1 - uy * head, colour, thickness);
  c.Polygon({{x1 + ux, y1 + uy},
             {x1 - ux * head - uy * head, y1 - uy * head + ux * head},
             {x1 - ux * head + uy * head, y1 - uy * head - ux * head}},
            colour);
}

// A three-quarter circle turning left (sign -1) or right (sign 1), with its head on top.
void TurnArrow(SPRITE_CANVAS& c, int sign) {
  const double radius = 7;
  for (int step = 0; step < 24; ++step) {
    const double a = (-90 + sign * (30 + step * 11.0)) * std::acos(-1.0) / 180.0;
    c.Disc(std::cos(a) * radius, std::sin(a) * radius, 1.3, 1.3, Grain(6));
  }
  c.Polygon({{sign * 1.0, -11}, {sign * 1.0, -3}, {sign * -5.0, -7}}, Grain(6));
}

void Sword(SPRITE_CANVAS& c, double x0, double y0, double x1, double y1) {
  c.Line(x0, y0, x1, y1, Grey(12), 2);
  const double mx = x0 + (x1 - x0) * 0.25, my = y0 + (y1 - y0) * 0.25;
  c.Line(mx - (y1 - y0) * 0.2, my + (x1 - x0) * 0.2, mx + (y1 - y0) * 0.2, my - (x1 - x0) * 0.2, Wood(3), 2);
}

// A small standing soldier of `height` pixels centred on (0, 0), in the player colour.
void Figure(SPRITE_CANVAS& c, double height) {
  const double s = height / 14.0;
  c.Disc(0, -5 * s, 2 * s, 2 * s, Skin(5));
  c.Polygon({{-3 * s, -3 * s}, {3 * s, -3 * s}, {2.5 * s, 3 * s}, {-2.5 * s, 3 * s}}, Player(5));
  c.Rect(static_cast<int>(std::floor(-2 * s)), static_cast<int>(3 * s), static_cast<int>(std::floor(-0.5 * s)),
         static_cast<int>(7 * s), Wood(2));
  c.Rect(static_cast<int>(std::ceil(0.5 * s)), static_cast<int>(3 * s), static_cast<int>(std::ceil(2 * s)),
         static_cast<int>(7 * s), Wood(2));
  c.Line(3.5 * s, -7 * s, 3.5 * s, 6 * s, Grey(11), std::max(1.0, s));
}

void Cross(SPRITE_CANVAS& c, double x, double y, double r, uint8_t colour) {
  c.Line(x - r, y - r, x + r, y + r, colour, 2.5);
  c.Line(x - r, y + r, x + r, y - r, colour, 2.5);
}

void Check(SPRITE_CANVAS& c, double x, double y, uint8_t colour) {
  c.Line(x - 4, y, x - 1, y + 3, colour, 2.5);
  c.Line(x - 1, y + 3, x + 5, y - 4, colour, 2.5);
}

void Sack(SPRITE_CANVAS& c) {
  c.Disc(-2, 1, 7, 6.5, Earth(7));
  c.Rect(-4, -8, 0, -5, Earth(6));
  c.Line(-5, -4, 1, -4, Wood(1), 1.5);
}

void Hammer(SPRITE_CANVAS& c) {
  c.Line(-6, 7, 3, -2, Wood(3), 2.5);
  c.Polygon({{-1, -6}, {4, -11}, {9, -6}, {4, -1}}, Grey(9));
}

void Padlock(SPRITE_CANVAS& c) {
  for (int step = 0; step <= 16; ++step) {
    const double a = std::acos(-1.0) * step / 16.0;
    c.Disc(-std::cos(a) * 5, -3 - std::sin(a) * 5, 1.2, 1.2, Grey(10));
  }
  c.Rect(-7, -2, 7, 8, Grey(7));
  c.Rect(-1, 1, 1, 5, Grey(1));
}

void Triangle(SPRITE_CANVAS& c, int sign) {
  c.Polygon({{-sign * 6.0, -8}, {-sign * 6.0, 8}, {sign * 7.0, 0}}, Grain(6));
}

void Octagon(SPRITE_CANVAS& c, double r, uint8_t colour) {
  std::vector<CANVAS_POINT> points;
  for (int k = 0; k < 8; ++k) {
    const double a = (22.5 + 45 * k) * std::acos(-1.0) / 180.0;
    points.push_back({std::cos(a) * r, std::sin(a) * r});
  }
  c.Polygon(points, colour);
}

using Painter = void (*)(SPRITE_CANVAS& c);

struct IconRow {
  int number;
  Painter paint;
};

const IconRow kIcons[] = {
    {22, [](SPRITE_CANVAS& c) { TurnArrow(c, -1); }},
    {23, [](SPRITE_CANVAS& c) { TurnArrow(c, 1); }},
    {24, [](SPRITE_CANVAS& c) { Sword(c, -8, 8, 8, -8); Sword(c, 8, 8, -8, -8); }},
    {25, [](SPRITE_CANVAS& c) { Octagon(c, 10, Fire(2)); c.Rect(-6, -1, 6, 1, WHITE); }},
    {26, [](SPRITE_CANVAS& c) {
       c.Disc(-4, 4, 2.5, 4, Earth(4));
       c.Disc(4, -4, 2.5, 4, Earth(4));
       Arrow(c, -9, -9, 9, -9, Grain(6), 1.5);
     }},
    {27, [](SPRITE_CANVAS& c) {
       for (int k = -1; k <= 1; ++k) c.Polygon({{k * 7 - 4.0, -8}, {k * 7 + 4.0, 0}, {k * 7 - 4.0, 8}, {k * 7 - 1.0, 0}}, Fire(2));
     }},
    {28, [](SPRITE_CANVAS& c) {
       c.Disc(0, 2, 10, 6, Earth(9));
       c.Line(-5, -1, -2, 2, Earth(12), 1.2);
       c.Line(0, -2, 3, 1, Earth(12), 1.2);
     }},
    {29, [](SPRITE_CANVAS& c) { Arrow(c, -10, -8, -1, 0, Grain(6)); Arrow(c, -10, 8, -1, 0, Grain(6)); Figure(c, 12); }},
    {30, [](SPRITE_CANVAS& c) { Arrow(c, 0, 0, 10, -8, Grain(6)); Arrow(c, 0, 0, 10, 8, Grain(6)); Arrow(c, 0, 0, -10, 0, Grain(6)); }},
    {31, [](SPRITE_CANVAS& c) { Arrow(c, -1, 0, -11, 0, Grain(6)); Arrow(c, 1, 0, 11, 0, Grain(6)); c.Rect(-1, -6, 1, 6, Player(5)); }},
    {32, [](SPRITE_CANVAS& c) { Arrow(c, -11, 0, -3, 0, Grain(6)); Arrow(c, 11, 0, 3, 0, Grain(6)); c.Rect(-1, -6, 1, 6, Player(5)); }},
    {34, [](SPRITE_CANVAS& c) { Triangle(c, -1); }},
    {35, [](SPRITE_CANVAS& c) { Triangle(c, 1); }},
    {36, [](SPRITE_CANVAS& c) { Sack(c); Check(c, 6, 5, Leaf(12)); }},
    {37, [](SPRITE_CANVAS& c) { Sack(c); Cross(c, 6, 5, 4, Fire(2)); }},
    {38, [](SPRITE_CANVAS& c) { Hammer(c); Check(c, 5, 6, Leaf(12)); }},
    {39, [](SPRITE_CANVAS& c) { Hammer(c); Cross(c, 6, 6, 4, Fire(2)); }},
    {40, Padlock},
    {41, [](SPRITE_CANVAS& c) { c.Rect(-2, -8, 2, 8, Leaf(10)); c.Rect(-8, -2, 8, 2, Leaf(10)); }},
    {131, [](SPRITE_CANVAS& c) {
       c.Rect(-6, -9, 6, 9, Wood(4));
       c.Rect(-6, -9, 6, -8, Wood(6));
       c.Rect(-6, -9, -5, 9, Wood(6));
       c.Rect(-6, 8, 6, 9, Wood(1));
       c.Rect(5, -9, 6, 9, Wood(1));
     }},
    {334, [](SPRITE_CANVAS& c) { c.Polygon({{-11, 8}, {-4, 8}, {11, -8}, {4, -8}}, Sand(6)); c.Line(-7, 8, 7, -8, Sand(3)); }},
    {335, [](SPRITE_CANVAS& c) {
       for (int row = -1; row <= 1; ++row) {
         c.Line(-10, row * 6.0 + 3, 10, row * 6.0 + 3, Wood(2));
         for (int k = -2; k <= 2; ++k) c.Disc(k * 4.5, row * 6.0, 1.8, 1.8, Cloth(2));
       }
     }},
    {336, [](SPRITE_CANVAS& c) {
       c.Polygon({{-11, 8}, {11, 8}, {7, -8}, {-7, -8}}, Earth(5));
       for (int k = -2; k <= 2; ++k) c.Line(k * 4.0, -7, k * 4.5, 7, Grain(6), 1.5);
     }},
    {339, [](SPRITE_CANVAS& c) { c.Polygon({{-11, 8}, {-4, 8}, {11, -8}, {4, -8}}, Parchment(6)); Cross(c, 0, 0, 7, Fire(2)); }},
    {438, [](SPRITE_CANVAS& c) {
       c.Rect(-9, -1, 5, 9, Parchment(6));
       c.Polygon({{-11, -1}, {-2, -9}, {7, -1}}, Roof(3));
       c.Line(4, 9, 11, 2, Wood(3), 2);
       c.Polygon({{8, -2}, {11, -5}, {13, -3}, {10, 0}}, Grey(9));
     }},
    {439, [](SPRITE_CANVAS& c) {
       c.Line(0, -9, 0, 9, Wood(3), 2);
       c.Line(-10, -6, 10, -6, Wood(3), 2);
       c.Disc(-8, 1, 4, 2, Grain(5));
       c.Disc(8, 1, 4, 2, Grain(5));
       c.Line(-10, -5, -8, 0, Grey(9));
       c.Line(10, -5, 8, 0, Grey(9));
       c.Rect(-5, 8, 5, 10, Wood(2));
     }},
    {440, [](SPRITE_CANVAS& c) {
       c.Rect(-10, 2, -5, 10, Player(5));
       c.Rect(-2, -4, 3, 10, Leaf(9));
       c.Rect(6, -9, 11, 10, Grain(6));
     }},
    {441, [](SPRITE_CANVAS& c) {
       c.Disc(0, 0, 10, 10, Stone(4));
       for (int k = 0; k < 8; ++k) {
         const double a = k * std::acos(-1.0) / 4;
         c.Disc(std::cos(a) * 10, std::sin(a) * 10, 2.2, 2.2, Stone(4));
       }
       c.Disc(0, 0, 4, 4, 0);
     }},
    {442, [](SPRITE_CANVAS& c) {
       for (int step = 0; step <= 12; ++step) {
         const double a = -std::acos(-1.0) / 2 + std::acos(-1.0) * step / 12.0;
         c.Disc(std::cos(a) * 6 + 2, std::sin(a) * 6, 1.3, 1.3, Grain(6));
       }
       Arrow(c, 3, 6, -10, 6, Grain(6));
     }},
};

// Formation figures 42-47: one soldier, 16 pixels high for the smallest formations down to
// 6 pixels for formations of seven and more in a row.
bool PutFormationFigures(GFX_BOB_LIST& pack) {
  const double heights[6] = {16, 13, 11, 9, 7, 6};
  for (int k = 0; k < 6; ++k) {
    SPRITE_CANVAS c = IconCanvas();
    Figure(c, heights[k]);
    c.Outline(OUTLINE);
    if (!c.PutInto(pack, 42 + k)) return false;
  }
  return true;
}

// Pictures drawn from their top-left corner: the marker and the two unit-state marks.
bool PutCornerMarks(GFX_BOB_LIST& pack) {
  SPRITE_CANVAS marker(11, 11, 0, 0);
  Cross(marker, 5, 5, 3, Fire(2));
  marker.Outline(OUTLINE);
  SPRITE_CANVAS hungry(9, 9, 0, 0);
  hungry.Disc(4.5, 4.5, 3.5, 3.5, Fire(2));
  hungry.Rect(4, 2, 4, 4, WHITE);
  hungry.Pixel(4, 6, WHITE);
  hungry.Outline(OUTLINE);
  SPRITE_CANVAS resting(9, 9, 0, 0);
  resting.Polygon({{4.5, 0}, {6, 3.5}, {9, 4.5}, {6, 5.5}, {4.5, 9}, {3, 5.5}, {0, 4.5}, {3, 3.5}}, Grain(7));
  resting.Outline(OUTLINE);
  return marker.PutInto(pack, 48, true) && hungry.PutInto(pack, 176, true) && resting.PutInto(pack, 179, true);
}

// Message icons 490 + kind: a parchment roll of 30 x 48 with the kind's seal.
void MessageSeal(SPRITE_CANVAS& c, int kind) {
  const double x = 15, y = 30;
  switch (kind) {
    case 1:  // a house reports
      c.Rect(10, 28, 20, 36, Parchment(3));
      c.Polygon({{8, 28}, {15, 22}, {22, 28}}, Roof(3));
      break;
    case 2:  // a unit reports
      c.Disc(x, y - 6, 2.5, 2.5, Skin(5));
      c.Polygon({{x - 4, y - 3}, {x + 4, y - 3}, {x + 3, y + 6}, {x - 3, y + 6}}, Player(5));
      break;
    case 3:  // the chat page
    case 4:  // a chat line
      c.Disc(x, y - 2, 9, 6, WHITE);
      c.Polygon({{x - 4, y + 2}, {x - 7, y + 8}, {x, y + 3}}, WHITE);
      if (kind == 4)
        for (int k = -1; k <= 1; ++k) c.Line(x - 5, y - 2 + k * 3, x + 5, y - 2 + k * 3, Grey(4));
      break;
    case 5:  // the alliance page
      c.Disc(x - 4, y, 5, 5, Grain(6));
      c.Disc(x - 4, y, 3, 3, 0);
      c.Disc(x + 4, y, 5, 5, Grain(6));
      c.Disc(x + 4, y, 3, 3, 0);
      break;
    default: {
      const uint8_t seals[10] = {Fire(1), Leaf(9), Cloth(3), Grain(6), Stone(5), Earth(9), Roof(4), Forest(5), Grey(10), Wood(5)};
      c.Disc(x, y, 6, 6, seals[kind % 10]);
      break;
    }
  }
}

bool PutMessageIcons(GFX_BOB_LIST& pack) {
  for (int kind = 0; kind < 10; ++kind) {
    SPRITE_CANVAS c(30, 48, 0, 0);
    c.Rect(3, 6, 26, 44, Parchment(7));
    c.Disc(14.5, 6, 12, 3, Parchment(5));
    c.Disc(14.5, 44, 12, 3, Parchment(5));
    for (int k = 0; k < 3; ++k) c.Line(7, 11 + k * 4.0, 22, 11 + k * 4.0, Parchment(2));
    MessageSeal(c, kind);
    c.Outline(OUTLINE);
    if (!c.PutInto(pack, 490 + kind, true)) return false;
  }
  return true;
}

}  // namespace

bool AddGuiButtonIcons(GFX_BOB_LIST& pack) {
  for (const IconRow& row : kIcons) {
    SPRITE_CANVAS c = IconCanvas();
    row.paint(c);
    c.Outline(OUTLINE);
    if (!c.PutInto(pack, row.number)) return false;
  }
  return PutFormationFigures(pack) && PutCornerMarks(pack) && PutMessageIcons(pack);
}
