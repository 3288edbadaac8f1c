// The map element pack "data\gfx\res\trees.rx", painted in code: every frame the element
// definitions name (element e, frame f at e x 8 + f). Trees grow through their chain from
// a sapling to the mature tree, which sways, and fall over in eight frames when felled;
// bushes, grass, flowers, reeds, boulders, crops, vines, rubble and stumps stand on the
// tile. A picture's anchor is the tile's top-left vertex, so it stands at the tile centre
// (20, 20); crops and vines are drawn four to a tile and stand on their own anchor.
#include <cmath>
#include <cstdio>
#include <numbers>

#include "definitions_content.h"
#include "generator.h"
#include "gfx/gfx_bob_list.h"
#include "map_sprite_colours.h"
#include "sample_terrain.h"
#include "sprite_canvas.h"
#include "sys/sys_file.h"
#include "world/definitions/map_element_type.h"

namespace {
using namespace map_colours;
using namespace sample;

constexpr int kCentre = 20;  // the tile centre from the top-left vertex

SPRITE_CANVAS TileCanvas() { return SPRITE_CANVAS(64, 110, 12, 84); }

// A deciduous tree (round crown) or a conifer (stacked triangles) of a given size (0-1),
// leaning by `lean` radians (0 standing, towards pi/2 lying), swaying by `sway` pixels.
void PaintTree(SPRITE_CANVAS& c, bool conifer, double size, double lean, double sway, int hue) {
  const double trunk = 6 + 16 * size, bx = kCentre, by = kCentre;
  const double tx = bx + std::sin(lean) * trunk + sway * 0.3, ty = by - std::cos(lean) * trunk;
  c.Line(bx, by, tx, ty, Wood(1), 1.5 + 2.5 * size);
  const double r = 4 + 14 * size;
  const double cx = bx + std::sin(lean) * (trunk + r * 0.6) + sway, cy = by - std::cos(lean) * (trunk + r * 0.6);
  if (conifer) {
    for (int layer = 0; layer < 3; ++layer) {
      const double w = r * (1.1 - layer * 0.25), yy = cy + r * 0.8 - layer * r * 0.7;
      c.Polygon({{cx - w, yy + 2}, {cx + w, yy + 2}, {cx + sway * 0.2, yy - r * 0.9}}, Forest(2 + layer));
    }
  } else {
    c.Disc(cx, cy, r, r * 0.9, Leaf(3 + hue));
    c.Disc(cx - r * 0.55, cy + r * 0.2, r * 0.6, r * 0.55, Leaf(2 + hue));
    c.Disc(cx + r * 0.5, cy + r * 0.3, r * 0.55, r * 0.5, Leaf(1 + hue));
    c.Disc(cx - r * 0.3, cy - r * 0.35, r * 0.55, r * 0.45, Leaf(6 + hue));
    c.Disc(cx + r * 0.1, cy - r * 0.5, r * 0.3, r * 0.25, Leaf(9 + hue));
  }
  c.Outline(OUTLINE);
}

void PaintBoulder(SPRITE_CANVAS& c, int variant) {
  const double w = 7 + variant % 4 * 2, h = 5 + variant % 3 * 2;
  c.Disc(kCentre, kCentre - h * 0.4, w, h, Rock(3));
  c.Disc(kCentre - w * 0.3, kCentre - h * 0.7, w * 0.4, h * 0.35, Rock(6));
  c.Outline(OUTLINE);
}

void PaintTuft(SPRITE_CANVAS& c, int variant, uint8_t flower) {
  for (int blade = -2; blade <= 2; ++blade)
    c.Line(kCentre + blade * 2, kCentre, kCentre + blade * 3 + variant % 3 - 1, kCentre - 6 - (blade & 1) * 2, Leaf(5 + variant % 5));
  if (flower) c.Disc(kCentre + variant % 5 - 2, kCentre - 7, 1.5, 1.5, flower);
}

void PaintBush(SPRITE_CANVAS& c, int variant, bool dark) {
  const uint8_t body = dark ? Forest(3) : Leaf(4);
  c.Disc(kCentre, kCentre - 5, 8 + variant % 3, 6, body);
  c.Disc(kCentre - 4, kCentre - 8, 4, 3, dark ? Forest(5) : Leaf(8));
  c.Outline(OUTLINE);
}

void PaintReed(SPRITE_CANVAS& c, int frame) {
  const double sway = std::sin(frame * std::numbers::pi / 2) * 1.5;
  for (int stalk = -3; stalk <= 3; stalk += 2) {
    c.Line(kCentre + stalk, kCentre, kCentre + stalk + sway, kCentre - 12, Leaf(2));
    c.Disc(kCentre + stalk + sway, kCentre - 12, 1, 2, Wood(2));
  }
}

// A plant of a field, standing on its anchor (four to a tile).
void PaintCrop(SPRITE_CANVAS& c, bool ripe) {
  for (int stalk = -4; stalk <= 4; stalk += 2) {
    const double top = -9 - (stalk & 2) * 1.5;
    c.Line(stalk, 0, stalk * 1.2, top, ripe ? Grain(3) : Leaf(7));
    if (ripe) c.Line(stalk * 1.2, top, stalk * 1.2, top - 3, Grain(6), 1.5);
  }
}

void PaintVine(SPRITE_CANVAS& c, int growth) {
  c.Line(0, 0, 0, -15, Wood(1), 1.5);
  c.Disc(0, -9, 3 + growth * 1.5, 4, Leaf(5 + growth));
  c.Disc(-2, -11, 2 + growth, 2, Leaf(9 + growth));
  if (growth >= 3)
    for (int g = -1; g <= 1; g += 2) c.Disc(g * 3, -6, 1.6, 2.2, Cloth(2));
}

void PaintRubble(SPRITE_CANVAS& c, int stage) {
  const int size = 6 - stage;
  for (int i = 0; i < size + 2; ++i) c.Disc(kCentre - 12 + i * 4 % 24, kCentre - (i % 3) * 3, 3 + size * 0.5, 2.5, Stone(2 + i % 4));
  if (size > 3) c.Line(kCentre - 10, kCentre - 8, kCentre + 8, kCentre - 2, Wood(0), 2);
  c.Outline(OUTLINE);
}

void PaintStump(SPRITE_CANVAS& c) {
  c.Rect(kCentre - 3, kCentre - 5, kCentre + 3, kCentre, Wood(2));
  c.Disc(kCentre, kCentre - 5, 3.5, 1.5, Wood(5));
  c.Outline(OUTLINE);
}

void PaintGroundCover(SPRITE_CANVAS& c, int e) {
  if (e % 4 == 0) {  // mushrooms
    c.Line(kCentre, kCentre, kCentre, kCentre - 3, Parchment(6));
    c.Disc(kCentre, kCentre - 4, 2.5, 1.5, e % 8 ? Fire(4) : Earth(9));
  } else if (e % 4 == 1) {  // pebbles
    c.Disc(kCentre - 3, kCentre - 1, 2, 1.3, Rock(4));
    c.Disc(kCentre + 2, kCentre, 1.5, 1, Rock(6));
  } else {
    PaintTuft(c, e, e % 4 == 2 ? Cloth(5) : Grain(7));
  }
}

const TREE_CHAIN* ChainOf(int e) {
  for (const TREE_CHAIN& chain : TREE_CHAINS)
    if (e >= chain.first && e < chain.first + chain.length) return &chain;
  return nullptr;
}

void PaintElement(SPRITE_CANVAS& c, int e, int frame) {
  if (const TREE_CHAIN* chain = ChainOf(e)) {
    const int index = static_cast<int>(chain - TREE_CHAINS), mature = MatureTree(*chain);
    const bool conifer = index % 3 == 1;
    const int hue = index % 3 == 2 ? 2 : 0;
    if (e < mature)
      PaintTree(c, conifer, 0.15 + 0.7 * (e - chain->first) / (mature - chain->first), 0, 0, hue);
    else if (e == mature)
      PaintTree(c, conifer, 1.0, 0, std::sin(frame * std::numbers::pi / 2) * 1.5, hue);
    else
      PaintTree(c, conifer, 1.0, frame / 7.0 * 1.45, 0, hue);
    return;
  }
  if (e == ELEMENT_BUSH) return PaintBush(c, 0, false);
  if (e < ELEMENT_BOULDER_FIRST) return PaintTuft(c, e, e % 3 == 0 ? Cloth(6) : 0);
  if (e < ELEMENT_REED_FIRST) return PaintBoulder(c, e);
  if (e < 30) return PaintReed(c, frame);
  if (e < 40) return PaintBush(c, e, true);
  if (e >= ELEMENT_WINE_NEW && e <= ELEMENT_WINE_RIPE) return PaintVine(c, e - ELEMENT_WINE_NEW);
  if (e == ELEMENT_CROP_NEW || e == ELEMENT_CROP_RIPE) return PaintCrop(c, e == ELEMENT_CROP_RIPE);
  if (e == ELEMENT_LEVELLED) return;  // levelled ground shows nothing
  if (e >= ELEMENT_RUBBLE_FIRST && e < ELEMENT_RUBBLE_FIRST + ELEMENT_RUBBLE_COUNT)
    return PaintRubble(c, e - ELEMENT_RUBBLE_FIRST);
  if (e == ELEMENT_STUMP) return PaintStump(c);
  if ((e >= 126 && e <= 135) || (e >= 192 && e <= 201)) return PaintBush(c, e, e % 2 == 0);
  if ((e >= 136 && e <= 148) || (e >= 182 && e <= 191)) return PaintBoulder(c, e);
  PaintGroundCover(c, e);
}

bool GenerateTreePack() {
  ComposeMapElementTypes();
  GFX_BOB_LIST pack;
  if (!pack.Allocate(MAP_ELEMENT_TYPE_COUNT * TREE_SPRITE_BLOCK)) return false;
  for (int e = 0; e < MAP_ELEMENT_TYPE_COUNT; ++e) {
    const ANIMATION& animation = g_mapElementTypes[e].animation;
    const bool plant = g_mapElementTypes[e].drawFlag != 0;
    for (int f = 0; f < animation.frameCount && f < TREE_SPRITE_BLOCK; ++f) {
      if (animation.sprites[f] == NO_SPRITE) continue;
      SPRITE_CANVAS c = plant ? SPRITE_CANVAS(16, 24, 8, 21) : TileCanvas();
      PaintElement(c, e, f);
      if (!c.PutInto(pack, animation.sprites[f])) return false;
    }
  }
  SYS_FILE file;
  return file.Open("data\\gfx\\res\\trees.rx") && file.Rewrite() && pack.Write(&file);
}

}  // namespace

MKDATA_GENERATOR("tree sprites", 62, GenerateTreePack);
