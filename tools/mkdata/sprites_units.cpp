// The unit pack "data\gfx\res\units.rx", painted in code for the unit definitions: per
// unit type (base type x 160) the walk (8 directions x 8 frames), work or fight (x 4),
// dying (x 4), the flight of its missile (8 frames), the carried items of citizens and the
// banner of soldiers; the wares serfs carry (5600 + ware x 8 + direction) and the timed
// action icons (6250 + 8 x code + frame). People wear the player-colour ramp (24-31),
// which every player's remap replaces. A unit's anchor is the point it stands on.
#include <cmath>
#include <numbers>

#include "definitions_content.h"
#include "generator.h"
#include "gfx/gfx_bob_list.h"
#include "map_sprite_colours.h"
#include "sprite_canvas.h"
#include "sys/sys_file.h"
#include "ware_icons.h"
#include "world/definitions/unit_type.h"

namespace {
using namespace map_colours;
using namespace sample;

// The highest slot written is the last icon frame, 6250 + 6 x 8 + 7 = 6305, so the pack needs at
// least 6306 entries; one more icon code would still fit.
constexpr int PACK_SIZE = 6320;
constexpr int ICONS = 6250;
constexpr int ICON_CODES = 7;
// Facing 0 is north, then clockwise.
constexpr int DX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
// y grows downwards as on the canvas, so north is -1. Only facings 0 and 4 have DX 0, which the
// painters take as the sign for a back or front view.
constexpr int DY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

enum POSE { WALK, WORK, DIE };

// The standing point lies 18 columns in and 42 rows down. The height is needed: the tip of a
// mounted spearman's spear reaches about y = -41 while riding.
SPRITE_CANVAS PersonCanvas() { return SPRITE_CANVAS(36, 46, 18, 42); }

// What a unit type holds and wears.
struct OUTFIT {
  // Zero is a marker here, so palette entry 0 cannot be a hat colour. A helmet wins over a hat
  // because PaintPerson tests it first.
  uint8_t hat;       // 0 bare head
  int tool;          // 0 none, 1 axe, 2 pick, 3 staff, 4 scythe, 5 saw, 6 hammer, 7 club, 8 sword, 9 bow, 10 spear
  bool helmet, shield, mounted;
};

// The values follow the field order hat, tool, helmet, shield, mounted. Animal types do not get
// here, since PaintUnit sends them to PaintAnimal.
OUTFIT OutfitOf(int t) {
  switch (t) {
    case 0: return {Wood(2), 0, false, false, false};
    case 1: return {Leaf(3), 1, false, false, false};
    case 2: case 10: return {Grey(4), 2, false, false, false};
    case 3: return {Grain(4), 3, false, false, false};
    case 4: return {Grain(6), 4, false, false, false};
    case 5: return {Wood(4), 5, false, false, false};
    case 6: case 7: case 8: return {WHITE, 0, false, false, false};
    case 9: case 11: return {Earth(6), 6, false, false, false};
    case 12: return {Grey(2), 6, false, false, false};
    case 13: return {0, 0, false, false, false};
    case 14: case 15: return {0, 7, true, false, false};
    case 16: case 23: return {0, 8, true, true, false};
    case 17: case 18: return {0, 9, true, false, false};
    case 19: case 20: return {0, 10, true, false, false};
    case 21: return {0, 10, true, false, true};
    case 22: return {0, 8, true, true, true};
    default: return {0, 0, false, false, false};
  }
}

// The angle is measured from straight up, positive to the right; at 0 the handle ends 10 pixels
// above the hand (hx, hy). Cases 7 to 10 draw the whole weapon and return, and the bow ignores the
// angle. Tools 1 to 6 leave the switch with only a handle and get their heads below, except the
// staff, which has none.
void Tool(SPRITE_CANVAS& c, int tool, double hx, double hy, double angle) {
  const double ex = hx + std::sin(angle) * 10, ey = hy - std::cos(angle) * 10;
  switch (tool) {
    case 0: return;
    case 7: c.Line(hx, hy, ex, ey, Wood(2), 2.5); return;
    case 8: c.Line(hx, hy, hx + std::sin(angle) * 12, hy - std::cos(angle) * 12, Grey(13), 1.5); return;
    case 9: c.Line(hx, hy - 7, hx, hy + 7, Wood(5)); c.Line(hx, hy - 7, hx + 3, hy, Wood(3)); c.Line(hx + 3, hy, hx, hy + 7, Wood(3)); return;
    case 10: c.Line(hx - std::sin(angle) * 6, hy + std::cos(angle) * 6, hx + std::sin(angle) * 16, hy - std::cos(angle) * 16, Wood(3));
      c.Pixel(static_cast<int>(hx + std::sin(angle) * 16), static_cast<int>(hy - std::cos(angle) * 16), Grey(13)); return;
    default: c.Line(hx, hy, ex, ey, Wood(3)); break;
  }
  if (tool == 1 || tool == 2 || tool == 6 || tool == 4) c.Line(ex - 2, ey, ex + 3, ey + (tool == 2 ? 2 : 0), Grey(10), 2);
  if (tool == 5) c.Line(ex, ey, ex + 4, ey + 4, Grey(11), 2);
}

// Hooves stand at y = 0, the same ground line as a person's feet. The legs are drawn before the
// body so that it overlaps their upper ends.
void Horse(SPRITE_CANVAS& c, int d, double phase) {
  const int sx = DX[d];
  const double len = sx != 0 ? 11 : 5;
  for (int leg = 0; leg < 4; ++leg) {
    // From the side len is 11, which puts the legs at x = -8.7, -6.7, 6.7 and 8.7: two pairs, each
    // split by 2 pixels so that both legs show.
    const double lx = (leg < 2 ? -1 : 1) * len * 0.7 * (sx != 0 ? 1 : 0.6) + (leg % 2) * 2 - 1;
    // The 1.6 is about a quarter of a cycle, so the four legs move out of step.
    const double swing = std::sin(phase + leg * 1.6) * 2;
    c.Line(lx, -9, lx + swing, 0, Earth(3), 1.5);
  }
  c.Disc(0, -12, len, 4.5, Earth(6));
  if (sx != 0) {
    c.Line(sx * len * 0.8, -13, sx * (len + 3), -19, Earth(6), 3.5);
    c.Disc(sx * (len + 4), -20, 3, 2, Earth(5));
  } else {
    c.Disc(0, DY[d] > 0 ? -15 : -11, 2.5, 4, Earth(5));
  }
}

// A person: legs, body in the player's colour, arms, head; seen from the side when the
// facing has an east or west part, else from the front or the back.
void PaintPerson(SPRITE_CANVAS& c, int t, int d, POSE pose, int frame) {
  const OUTFIT outfit = OutfitOf(t);
  const int sx = DX[d], sy = DY[d];
  // Eight frames make one full cycle, so walk frame 7 runs on into frame 0 without a jump.
  const double phase = frame * std::numbers::pi / 4;
  double base = 0;
  if (outfit.mounted) {
    Horse(c, d, pose == WALK ? phase : 0);
    // The rider's body sits 12 pixels higher, from y = -31 to -19, and his own legs are left out
    // further down.
    base = -12;
  }
  if (pose == DIE) {  // falling over to the side, lying in the last frame
    // The lean grows from 0.36 radians in frame 0 to 1.45, nearly flat, in frame 3. Western
    // facings fall to the left, the rest to the right.
    const double lean = (frame + 1) / 4.0 * 1.45 * (sx >= 0 ? 1 : -1);
    const double hx = std::sin(lean) * 20, hy = -std::cos(lean) * 20;
    c.Line(0, 0, hx * 0.45, hy * 0.45, Wood(1), 3);
    c.Line(hx * 0.4, hy * 0.4, hx * 0.85, hy * 0.85, Player(3), 6);
    c.Disc(hx, hy, 3, 3, Skin(4));
    return c.Outline(OUTLINE);
  }
  const double swing = pose == WALK ? std::sin(phase) * 3 : 0;
  if (!outfit.mounted) {
    if (sx != 0) {
      c.Line(0, -8, swing, 0, Wood(1), 2);
      c.Line(0, -8, -swing, 0, Wood(0), 2);
    } else {
      // Seen from the front or back a step shows as a lifted foot: frame 2 has swing 3 and raises
      // the left one to y = -3, frame 6 raises the right.
      c.Line(-2, -8, -2, -std::max(0.0, swing), Wood(1), 2);
      c.Line(2, -8, 2, -std::max(0.0, -swing), Wood(1), 2);
    }
  }
  // On foot the body spans y = -19 to -7, one pixel past the hips at -8, so it hides where the
  // legs join.
  const double top = base - 19, bottom = base - 7;
  const double half = sx != 0 ? 3 : 4.5;
  c.Polygon({{-half, bottom}, {half, bottom}, {half - 0.5, top}, {-half + 0.5, top}}, Player(4));
  c.Line(-half + 1, top + 1, -half + 1, bottom - 1, Player(6));
  if (t >= UNIT_TYPE_FIRST_SOLDIER && t <= UNIT_TYPE_LAST_SOLDIER) c.Rect(-half, static_cast<int>(bottom) - 3, half, static_cast<int>(bottom) - 2, Grey(5));
  // The arm that holds the tool swings with the step or strikes at work.
  const double strike = pose == WORK ? (frame % 4) * 0.9 - 0.6 : 0.3 + swing * 0.05;
  const double handX = (sx != 0 ? sx * 4 : 5), handY = top + 6;
  c.Line(sx != 0 ? 0 : half, top + 2, handX, handY, Skin(4), 1.5);
  // The angle is mirrored for western facings so that the tool leans and strikes forwards there
  // too.
  Tool(c, outfit.tool, handX, handY, (sx < 0 ? -1 : 1) * strike);
  // The shield is on the side away from the tool hand and is left out for the three northern
  // facings, where the body would hide it.
  if (outfit.shield && sy >= 0) c.Disc(sx != 0 ? -sx * 2 : -4, top + 6, 3, 4, Grey(9));
  const double headY = top - 3.5;
  c.Disc(0, headY, 3.5, 3.5, Skin(5));
  if (outfit.helmet) {
    c.Disc(0, headY - 1.5, 4, 2.5, Grey(10));
  } else if (outfit.hat) {
    // The cast cuts towards zero: on foot headY is -22.5 and becomes -22, so the brim starts at
    // -25 and the crown at -27.
    c.Rect(-4, static_cast<int>(headY) - 3, 4, static_cast<int>(headY) - 2, outfit.hat);
    c.Rect(-2, static_cast<int>(headY) - 5, 2, static_cast<int>(headY) - 3, outfit.hat);
  } else {
    c.Disc(0, headY - 2, 3.5, 2, Earth(3));
  }
  // This has to follow the headgear and the face, as it paints over both.
  if (sy < 0 && sx == 0) c.Disc(0, headY, 3, 2.5, Earth(3));  // the back of the head
  if (sy >= 0 && sx == 0) c.Pixel(-1, static_cast<int>(headY), BLACK), c.Pixel(1, static_cast<int>(headY), BLACK);
  if (sx != 0) c.Pixel(sx * 2, static_cast<int>(headY), BLACK);
  c.Outline(OUTLINE);
}

// Length and height are the radii of the body ellipse, so the drawn body is twice as long and
// high. Without legs the body rests on the ground line.
struct ANIMAL_LOOK {
  uint8_t body, dark;
  double length, height;
  bool legs;
};

ANIMAL_LOOK AnimalLookOf(int t) {
  switch (t) {
    case 24: return {Grey(7), Grey(4), 8, 4, true};        // wolf
    case 25: return {Earth(3), Earth(1), 10, 6.5, true};   // bear
    case 26: return {Earth(9), Earth(6), 8, 4, true};      // deer
    case 27: return {Earth(2), Earth(0), 8, 4.5, true};    // boar
    case 28: return {Earth(8), Earth(5), 4, 3, true};      // hare
    case 29: return {Fire(4), Fire(1), 6, 3, true};        // fox
    case 30: return {WHITE, Leaf(3), 4, 3, false};         // duck
    case 31: return {Stone(5), Stone(3), 5, 2, false};     // fish
    case 32: return {Grey(11), Grey(8), 7, 4, true};       // goat
    case 33: return {Grey(1), Grey(3), 4, 3, false};       // crow
    default: return {Grey(13), Grey(10), 7, 5, true};      // sheep
  }
}

void PaintAnimal(SPRITE_CANVAS& c, int t, int d, POSE pose, int frame) {
  const ANIMAL_LOOK look = AnimalLookOf(t);
  const int sx = DX[d], sy = DY[d];
  const double phase = frame * std::numbers::pi / 4;
  // Seen from the front or back the body is shortened to 55 percent: a wolf's 8 becomes 4.4.
  const double len = sx != 0 ? look.length : look.length * 0.55;
  if (pose == DIE) {
    // The body sinks flat to 55 percent of its height by frame 3. The facing is not used, so the
    // eight directions get the same pictures.
    c.Disc(0, -look.height, look.length, look.height * (1.0 - frame * 0.15), look.dark);
    return c.Outline(OUTLINE);
  }
  // The absolute sine gives the crow two hops per walk cycle, highest at frames 2 and 6.
  const double lift = look.legs ? 6 : (t == 33 && pose == WALK ? std::abs(std::sin(phase)) * 4 : 0);
  if (look.legs)
    for (int leg = 0; leg < 4; ++leg) {
      const double lx = (leg < 2 ? -1 : 1) * len * 0.6 + (leg % 2) - 0.5;
      c.Line(lx, -lift, lx + (pose == WALK ? std::sin(phase + leg * 1.6) * 1.5 : 0), 0, look.dark, 1.2);
    }
  const double cy = -lift - look.height;
  c.Disc(0, cy, len, look.height, look.body);
  const bool grazing = pose == WORK && frame % 2 == 1;
  // Work frames 1 and 3 lower the head. For a wolf seen from the side cy is -10, so the head moves
  // between y = -13.2 and -6.
  const double hx = sx != 0 ? sx * (len + 1) : 0, hy = cy - (grazing ? -look.height : look.height * 0.8) + (sx == 0 ? sy * 1.5 : 0);
  c.Disc(hx, hy, look.height * 0.7 + 0.5, look.height * 0.65 + 0.5, look.body);
  if (t == 26) c.Line(hx, hy - 2, hx - 2, hy - 7, Wood(2)), c.Line(hx, hy - 2, hx + 2, hy - 7, Wood(2));
  if (t == 32) c.Line(hx, hy - 2, hx - sx * 3, hy - 5, Grey(4));
  if (t == 30) c.Pixel(static_cast<int>(hx + sx * 2), static_cast<int>(hy), Fire(5));
  if (t == 31) c.Polygon({{-sx * len, cy}, {-sx * (len + 4), cy - 3}, {-sx * (len + 4), cy + 3}}, look.body);
  if (t == 33 && pose == WALK) c.Line(-4, cy - 1, 4, cy - 1 - std::sin(phase) * 3, look.dark, 1.5);
  c.Outline(OUTLINE);
}

void PaintUnit(SPRITE_CANVAS& c, int t, int d, POSE pose, int frame) {
  if (t >= UNIT_TYPE_FIRST_ANIMAL) return PaintAnimal(c, t, d, pose, frame);
  PaintPerson(c, t, d, pose, frame);
}

// Fills slots 96 to 103 of the type's block, between the work and dying frames.
bool PutMissiles(GFX_BOB_LIST& pack, int t, int base) {
  for (int f = 0; f < 8; ++f) {
    SPRITE_CANVAS c(24, 24, 12, 12);
    if (t == UNIT_TYPE_RECRUIT) {  // a tower's stone
      c.Disc(0, 0, 3, 3, Stone(4));
      c.Pixel(-1, -1, Stone(7));
    } else {  // an arrow or bolt rising, level, then falling
      // Frames 0 to 4 turn from -0.7 to 0.7 radians in steps of 0.35; frames 5 to 7 hold the last
      // angle. The tip always points right.
      const double angle = (std::min(f, 4) - 2) * 0.35;
      const double ex = std::cos(angle) * 7, ey = std::sin(angle) * 7;
      c.Line(-ex, -ey, ex, ey, Wood(5));
      c.Pixel(static_cast<int>(ex), static_cast<int>(ey), Grey(12));
      c.Pixel(static_cast<int>(-ex), static_cast<int>(-ey), WHITE);
    }
    c.Outline(OUTLINE);
    if (!c.PutInto(pack, base + 96 + f)) return false;
  }
  return true;
}

// The slots within a block are fixed: walk 0-63, work 64-95, missile 96-103, dying 104-135,
// carried items 136-151, banner 152-155. A new picture must stay below the block size or it
// overwrites the next type. The first failed PutInto ends the run.
bool PutType(GFX_BOB_LIST& pack, int t) {
  const int base = t * UNIT_SPRITE_BLOCK;
  for (int d = 0; d < 8; ++d) {
    for (int f = 0; f < 8; ++f) {
      SPRITE_CANVAS walk = PersonCanvas();
      PaintUnit(walk, t, d, WALK, f);
      if (!walk.PutInto(pack, base + d * 8 + f)) return false;
    }
    for (int f = 0; f < 4; ++f) {
      SPRITE_CANVAS work = PersonCanvas(), dying = PersonCanvas();
      PaintUnit(work, t, d, WORK, f);
      PaintUnit(dying, t, d, DIE, f);
      if (!work.PutInto(pack, base + 64 + d * 4 + f) || !dying.PutInto(pack, base + 104 + d * 4 + f)) return false;
    }
  }
  if ((t == 17 || t == 18 || t == UNIT_TYPE_RECRUIT) && !PutMissiles(pack, t, base)) return false;
  if (t < UNIT_TYPE_FIRST_SOLDIER)
    for (int item = 0; item < 4; ++item)
      for (int f = 0; f < 4; ++f) {  // carried items on the shoulder: log, sack, basket, bundle
        SPRITE_CANVAS c(24, 20, 12, 10);
        const double bob = (f % 2) * 0.5;
        if (item == 0) c.Line(-7, bob, 7, bob - 2, Wood(2), 3);
        if (item == 1) c.Disc(0, bob, 4, 3.5, Parchment(5));
        if (item == 2) c.Rect(-4, -2, 4, 3, Wood(5)), c.Disc(0, -2, 4, 1.5, Grain(6));
        if (item == 3) c.Line(-6, bob + 2, 6, bob - 2, Wood(3), 2), c.Disc(0, bob, 3, 2, Leaf(6));
        c.Outline(OUTLINE);
        if (!c.PutInto(pack, base + 136 + item * 4 + f)) return false;
      }
  if (t >= UNIT_TYPE_FIRST_SOLDIER && t <= UNIT_TYPE_LAST_SOLDIER)
    for (int f = 0; f < 4; ++f) {  // the group banner held high above the leader
      SPRITE_CANVAS c(24, 40, 4, 36);
      c.Line(0, 30, 0, -4, Wood(2), 1.5);
      for (int x = 1; x <= 12; ++x) {
        // Each frame shifts the wave by 1.6, about a quarter cycle, so frame 3 leads back to frame
        // 0 almost smoothly. In frame 0 column 1 moves down one pixel and column 8 up one.
        const int wave = static_cast<int>(std::round(std::sin(x * 0.55 + f * 1.6) * 1.5));
        for (int y = -4; y <= 5; ++y) c.Pixel(x, y + wave, Player(y < 0 ? 6 : 3));
      }
      c.Outline(OUTLINE);
      if (!c.PutInto(pack, base + 152 + f)) return false;
    }
  return true;
}

bool PutCarriedWares(GFX_BOB_LIST& pack) {
  for (int w = 0; w < WARE_COUNT; ++w)
    for (int d = 0; d < 8; ++d) {
      SPRITE_CANVAS c(24, 24, 12, 12);
      // Only the east-west part of the facing moves the ware, by 1.5 pixels, so north and south
      // look alike; all eight slots are still filled because the direction is part of the sprite
      // number.
      PaintWare(c, w, DX[d] * 1.5, 0);
      c.Outline(OUTLINE);
      if (!c.PutInto(pack, CARRIED_WARE_SPRITES + w * 8 + d)) return false;
    }
  return true;
}

// Thought bubbles above a unit: 0 hungry, 1 going home, 5 starving, 6 idle for long.
bool PutIcons(GFX_BOB_LIST& pack) {
  for (int code = 0; code < ICON_CODES; ++code)
    for (int f = 0; f < 8; ++f) {
      SPRITE_CANVAS c(24, 24, 12, 0);
      // The bubble rises one pixel in frames 1, 2, 5 and 6, thus bobbing twice per loop.
      const double y = 16 - (f % 4 == 1 || f % 4 == 2 ? 1 : 0);
      c.Disc(0, y, 7, 6, WHITE);
      c.Pixel(-3, static_cast<int>(y) + 8, WHITE);
      // Codes 0 and 5 share the same ware picture; the stroke drawn after it tells 5 apart.
      if (code == 0 || code == 5) PaintWare(c, 10, 0, y);
      if (code == 5) c.Line(-5, y - 4, 5, y + 4, Fire(2), 1.5);
      if (code == 1) c.Polygon({{-4, y + 4}, {4, y + 4}, {4, y}, {0, y - 4}, {-4, y}}, Roof(3));
      if (code == 6) c.Line(-3, y - 2, 3, y - 2, BLACK), c.Line(3, y - 2, -3, y + 3, BLACK), c.Line(-3, y + 3, 3, y + 3, BLACK);
      if (code == 2 || code == 3 || code == 4) c.Disc(0, y, 2, 2, Grey(6));
      c.Outline(OUTLINE);
      if (!c.PutInto(pack, ICONS + code * 8 + f)) return false;
    }
  return true;
}

// All painting is done in memory before the file is opened, so a failure there leaves an existing
// pack untouched. The && chain keeps the order open, rewrite, write and stops at the first step
// that fails.
bool GenerateUnitPack() {
  GFX_BOB_LIST pack;
  if (!pack.Allocate(PACK_SIZE)) return false;
  for (int t = 0; t < UNIT_TYPE_COUNT; ++t)
    if (!PutType(pack, t)) return false;
  if (!PutCarriedWares(pack) || !PutIcons(pack)) return false;
  SYS_FILE file;
  return file.Open("data\\gfx\\res\\units.rx") && file.Rewrite() && pack.Write(&file);
}

}  // namespace

MKDATA_GENERATOR("unit sprites", 62, GenerateUnitPack);
