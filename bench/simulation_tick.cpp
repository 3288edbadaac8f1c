// A whole simulation tick of the busy world (500 houses, 2000 units, 3000 jobs on a flat
// 256 x 256 map): every step of the session's tick in turn, the house tick and the job
// assignment included, since consecutive iterations walk through every tick number. The
// world runs on as it would in a game; every 500 ticks, outside the measured time, its
// stocks are filled again and its job pool topped up, so it stays busy.
//
// A tick must fit the game's 100 ms with room to spare: the ratio is the time over that
// fixed budget. BM_BusyHouseTick times the house tick alone (every tenth game tick).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_ratio.h"
#include "busy_world.h"
#include "sim_world.h"
#include "world/houses/house_pool.h"
#include "world/record_pool.h"
#include "world/units/unit_pool.h"
#include "world/wares/job_pool.h"
#include "world/world.h"

namespace {

constexpr double TICK_SECONDS = 0.1;
constexpr int REFRESH_PERIOD = 500;

void SetWorldCounters(benchmark::State& state) {
  state.counters["houses"] = g_houses->UsedCount();
  state.counters["units"] = g_units->UsedCount();
  state.counters["jobs"] = g_jobs->Records().Used();
}

// False (and the benchmark skipped) when the busy world cannot be built.
bool StartOrSkip(SIM_WORLD& sim, benchmark::State& state) {
  std::string error;
  if (StartBusyWorld(sim, error)) return true;
  state.SkipWithError(error.c_str());
  return false;
}

void BM_BusyWorldTick(benchmark::State& state) {
  SIM_WORLD sim;
  if (!StartOrSkip(sim, state)) return;
  BENCH_RATIO ratio(state, TICK_SECONDS, "the 100 ms tick");
  int ticks = 0;
  for (auto _ : state) {
    sim.RunTick();
    if (++ticks % REFRESH_PERIOD == 0) {
      ratio.Pause();
      RefreshBusyWorld();
      ratio.Resume();
    }
    ratio.Step();
  }
  ratio.Report("500 houses, 2000 units, 3000 jobs");
  SetWorldCounters(state);
}
BENCHMARK(BM_BusyWorldTick)->MinTime(2.0);

void BM_BusyHouseTick(benchmark::State& state) {
  SIM_WORLD sim;
  if (!StartOrSkip(sim, state)) return;
  BENCH_RATIO ratio(state, TICK_SECONDS, "the 100 ms tick");
  int ticks = 0;
  for (auto _ : state) {
    g_houses->Tick();
    if (++ticks % 50 == 0) {
      ratio.Pause();
      RefreshBusyWorld();
      ratio.Resume();
    }
    ratio.Step();
  }
  ratio.Report("500 houses");
  SetWorldCounters(state);
}
BENCHMARK(BM_BusyHouseTick)->MinTime(2.0);

}  // namespace
