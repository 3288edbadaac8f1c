// The pictures of the GUI sprite pack that stand for a type: unit icons (140 + unit type),
// house icons (300 + house type), ware icons (350 + ware) and the large unit portraits on
// the unit, barracks and school pages (520 + unit type). A unit's clothes are painted in the
// player-colour ramp, so the panel shows them in the owner's colours through the player's
// remap. Every picture is anchored at its centre.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_bob_list.h"

#include "map_sprite_colours.h"
#include "sprite_canvas.h"
#include "sprites_gui.h"
#include "ware_icons.h"

namespace {
using namespace map_colours;

constexpr int UNIT_TYPES = 35;
constexpr int HOUSE_TYPES = 29;
constexpr int WARES = 27;
constexpr int UNIT_ICON_FIRST = 140;
constexpr int HOUSE_ICON_FIRST = 300;
constexpr int WARE_ICON_FIRST = 350;
constexpr int UNIT_PORTRAIT_FIRST = 520;

// What a person holds, by unit type.
enum class Held { NONE, AXE, PICK, STAFF, SCYTHE, SAW, PADDLE, KNIFE, HAMMER, CHISEL, CLUB, SWORD, SPEAR, BOW, LANCE };

Held HeldBy(int type) {
  switch (type) {
    case 1: return Held::AXE;
    case 2: return Held::PICK;
    case 3: return Held::STAFF;
    case 4: return Held::SCYTHE;
    case 5: return Held::SAW;
    case 6: return Held::PADDLE;
    case 7: return Held::KNIFE;
    case 9: case 11: return Held::HAMMER;
    case 10: return Held::CHISEL;
    case 12: return Held::PADDLE;
    case 14: case 15: return Held::CLUB;
    case 16: return Held::SWORD;
    case 17: case 18: return Held::BOW;
    case 19: case 20: return Held::SPEAR;
    case 21: case 22: return Held::LANCE;
    case 23: return Held::SWORD;
    default: return Held::NONE;
  }
}

// The tool or weapon in the right hand at (x, y), `s` pixels per unit.
void PaintHeld(SPRITE_CANVAS& c, Held held, double x, double y, double s) {
  const double t = std::max(1.0, s * 0.9);
  switch (held) {
    case Held::NONE: break;
    case Held::AXE: c.Line(x, y + 3 * s, x, y - 5 * s, Wood(3), t); c.Disc(x + 1.2 * s, y - 4.5 * s, 1.5 * s, 1.2 * s, Grey(10)); break;
    case Held::PICK: c.Line(x, y + 3 * s, x, y - 5 * s, Wood(3), t); c.Line(x - 2.5 * s, y - 5 * s, x + 2.5 * s, y - 4 * s, Grey(9), t); break;
    case Held::STAFF: c.Line(x, y + 6 * s, x, y - 7 * s, Wood(4), t); break;
    case Held::SCYTHE: c.Line(x, y + 5 * s, x, y - 6 * s, Wood(3), t); c.Line(x, y - 6 * s, x - 4 * s, y - 4 * s, Grey(11), t); break;
    case Held::SAW: c.Rect(static_cast<int>(x), static_cast<int>(y - 4 * s), static_cast<int>(x + 1.5 * s), static_cast<int>(y + 2 * s), Grey(10)); break;
    case Held::PADDLE: c.Line(x, y + 3 * s, x, y - 4 * s, Wood(4), t); c.Disc(x, y - 5 * s, 1.5 * s, 1.5 * s, Wood(5)); break;
    case Held::KNIFE: c.Line(x, y, x, y - 3 * s, Grey(12), t); break;
    case Held::HAMMER: c.Line(x, y + 3 * s, x, y - 4 * s, Wood(3), t); c.Rect(static_cast<int>(x - 1.5 * s), static_cast<int>(y - 5 * s), static_cast<int>(x + 1.5 * s), static_cast<int>(y - 3.5 * s), Grey(8)); break;
    case Held::CHISEL: c.Line(x, y + 2 * s, x, y - 3 * s, Grey(9), t); break;
    case Held::CLUB: c.Line(x, y + 3 * s, x, y - 4 * s, Wood(2), t * 1.5); c.Disc(x, y - 4 * s, 1.3 * s, 1.3 * s, Wood(2)); break;
    case Held::SWORD: c.Line(x, y + 2 * s, x, y - 7 * s, Grey(12), t); c.Line(x - 1.5 * s, y + 1 * s, x + 1.5 * s, y + 1 * s, Wood(3), t); break;
    case Held::SPEAR: c.Line(x, y + 6 * s, x, y - 8 * s, Wood(3), t); c.Disc(x, y - 8 * s, 0.8 * s, 1.5 * s, Grey(11)); break;
    case Held::BOW: c.Line(x + 1 * s, y - 5 * s, x + 2.5 * s, y, Wood(3), t); c.Line(x + 2.5 * s, y, x + 1 * s, y + 5 * s, Wood(3), t); c.Line(x + 1 * s, y - 5 * s, x + 1 * s, y + 5 * s, Grey(12)); break;
    case Held::LANCE: c.Line(x, y + 5 * s, x, y - 9 * s, Wood(4), t); c.Disc(x, y - 9 * s, 0.8 * s, 1.8 * s, Grey(12)); break;
  }
}

// A person of unit type 0-23, about 20 units high, centred on (0, 0) with `s` pixels a unit.
void PaintPerson(SPRITE_CANVAS& c, int type, double s) {
  const bool soldier = type >= 14;
  const double cloak = type == 0 ? 0.8 : 1.0;
  c.Rect(static_cast<int>(-2.5 * s), static_cast<int>(3 * s), static_cast<int>(-0.7 * s), static_cast<int>(9.5 * s), Wood(1));
  c.Rect(static_cast<int>(0.7 * s), static_cast<int>(3 * s), static_cast<int>(2.5 * s), static_cast<int>(9.5 * s), Wood(1));
  c.Polygon({{-4 * s * cloak, -4 * s}, {4 * s * cloak, -4 * s}, {4.5 * s, 4 * s}, {-4.5 * s, 4 * s}}, Player(4));
  // The belt's colour tells the professions and soldier kinds apart at a glance.
  c.Rect(static_cast<int>(-4 * s), static_cast<int>(1 * s), static_cast<int>(4 * s), static_cast<int>(1.8 * s),
         Of(kCloth, type % 8));
  c.Disc(0, -6.5 * s, 2.6 * s, 2.6 * s, Skin(5));
  if (soldier) {
    const uint8_t metal = type >= 21 ? Grey(12) : type >= 16 ? Grey(9) : Earth(6);
    c.Disc(0, -7.8 * s, 2.9 * s, 1.6 * s, metal);
    if (type == 15 || type == 16 || type >= 21) c.Disc(-4.5 * s, 0, 2.2 * s, 3 * s, type >= 16 ? Grey(8) : Wood(3));
    if (type == 18 || type == 20 || type == 22) c.Disc(0, -10 * s, 1 * s, 1.5 * s, Fire(2));  // the better kind's plume
  } else if (type == 6 || type == 7) {
    c.Rect(static_cast<int>(-3 * s), static_cast<int>(-2 * s), static_cast<int>(3 * s), static_cast<int>(3 * s), WHITE);  // apron
  } else if (type == 13) {
    c.Rect(static_cast<int>(-3 * s), static_cast<int>(-4 * s), static_cast<int>(3 * s), static_cast<int>(-3 * s), Grey(6));
  }
  PaintHeld(c, HeldBy(type), 5 * s, 0, s);
}

// An animal of unit type 24-34 facing left, centred on (0, 0).
void PaintAnimal(SPRITE_CANVAS& c, int type, double s) {
  const uint8_t fur = type % 3 == 0 ? Earth(4) : type % 3 == 1 ? Grey(6) : Earth(8);
  const double size = 0.7 + (type % 4) * 0.12;
  c.Disc(1 * s, 1 * s, 7 * s * size, 4 * s * size, fur);
  c.Disc(-6.5 * s * size, -2 * s * size, 3 * s * size, 2.5 * s * size, fur);
  for (int leg = -1; leg <= 1; leg += 2) c.Line(leg * 4 * s * size + s, 3 * s * size, leg * 4 * s * size + s, 7 * s * size, fur, std::max(1.0, s));
  c.Pixel(static_cast<int>(-7.5 * s * size), static_cast<int>(-2.5 * s * size), BLACK);
}

void PaintUnit(SPRITE_CANVAS& c, int type, double s) {
  if (type < 24) PaintPerson(c, type, s);
  else PaintAnimal(c, type, s);
}

// House features by type, so neighbours on the build page differ at a glance.
enum class Feature { PLAIN, CHIMNEY, MINE, TOWER, WHEEL, SAILS, FENCE, BIG, SPIRE };

Feature FeatureOf(int type) {
  switch (type) {
    case 1: case 2: case 7: case 10: case 15: case 20: case 24: return Feature::CHIMNEY;
    case 3: case 4: case 5: case 14: return Feature::MINE;
    case 17: return Feature::TOWER;
    case 0: return Feature::WHEEL;
    case 22: return Feature::SAILS;
    case 8: case 12: case 16: case 28: return Feature::FENCE;
    case 11: case 21: case 23: case 27: return Feature::BIG;
    case 18: case 26: return Feature::SPIRE;
    default: return Feature::PLAIN;
  }
}

void PaintHouse(SPRITE_CANVAS& c, int type) {
  const uint8_t roof = static_cast<uint8_t>(Roof(1) + type % 5), wall = Parchment(5 + type % 3);
  const Feature feature = FeatureOf(type);
  if (feature == Feature::MINE) {
    c.Polygon({{-12, 10}, {-4, -9}, {5, -5}, {12, 10}}, Rock(4 + type % 3));
    // What the mine yields, as lumps on the slope: coal, iron ore, gold ore or stone.
    const uint8_t yield = type == 3 ? BLACK : type == 4 ? Earth(12) : type == 5 ? Grain(7) : Stone(6);
    c.Disc(-7, -1, 1.5, 1.5, yield);
    c.Disc(7, 3, 1.5, 1.5, yield);
    c.Disc(0, 6, 5, 5, BLACK);
    c.Rect(-5, 6, 5, 10, BLACK);
    c.Line(-6, 10, -6, 2, Wood(3), 2);
    c.Line(6, 10, 6, 2, Wood(3), 2);
    c.Line(-7, 1, 7, 1, Wood(3), 2);
    return;
  }
  if (feature == Feature::TOWER) {
    c.Rect(-5, -6, 5, 11, Stone(5));
    for (int k = -5; k <= 3; k += 4) c.Rect(k, -10, k + 2, -7, Stone(5));
    c.Rect(-1, 5, 1, 11, BLACK);
    return;
  }
  const int left = feature == Feature::BIG ? -12 : -9, right = feature == Feature::BIG ? 12 : 9;
  c.Rect(left, -1, right, 11, wall);
  c.Polygon({{left - 2.0, 0}, {0, -10}, {right + 2.0, 0}}, roof);
  c.Rect(-2, 5, 2, 11, Wood(1));
  c.Rect(left + 3, 2, left + 5, 4, Wood(1));
  switch (feature) {
    case Feature::CHIMNEY: c.Rect(right - 5, -9, right - 3, -4, Stone(3)); break;
    case Feature::WHEEL: c.Disc(right + 1, 7, 4, 4, Wood(4)); c.Disc(right + 1, 7, 1.5, 1.5, Wood(1)); break;
    case Feature::SAILS:
      c.Line(-8, -16, 8, 0, Wood(5), 2);
      c.Line(8, -16, -8, 0, Wood(5), 2);
      break;
    case Feature::FENCE:
      for (int x = right + 1; x <= right + 3; ++x) c.Pixel(x, 6, Wood(4)), c.Pixel(x, 9, Wood(4));
      c.Rect(right + 2, 4, right + 2, 11, Wood(3));
      break;
    case Feature::SPIRE: c.Polygon({{-2, -8}, {0, -16}, {2, -8}}, roof); break;
    default: break;
  }
}

// Copies a canvas scaled by 4 / 3 (nearest pixel), keeping its anchor in place.
SPRITE_CANVAS Enlarged(const SPRITE_CANVAS& small, int anchorX, int anchorY) {
  const int w = small.Width() * 4 / 3, h = small.Height() * 4 / 3;
  SPRITE_CANVAS large(w, h, anchorX * 4 / 3, anchorY * 4 / 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (const uint8_t p = small.At(x * 3 / 4 - anchorX, y * 3 / 4 - anchorY)) large.Pixel(x - anchorX * 4 / 3, y - anchorY * 4 / 3, p);
  return large;
}

// The painted part of the canvas with its middle on the draw position: the widgets draw
// type icons at a button's centre.
bool PutCentred(GFX_BOB_LIST& pack, const SPRITE_CANVAS& canvas, int number) {
  GFX_BOB sprite;
  if (canvas.ToSprite(&sprite)) {
    sprite.xOffset = -(sprite.width / 2);
    sprite.yOffset = -(sprite.height / 2);
    if (pack.Put(number, &sprite)) return true;
  }
  std::fprintf(stderr, "mkdata: sprite %d failed\n", number);
  return false;
}

bool PutUnits(GFX_BOB_LIST& pack) {
  for (int type = 0; type < UNIT_TYPES; ++type) {
    SPRITE_CANVAS icon(30, 30, 15, 15);
    PaintUnit(icon, type, 1.15);
    icon.Outline(OUTLINE);
    SPRITE_CANVAS portrait(54, 100, 27, 50);
    PaintUnit(portrait, type, 4.0);
    portrait.Outline(OUTLINE);
    if (!PutCentred(pack, icon, UNIT_ICON_FIRST + type) || !PutCentred(pack, portrait, UNIT_PORTRAIT_FIRST + type))
      return false;
  }
  return true;
}

bool PutHouses(GFX_BOB_LIST& pack) {
  for (int type = 0; type < HOUSE_TYPES; ++type) {
    SPRITE_CANVAS icon(30, 30, 15, 15);
    PaintHouse(icon, type);
    icon.Outline(OUTLINE);
    if (!PutCentred(pack, icon, HOUSE_ICON_FIRST + type)) return false;
  }
  return true;
}

// The wares in the look of the map's ware pictures, half as large again.
bool PutWares(GFX_BOB_LIST& pack) {
  for (int ware = 0; ware < WARES; ++ware) {
    SPRITE_CANVAS small(16, 16, 8, 8);
    PaintWare(small, ware, 0, 0);
    if (ware == 23) small.Disc(-6, 5, 1, 1, Grey(12));  // the pike's butt spike sets it apart from the lance
    SPRITE_CANVAS icon = Enlarged(small, 8, 8);
    icon.Outline(OUTLINE);
    if (!PutCentred(pack, icon, WARE_ICON_FIRST + ware)) return false;
  }
  return true;
}

}  // namespace

bool AddGuiTypeIcons(GFX_BOB_LIST& pack) { return PutUnits(pack) && PutHouses(pack) && PutWares(pack); }
