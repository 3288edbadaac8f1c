// The house pack "data\gfx\res\houses.rx", painted in code for the house definitions:
// per house type (base 300 + type x 40) the finished picture, the stage-0 picture (the
// timber frame on its foundation), the build-up masks of both stages, the work, smoke,
// idle-worker, flag and damage animations; the ware stacks in front of houses
// (100 + ware x 5 + amount - 1), the piles of delivered building wares (259-264 timber,
// 266-271 stone) and the breeding piles of the pig and stud farms (1500 and 1520 + slot
// record). A house picture's anchor is the top-left vertex of the house position, the
// bottom-middle tile of its footprint.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "definitions_content.h"
#include "generator.h"
#include "gfx/gfx_bob_list.h"
#include "map_sprite_colours.h"
#include "sprite_canvas.h"
#include "sys/sys_file.h"
#include "ware_icons.h"
#include "world/definitions/house_type.h"

namespace {
using namespace map_colours;
using namespace sample;

constexpr int PACK_SIZE = 1540;
constexpr int TILE = 40;

// Where the footprint lies, in pixels from the anchor.
struct HOUSE_BOX {
  int left, right, top, bottom;  // the footprint's tiles
  int wallTop;                   // top of the front wall
  int doorX;                     // centre of the door
};

HOUSE_BOX BoxOf(const HOUSE_TYPE& type) {
  int cmin = 9, cmax = 0, rmin = 9;
  for (int r = 0; r < PLAN_GRID_SIZE; ++r)
    for (int k = 0; k < PLAN_GRID_SIZE; ++k)
      if (type.PlanCell(k, r) & PLAN_FOOTPRINT) cmin = std::min(cmin, k), cmax = std::max(cmax, k), rmin = std::min(rmin, r);
  HOUSE_BOX box{TILE * (cmin - 5) + 3, TILE * (cmax - 4) - 3, TILE * (rmin - 5), TILE - 4, 0, TILE * type.entranceX + 20};
  box.wallTop = box.bottom - (16 + 9 * (5 - rmin));
  return box;
}

enum STYLE { PLASTER, STONE, TIMBER };
struct HOUSE_LOOK {
  STYLE walls;
  uint8_t roof;  // roof colour
};

HOUSE_LOOK LookOf(int t) {
  switch (t) {
    case 1: case 2: case 10: case 15: return {STONE, Stone(2)};
    case 11: case 21: case 17: return {STONE, Roof(2)};
    case 8: case 12: case 16: case 28: return {TIMBER, Grain(4)};
    case 9: case 14: return {TIMBER, Wood(2)};
    case 18: case 23: case 13: return {PLASTER, Stone(1)};
    default: return {PLASTER, Roof(3)};
  }
}

// A w x h canvas around the point (cx, cy) of house coordinates, for a picture drawn at
// the house anchor plus (dx, dy).
SPRITE_CANVAS Around(int cx, int cy, int w, int h, int dx, int dy) {
  SPRITE_CANVAS canvas(w, h, w / 2 - cx + dx, h / 2 - cy + dy);
  canvas.ShiftPainting(dx, dy);
  return canvas;
}

SPRITE_CANVAS HouseCanvas(const HOUSE_BOX& b) {
  const int width = b.right - b.left + 24, height = b.bottom - b.top + 90;
  return SPRITE_CANVAS(width, height, -(b.left - 12), -(b.top - 80));
}

void Walls(SPRITE_CANVAS& c, const HOUSE_BOX& b, STYLE style) {
  const uint8_t wall = style == STONE ? Stone(5) : style == TIMBER ? Wood(4) : Parchment(6);
  c.Rect(b.left + 4, b.wallTop, b.right - 4, b.bottom, wall);
  if (style == STONE)
    for (int y = b.wallTop + 4; y < b.bottom; y += 5)
      for (int x = b.left + 4 + (y / 5 % 2) * 4; x < b.right - 4; x += 8) c.Pixel(x, y, Stone(3));
  if (style == TIMBER)
    for (int x = b.left + 4; x < b.right - 4; x += 3) c.Line(x, b.wallTop, x, b.bottom, Wood(3));
  if (style == PLASTER) {
    c.Line(b.left + 4, b.wallTop, b.left + 4, b.bottom, Wood(1), 2);
    c.Line(b.right - 4, b.wallTop, b.right - 4, b.bottom, Wood(1), 2);
    c.Line(b.left + 4, b.wallTop + 1, b.right - 4, b.wallTop + 1, Wood(1), 2);
  }
}

void Roof(SPRITE_CANVAS& c, const HOUSE_BOX& b, uint8_t colour) {
  const int width = b.right - b.left, rise = std::min(46, 14 + width / 5);
  c.Polygon({{b.left - 1.0, b.wallTop + 2.0}, {b.right + 1.0, b.wallTop + 2.0}, {b.right - width * 0.22, b.wallTop - rise * 1.0},
             {b.left + width * 0.22, b.wallTop - rise * 1.0}},
            colour);
  for (int y = b.wallTop - rise + 4; y < b.wallTop; y += 4) {
    const double inset = width * 0.22 * (b.wallTop - y) / rise;
    c.Line(b.left + inset, y, b.right - inset, y, static_cast<uint8_t>(colour + 1));
  }
  // A chimney on the right half.
  c.Rect(b.right - width / 3, b.wallTop - rise - 6, b.right - width / 3 + 5, b.wallTop - rise + 6, Stone(3));
}

void Door(SPRITE_CANVAS& c, const HOUSE_BOX& b, int width) {
  c.Rect(b.doorX - width / 2, b.bottom - 14, b.doorX + width / 2, b.bottom, Wood(0));
  c.Rect(b.doorX - width / 2 + 1, b.bottom - 13, b.doorX + width / 2 - 1, b.bottom, Wood(2));
}

void Windows(SPRITE_CANVAS& c, const HOUSE_BOX& b) {
  for (int x = b.left + 12; x + 6 < b.right - 8; x += 18) {
    if (std::abs(x + 3 - b.doorX) < 10) continue;
    c.Rect(x, b.wallTop + 6, x + 6, b.wallTop + 12, Wood(0));
    c.Rect(x + 1, b.wallTop + 7, x + 5, b.wallTop + 11, Fire(6));
  }
}

void Mine(SPRITE_CANVAS& c, const HOUSE_BOX& b) {
  const int cx = (b.left + b.right) / 2, width = b.right - b.left;
  c.Disc(cx, b.bottom, width * 0.62, 46, Rock(3));
  c.Disc(cx - width * 0.2, b.bottom - 26, width * 0.22, 10, Rock(5));
  c.Disc(cx + width * 0.25, b.bottom - 14, width * 0.15, 7, Rock(2));
  c.Rect(b.left - 30, b.bottom + 1, b.right + 30, b.bottom + 50, 0);  // the lower half of the mound
  c.Disc(b.doorX, b.bottom - 8, 9, 10, Grey(1));
  c.Rect(b.doorX - 9, b.bottom - 8, b.doorX + 9, b.bottom, Grey(1));
  c.Rect(b.doorX - 11, b.bottom - 20, b.doorX + 11, b.bottom - 18, Wood(2));
  c.Rect(b.doorX - 11, b.bottom - 20, b.doorX - 9, b.bottom, Wood(2));
  c.Rect(b.doorX + 9, b.bottom - 20, b.doorX + 11, b.bottom, Wood(2));
  c.Outline(OUTLINE);
}

void Tower(SPRITE_CANVAS& c, const HOUSE_BOX& b) {
  const int cx = (b.left + b.right) / 2, top = b.bottom - 90;
  c.Rect(cx - 14, top, cx + 14, b.bottom, Stone(5));
  for (int x = cx - 16; x <= cx + 12; x += 8) c.Rect(x, top - 8, x + 4, top, Stone(6));
  c.Rect(cx - 16, top - 1, cx + 16, top + 2, Stone(3));
  c.Rect(cx - 2, top + 14, cx + 2, top + 24, Grey(1));
}

void Extras(SPRITE_CANVAS& c, const HOUSE_BOX& b, int t) {
  const int cx = (b.left + b.right) / 2;
  switch (t) {
    case 22:  // mill sails
      for (int a = 0; a < 4; ++a) {
        const double angle = a * std::numbers::pi / 2 + 0.4;
        const double ex = cx + std::cos(angle) * 34, ey = b.wallTop - 24 + std::sin(angle) * 34;
        c.Line(cx, b.wallTop - 24, ex, ey, Wood(1), 2);
        c.Line(cx + std::cos(angle) * 10 - std::sin(angle) * 4, b.wallTop - 24 + std::sin(angle) * 10 + std::cos(angle) * 4,
               ex - std::sin(angle) * 4, ey + std::cos(angle) * 4, Parchment(7), 4);
      }
      c.Disc(cx, b.wallTop - 24, 3, 3, Wood(1));
      break;
    case 18:  // chapel spire
      c.Polygon({{cx - 6.0, b.wallTop - 10.0}, {cx + 6.0, b.wallTop - 10.0}, {cx + 0.0, b.wallTop - 60.0}}, Stone(2));
      c.Line(cx, b.wallTop - 70, cx, b.wallTop - 58, Grain(7), 2);
      c.Line(cx - 4, b.wallTop - 66, cx + 4, b.wallTop - 66, Grain(7), 2);
      break;
    case 23:  // town hall clock tower
      c.Rect(cx - 8, b.wallTop - 60, cx + 8, b.wallTop, Parchment(5));
      c.Polygon({{cx - 11.0, b.wallTop - 58.0}, {cx + 11.0, b.wallTop - 58.0}, {cx + 0.0, b.wallTop - 78.0}}, Stone(1));
      c.Disc(cx, b.wallTop - 46, 5, 5, WHITE);
      c.Line(cx, b.wallTop - 46, cx, b.wallTop - 50, BLACK);
      break;
    case 26:  // monument: an obelisk on a plinth
      break;
    case 27:  // inn sign
      c.Line(b.doorX + 12, b.bottom - 26, b.doorX + 24, b.bottom - 26, Wood(1), 2);
      c.Rect(b.doorX + 16, b.bottom - 24, b.doorX + 24, b.bottom - 16, Grain(6));
      break;
    case 11:  // storehouse crates
      for (int i = 0; i < 3; ++i) c.Rect(b.right - 30 + i * 8, b.bottom - 8, b.right - 24 + i * 8, b.bottom - 2, Wood(5));
      break;
    default: break;
  }
}

void PaintFinished(SPRITE_CANVAS& c, const HOUSE_BOX& b, int t) {
  if (t >= 3 && t <= 5) return Mine(c, b);
  if (t == 17) return Tower(c, b);
  if (t == 26) {
    const int cx = (b.left + b.right) / 2;
    c.Rect(cx - 18, b.bottom - 12, cx + 18, b.bottom, Stone(4));
    c.Polygon({{cx - 7.0, b.bottom - 12.0}, {cx + 7.0, b.bottom - 12.0}, {cx + 2.0, b.bottom - 80.0}, {cx - 2.0, b.bottom - 80.0}}, Stone(6));
    return c.Outline(OUTLINE);
  }
  const HOUSE_LOOK look = LookOf(t);
  Walls(c, b, look.walls);
  Roof(c, b, look.roof);
  Door(c, b, t == 11 || t == 21 ? 18 : 10);
  Windows(c, b);
  Extras(c, b, t);
  c.Outline(OUTLINE);
}

// Stage 0: the foundation and the timber frame of walls and roof.
void PaintStageZero(SPRITE_CANVAS& c, const HOUSE_BOX& b) {
  c.Rect(b.left + 2, b.bottom - 3, b.right - 2, b.bottom, Stone(3));
  for (int x = b.left + 4; x <= b.right - 4; x += 12) c.Line(x, b.bottom, x, b.wallTop, Wood(3), 2);
  c.Line(b.left + 4, b.wallTop, b.right - 4, b.wallTop, Wood(3), 2);
  c.Line(b.left + 4, (b.wallTop + b.bottom) / 2, b.right - 4, (b.wallTop + b.bottom) / 2, Wood(4), 1.5);
  const int width = b.right - b.left, rise = std::min(46, 14 + width / 5);
  c.Line(b.left + 4, b.wallTop, b.left + width * 0.22, b.wallTop - rise, Wood(3), 2);
  c.Line(b.right - 4, b.wallTop, b.right - width * 0.22, b.wallTop - rise, Wood(3), 2);
  c.Line(b.left + width * 0.22, b.wallTop - rise, b.right - width * 0.22, b.wallTop - rise, Wood(3), 2);
  c.Outline(OUTLINE);
}

// A build-up mask: every pixel holds the build step (1 .. steps) at which it appears,
// rising from the bottom with a ragged edge.
void PaintMask(SPRITE_CANVAS& c, const SPRITE_CANVAS& shape, const HOUSE_BOX& b, int steps) {
  const int top = b.top - 80, bottom = b.bottom + 10;
  for (int y = top; y < bottom; ++y)
    for (int x = b.left - 12; x < b.right + 12; ++x) {
      (void)shape;
      const double rise = static_cast<double>(bottom - 1 - y) / (bottom - top) + ((x * 7 + y * 3) % 5) * 0.01;
      c.Pixel(x, y, static_cast<uint8_t>(std::clamp(1 + static_cast<int>(rise * steps), 1, steps)));
    }
}

bool PutHouse(GFX_BOB_LIST& pack, int t) {
  const HOUSE_TYPE& type = g_houseTypes[t];
  const HOUSE_BOX b = BoxOf(type);
  const int base = HOUSE_SPRITE_BASE + t * HOUSE_SPRITE_BLOCK;
  SPRITE_CANVAS finished = HouseCanvas(b), stage0 = HouseCanvas(b), mask0 = HouseCanvas(b), mask1 = HouseCanvas(b);
  PaintFinished(finished, b, t);
  PaintStageZero(stage0, b);
  PaintMask(mask0, stage0, b, type.constructionSteps[0]);
  PaintMask(mask1, finished, b, type.constructionSteps[1]);
  // The house and its build-up pictures are cut to one rectangle (around the finished
  // house and its timber frame), so the masks line up with them.
  int box[4], frame[4];
  finished.PaintedBox(box);
  stage0.PaintedBox(frame);
  box[0] = std::min(box[0], frame[0]), box[1] = std::min(box[1], frame[1]);
  box[2] = std::max(box[2], frame[2]), box[3] = std::max(box[3], frame[3]);
  if (!finished.PutCut(pack, base, box) || !stage0.PutCut(pack, base + 1, box) || !mask0.PutCut(pack, base + 2, box) ||
      !mask1.PutCut(pack, base + 3, box))
    return false;
  // The animations are drawn at the house anchor plus their offsets (definitions): each is
  // painted in house coordinates, shifted by its offset.
  const int width = b.right - b.left, rise = std::min(46, 14 + width / 5), cx = (b.left + b.right) / 2;
  for (int f = 0; f < 4; ++f) {  // work: lamp light flickering in the door
    SPRITE_CANVAS c = Around(b.doorX, b.bottom - 7, 20, 20, 0, 0);
    c.Rect(b.doorX - 3, b.bottom - 12, b.doorX + 3, b.bottom - 1, Fire(2 + (f % 2) * 2 + f / 2));
    if (!c.PutInto(pack, base + 4 + f)) return false;
  }
  for (int f = 0; f < 2; ++f) {  // closing: the door swinging shut
    SPRITE_CANVAS c = Around(b.doorX, b.bottom - 7, 20, 20, 0, 0);
    c.Rect(b.doorX - 4, b.bottom - 13, b.doorX + 4 - f * 4, b.bottom, Wood(1 + f));
    if (!c.PutInto(pack, base + 8 + f)) return false;
  }
  const int chimneyX = b.right - width / 3 + 2, chimneyY = b.wallTop - rise - 6;
  for (int f = 0; f < 4; ++f) {  // smoke rising from the chimney
    SPRITE_CANVAS c = Around(chimneyX, chimneyY - 16, 24, 40, 8, -50);
    for (int puff = 0; puff < 3; ++puff)
      c.Disc(chimneyX + std::sin(f + puff) * 2, chimneyY - 4 - puff * 9 - f * 2, 3 + puff, 3 + puff * 0.7, Grey(8 + puff));
    if (!c.PutInto(pack, base + 12 + f)) return false;
  }
  for (int f = 0; f < 2; ++f) {  // the worker standing beside the door
    const int fx = b.doorX + 10, fy = b.bottom + 2;
    SPRITE_CANVAS c = Around(fx, fy - 14, 16, 34, 12, 10);
    c.Rect(fx - 2, fy - 8, fx - 1, fy, Wood(1)), c.Rect(fx + 1, fy - 8, fx + 2, fy, Wood(1));
    c.Rect(fx - 3, fy - 18, fx + 3, fy - 8, Player(4));
    c.Line(fx + 3, fy - 16, fx + 5, fy - 9 - f * 3, Player(3), 1.5);
    c.Disc(fx, fy - 21, 3, 3, Skin(5));
    c.Outline(OUTLINE);
    if (!c.PutInto(pack, base + 20 + f)) return false;
  }
  const int poleX = (b.left + cx) / 2, poleY = t == 17 ? b.bottom - 96 : (t >= 3 && t <= 5) ? b.top - 12 : b.wallTop - rise + 4;
  for (int f = 0; f < 4; ++f) {  // the owner's flag
    SPRITE_CANVAS c = Around(poleX + 6, poleY - 12, 24, 30, -14, -60);
    c.Line(poleX, poleY, poleX, poleY - 22, Wood(1));
    for (int x = 1; x <= 12; ++x) {
      const int wave = static_cast<int>(std::round(std::sin(x * 0.6 + f * 1.5) * 1.5));
      for (int y = -22; y <= -15; ++y) c.Pixel(poleX + x, poleY + y + wave, Player(y < -19 ? 6 : 3));
    }
    if (!c.PutInto(pack, base + 22 + f)) return false;
  }
  for (int stage = 0; stage < 7; ++stage) {  // damage: smoke and flames spreading over the house
    const int x = b.left + 10 + (stage * 23) % std::max(1, width - 20), y = b.wallTop + 10 - (stage % 3) * 10;
    SPRITE_CANVAS c = Around(x, y - 6, 24, 36, 0, -10);
    c.Disc(x, y, 5, 6, Fire(2));
    c.Disc(x, y - 3, 3, 5, Fire(6));
    c.Disc(x + 2, y - 14, 5, 4, Grey(4));
    if (!c.PutInto(pack, base + 26 + stage)) return false;
  }
  return true;
}

bool PutWares(GFX_BOB_LIST& pack) {
  for (int w = 0; w < 27; ++w)
    for (int k = 0; k < 5; ++k) {
      // Stacks stand in front of the house, each ware at its own place along the front.
      const int x = -30 + 20 * (w % 4);
      SPRITE_CANVAS c = Around(x, 28, 30, 26, 0, 0);
      for (int i = 0; i <= k; ++i) PaintWare(c, w, x - 6 + (i % 3) * 6, 33 - (i / 3) * 6);
      c.Outline(OUTLINE);
      if (!c.PutInto(pack, WARE_PICTURE_SPRITES + w * 5 + k)) return false;
    }
  return true;
}

bool PutPiles(GFX_BOB_LIST& pack) {
  const int wares[2] = {2, 1}, first[2] = {259, 266};
  for (int i = 0; i < 2; ++i)
    for (int n = 1; n <= 6; ++n) {
      SPRITE_CANVAS c(80, 30, 70, 20);
      for (int piece = 0; piece < n; ++piece) PaintWare(c, wares[i], -piece * 9 + (piece / 3) * 0, -(piece % 2) * 3);
      c.Outline(OUTLINE);
      if (!c.PutInto(pack, first[i] + n - 1)) return false;
    }
  return true;
}

bool PutBreedingSlots(GFX_BOB_LIST& pack) {
  for (int block = 0; block < 2; ++block)
    for (int record = 0; record < HOUSE_SLOT_ANIMATION_COUNT; ++record) {
      SPRITE_CANVAS c(20, 20, 8, 14);
      const int animals = record % 3 + 1;
      for (int a = 0; a < animals; ++a) PaintWare(c, block == 0 ? 14 : 26, (a % 2) * 4 - 1, -a * 3);
      c.Outline(OUTLINE);
      if (!c.PutInto(pack, (block == 0 ? SLOT_BLOCK_A_SPRITES : SLOT_BLOCK_B_SPRITES) + record)) return false;
    }
  return true;
}

bool GenerateHousePack() {
  ComposeHouseTypes();
  GFX_BOB_LIST pack;
  if (!pack.Allocate(PACK_SIZE)) return false;
  for (int t = 0; t < HOUSE_TYPE_COUNT; ++t)
    if (!PutHouse(pack, t)) return false;
  if (!PutWares(pack) || !PutPiles(pack) || !PutBreedingSlots(pack)) return false;
  SYS_FILE file;
  return file.Open("data\\gfx\\res\\houses.rx") && file.Rewrite() && pack.Write(&file);
}

}  // namespace

MKDATA_GENERATOR("house sprites", 62, GenerateHousePack);
