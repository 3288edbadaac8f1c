// The map queries of the searches on a 256 x 256 map, each against one clear of the whole
// map's search marks (the pass every map search starts with), timed in the same run:
//   HouseSiteCheckWholeMap  the house-site check with its marker grid for every tile of the
//                           map as entrance (what a full placement preview sweep costs);
//   ResourceSearch/kind     one square-ring search of each of the nine kinds from the map's
//                           centre on a map where no tile passes, so every ring is tested.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench_ratio.h"
#include "world/definitions/definitions.h"
#include "world/definitions/house_type.h"
#include "world/definitions/map_element_type.h"
#include "world/definitions/pattern_table.h"
#include "world/map/map_cursor.h"
#include "world/map/world_map.h"
#include "world/searches/house_site_check.h"
#include "world/searches/resource_search.h"
#include "world/world.h"

namespace {

constexpr int32_t SIZE = 256;
constexpr uint8_t PLAYER = 0, OTHER_PLAYER = 1;
constexpr uint8_t SITE_TYPE = 2;
constexpr uint8_t TREE = 14;

// An open, explored, buildable map behind g_map and g_mapCursor, with a house type of a
// 3 x 3 footprint in a 5 x 5 clearance.
struct SEARCH_MAP {
  WORLD_MAP map;
  MAP_CURSOR cursor;

  SEARCH_MAP() {
    ResetDefinitionTables();
    std::memset(g_terrainPatterns, 0, sizeof g_terrainPatterns);
    g_terrainPatterns[0] = TERRAIN_PATTERN{100, 1, 1, {0, 0}, 0};
    g_mapElementTypes[TREE].resource = 1;
    g_mapElementTypes[TREE].keepClear = 1;
    g_mapElementTypes[TREE].replaceable = 1;
    HOUSE_TYPE& type = g_houseTypes[SITE_TYPE];
    for (int row = 2; row <= 6; ++row)
      for (int column = 3; column <= 7; ++column)
        type.planGrid[row][column] = row >= 3 && row <= 5 && column >= 4 && column <= 6
                                         ? PLAN_FOOTPRINT | PLAN_LEVEL | PLAN_REPLACEABLE
                                         : PLAN_CLEARANCE;
    map.Create(SIZE, SIZE, 0);
    for (int32_t i = 0; i < map.TileCount(); ++i) map.Tiles()[i].explored = 0xFF;
    map.RecomputeAll();
    cursor.Init(SIZE, SIZE, 0, 0);
    g_map = &map;
    g_mapCursor = &cursor;
  }
  ~SEARCH_MAP() {
    g_map = nullptr;
    g_mapCursor = nullptr;
    ResetDefinitionTables();
  }
  BENCH_BASELINE MarkClear() {
    // The map clears only where marks may be; the whole map is noted first, so this is the
    // full clear of a search that reached every tile.
    return {"one clear of the whole map's search marks", [this] {
              map.NoteSearchMarks(0, 0, SIZE, SIZE);
              map.ClearSearchMarks();
              benchmark::ClobberMemory();
            }};
  }

  // Makes every tile fail the kind's predicate as late as it can.
  void FailEverywhere(uint8_t kind) {
    for (int32_t i = 0; i < map.TileCount(); ++i) {
      MAP_TILE& tile = map.Tiles()[i];
      switch (kind) {
        case SK_FREE:
        case SK_QUARRY: tile.unit = 1; break;  // walkable, but taken
        case SK_HARVEST: tile.element = TREE, tile.unit = 1; break;
        case SK_PLANT: tile.element = TREE; break;  // a neighbour needs room
        case SK_FIELD_WORK:
        case SK_WINE_WORK: tile.SetFieldKind(FIELD_CROP), tile.owner = OTHER_PLAYER; break;
        default: tile.SetPlanKind(PLAYER, 3); break;  // already planned
      }
    }
    map.RecomputeAll();
  }
};

void HouseSiteCheckWholeMap(benchmark::State& state) {
  SEARCH_MAP world;
  uint8_t grid[SITE_MARKER_CELLS];
  BENCH_RATIO ratio(state, world.MarkClear());
  int fine = 0;
  for (auto _ : state) {
    fine = 0;
    for (int y = 0; y < SIZE; ++y)
      for (int x = 0; x < SIZE; ++x)
        fine += CheckHouseSite(static_cast<uint8_t>(x), static_cast<uint8_t>(y), SITE_TYPE, PLAYER, grid);
    benchmark::DoNotOptimize(fine);
    ratio.Step();
  }
  ratio.Report(std::to_string(fine) + " good sites");
}
BENCHMARK(HouseSiteCheckWholeMap)->Unit(benchmark::kMillisecond);

void ResourceSearch(benchmark::State& state) {
  const uint8_t kind = static_cast<uint8_t>(state.range(0));
  SEARCH_MAP world;
  world.FailEverywhere(kind);
  uint8_t hits[2 * SEARCH_MAX_HITS];
  BENCH_RATIO ratio(state, world.MarkClear());
  int found = 0;
  for (auto _ : state) {
    found = FindResourceTiles(kind, SIZE / 2, SIZE / 2, hits, PLAYER);
    benchmark::DoNotOptimize(found);
    ratio.Step();
  }
  const int rings = SEARCH_KINDS[kind].rings;
  ratio.Report(std::to_string((2 * rings - 1) * (2 * rings - 1) - 1) + " tiles, " + std::to_string(found) + " hits");
}
BENCHMARK(ResourceSearch)->DenseRange(0, SEARCH_KIND_COUNT - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
