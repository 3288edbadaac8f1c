// The map's whole-map passes on the largest sample map: the per-tick clear and spread of
// the redraw marks, a full recompute of the derived bytes, and loading the map block.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "sys/sys_file.h"
#include "world/definitions/definitions.h"
#include "world/definitions/pattern_table.h"
#include "world/map/world_map.h"

namespace {
constexpr const char* LARGE_MAP = "data\\maps\\large.map";

// The benchmarks read the generated game directory.
bool EnterGameDirectory() {
  std::error_code ec;
  std::filesystem::current_path(OSTRA_GAME_DIR, ec);
  return !ec && LoadMapElementTypesFile() && LoadTerrainPatternFile();
}

void RedrawMarksPerTick(benchmark::State& state) {
  WORLD_MAP map;
  if (!EnterGameDirectory() || !map.LoadFile(LARGE_MAP)) return state.SkipWithError("no sample map");
  for (auto _ : state) {
    map.ClearRedrawMarks();
    map.MarkRedraw(100, 100, 115, 115, 0);
    map.SpreadRedrawMarks();
    benchmark::DoNotOptimize(map.Tiles());
  }
}
BENCHMARK(RedrawMarksPerTick);

void RecomputeWholeMap(benchmark::State& state) {
  WORLD_MAP map;
  if (!EnterGameDirectory() || !map.LoadFile(LARGE_MAP)) return state.SkipWithError("no sample map");
  for (auto _ : state) {
    map.RecomputeAll();
    benchmark::DoNotOptimize(map.Tiles());
  }
}
BENCHMARK(RecomputeWholeMap);

void LoadLargeMap(benchmark::State& state) {
  WORLD_MAP map;
  if (!EnterGameDirectory()) return state.SkipWithError("no game directory");
  for (auto _ : state) {
    SYS_FILE file;
    if (!file.OpenExisting(LARGE_MAP) || !map.Load(file)) return state.SkipWithError("map refused");
  }
}
BENCHMARK(LoadLargeMap);
}  // namespace
