// One simulation tick of the unit pool with 2000 walking units on the 256 x 256 sample map
// ("data\maps\large.map", or an open map of that size when the sample data is missing).
// Units that arrive are sent on again between ticks, outside the measured time, so every
// measured tick moves a full crowd with its waits, shoves, swaps and detours.
//
// The game's path pool holds 1000 paths, so 2000 walkers need a larger one; the second
// benchmark keeps the game's pools: 1000 walkers among 1000 idle units.
//
// A tick must fit the game's 100 ms tick with room to spare for everything else: its ratio
// is the time over that fixed budget.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <system_error>

#include "world/definitions/definitions.h"
#include "world/game_random.h"
#include "world/map/map_cursor.h"
#include "world/paths/path_pool.h"
#include "world/units/unit_pool.h"
#include "world/world.h"
#include "world/map/world_map.h"
#include "support/harness_picker.h"
#include "bench_ratio.h"

namespace {

constexpr int32_t SIZE = 256;
constexpr uint32_t UNIT_COUNT = 2000;
constexpr double TICK_SECONDS = 0.1;

struct CROWD {
  WORLD_MAP map;
  MAP_CURSOR cursor;
  PATH_POOL paths;
  GAME_RANDOM random{GAME_RANDOM::WORLD_SEED};
  UNIT_POOL units;
  HARNESS_PICKER picker{777u, 8};
  uint32_t walkers = 0;
  bool sampleMap = false;

  CROWD(uint32_t pathCapacity, uint32_t walkerCount) : walkers(walkerCount) {
    std::error_code ignored;
    std::filesystem::current_path(OSTRA_GAME_DIR, ignored);
    sampleMap = map.LoadFile("data\\maps\\large.map") && map.Width() == SIZE;
    if (!sampleMap) OpenMap();
    if (!LoadUnitTypesFile())
      for (UNIT_TYPE& type : g_unitTypes) type.stepSpeed = 12;
    cursor.Init(map.Width(), map.Height(), 0, 0);
    paths.Init(pathCapacity);
    units.Init();
    g_map = &map;
    g_mapCursor = &cursor;
    g_paths = &paths;
    g_random = &random;
    g_units = &units;
    for (uint32_t i = 0; i < UNIT_COUNT; ++i) {
      uint8_t x, y;
      do RandomTile(x, y);
      while (map.TileAt(x, y)->unit != NO_TILE_UNIT);
      units.CreateUnit(static_cast<uint8_t>(1 + i % 8), static_cast<uint8_t>(i % 4), x, y);
    }
    SendIdleOnTheirWay();
  }
  ~CROWD() { ClearWorldPointers(); }

  void OpenMap() {
    map.Create(SIZE, SIZE, 0);
    for (int32_t y = 0; y < SIZE - 1; ++y)
      for (int32_t x = 0; x < SIZE - 1; ++x)
        map.TileAt(static_cast<uint8_t>(x), static_cast<uint8_t>(y))->moveFlags =
            MOVE_WALKABLE | MOVE_DIAG_NE | MOVE_DIAG_SE | MOVE_DIAG_SW | MOVE_DIAG_NW;
  }

  void RandomTile(uint8_t& x, uint8_t& y) {
    do {
      x = static_cast<uint8_t>(picker.Next(static_cast<uint32_t>(map.Width() - 1)));
      y = static_cast<uint8_t>(picker.Next(static_cast<uint32_t>(map.Height() - 1)));
    } while (!map.TileAt(x, y)->IsWalkable());
  }

  // The first `walkers` units walk; a unit that arrived gets a new target some 40 tiles
  // away (a few tries, as not every target can be reached).
  void SendIdleOnTheirWay() {
    for (uint32_t i = 0; i < walkers; ++i) {
      UNIT& unit = *units.Get(static_cast<uint16_t>(i));
      if (!unit.IsUsed() || unit.state != US_IDLE || unit.stepProgress != 0) continue;
      for (int attempt = 0; attempt < 4; ++attempt) {
        int tx = unit.x + static_cast<int>(picker.Next(81)) - 40;
        int ty = unit.y + static_cast<int>(picker.Next(81)) - 40;
        if (!map.IsInsideSigned(tx, ty) || !map.TileAt(static_cast<uint8_t>(tx), static_cast<uint8_t>(ty))->IsWalkable())
          continue;
        if (unit.RouteTo(static_cast<uint8_t>(tx), static_cast<uint8_t>(ty), true, false)) break;
      }
    }
  }

  uint32_t Walking() const {
    uint32_t count = 0;
    for (uint32_t i = 0; i <= units.Highest(); ++i) count += units.IsUnit(i) && units.Get(static_cast<uint16_t>(i))->IsWalking();
    return count;
  }
};

void RunTicks(benchmark::State& state, uint32_t pathCapacity, uint32_t walkerCount) {
  auto crowd = std::make_unique<CROWD>(pathCapacity, walkerCount);
  int64_t ticks = 0;
  BENCH_RATIO ratio(state, TICK_SECONDS, "the 100 ms tick");
  for (auto _ : state) {
    crowd->units.Update();
    ++ticks;
    if (ticks % 8 == 0) {
      ratio.Pause();
      crowd->SendIdleOnTheirWay();
      ratio.Resume();
    }
    ratio.Step();
  }
  ratio.Report();
  state.counters["walking"] = crowd->Walking();
  state.counters["units"] = crowd->units.UsedCount();
  state.counters["sample_map"] = crowd->sampleMap;
  state.SetItemsProcessed(ticks * crowd->units.UsedCount());
}

void BM_UnitTick2000Walkers(benchmark::State& state) { RunTicks(state, UNIT_COUNT, UNIT_COUNT); }
void BM_UnitTickGamePools(benchmark::State& state) { RunTicks(state, PATH_POOL::CAPACITY, PATH_POOL::CAPACITY); }

}  // namespace

BENCHMARK(BM_UnitTick2000Walkers)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_UnitTickGamePools)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
