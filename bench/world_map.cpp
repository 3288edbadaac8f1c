// The map's whole-map passes on the largest sample map: the per-tick clear and spread of
// the redraw marks, a full recompute of the derived bytes, and loading the map block; each
// against one memset of the map's tile array.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "sys/sys_file.h"
#include "world/definitions/definitions.h"
#include "world/definitions/pattern_table.h"
#include "world/map/world_map.h"
#include "bench_ratio.h"

namespace {
constexpr const char* LARGE_MAP = "data\\maps\\large.map";

// The benchmarks read the generated game directory.
bool EnterGameDirectory() {
  std::error_code ec;
  std::filesystem::current_path(OSTRA_GAME_DIR, ec);
  return !ec && LoadMapElementTypesFile() && LoadTerrainPatternFile();
}

BENCH_BASELINE ClearOfTiles(const WORLD_MAP& map) {
  return ClearBaseline(static_cast<size_t>(map.TileCount()) * sizeof(MAP_TILE), "a memset of the tile array");
}

void RedrawMarksPerTick(benchmark::State& state) {
  WORLD_MAP map;
  if (!EnterGameDirectory() || !map.LoadFile(LARGE_MAP)) return state.SkipWithError("no sample map");
  BENCH_RATIO ratio(state, ClearOfTiles(map));
  for (auto _ : state) {
    map.ClearRedrawMarks();
    map.MarkRedraw(100, 100, 115, 115, 0);
    map.SpreadRedrawMarks();
    benchmark::DoNotOptimize(map.Tiles());
    ratio.Step();
  }
  ratio.Report();
}
BENCHMARK(RedrawMarksPerTick);

void RecomputeWholeMap(benchmark::State& state) {
  WORLD_MAP map;
  if (!EnterGameDirectory() || !map.LoadFile(LARGE_MAP)) return state.SkipWithError("no sample map");
  BENCH_RATIO ratio(state, ClearOfTiles(map));
  for (auto _ : state) {
    map.RecomputeAll();
    benchmark::DoNotOptimize(map.Tiles());
    ratio.Step();
  }
  ratio.Report();
}
BENCHMARK(RecomputeWholeMap);

void LoadLargeMap(benchmark::State& state) {
  WORLD_MAP map;
  if (!EnterGameDirectory() || !map.LoadFile(LARGE_MAP)) return state.SkipWithError("no sample map");
  BENCH_RATIO ratio(state, ClearOfTiles(map));
  for (auto _ : state) {
    SYS_FILE file;
    if (!file.OpenExisting(LARGE_MAP) || !map.Load(file)) return state.SkipWithError("map refused");
    ratio.Step();
  }
  ratio.Report();
}
BENCHMARK(LoadLargeMap);
}  // namespace
