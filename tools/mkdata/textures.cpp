// The four terrain texture pages "data\gfx\text%d.dat": 256 x 256 IFF pictures, stored
// scrambled, each cut by the terrain renderer into 8 x 8 cells of 32 x 32 texels, one per
// terrain code (page code / 64, cell code % 64), drawn after the data set's terrain layout
// (sample_terrain.h). Every material is drawn from noise that repeats every 32 texels; the
// variants of a material share that noise and differ only in their specks, so neighbouring
// tiles of one ground meet without seams. Page 3 ends with the road and work overlay pieces.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "generator.h"
#include "gfx/gfx_palette.h"
#include "gfx/iff_picture.h"
#include "sample_palette.h"
#include "sample_terrain.h"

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
  // The map turns ground cells by a random quarter turn per tile. The lattice points on the
  // cell's border take values that read the same along all four edges, forwards and
  // backwards, so neighbours of one material meet without a seam whatever their turns.
  auto at = [&](int i, int j) {
    i %= period;
    j %= period;
    if (i == 0 || j == 0) {
      const int along = i == 0 ? j : i;
      // Kept near the middle value: the same border on every tile must not draw a grid.
      return 384 + static_cast<int>(Hash(std::min(along, period - along), 0, seed + 7777) % 256);
    }
    return static_cast<int>(Hash(i, j, seed) & 1023);
  };
  const int top = at(ix, iy) * (step - fx) + at(ix + 1, iy) * fx;
  const int bottom = at(ix, iy + 1) * (step - fx) + at(ix + 1, iy + 1) * fx;
  return (top * (step - fy) + bottom * fy) / (step * step);
}

// Three octaves mixed: broad patches, then finer grain.
int Noise(int x, int y, int seed) {
  return (LatticeNoise(x, y, 4, seed) * 5 + LatticeNoise(x, y, 8, seed + 1) * 3 + LatticeNoise(x, y, 16, seed + 2) * 2) / 10;
}

// An entry of a ramp: `first` + `low` .. `first` + `high`, picked by a 0-1023 value.
uint8_t Shade(int first, int low, int high, int value) {
  return static_cast<uint8_t>(first + low + std::clamp(value, 0, 1023) * (high - low + 1) / 1024);
}

// Where a material's texel is drawn: the cell position, the material's noise seed and the
// variant, which only moves the specks.
struct TEXEL {
  int x, y, seed, variant;
  int Noise(int salt = 0) const { return ::Noise(x, y, seed + salt); }
  // A speck of detail at roughly one texel in `oneIn`.
  bool Speck(int oneIn, int salt = 0) const {
    return Hash(x, y, seed * 31 + variant * 977 + salt) % static_cast<uint32_t>(oneIn) == 0;
  }
};

using MATERIAL = uint8_t (*)(const TEXEL&);

// ---- materials ----

uint8_t Meadow(const TEXEL& t) {
  const uint8_t base = Shade(pal::kMeadow, 5, 11, t.Noise());
  return t.Speck(19) ? static_cast<uint8_t>(base + 3) : base;
}

uint8_t FlowerMeadow(const TEXEL& t) {
  static const uint8_t kFlowers[] = {pal::kCloth + 6, pal::kFire + 6, pal::kGrain + 7, pal::kGreys + 14, pal::kRoof + 6};
  if (t.Speck(29, 5)) return kFlowers[Hash(t.x, t.y, t.variant) % 5];
  return Meadow(t);
}

uint8_t Steppe(const TEXEL& t) { return t.Speck(23) ? pal::kGrain + 2 : Shade(pal::kDryGrass, 2, 6, t.Noise()); }

uint8_t Heath(const TEXEL& t) {
  if (t.Speck(11)) return pal::kCloth + 4;
  const int n = t.Noise();
  return n > 560 ? Shade(pal::kDryGrass, 1, 4, n) : Shade(pal::kMeadow, 3, 7, n);
}

uint8_t ForestFloor(const TEXEL& t) {
  if (t.Speck(17)) return pal::kWood + 2;
  const int n = t.Noise();
  return n > 600 ? Shade(pal::kMoss, 2, 5, n) : Shade(pal::kForest, 2, 6, n);
}

uint8_t Earth(const TEXEL& t) { return t.Speck(37) ? pal::kRock + 5 : Shade(pal::kEarth, 6, 12, t.Noise()); }

uint8_t DarkSoil(const TEXEL& t) { return Shade(pal::kEarth, 1, 5, t.Noise()); }

uint8_t Sand(const TEXEL& t) {
  // Wind ripples: a faint band every eight rows, bent by the noise.
  const int n = t.Noise();
  const bool ripple = ((t.y + n / 200) & 7) == 0;
  if (t.Speck(41)) return pal::kRock + 4;
  return Shade(pal::kSand, ripple ? 1 : 3, ripple ? 2 : 6, n);
}

uint8_t Water(const TEXEL& t) {
  // Rings of the cycling wave colours around the noise's crests and hollows: as the palette
  // rotates they shimmer outwards. They have no direction, so turned tiles show no seams.
  return static_cast<uint8_t>(pal::kWaves + (t.Noise() / 40 + t.Noise(5) / 160) % 8);
}

// Shallow water: the waves with the sand bed showing through here and there.
uint8_t Shallows(const TEXEL& t) { return t.Speck(7, 3) || (t.Speck(2, 4) && t.Noise(3) > 700) ? Sand(t) : Water(t); }

uint8_t Swamp(const TEXEL& t) {
  const int n = t.Noise();
  if (n > 640) return Shade(pal::kDeepWater, 2, 5, n);
  return t.Speck(13) ? pal::kMeadow + 10 : Shade(pal::kMoss, 1, 5, n);
}

uint8_t Highland(const TEXEL& t) {
  const int n = t.Noise();
  if (t.Speck(27)) return pal::kRock + 6;
  return n > 700 ? Shade(pal::kDryGrass, 0, 3, n) : Shade(pal::kStone, 2, 6, n);
}

uint8_t Snow(const TEXEL& t) { return t.Speck(43) ? pal::kStone + 3 : Shade(pal::kSnow, 3, 7, t.Noise()); }

uint8_t Gravel(const TEXEL& t) { return t.Speck(3) ? Shade(pal::kRock, 3, 7, t.Noise(9)) : Earth(t); }

uint8_t Scree(const TEXEL& t) { return Shade(pal::kRock, 1, 6, (t.Noise() + static_cast<int>(Hash(t.x, t.y, t.seed) % 400)) * 2 / 3); }

// ---- cell painters ----

class TEXTURE_PAGE {
 public:
  TEXTURE_PAGE() : texels_(256 * 256, 0) {}
  void Set(int cell, int x, int y, uint8_t v) { texels_[((cell / 8) * kCell + y) * 256 + (cell % 8) * kCell + x] = v; }
  const uint8_t* Texels() const { return texels_.data(); }

 private:
  std::vector<uint8_t> texels_;
};

// Terrain codes first .. first + count - 1 of this page as variants of one material.
void Variants(TEXTURE_PAGE& page, int first, int count, MATERIAL material, int seed) {
  for (int i = 0; i < count; ++i)
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        page.Set((first + i) % 64, x, y, material(TEXEL{x, y, seed, i}));
      }
}

// How far a boundary wanders: up to 4 texels, fading out toward the cell's edges so the
// boundary meets its neighbours' at the same place.
int Wobble(int along, int seed) {
  const int taper = std::min(std::min(along, kCell - 1 - along), 8);
  return (LatticeNoise(along, 0, 8, seed) - 512) * 4 * taper / (512 * 8);
}

// A rock texel in boulders lit from the top left, or -1 where the rock leaves ground. The
// coverage (1-5) follows the quarry stage: 5 is solid rock, 1 a few stones left.
int RockTexel(int x, int y, int coverage, int firstEntry, int seed) {
  const int n = Noise(x, y, seed);
  const int threshold = 1000 - coverage * 150;
  if (n < threshold) return -1;
  const int light = Noise(std::max(x - 1, 0), std::max(y - 1, 0), seed) - n;  // brighter facing the light
  return Shade(firstEntry, 1, 7, 600 + light * 8 + (n - threshold) / 2);
}

// Rock codes: the group's first code is its last quarry stage (least rock left), the
// group's last code the solid rock; quarried away, the tile turns to meadow.
void RockGroup(TEXTURE_PAGE& page, int first, int firstEntry, int seed) {
  for (int stage = 0; stage < 5; ++stage)
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        const int rock = RockTexel(x, y, stage + 1, firstEntry, seed);
        page.Set((first + stage) % 64, x, y, rock >= 0 ? static_cast<uint8_t>(rock) : Meadow(TEXEL{x, y, 1, 0}));
      }
}

// Meadow with rock reaching in from the given sides (bit 1 north, 2 east, 4 south, 8 west),
// as texture rotation 0 shows them.
void RockJunction(TEXTURE_PAGE& page, int code, int sides, int seed) {
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      int depth = kCell;
      if (sides & 1) depth = std::min(depth, y - Wobble(x, seed));
      if (sides & 2) depth = std::min(depth, kCell - 1 - x - Wobble(y, seed + 1));
      if (sides & 4) depth = std::min(depth, kCell - 1 - y - Wobble(x, seed + 2));
      if (sides & 8) depth = std::min(depth, x - Wobble(y, seed + 3));
      const int rock = depth < 9 ? RockTexel(x, y, 5, pal::kRock, seed) : -1;
      page.Set(code % 64, x, y, rock >= 0 ? static_cast<uint8_t>(rock) : Meadow(TEXEL{x, y, 1, 0}));
    }
}

// A deposit's four levels (0 nearly spent .. 3 rich) on its ground: more ore when richer.
void Deposit(TEXTURE_PAGE& page, int first, MATERIAL ground, int groundSeed, int oreFirst, int seed) {
  for (int level = 0; level < 4; ++level)
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        const int n = Noise(x, y, seed);
        const bool ore = n > 860 - level * 90 && Hash(x, y, seed) % 3 != 0;
        page.Set((first + level) % 64, x, y, ore ? Shade(oreFirst, 0, 3, n) : ground(TEXEL{x, y, groundSeed, level}));
      }
}

// Ground dug over: darker hollows in the material.
void SpentGround(TEXTURE_PAGE& page, int first, int count, MATERIAL ground, int groundSeed) {
  for (int i = 0; i < count; ++i)
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        const TEXEL t{x, y, groundSeed, i};
        page.Set((first + i) % 64, x, y, Noise(x, y, 50 + i) > 720 ? DarkSoil(t) : ground(t));
      }
}

// Furrows every four rows: `crest` draws the ridge of a furrow, `hollow` the rest.
void Field(TEXTURE_PAGE& page, int code, MATERIAL crest, MATERIAL hollow, int seed) {
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      const TEXEL t{x, y, seed, 0};
      page.Set(code % 64, x, y, (y & 3) < 2 ? crest(t) : hollow(t));
    }
}

uint8_t FurrowCrest(const TEXEL& t) { return Shade(pal::kEarth, 8, 11, t.Noise()); }
uint8_t FurrowHollow(const TEXEL& t) { return Shade(pal::kEarth, 3, 6, t.Noise()); }
uint8_t SeededCrest(const TEXEL& t) { return t.Speck(5) ? pal::kGrain + 5 : FurrowCrest(t); }
uint8_t SproutCrest(const TEXEL& t) { return t.Speck(2) ? pal::kMeadow + 12 : FurrowCrest(t); }
uint8_t GrowingCrest(const TEXEL& t) { return Shade(pal::kMeadow, 5, 9, t.Noise()); }
uint8_t GrowingHollow(const TEXEL& t) { return Shade(pal::kMeadow, 1, 4, t.Noise()); }
uint8_t StubbleCrest(const TEXEL& t) { return Shade(pal::kGrain, 3, 7, t.Noise()); }
uint8_t StubbleHollow(const TEXEL& t) { return Shade(pal::kGrain, 0, 2, t.Noise()); }
// Vine rows: dark soil strips every eight columns on earth.
uint8_t VineGround(const TEXEL& t) { return (t.x & 7) < 3 ? DarkSoil(t) : Earth(t); }

// ---- overlay pieces (page 3, cells 56-63), 0 = see-through ----

uint8_t RoadTexel(const TEXEL& t, int distanceToEdge) {
  if (distanceToEdge < 2) return Shade(pal::kEarth, 4, 6, t.Noise());
  return t.Speck(6) ? Shade(pal::kRock, 4, 6, t.Noise()) : Shade(pal::kEarth, 9, 12, t.Noise());
}

// Road arms reaching from the centre to the sides (bit 1 north, 2 east, 4 south, 8 west).
void RoadPiece(TEXTURE_PAGE& page, int cell, int arms, int seed) {
  const int lo = 10, hi = 21;  // the road is twelve texels wide, centred
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      int inside = -1;  // distance to the nearest road edge, -1 off the road
      auto arm = [&](bool vertical, int from, int to) {
        const int across = vertical ? x : y, along = vertical ? y : x;
        if (across < lo || across > hi || along < from || along > to) return;
        inside = std::max(inside, std::min(across - lo, hi - across));
      };
      arm(true, lo, hi);  // the centre square
      if (arms & 1) arm(true, 0, hi);
      if (arms & 4) arm(true, lo, kCell - 1);
      if (arms & 2) arm(false, lo, kCell - 1);
      if (arms & 8) arm(false, 0, hi);
      page.Set(cell, x, y, inside >= 0 ? RoadTexel(TEXEL{x, y, seed, 0}, inside) : 0);
    }
}

// A stage of work on a tile: patches of the given coverage (0-1023) around the middle.
void WorkPiece(TEXTURE_PAGE& page, int cell, int coverage, MATERIAL material, int seed) {
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      const int dx = x - 15, dy = y - 15;
      const bool patch = Noise(x, y, seed) + coverage - (dx * dx + dy * dy) > 1024;  // fewer toward the corners
      page.Set(cell, x, y, patch ? material(TEXEL{x, y, seed, 0}) : 0);
    }
}

uint8_t Stakes(const TEXEL& t) { return (t.x + t.y) % 9 == 0 ? pal::kWood + 5 : Earth(t); }

// ---- the pages, by the data set's terrain layout ----

using namespace sample;

// Each material keeps one noise seed wherever its codes appear.
enum SEED { kMeadowSeed = 1, kHeathSeed, kForestSeed, kSteppeSeed, kSandSeed, kSwampSeed, kWaterSeed,
            kHighlandSeed, kSnowSeed, kFieldSeed, kEarthSeed };

void PagePlains(TEXTURE_PAGE& page) {
  Variants(page, 0, 64, Meadow, kMeadowSeed);  // meadow wherever nothing else lies
  Variants(page, MEADOW_FIRST + 12, 4, FlowerMeadow, kMeadowSeed);
  Variants(page, HEATH_FIRST, 8, Heath, kHeathSeed);
  Variants(page, FOREST_FIRST, 8, ForestFloor, kForestSeed);
  Variants(page, STEPPE_FIRST, 8, Steppe, kSteppeSeed);
  SpentGround(page, 35, 3, Steppe, kSteppeSeed);  // exhausted pits of the third deposit
  Variants(page, SAND_FIRST, 8, Sand, kSandSeed);
  Variants(page, SWAMP_FIRST, 4, Swamp, kSwampSeed);
  Variants(page, WINE_GROUND, 1, VineGround, kFieldSeed);
  // The crop cycle: ploughed (62) -> sown (61) -> sprouting (59) -> growing (60) -> stubble (63).
  Field(page, CROP_GROUND_FIRST, SproutCrest, FurrowHollow, kFieldSeed);
  Field(page, CROP_GROUND_FIRST + 1, GrowingCrest, GrowingHollow, kFieldSeed);
  Field(page, CROP_GROUND_FIRST + 2, SeededCrest, FurrowHollow, kFieldSeed);
  Field(page, CROP_GROUND_FIRST + 3, FurrowCrest, FurrowHollow, kFieldSeed);
  Field(page, CROP_GROUND_FIRST + 4, StubbleCrest, StubbleHollow, kFieldSeed);
}

void PageLowlands(TEXTURE_PAGE& page) {
  Variants(page, WATER_FIRST, 16, Water, kWaterSeed);
  Variants(page, SHALLOWS_FIRST, 8, Shallows, kWaterSeed);
  Variants(page, HIGHLAND_FIRST, 16, Highland, kHighlandSeed);
  Variants(page, SNOW_FIRST, 8, Snow, kSnowSeed);
  Variants(page, 112, 8, Meadow, kMeadowSeed);
  Variants(page, 120, 8, Heath, kHeathSeed);
}

void PageMountains(TEXTURE_PAGE& page) {
  Variants(page, 128, 64, Highland, kHighlandSeed);
  RockGroup(page, ROCK_FIRST, pal::kRock, 20);
  RockGroup(page, ROCK_FIRST + 5, pal::kSand, 21);
  const int junctionSides[4] = {1 | 2, 1, 1 | 4, 2 | 4 | 8};  // 138 two adjacent, 139 one, 140 opposite, 141 three
  for (int i = 0; i < 4; ++i) RockJunction(page, ROCK_JUNCTION_FIRST + i, junctionSides[i], 22 + i);
  Deposit(page, DEPOSIT_A_FIRST, Highland, kHighlandSeed, pal::kGrain + 4, 30);  // gold-bearing
  Deposit(page, DEPOSIT_B_FIRST, Highland, kHighlandSeed, pal::kRoof, 31);       // iron ore
  Deposit(page, DEPOSIT_C_FIRST, Meadow, kMeadowSeed, pal::kGreys, 32);          // coal on open ground
  SpentGround(page, 156, 10, Highland, kHighlandSeed);
  Variants(page, MINE_GROUND_IRON, 5, Gravel, kEarthSeed);
  Variants(page, MINE_GROUND_GOLD, 5, Scree, kEarthSeed);
}

void PageWilds(TEXTURE_PAGE& page) {
  Variants(page, 192, 16, Meadow, kMeadowSeed);
  Variants(page, 208, 16, ForestFloor, kForestSeed);
  Variants(page, 224, 16, Steppe, kSteppeSeed);
  Variants(page, 240, 8, Snow, kSnowSeed);  // 246 is the renderer's scratch cell
  const int first = 56;  // overlay piece k is cell 56 + k
  RoadPiece(page, first + 0, 1 | 4, 40);      // straight, north to south
  RoadPiece(page, first + 2, 2 | 4, 41);      // corner, east and south
  RoadPiece(page, first + 4, 1 | 2 | 4, 42);  // T-junction, open to the west
  RoadPiece(page, first + 6, 15, 43);         // crossing
  WorkPiece(page, first + 1, 300, Stakes, 44);    // marked out
  WorkPiece(page, first + 3, 560, DarkSoil, 45);  // dug (also rubble)
  WorkPiece(page, first + 5, 640, Gravel, 46);    // gravel (also rubble)
  WorkPiece(page, first + 7, 900, Earth, 47);     // nearly done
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
