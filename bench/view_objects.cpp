// The map object layer over a busy view, and one row of the minimap, each against a copy
// of the 800 x 600 frame. The busy view: 200 units walking and carrying, 40 finished
// houses with their animations and a tree on every other free tile, all explored.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_ratio.h"
#include "gfx/gfx_surface.h"
#include "sim_world.h"
#include "view/gfx_tables.h"
#include "view/minimap.h"
#include "view/object_renderer.h"
#include "world/houses/house_pool.h"
#include "world/map/world_map.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace {

// The loops below fill columns 6 to 28 and rows 6 to 29, a margin around the view that still lies
// inside the map's 0 to 39. Check this again when moving the view or shrinking the map.
constexpr int kMapSize = 40;
constexpr int kViewCol = 10, kViewRow = 10;
constexpr uint8_t kMatureTree = 90;

BENCH_BASELINE FrameCopy() { return CopyBaseline(800 * 600, "memcpy of the 800 x 600 frame"); }

// Fills the view in a fixed order, houses, units, then trees, because the later passes skip tiles
// that the earlier ones took. Units stand only where x + y is even and trees only where it is odd,
// so the two never compete for a tile.
bool StartBusyView(SIM_WORLD& sim) {
  std::error_code ec;
  std::filesystem::current_path(OSTRA_GAME_DIR, ec);
  std::string error;
  if (ec || !sim.StartBlank(kMapSize, 0, error)) return false;
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x) g_map->Tile(static_cast<uint8_t>(x), static_cast<uint8_t>(y))->SetExplored(0);
  // Ten rows of five columns give 50 candidate sites for 40 houses, so up to ten refusals are
  // tolerated. The type follows the number already placed, so a refused type is tried again at the
  // next site.
  int houses = 0;
  for (int y = kViewRow; y < kViewRow + 20 && houses < 40; y += 2)
    for (int x = kViewCol - 2; x < kViewCol + 17 && houses < 40; x += 4)
      if (g_houses->PlaceFinishedHouse(static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(houses % 29), 0) >= 0)
        ++houses;
  int units = 0;
  for (int y = kViewRow - 3; y < kViewRow + 19 && units < 200; ++y)
    for (int x = kViewCol - 4; x < kViewCol + 19 && units < 200; ++x) {
      MAP_TILE* tile = g_map->Tile(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
      if (tile->house != NO_TILE_HOUSE || (x + y) % 2) continue;
      const uint16_t id = g_units->CreateUnit(static_cast<uint8_t>(units % 24), static_cast<uint8_t>(units % 4),
                                              static_cast<uint8_t>(x), static_cast<uint8_t>(y));
      if (id == NO_UNIT) continue;
      UNIT* u = g_units->Get(id);
      // Spreads the units over the step: unit 7 gets 7 * 37 % 256 = 3. As 37 is odd, no two of the
      // 200 share a value.
      u->stepProgress = static_cast<uint16_t>(units * 37 % 256);
      u->facing = static_cast<uint8_t>(units % 8);
      u->offsetX = -40;
      u->state = US_WALKING;
      if (u->IsSerf()) u->t.serf.ware = static_cast<uint8_t>(units % 27);
      ++units;
    }
  for (int y = kViewRow - 4; y < kViewRow + 20; ++y)
    for (int x = kViewCol - 4; x < kViewCol + 19; ++x) {
      MAP_TILE* tile = g_map->Tile(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
      if (tile->house == NO_TILE_HOUSE && tile->unit == NO_TILE_UNIT && !tile->IsFootprint() && (x + y) % 2)
        tile->element = kMatureTree;
    }
  // A partly filled view counts as a failure, so a timing never comes from a lighter load.
  return houses == 40 && units == 200;
}

void ObjectPassOverBusyView(benchmark::State& state) {
  SIM_WORLD sim;
  if (!StartBusyView(sim)) return state.SkipWithError("no busy view (run mkdata first)");
  GFX_TABLES tables;
  tables.Create(1);
  GFX_MAP_RENDERER renderer;
  if (!renderer.Create(RECT{200, 0, 215, 15})) return state.SkipWithError("no sprite packs");
  for (int p = 0; p < PLAYER_REMAPS; ++p) renderer.playerRemaps[p] = tables.playerRemaps[p];
  std::vector<uint8_t> pixels(800 * 600, 0);
  GFX_SURFACE screen{800, 600, 800, pixels.data()};
  uint32_t tick = 0;
  BENCH_RATIO ratio(state, FrameCopy());
  for (auto _ : state) {
    // The simulation does not run in this loop, so the tick is advanced by hand; the units keep
    // their places from frame to frame.
    renderer.SetFrameValues(0, tick++);
    renderer.Draw(&screen, kViewCol, kViewRow);
    benchmark::DoNotOptimize(pixels.data());
    ratio.Step();
  }
  ratio.Report();
}
BENCHMARK(ObjectPassOverBusyView);

void MinimapRow(benchmark::State& state) {
  SIM_WORLD sim;
  std::error_code ec;
  std::filesystem::current_path(OSTRA_GAME_DIR, ec);
  std::string error;
  if (ec || !sim.StartTestTown(error)) return state.SkipWithError("no test town (run mkdata first)");
  GFX_TABLES tables;
  tables.Create(1);
  // Must be set before the minimap is used and reset before returning, since it points to a local.
  // Rebuild stays outside the loop, so only Draw is timed.
  g_gfxTables = &tables;
  GFX_MINIMAP minimap;
  minimap.Rebuild();
  minimap.SetViewSize(15, 15);
  std::vector<uint8_t> pixels(800 * 600, 0);
  GFX_SURFACE screen{800, 600, 800, pixels.data()};
  BENCH_RATIO ratio(state, FrameCopy());
  for (auto _ : state) {
    minimap.Draw(&screen);
    benchmark::DoNotOptimize(pixels.data());
    ratio.Step();
  }
  ratio.Report();
  g_gfxTables = nullptr;
}
BENCHMARK(MinimapRow);

}  // namespace
