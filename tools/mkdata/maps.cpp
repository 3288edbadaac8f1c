// Writes the sample maps: "data\maps\small.map" (64 x 64) and "data\maps\large.map"
// (256 x 256), each a map block as a mission's SET_MAP reads it. Heights come from a
// deterministic value noise; on them lie meadows, heath and forest floor with trees, lakes
// (and on the large map a river with fords), and mountains with rock, deposits and mine
// ground, each rock and deposit field listed as a resource area. The derived bytes (light,
// object offsets, movement flags) are computed by the map's own operations.
//
// Open, flattened start places (tile coordinates), for mission scripts:
//   small.map  (16, 16), (47, 44)
//   large.map  (40, 40), (128, 36), (216, 44), (40, 212), (128, 220), (214, 210)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "generator.h"
#include "sample_terrain.h"
#include "sys/sys_file.h"
#include "world/definitions/definitions.h"
#include "world/map/map_area.h"
#include "world/definitions/pattern_table.h"
#include "world/map/world_map.h"

namespace {
using namespace sample;

struct PLACE {
  int x, y;
};

struct MOUNTAIN {
  PLACE centre;
  int radius;
  uint8_t deposit;  // first code of the deposit group on its southern flank
};

struct LAKE {
  PLACE centre;
  int radius;
};

struct MAP_PLAN {
  const char* file;
  int size;
  uint32_t seed;
  std::vector<PLACE> starts;
  std::vector<MOUNTAIN> mountains;
  std::vector<LAKE> lakes;
  bool river;  // a river from north to south through the middle, with fords
};

// Deterministic hash noise in [0, 1).
double Hash(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^ static_cast<uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return (h & 0xFFFFFF) / double(0x1000000);
}

double SmoothNoise(double x, double y, uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const double fx = x - x0, fy = y - y0;
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double top = Hash(x0, y0, seed) * (1 - sx) + Hash(x0 + 1, y0, seed) * sx;
  const double bottom = Hash(x0, y0 + 1, seed) * (1 - sx) + Hash(x0 + 1, y0 + 1, seed) * sx;
  return top * (1 - sy) + bottom * sy;
}

// Three octaves, result in [0, 1).
double Fractal(int x, int y, double scale, uint32_t seed) {
  double sum = 0, weight = 0, amplitude = 1;
  for (int octave = 0; octave < 3; ++octave) {
    sum += SmoothNoise(x / scale, y / scale, seed + octave * 101) * amplitude;
    weight += amplitude;
    amplitude *= 0.5;
    scale *= 0.5;
  }
  return sum / weight;
}

double Distance(int x, int y, const PLACE& p) { return std::hypot(x - p.x, y - p.y); }

class MAP_BUILDER {
 public:
  explicit MAP_BUILDER(const MAP_PLAN& plan) : plan_(plan), n_(plan.size) {}

  bool Build(WORLD_MAP& map) {
    if (!map.Create(n_, n_, 0)) return false;
    map_ = &map;
    LayHeights();
    LayGround();
    for (const LAKE& lake : plan_.lakes) DigLake(lake);
    if (plan_.river) DigRiver();
    for (const MOUNTAIN& mountain : plan_.mountains) RaiseMountain(mountain);
    for (const PLACE& start : plan_.starts) ClearStart(start);
    PlantForests();
    ComputeDerivedBytes();
    return true;
  }

 private:
  MAP_TILE& At(int x, int y) { return *map_->TileAt(static_cast<uint8_t>(x), static_cast<uint8_t>(y)); }
  bool OnMap(int x, int y) const { return x >= 0 && y >= 0 && x < n_ && y < n_; }
  double Noise(int x, int y, double scale, uint32_t salt) const { return Fractal(x, y, scale, plan_.seed + salt); }

  void LayHeights() {
    for (int y = 0; y < n_; ++y)
      for (int x = 0; x < n_; ++x) At(x, y).height = static_cast<uint8_t>(8 + Noise(x, y, 24, 0) * 30);
  }

  // Meadow, heath, forest floor and steppe by two noises; the texture rotation varies.
  void LayGround() {
    for (int y = 0; y < n_; ++y)
      for (int x = 0; x < n_; ++x) {
        const double wet = Noise(x, y, 20, 7), variant = Hash(x, y, plan_.seed + 3);
        uint8_t code = static_cast<uint8_t>(MEADOW_FIRST + variant * 16);
        if (wet > 0.62) code = static_cast<uint8_t>(FOREST_FIRST + variant * 8);
        else if (wet < 0.30) code = static_cast<uint8_t>(STEPPE_FIRST + variant * 8);
        else if (wet < 0.36) code = static_cast<uint8_t>(HEATH_FIRST + variant * 8);
        MAP_TILE& tile = At(x, y);
        tile.terrain = code;
        tile.SetRotation(static_cast<uint8_t>(Hash(x, y, plan_.seed + 5) * 4));
      }
  }

  // Water down to a flat level, sand on the shore.
  void DigLake(const LAKE& lake) {
    for (int y = lake.centre.y - lake.radius - 3; y <= lake.centre.y + lake.radius + 3; ++y)
      for (int x = lake.centre.x - lake.radius - 3; x <= lake.centre.x + lake.radius + 3; ++x) {
        if (!OnMap(x, y)) continue;
        const double d = Distance(x, y, lake.centre) + (Noise(x, y, 6, 11) - 0.5) * 4;
        if (d < lake.radius) MakeWater(x, y, d < lake.radius - 2);
        else if (d < lake.radius + 2) MakeShore(x, y);
      }
  }

  void DigRiver() {
    const std::vector<int> fords = {n_ / 4, n_ / 2, 3 * n_ / 4};
    for (int y = 0; y < n_; ++y) {
      const int middle = n_ / 2 + static_cast<int>((Noise(0, y, 30, 13) - 0.5) * 40);
      const bool ford = std::any_of(fords.begin(), fords.end(), [y](int f) { return std::abs(y - f) <= 1; });
      for (int x = middle - 5; x <= middle + 5; ++x) {
        if (!OnMap(x, y)) continue;
        const int d = std::abs(x - middle);
        if (d <= 2 && !ford) MakeWater(x, y, d <= 1);
        else MakeShore(x, y);
      }
    }
  }

  void MakeWater(int x, int y, bool deep) {
    MAP_TILE& tile = At(x, y);
    tile.terrain = static_cast<uint8_t>((deep ? WATER_FIRST : SHALLOWS_FIRST) + Hash(x, y, plan_.seed + 17) * 8);
    tile.height = 4;
    tile.element = NO_ELEMENT;
  }

  void MakeShore(int x, int y) {
    MAP_TILE& tile = At(x, y);
    if (tile.terrain >= WATER_FIRST && tile.terrain < HIGHLAND_FIRST) return;
    tile.terrain = static_cast<uint8_t>(SAND_FIRST + Hash(x, y, plan_.seed + 19) * 8);
    tile.height = static_cast<uint8_t>(std::min<int>(tile.height, 8));
  }

  // A cone of highland with snow on top, a rock field in its core and a deposit field on
  // its southern flank above a flat patch of mine ground.
  void RaiseMountain(const MOUNTAIN& m) {
    for (int y = m.centre.y - m.radius; y <= m.centre.y + m.radius; ++y)
      for (int x = m.centre.x - m.radius; x <= m.centre.x + m.radius; ++x) {
        if (!OnMap(x, y)) continue;
        const double d = Distance(x, y, m.centre) / m.radius;
        if (d >= 1) continue;
        MAP_TILE& tile = At(x, y);
        const int lift = static_cast<int>((1 - d) * (1 - d) * 70);
        tile.height = static_cast<uint8_t>(std::min(100, tile.height + lift));
        if (d < 0.75) tile.terrain = static_cast<uint8_t>(HIGHLAND_FIRST + Hash(x, y, plan_.seed + 23) * 16);
        if (d < 0.3) tile.terrain = static_cast<uint8_t>(SNOW_FIRST + Hash(x, y, plan_.seed + 29) * 8);
        tile.element = NO_ELEMENT;
      }
    const int r = m.radius / 4;
    AddField(m.centre.x - r - 3, m.centre.y - r - 2, 2 * r + 1, r + 2, ROCK_FULL_A, AREA_ROCK);
    AddField(m.centre.x + r, m.centre.y - r, r + 2, 2 * r + 1, ROCK_FULL_B, AREA_ROCK);
    const int depositTop = m.centre.y + r + 1;
    AddField(m.centre.x - 2, depositTop, 5, 3, static_cast<uint8_t>(m.deposit + 3), AreaKindOf(m.deposit));
    LayMineGround(m.centre.x - 1, depositTop + 4, m.deposit);
  }

  static uint8_t AreaKindOf(uint8_t depositFirst) {
    if (depositFirst == DEPOSIT_A_FIRST) return AREA_DEPOSIT_A;
    if (depositFirst == DEPOSIT_B_FIRST) return AREA_DEPOSIT_B;
    return AREA_DEPOSIT_C;
  }

  // A w x h field of one code, listed as a resource area of the kind.
  void AddField(int left, int top, int w, int h, uint8_t code, uint8_t kind) {
    for (int y = top; y < top + h; ++y)
      for (int x = left; x < left + w; ++x)
        if (map_->IsInsideSigned(x, y)) At(x, y).terrain = code;
    map_->Areas()->Add(std::max(left, 0), std::max(top, 0), std::min(left + w, n_ - 1), std::min(top + h, n_ - 1), kind);
  }

  // Mines of type 4 stand on codes 166-170 and mine deposit group B; those of type 5 stand
  // on 171-175 and mine group A (texture rotation 0, flat enough to walk on).
  void LayMineGround(int left, int top, uint8_t depositFirst) {
    if (depositFirst == DEPOSIT_C_FIRST) return;  // coal pits stand on ordinary ground
    const uint8_t first = depositFirst == DEPOSIT_B_FIRST ? MINE_GROUND_A : MINE_GROUND_B;
    const int level = OnMap(left, top) ? At(left, top).height : 30;
    for (int y = top; y < top + 3; ++y)
      for (int x = left; x < left + 4; ++x) {
        if (!map_->IsInsideSigned(x, y)) continue;
        MAP_TILE& tile = At(x, y);
        tile.terrain = static_cast<uint8_t>(first + (x - left + y - top) % 5);
        tile.SetRotation(0);
        tile.height = static_cast<uint8_t>(level);
      }
  }

  // Flat open meadow around a start place, so the first houses fit.
  void ClearStart(const PLACE& start) {
    const int level = At(start.x, start.y).height;
    for (int y = start.y - 9; y <= start.y + 9; ++y)
      for (int x = start.x - 9; x <= start.x + 9; ++x) {
        if (!OnMap(x, y)) continue;
        const double d = Distance(x, y, start);
        if (d > 9) continue;
        MAP_TILE& tile = At(x, y);
        tile.terrain = static_cast<uint8_t>(MEADOW_FIRST + Hash(x, y, plan_.seed + 31) * 16);
        // Inner circle flat, the ring between blends into the land around it.
        const double blend = d < 6 ? 0 : (d - 6) / 3;
        tile.height = static_cast<uint8_t>(level + (tile.height - level) * blend);
        tile.element = NO_ELEMENT;
      }
  }

  bool NearStart(int x, int y) const {
    return std::any_of(plan_.starts.begin(), plan_.starts.end(), [&](const PLACE& s) { return Distance(x, y, s) < 10; });
  }

  // Trees thick on forest floor, scattered on meadow; boulders and tufts; reeds on shores.
  void PlantForests() {
    for (int y = 0; y < n_ - 1; ++y)
      for (int x = 0; x < n_ - 1; ++x) {
        MAP_TILE& tile = At(x, y);
        if (NearStart(x, y)) continue;
        const double roll = Hash(x, y, plan_.seed + 37);
        const uint8_t code = tile.terrain;
        const bool forest = code >= FOREST_FIRST && code < FOREST_FIRST + 8;
        const bool meadow = code < 24 || (code >= STEPPE_FIRST && code < SAND_FIRST);
        const bool shore = code >= SAND_FIRST && code < SAND_FIRST + 8;
        if ((forest && roll < 0.45) || (meadow && roll < 0.04)) tile.element = TreeFor(x, y, forest);
        else if ((meadow || forest) && roll > 0.985) tile.element = Pick(ELEMENT_BOULDER_FIRST, 10, roll);
        else if (meadow && roll > 0.93) tile.element = Pick(ELEMENT_GRASS_FIRST, 9, roll);
        else if (shore && roll < 0.12) tile.element = static_cast<uint8_t>(ELEMENT_REED_FIRST + (x + y) % 10);
      }
  }

  static uint8_t Pick(uint8_t first, int count, double roll) {
    return static_cast<uint8_t>(first + static_cast<int>(roll * 1000) % count);
  }

  uint8_t TreeFor(int x, int y, bool forest) const {
    const double pick = Hash(x, y, plan_.seed + 41);
    const int chains = sizeof TREE_CHAINS / sizeof TREE_CHAINS[0];
    const TREE_CHAIN& chain = TREE_CHAINS[static_cast<int>(pick * chains) % chains];
    // Mostly mature trees to fell; a few saplings still growing.
    if (!forest || pick * 10 - std::floor(pick * 10) > 0.2) return MatureTree(chain);
    return chain.first;
  }

  // Light, object offsets and movement flags of the whole usable range.
  void ComputeDerivedBytes() {
    map_->ComputeAllLight();
    for (int y = 0; y < n_ - 1; ++y)
      for (int x = 0; x < n_ - 1; ++x) map_->ComputeObjectOffset(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
    map_->RecomputeMoveFlags(RECT{0, 0, n_ - 1, n_ - 1});
  }

  const MAP_PLAN& plan_;
  const int n_;
  WORLD_MAP* map_ = nullptr;
};

const MAP_PLAN SMALL_MAP{
    "data\\maps\\small.map", 64, 1234,
    {{16, 16}, {47, 44}},
    {{{46, 14}, 14, DEPOSIT_B_FIRST}, {{14, 46}, 13, DEPOSIT_C_FIRST}},
    {{{33, 32}, 5}},
    false};

const MAP_PLAN LARGE_MAP{
    "data\\maps\\large.map", 256, 4321,
    {{40, 40}, {128, 36}, {216, 44}, {40, 212}, {128, 220}, {214, 210}},
    {{{84, 84}, 20, DEPOSIT_B_FIRST},
     {{176, 90}, 22, DEPOSIT_A_FIRST},
     {{80, 170}, 18, DEPOSIT_C_FIRST},
     {{180, 168}, 20, DEPOSIT_B_FIRST},
     {{30, 126}, 14, DEPOSIT_A_FIRST},
     {{226, 126}, 14, DEPOSIT_C_FIRST}},
    {{{60, 130}, 8}, {{200, 130}, 7}, {{150, 200}, 6}},
    true};

bool WriteMap(const MAP_PLAN& plan) {
  WORLD_MAP map;
  SYS_FILE file;
  const bool ok = MAP_BUILDER(plan).Build(map) && file.Open(plan.file) && file.Rewrite() && map.Save(file);
  if (!ok) std::fprintf(stderr, "mkdata: cannot write %s\n", plan.file);
  return ok;
}

bool WriteMaps() {
  MakeDataDirectory("data/maps");
  // The movement flags read the element and pattern tables: take them as written.
  if (!LoadMapElementTypesFile(MAPELEM_FILE) || !LoadTerrainPatternFile(PATTERN_FILE)) {
    std::fprintf(stderr, "mkdata: the maps need the definition files\n");
    return false;
  }
  return WriteMap(SMALL_MAP) && WriteMap(LARGE_MAP);
}
}  // namespace

// After the definitions, whose tables the movement flags read.
MKDATA_GENERATOR("maps", 80, WriteMaps);
