// Writes the sample maps: "data\maps\small.map" (64 x 64), "data\maps\large.map"
// (256 x 256) and "data\maps\town.map" (96 x 96), each a map block as a mission's SET_MAP
// reads it. Heights come from a deterministic value noise; on them lie meadows, heath and
// forest floor with trees, lakes (and on the large map a river with fords), and mountains
// with rock, deposits and the ground their mines stand on, each rock and deposit field
// listed as a resource area. The derived bytes (light, object offsets, movement flags) are
// computed by the map's own operations.
//
// Every map holds all three deposit groups, so each chain of the economy can run on it:
// group A (gold, mined by house type 5 from mine ground 171-175 below the deposit), group B
// (iron, house type 4 on mine ground 166-170) and group C (coal, house type 3 on the flat
// open ground laid below the deposit at the mountain's foot).
//
// Open, flattened start places (tile coordinates), for mission scripts:
//   small.map  (16, 16), (47, 44)
//   large.map  (40, 40), (128, 36), (216, 44), (40, 212), (128, 220), (214, 210)
//   town.map   (48, 52)
//
// town.map is laid out for a test town (tile coordinates, right and bottom inclusive):
//   building ground  x 28-68, y 36-66: flat open meadow (height 15), no elements; the store
//                    at (48, 52) takes x 46-50, y 49-52 with its door at (47, 52)
//   forest           x 6-24, y 30-76: forest floor thick with mature trees, next to the
//                    building ground's west edge
//   rock             an outcrop at x 72-77, y 42-44 just east of the building ground (a
//                    quarry on its east edge reaches it), and the north mountain's rock fields
//   deposits         the north mountain (centre (48, 14)): gold (A) x 38-44, y 18-20 with mine
//                    ground x 40-43, y 22-24; iron (B) x 45-51, y 18-20 with mine ground
//                    x 47-50, y 22-24; coal (C) x 55-61, y 21-23 above flat open ground
//                    x 53-63, y 24-27 for the coal mines
//   water            a lake around (80, 76)
// A layout of 27 houses that fits this ground (every chain, the mines included) is checked
// with the sample data.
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

// A deposit field on a mountain's southern flank, 3 rows high.
struct DEPOSIT_SITE {
  uint8_t first;  // first code of the deposit group
  int dx;         // column of its middle, from the mountain's centre
  int width = 5;
};

struct MOUNTAIN {
  PLACE centre;
  int radius;
  std::vector<DEPOSIT_SITE> deposits;
};

// A rectangle of tiles: columns left .. left + width - 1, rows top .. top + height - 1.
struct TILE_RECT {
  int left, top, width, height;
  bool Contains(int x, int y, int margin = 0) const {
    return x >= left - margin && x < left + width + margin && y >= top - margin && y < top + height + margin;
  }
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
  std::vector<TILE_RECT> flats = {};     // flat open meadow: a town's building ground
  std::vector<TILE_RECT> woods = {};     // forest floor thick with trees
  std::vector<TILE_RECT> outcrops = {};  // rock fields on open ground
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
    for (const TILE_RECT& flat : plan_.flats) Flatten(flat);
    for (const TILE_RECT& wood : plan_.woods) LayWood(wood);
    for (const TILE_RECT& rock : plan_.outcrops) AddField(rock.left, rock.top, rock.width, rock.height, ROCK_FULL_A, AREA_ROCK);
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

  // A cone of highland with snow on top, a rock field in its core and deposit fields on its
  // southern flank.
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
    for (const DEPOSIT_SITE& deposit : m.deposits) LayDeposit(m, deposit);
  }

  // Iron and gold lie high on the flank, their mine ground one row below; coal lies near the
  // mountain's foot above flat open ground, as coal mines stand on ordinary building ground
  // and mine the rows just north of them.
  void LayDeposit(const MOUNTAIN& m, const DEPOSIT_SITE& deposit) {
    const int middle = m.centre.x + deposit.dx, left = middle - deposit.width / 2;
    const uint8_t full = static_cast<uint8_t>(deposit.first + DEPOSIT_LEVELS - 1);
    if (deposit.first == DEPOSIT_C_FIRST) {
      const int top = m.centre.y + m.radius * 3 / 4 - 3;
      AddField(left, top, deposit.width, 3, full, AREA_DEPOSIT_C);
      LayOpenPad(left - 2, top + 3, deposit.width + 4, 4);
      return;
    }
    const int top = m.centre.y + m.radius / 4 + 1;
    AddField(left, top, deposit.width, 3, full, deposit.first == DEPOSIT_A_FIRST ? AREA_DEPOSIT_A : AREA_DEPOSIT_B);
    LayMineGround(middle - 1, top + 4, deposit.first == DEPOSIT_A_FIRST ? MINE_GROUND_GOLD : MINE_GROUND_IRON);
  }

  // A w x h field of one code, listed as a resource area of the kind.
  void AddField(int left, int top, int w, int h, uint8_t code, uint8_t kind) {
    for (int y = top; y < top + h; ++y)
      for (int x = left; x < left + w; ++x)
        if (map_->IsInsideSigned(x, y)) {
          At(x, y).terrain = code;
          At(x, y).element = NO_ELEMENT;
        }
    map_->Areas()->Add(std::max(left, 0), std::max(top, 0), std::min(left + w, n_ - 1), std::min(top + h, n_ - 1), kind);
  }

  // A 4 x 3 patch of mine ground at one height (texture rotation 0, as the mines require),
  // starting with code `first` (166 for the mines of type 4, 171 for those of type 5).
  void LayMineGround(int left, int top, uint8_t first) {
    keptOpen_.push_back({left, top, 4, 3});
    const int level = OnMap(left, top) ? At(left, top).height : 30;
    for (int y = top; y < top + 3; ++y)
      for (int x = left; x < left + 4; ++x) {
        if (!map_->IsInsideSigned(x, y)) continue;
        MAP_TILE& tile = At(x, y);
        tile.terrain = static_cast<uint8_t>(first + (x - left + y - top) % 5);
        tile.SetRotation(0);
        tile.height = static_cast<uint8_t>(level);
        tile.element = NO_ELEMENT;
      }
  }

  // Open meadow at the height of its middle tile.
  void LayOpenPad(int left, int top, int w, int h) {
    keptOpen_.push_back({left, top, w, h});
    const PLACE middle{left + w / 2, top + h / 2};
    const int level = OnMap(middle.x, middle.y) ? At(middle.x, middle.y).height : 30;
    for (int y = top; y < top + h; ++y)
      for (int x = left; x < left + w; ++x) {
        if (!OnMap(x, y)) continue;
        MAP_TILE& tile = At(x, y);
        tile.terrain = static_cast<uint8_t>(MEADOW_FIRST + Hash(x, y, plan_.seed + 43) * 16);
        tile.height = static_cast<uint8_t>(level);
        tile.element = NO_ELEMENT;
      }
  }

  // Building ground: one height inside the rectangle, blending into the land over a margin.
  void Flatten(const TILE_RECT& flat) {
    constexpr int kMargin = 6;
    const int level = At(flat.left + flat.width / 2, flat.top + flat.height / 2).height;
    for (int y = flat.top - kMargin; y < flat.top + flat.height + kMargin; ++y)
      for (int x = flat.left - kMargin; x < flat.left + flat.width + kMargin; ++x) {
        if (!OnMap(x, y)) continue;
        const int outside = std::max({flat.left - x, x - (flat.left + flat.width - 1), flat.top - y,
                                      y - (flat.top + flat.height - 1), 0});
        MAP_TILE& tile = At(x, y);
        const double blend = static_cast<double>(outside) / kMargin;
        tile.height = static_cast<uint8_t>(level + (tile.height - level) * blend);
        if (outside > 0) continue;
        tile.terrain = static_cast<uint8_t>(MEADOW_FIRST + Hash(x, y, plan_.seed + 31) * 16);
        tile.element = NO_ELEMENT;
      }
  }

  void LayWood(const TILE_RECT& wood) {
    for (int y = wood.top; y < wood.top + wood.height; ++y)
      for (int x = wood.left; x < wood.left + wood.width; ++x)
        if (OnMap(x, y)) At(x, y).terrain = static_cast<uint8_t>(FOREST_FIRST + Hash(x, y, plan_.seed + 47) * 8);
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

  // Start places, building ground and the mines' ground (with a tile around it, where their
  // doors open) stay free of trees and boulders.
  bool KeptOpen(int x, int y) const {
    auto inside = [x, y](const TILE_RECT& r) { return r.Contains(x, y, 1); };
    return std::any_of(plan_.starts.begin(), plan_.starts.end(), [&](const PLACE& s) { return Distance(x, y, s) < 10; }) ||
           std::any_of(plan_.flats.begin(), plan_.flats.end(), inside) || std::any_of(keptOpen_.begin(), keptOpen_.end(), inside);
  }

  // Trees thick on forest floor, scattered on meadow; boulders and tufts; reeds on shores.
  void PlantForests() {
    for (int y = 0; y < n_ - 1; ++y)
      for (int x = 0; x < n_ - 1; ++x) {
        MAP_TILE& tile = At(x, y);
        if (KeptOpen(x, y)) continue;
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
  std::vector<TILE_RECT> keptOpen_;  // ground laid for mines
};

const MAP_PLAN SMALL_MAP{
    .file = "data\\maps\\small.map",
    .size = 64,
    .seed = 1234,
    .starts = {{16, 16}, {47, 44}},
    .mountains = {{{46, 14}, 14, {{DEPOSIT_B_FIRST, -4}, {DEPOSIT_A_FIRST, 5}}}, {{14, 46}, 13, {{DEPOSIT_C_FIRST, 0}}}},
    .lakes = {{{33, 32}, 5}},
    .river = false,
};

const MAP_PLAN LARGE_MAP{
    .file = "data\\maps\\large.map",
    .size = 256,
    .seed = 4321,
    .starts = {{40, 40}, {128, 36}, {216, 44}, {40, 212}, {128, 220}, {214, 210}},
    .mountains = {{{84, 84}, 20, {{DEPOSIT_B_FIRST, 0}}},
                  {{176, 90}, 22, {{DEPOSIT_A_FIRST, 0}}},
                  {{80, 170}, 18, {{DEPOSIT_C_FIRST, 0}}},
                  {{180, 168}, 20, {{DEPOSIT_B_FIRST, 0}}},
                  {{30, 126}, 14, {{DEPOSIT_A_FIRST, 0}}},
                  {{226, 126}, 14, {{DEPOSIT_C_FIRST, 0}}}},
    .lakes = {{{60, 130}, 8}, {{200, 130}, 7}, {{150, 200}, 6}},
    .river = true,
};

// A town's map: building ground in the middle with the forest west of it, rock east of it
// and one mountain to the north holding all three deposits (wider fields, for long runs).
const MAP_PLAN TOWN_MAP{
    .file = "data\\maps\\town.map",
    .size = 96,
    .seed = 2468,
    .starts = {{48, 52}},
    .mountains = {{{48, 14},
                   14,
                   {{DEPOSIT_A_FIRST, -7, 7}, {DEPOSIT_B_FIRST, 0, 7}, {DEPOSIT_C_FIRST, 10, 7}}}},
    .lakes = {{{80, 76}, 5}},
    .river = false,
    .flats = {{28, 36, 41, 31}},
    .woods = {{6, 30, 19, 47}},
    .outcrops = {{72, 42, 6, 3}},
};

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
  return WriteMap(SMALL_MAP) && WriteMap(LARGE_MAP) && WriteMap(TOWN_MAP);
}
}  // namespace

// After the definitions, whose tables the movement flags read.
MKDATA_GENERATOR("maps", 80, WriteMaps);
