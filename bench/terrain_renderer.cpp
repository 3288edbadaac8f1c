// The terrain of the main view over the data set's large map with its generated textures and
// shade table: a full redraw of the 15 x 20-tile band with the blit, and the scrolls by one
// column and by one row (the block copy, the new strip and the blit). Each against a plain
// copy of the 800 x 600 frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_ratio.h"
#include "gfx/gfx_surface.h"
#include "sim_world.h"
#include "view/gfx_tables.h"
#include "view/terrain_renderer.h"
#include "world/map/world_map.h"
#include "world/world.h"

namespace {

struct TERRAIN_SCENE {
  SIM_WORLD world;
  GFX_TABLES tables;
  GFX_TERRAIN_RENDERER renderer;
  std::vector<uint8_t> pixels = std::vector<uint8_t>(800 * 600, 0);
  GFX_SURFACE surface{800, 600, 800, pixels.data()};
  bool ready = false;

  TERRAIN_SCENE() {
    std::error_code ec;
    std::filesystem::current_path(OSTRA_GAME_DIR, ec);
    std::string error;
    if (!world.StartMap("data\\maps\\large.map", error)) return;
    g_map->RevealAll(0);
    tables.Create(1);
    const RECT view{MAIN_VIEW_LEFT, MAIN_VIEW_TOP, MAIN_VIEW_LEFT + MAIN_VIEW_TILES, MAIN_VIEW_TOP + MAIN_VIEW_TILES};
    renderer.Create(view, tables.texturePages, tables.shadeTable);
    ready = true;
  }
};

BENCH_BASELINE FrameCopy() { return CopyBaseline(800 * 600, "a memcpy of the 800 x 600 frame"); }

void TerrainFullRedraw(benchmark::State& state) {
  TERRAIN_SCENE scene;
  if (!scene.ready) {
    state.SkipWithError("no generated large map");
    return;
  }
  uint8_t counter = 0;
  int i = 0;
  BENCH_RATIO ratio(state, FrameCopy());
  for (auto _ : state) {
    // A jump of a whole view redraws every tile of the band.
    scene.renderer.Render(&scene.surface, 40 + (i & 1) * 20, 40, &counter);
    ++i;
    benchmark::ClobberMemory();
    ratio.Step();
  }
  ratio.Report();
}
BENCHMARK(TerrainFullRedraw);

void TerrainScroll(benchmark::State& state, int dx, int dy) {
  TERRAIN_SCENE scene;
  if (!scene.ready) {
    state.SkipWithError("no generated large map");
    return;
  }
  uint8_t counter = 0;
  int col = 40, row = 40, step = 0;
  scene.renderer.Render(&scene.surface, col, row, &counter);
  BENCH_RATIO ratio(state, FrameCopy());
  for (auto _ : state) {
    // Back and forth over 100 tiles, one column or row per frame.
    const int direction = (step++ / 100) % 2 ? -1 : 1;
    col += dx * direction;
    row += dy * direction;
    scene.renderer.Render(&scene.surface, col, row, &counter);
    benchmark::ClobberMemory();
    ratio.Step();
  }
  ratio.Report();
}
void TerrainScrollOneColumn(benchmark::State& state) { TerrainScroll(state, 1, 0); }
void TerrainScrollOneRow(benchmark::State& state) { TerrainScroll(state, 0, 1); }
BENCHMARK(TerrainScrollOneColumn);
BENCHMARK(TerrainScrollOneRow);

}  // namespace
