// Path search on the largest map (256 x 256): a long open route, a maze-like route, an
// unreachable target, and the clearing of the search marks that every search starts with.
// A search is measured against one clear of the search marks; the clear itself against a
// memset of the whole tile array.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "world/map/map_tile.h"
#include "world/paths/path.h"
#include "world/world.h"
#include "world/map/world_map.h"
#include "bench_ratio.h"

namespace {
constexpr int32_t SIZE = 256;
constexpr uint8_t OPEN = MOVE_WALKABLE | MOVE_DIAG_NE | MOVE_DIAG_SE | MOVE_DIAG_SW | MOVE_DIAG_NW;

struct ROUTE {
  uint8_t fromX, fromY, toX, toY;
};

// A 256 x 256 map walkable everywhere except its last column and row (as on a real map),
// installed as the world's map.
std::unique_ptr<WORLD_MAP> OpenMap() {
  auto map = std::make_unique<WORLD_MAP>();
  map->Create(SIZE, SIZE, 0);
  for (int32_t y = 0; y < SIZE - 1; ++y)
    for (int32_t x = 0; x < SIZE - 1; ++x) map->TileAt(static_cast<uint8_t>(x), static_cast<uint8_t>(y))->moveFlags = OPEN;
  g_map = map.get();
  return map;
}

void Wall(WORLD_MAP& map, int32_t x, int32_t y) { map.TileAt(static_cast<uint8_t>(x), static_cast<uint8_t>(y))->moveFlags = 0; }

// Walls across the map every 16 rows, each with a gap at alternating ends: the route
// winds through every corridor.
std::unique_ptr<WORLD_MAP> MazeMap() {
  auto map = OpenMap();
  bool gapEast = true;
  for (int32_t y = 15; y < SIZE - 2; y += 16, gapEast = !gapEast)
    for (int32_t x = 0; x < SIZE - 1; ++x)
      if (gapEast ? x < SIZE - 4 : x > 2) Wall(*map, x, y);
  return map;
}

// The target sits inside a closed ring of walls: the flood covers the whole map in vain.
std::unique_ptr<WORLD_MAP> WalledTargetMap() {
  auto map = OpenMap();
  for (int32_t i = 200; i <= 204; ++i) {
    Wall(*map, i, 200), Wall(*map, i, 204), Wall(*map, 200, i), Wall(*map, 204, i);
  }
  return map;
}

void RunSearch(benchmark::State& state, std::unique_ptr<WORLD_MAP> (*makeMap)(), ROUTE route, int expected) {
  auto map = makeMap();
  PATH path{};
  BENCH_RATIO ratio(state, {"a clear of the 256 x 256 search marks", [&map] {
                              map->ClearSearchMarks();
                              benchmark::ClobberMemory();
                            }});
  for (auto _ : state) {
    path.runCount = 1;
    path.cursor = 0;
    const int found = path.Search(route.fromX, route.fromY, route.toX, route.toY, PATH_MODE_ANY, false, PATH_WALK_LIMIT);
    if (found != expected) {
      state.SkipWithError("unexpected search result");
      break;
    }
    benchmark::DoNotOptimize(path);
    ratio.Step();
  }
  ratio.Report();
  state.counters["runs"] = path.runCount;
  g_map = nullptr;
}

void BM_PathSearchOpen(benchmark::State& state) { RunSearch(state, OpenMap, {2, 2, 250, 180}, 1); }
void BM_PathSearchMaze(benchmark::State& state) { RunSearch(state, MazeMap, {2, 2, 2, 250}, 1); }
void BM_PathSearchUnreachable(benchmark::State& state) { RunSearch(state, WalledTargetMap, {2, 2, 202, 202}, 0); }

void BM_ClearSearchMarks(benchmark::State& state) {
  auto map = OpenMap();
  BENCH_RATIO ratio(state, ClearBaseline(static_cast<size_t>(map->TileCount()) * sizeof(MAP_TILE),
                                         "a memset of the 256 x 256 tile array"));
  for (auto _ : state) {
    map->ClearSearchMarks();
    benchmark::ClobberMemory();
    ratio.Step();
  }
  ratio.Report();
  g_map = nullptr;
}
}  // namespace

BENCHMARK(BM_PathSearchOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathSearchMaze)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathSearchUnreachable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClearSearchMarks)->Unit(benchmark::kMicrosecond);
