// The four terrain texture pages "data\gfx\text%d.dat": 256 x 256 IFF pictures, stored
// scrambled, each cut by the terrain renderer into 8 x 8 cells of 32 x 32 texels, one per
// terrain code (terrain_textures.h says which code shows what). Every material is drawn
// from noise that repeats every 32 texels, so a field of equal tiles shows no seams.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "generator.h"
#include "gfx/gfx_palette.h"
#include "gfx/iff_picture.h"
#include "sample_palette.h"
#include "terrain_textures.h"

namespace {

namespace pal = sample_palette;
constexpr int kCell = 32;

uint32_t Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Smooth value noise, 0-1023, repeating every 32 texels: `period` lattice points across.
int LatticeNoise(int x, int y, int period, int seed) {
  const int step = kCell / period;
  const int ix = x / step, iy = y / step, fx = x % step, fy = y % step;
  auto at = [&](int i, int j) { return static_cast<int>(Hash((i + period) % period, (j + period) % period, seed) & 1023); };
  const int top = at(ix, iy) * (step - fx) + at(ix + 1, iy) * fx;
  const int bottom = at(ix, iy + 1) * (step - fx) + at(ix + 1, iy + 1) * fx;
  return (top * (step - fy) + bottom * fy) / (step * step);
}

// Three octaves mixed: broad patches, then finer grain.
int Noise(int x, int y, int seed) {
  return (LatticeNoise(x, y, 4, seed) * 5 + LatticeNoise(x, y, 8, seed + 1) * 3 + LatticeNoise(x, y, 16, seed + 2) * 2) / 10;
}

// A speck of detail at roughly one texel in `oneIn`.
bool Speck(int x, int y, int seed, int oneIn) { return Hash(x, y, seed + 77) % static_cast<uint32_t>(oneIn) == 0; }

// An entry of a ramp: `first` + `low` .. `first` + `high`, picked by a 0-1023 value.
uint8_t Shade(int first, int low, int high, int value) {
  return static_cast<uint8_t>(first + low + std::clamp(value, 0, 1023) * (high - low + 1) / 1024);
}

// ---- materials: the colour of texel (x, y) of a cell, `seed` telling variants apart ----

uint8_t Meadow(int x, int y, int seed) {
  const uint8_t base = Shade(pal::kMeadow, 4, 12, Noise(x, y, seed));
  return Speck(x, y, seed, 19) ? static_cast<uint8_t>(std::min(base + 3, pal::kMeadow + 15)) : base;
}

uint8_t FlowerMeadow(int x, int y, int seed) {
  static const uint8_t kFlowers[] = {pal::kCloth + 6, pal::kFire + 6, pal::kGrain + 7, pal::kGreys + 14, pal::kRoof + 6};
  if (Speck(x, y, seed + 5, 29)) return kFlowers[Hash(x, y, seed) % 5];
  return Meadow(x, y, seed);
}

uint8_t DryGrass(int x, int y, int seed) {
  return Speck(x, y, seed, 23) ? pal::kGrain + 2 : Shade(pal::kDryGrass, 1, 6, Noise(x, y, seed));
}

uint8_t ForestFloor(int x, int y, int seed) {
  if (Speck(x, y, seed, 17)) return pal::kWood + 2;
  const int n = Noise(x, y, seed);
  return n > 600 ? Shade(pal::kMoss, 2, 5, n) : Shade(pal::kForest, 2, 6, n);
}

uint8_t Earth(int x, int y, int seed) {
  return Speck(x, y, seed, 37) ? pal::kRock + 5 : Shade(pal::kEarth, 6, 12, Noise(x, y, seed));
}

uint8_t DarkSoil(int x, int y, int seed) { return Shade(pal::kEarth, 1, 5, Noise(x, y, seed)); }

uint8_t Sand(int x, int y, int seed) {
  // Wind ripples: a faint band every eight rows, bent by the noise.
  const int n = Noise(x, y, seed);
  const bool ripple = ((y + n / 200) & 7) == 0;
  return Shade(pal::kSand, ripple ? 1 : 3, ripple ? 2 : 6, n);
}

uint8_t Water(int x, int y, int seed) {
  // Diagonal bands of the cycling wave colours: as the palette rotates, the waves travel.
  const int n = Noise(x, y, seed);
  return static_cast<uint8_t>(pal::kWaves + ((x + y + n / 128) / 4) % 8);
}

uint8_t Snow(int x, int y, int seed) { return Shade(pal::kSnow, 3, 7, Noise(x, y, seed)); }

uint8_t MountainStone(int x, int y, int seed) {
  return Speck(x, y, seed, 31) ? pal::kStone + 1 : Shade(pal::kStone, 2, 6, Noise(x, y, seed));
}

uint8_t Scree(int x, int y, int seed) {
  return Shade(pal::kRock, 1, 6, (Noise(x, y, seed) + static_cast<int>(Hash(x, y, seed) % 400)) * 2 / 3);
}

uint8_t Gravel(int x, int y, int seed) {
  return Speck(x, y, seed, 3) ? Shade(pal::kRock, 3, 7, Noise(x, y, seed + 9)) : Earth(x, y, seed);
}

uint8_t Swamp(int x, int y, int seed) {
  const int n = Noise(x, y, seed);
  if (n > 640) return Shade(pal::kDeepWater, 2, 5, n);
  return Shade(pal::kMoss, 1, 5, n);
}

uint8_t Mud(int x, int y, int seed) {
  const int n = Noise(x, y, seed);
  return n > 700 ? Shade(pal::kDeepWater, 3, 5, n) : DarkSoil(x, y, seed);
}

uint8_t Heath(int x, int y, int seed) { return Speck(x, y, seed, 11) ? pal::kCloth + 4 : DryGrass(x, y, seed); }

uint8_t Moor(int x, int y, int seed) { return Noise(x, y, seed + 3) > 560 ? ForestFloor(x, y, seed) : Swamp(x, y, seed); }

uint8_t Ford(int x, int y, int seed) { return Noise(x, y, seed) > 520 ? Water(x, y, seed) : Sand(x, y, seed); }

uint8_t HighMountain(int x, int y, int seed) {
  return Noise(x, y, seed + 4) > 560 ? Snow(x, y, seed) : MountainStone(x, y, seed);
}

using MATERIAL = uint8_t (*)(int, int, int);

// ---- cell painters ----

class TEXTURE_PAGE {
 public:
  TEXTURE_PAGE() : texels_(256 * 256, 0) {}
  void Set(int cell, int x, int y, uint8_t v) { texels_[((cell / 8) * kCell + y) * 256 + (cell % 8) * kCell + x] = v; }
  const uint8_t* Texels() const { return texels_.data(); }

  void Fill(int cell, MATERIAL material, int seed) {
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) Set(cell, x, y, material(x, y, seed));
  }

 private:
  std::vector<uint8_t> texels_;
};

// How far a boundary wanders: up to 4 texels, fading out toward the cell's edges so the
// boundary meets its neighbours' at the same place.
int Wobble(int along, int seed) {
  const int taper = std::min(std::min(along, kCell - 1 - along), 8);
  return (LatticeNoise(along, 0, 8, seed) - 512) * 4 * taper / (512 * 8);
}

enum class SHAPE { Edge, OuterCorner, InnerCorner };

// Whether texel (x, y) of a transition cell shows ground B.
bool InB(SHAPE shape, int x, int y, int seed) {
  const int r2 = 16 * 16;
  switch (shape) {
    case SHAPE::Edge:
      return y < 16 + Wobble(x, seed);
    case SHAPE::OuterCorner: {
      const int w = Wobble((x + y) / 2, seed);
      return x * x + y * y < r2 + w * 32;
    }
    case SHAPE::InnerCorner: {
      const int w = Wobble((x + y) / 2, seed);
      const int dx = kCell - 1 - x, dy = kCell - 1 - y;
      return dx * dx + dy * dy >= r2 + w * 32;
    }
  }
  return false;
}

void Transitions(TEXTURE_PAGE& page, int firstCell, MATERIAL a, MATERIAL b, int seed) {
  const SHAPE shapes[3] = {SHAPE::Edge, SHAPE::OuterCorner, SHAPE::InnerCorner};
  for (int k = 0; k < 3; ++k)
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x)
        page.Set(firstCell + k, x, y, InB(shapes[k], x, y, seed + k) ? b(x, y, seed + 11) : a(x, y, seed));
}

// A rock texel in boulders lit from the top left, or -1 where the rock leaves ground. The
// coverage (1-5) is the quarry stage: 5 is solid rock, 1 a few stones left.
int RockTexel(int x, int y, int coverage, int firstEntry, int seed) {
  const int n = Noise(x, y, seed);
  const int threshold = 1000 - coverage * 150;
  if (n < threshold) return -1;
  const int light = Noise(std::max(x - 1, 0), std::max(y - 1, 0), seed) - n;  // brighter facing the light
  return Shade(firstEntry, 1, 7, 600 + light * 8 + (n - threshold) / 2);
}

void Rock(TEXTURE_PAGE& page, int cell, int coverage, int firstEntry, int seed) {
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      const int rock = RockTexel(x, y, coverage, firstEntry, seed);
      page.Set(cell, x, y, rock >= 0 ? static_cast<uint8_t>(rock) : Meadow(x, y, seed + 1));
    }
}

// Meadow with rock reaching in from the given sides (bit 1 north, 2 east, 4 south, 8 west).
void RockJunction(TEXTURE_PAGE& page, int cell, int sides, int seed) {
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      int depth = kCell;
      if (sides & 1) depth = std::min(depth, y - Wobble(x, seed));
      if (sides & 2) depth = std::min(depth, kCell - 1 - x - Wobble(y, seed + 1));
      if (sides & 4) depth = std::min(depth, kCell - 1 - y - Wobble(x, seed + 2));
      if (sides & 8) depth = std::min(depth, x - Wobble(y, seed + 3));
      const int rock = depth < 9 ? RockTexel(x, y, 5, pal::kRock, seed) : -1;
      page.Set(cell, x, y, rock >= 0 ? static_cast<uint8_t>(rock) : Meadow(x, y, seed + 1));
    }
}

// Stone ground with specks of ore: `level` 0-3, more and larger specks when richer.
void Deposit(TEXTURE_PAGE& page, int cell, MATERIAL ground, int oreFirst, int level, int seed) {
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      const int n = Noise(x, y, seed + 40);
      const bool ore = n > 860 - level * 90 && Hash(x, y, seed) % 3 != 0;
      page.Set(cell, x, y, ore ? Shade(oreFirst, 0, 3, n) : ground(x, y, seed));
    }
}

// Ground dug over: darker hollows in the material.
void SpentGround(TEXTURE_PAGE& page, int cell, MATERIAL ground, int seed) {
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x)
      page.Set(cell, x, y, Noise(x, y, seed + 50) > 700 ? DarkSoil(x, y, seed) : ground(x, y, seed));
}

// Furrows every four rows; `top` draws the crest texel of a furrow, `hollow` the rest.
void Field(TEXTURE_PAGE& page, int cell, MATERIAL top, MATERIAL hollow, int seed) {
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) page.Set(cell, x, y, (y & 3) < 2 ? top(x, y, seed) : hollow(x, y, seed));
}

uint8_t FurrowCrest(int x, int y, int seed) { return Shade(pal::kEarth, 8, 11, Noise(x, y, seed)); }
uint8_t FurrowHollow(int x, int y, int seed) { return Shade(pal::kEarth, 3, 6, Noise(x, y, seed)); }
uint8_t SeededCrest(int x, int y, int seed) { return Speck(x, y, seed, 5) ? pal::kGrain + 5 : FurrowCrest(x, y, seed); }
uint8_t SproutCrest(int x, int y, int seed) { return Speck(x, y, seed, 2) ? pal::kMeadow + 12 : FurrowCrest(x, y, seed); }
uint8_t GrowingCrest(int x, int y, int seed) { return Shade(pal::kMeadow, 5, 9, Noise(x, y, seed)); }
uint8_t GrowingHollow(int x, int y, int seed) { return Shade(pal::kMeadow, 1, 4, Noise(x, y, seed)); }
uint8_t StubbleCrest(int x, int y, int seed) { return Shade(pal::kGrain, 3, 7, Noise(x, y, seed)); }
uint8_t StubbleHollow(int x, int y, int seed) { return Shade(pal::kGrain, 0, 2, Noise(x, y, seed)); }

// Vine rows: dark soil strips every eight columns on earth.
void Vineyard(TEXTURE_PAGE& page, int cell, int seed) {
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) page.Set(cell, x, y, (x & 7) < 3 ? DarkSoil(x, y, seed) : Earth(x, y, seed));
}

// ---- overlay pieces (page 3, cells 56-63), 0 = see-through ----

uint8_t RoadTexel(int x, int y, int seed, int distanceToEdge) {
  if (distanceToEdge < 2) return Shade(pal::kEarth, 4, 6, Noise(x, y, seed));
  return Speck(x, y, seed, 6) ? Shade(pal::kRock, 4, 6, Noise(x, y, seed)) : Shade(pal::kEarth, 9, 12, Noise(x, y, seed));
}

// Road arms reaching from the centre to the sides (bit 1 north, 2 east, 4 south, 8 west).
void RoadPiece(TEXTURE_PAGE& page, int cell, int arms, int seed) {
  const int lo = 10, hi = 21;  // the road is twelve texels wide, centred
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      int inside = -1;  // distance to the nearest road edge, -1 outside the road
      auto arm = [&](bool vertical, int from, int to) {
        const int across = vertical ? x : y, along = vertical ? y : x;
        if (across < lo || across > hi || along < from || along > to) return;
        inside = std::max(inside, std::min(across - lo, hi - across));
      };
      arm(true, lo, hi);  // the centre square
      arm(false, lo, hi);
      if (arms & 1) arm(true, 0, hi);
      if (arms & 4) arm(true, lo, kCell - 1);
      if (arms & 2) arm(false, lo, kCell - 1);
      if (arms & 8) arm(false, 0, hi);
      page.Set(cell, x, y, inside >= 0 ? RoadTexel(x, y, seed, inside) : 0);
    }
}

// A stage of work on a tile: patches of the given coverage (0-1023) around the middle.
void WorkPiece(TEXTURE_PAGE& page, int cell, int coverage, MATERIAL material, int seed) {
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      const int dx = x - 15, dy = y - 15;
      const int fade = (dx * dx + dy * dy) * 2;  // fewer patches toward the corners
      page.Set(cell, x, y, Noise(x, y, seed) + coverage - fade / 2 > 1024 ? material(x, y, seed) : 0);
    }
}

uint8_t Stakes(int x, int y, int seed) { return (x + y) % 9 == 0 ? pal::kWood + 5 : Earth(x, y, seed); }

// ---- the pages ----

void PagePlains(TEXTURE_PAGE& page) {
  for (int cell = 0; cell < 64; ++cell) page.Fill(cell, Meadow, cell);  // meadow wherever nothing else is
  for (int i = 0; i < 4; ++i) {
    page.Fill(terrain::kFlowerMeadow + i, FlowerMeadow, 100 + i);
    page.Fill(terrain::kDryGrass + i, DryGrass, 110 + i);
    page.Fill(terrain::kForestFloor + i, ForestFloor, 120 + i);
  }
  Transitions(page, terrain::kMeadowToForest, Meadow, ForestFloor, 130);
  Transitions(page, terrain::kMeadowToDry, Meadow, DryGrass, 140);
  Transitions(page, terrain::kMeadowToEarth, Meadow, Earth, 150);
  Transitions(page, terrain::kMeadowToSand, Meadow, Sand, 160);
  for (int i = 0; i < 3; ++i) page.Fill(terrain::kSwamp + i, Swamp, 170 + i);
  for (int i = 0; i < 3; ++i) SpentGround(page, terrain::kClayPitGround + i, Meadow, 180 + i);
  for (int i = 0; i < 10; ++i) page.Fill(terrain::kPebbleMeadow + i, i % 2 ? FlowerMeadow : Meadow, 190 + i);
  Vineyard(page, terrain::kVineyardGround, 200);
  Field(page, terrain::kSproutingField, SproutCrest, FurrowHollow, 210);
  Field(page, terrain::kGrowingField, GrowingCrest, GrowingHollow, 211);
  Field(page, terrain::kSownField, SeededCrest, FurrowHollow, 212);
  Field(page, terrain::kPloughedField, FurrowCrest, FurrowHollow, 213);
  Field(page, terrain::kStubbleField, StubbleCrest, StubbleHollow, 214);
}

void PageLowlands(TEXTURE_PAGE& page) {
  for (int cell = 0; cell < 64; ++cell) page.Fill(cell, Earth, 300 + cell);
  for (int i = 0; i < 8; ++i) {
    page.Fill(terrain::kSand - 64 + i, Sand, 310 + i);
    page.Fill(terrain::kWater - 64 + i, Water, 320 + i);
    page.Fill(terrain::kSnow - 64 + i, Snow, 330 + i);
    page.Fill(terrain::kHeath - 64 + i, Heath, 340 + i);
  }
  Transitions(page, terrain::kSandToWater - 64, Sand, Water, 350);
  Transitions(page, terrain::kEarthToSand - 64, Earth, Sand, 360);
  Transitions(page, terrain::kStoneToSnow - 64, MountainStone, Snow, 370);
  Transitions(page, terrain::kMeadowToWater - 64, Meadow, Water, 380);
  for (int i = 0; i < 2; ++i) {
    page.Fill(terrain::kMud - 64 + i, Mud, 390 + i);
    page.Fill(terrain::kFord - 64 + i, Ford, 392 + i);
  }
  for (int i = 0; i < 4; ++i) {
    page.Fill(terrain::kGravel - 64 + i, Gravel, 400 + i);
    page.Fill(terrain::kDarkSoil - 64 + i, DarkSoil, 410 + i);
  }
}

void PageMountains(TEXTURE_PAGE& page) {
  for (int cell = 0; cell < 64; ++cell) page.Fill(cell, MountainStone, 500 + cell);
  for (int stage = 0; stage < 5; ++stage) {
    Rock(page, terrain::kRockA - 128 + stage, stage + 1, pal::kRock, 510);
    Rock(page, terrain::kRockB - 128 + stage, stage + 1, pal::kSand, 520);
  }
  const int junctionSides[4] = {1 | 2, 1, 1 | 4, 2 | 4 | 8};  // 138, 139, 140, 141
  for (int i = 0; i < 4; ++i) RockJunction(page, terrain::kRockJunction - 128 + i, junctionSides[i], 530 + i);
  for (int level = 0; level < 4; ++level) {
    Deposit(page, terrain::kCoalDeposit - 128 + level, MountainStone, pal::kGreys, level, 540);
    Deposit(page, terrain::kIronDeposit - 128 + level, MountainStone, pal::kRoof, level, 550);
    Deposit(page, terrain::kClayDeposit - 128 + level, Meadow, pal::kEarth + 9, level, 560);
  }
  for (int i = 0; i < 4; ++i) SpentGround(page, terrain::kSpentCoalGround - 128 + i, MountainStone, 570 + i);
  for (int i = 0; i < 5; ++i) SpentGround(page, terrain::kSpentIronGround - 128 + i, MountainStone, 580 + i);
  for (int i = 0; i < 5; ++i) {
    page.Fill(terrain::kIronMineGround - 128 + i, Gravel, 590);
    page.Fill(terrain::kCoalMineGround - 128 + i, Scree, 600);
  }
  for (int i = 0; i < 8; ++i) page.Fill(terrain::kScree - 128 + i, Scree, 610 + i);
  Transitions(page, terrain::kMeadowToStone - 128, Meadow, MountainStone, 620);
  for (int i = 0; i < 4; ++i) page.Fill(terrain::kHighMountain - 128 + i, HighMountain, 630 + i);
}

void PageWilds(TEXTURE_PAGE& page) {
  for (int cell = 0; cell < 56; ++cell) page.Fill(cell, Meadow, 700 + cell);
  for (int i = 0; i < 8; ++i) {
    page.Fill(terrain::kMoor - 192 + i, Moor, 710 + i);
    page.Fill(terrain::kDeepSwamp - 192 + i, Swamp, 720 + i);
    page.Fill(terrain::kHeathland - 192 + i, Heath, 730 + i);
  }
  const int first = terrain::kOverlayPieces - 192;
  RoadPiece(page, first + 0, 1 | 4, 740);      // straight, north to south
  RoadPiece(page, first + 2, 2 | 4, 741);      // corner, east and south
  RoadPiece(page, first + 4, 1 | 2 | 4, 742);  // T-junction, open to the west
  RoadPiece(page, first + 6, 15, 743);         // crossing
  WorkPiece(page, first + 1, 300, Stakes, 744);   // marked
  WorkPiece(page, first + 3, 560, DarkSoil, 745); // dug
  WorkPiece(page, first + 5, 640, Gravel, 746);   // gravel and rubble
  WorkPiece(page, first + 7, 900, Earth, 747);    // nearly done
}

bool GenerateTextures() {
  GFX_PALETTE palette;
  sample_palette::Build(palette);
  void (*const painters[4])(TEXTURE_PAGE&) = {PagePlains, PageLowlands, PageMountains, PageWilds};
  for (int n = 0; n < 4; ++n) {
    TEXTURE_PAGE page;
    painters[n](page);
    char name[32];
    std::snprintf(name, sizeof name, "data\\gfx\\text%d.dat", n);
    if (!IffWritePicture(name, 256, 256, page.Texels(), 256, palette.colours, IFF_BYTERUN1, 1)) {
      std::fprintf(stderr, "mkdata: cannot write %s\n", name);
      return false;
    }
  }
  return true;
}

}  // namespace

MKDATA_GENERATOR("textures", 20, GenerateTextures);
