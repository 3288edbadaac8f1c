// The house pool's two per-tick passes over a full pool: 500 staffed producers on a
// 256 x 256 open map, each with its worker inside and its inputs in stock.
//   BM_HouseTick     the house tick (every tenth game tick): offers, counting down, work
//                    cycles starting and finishing;
//   BM_HouseAnimate  the animation pass of every game tick, with ambient draws.
// Between iterations, outside the measured time, the wares made are taken away again and
// the delivery jobs dropped, so every measured tick finds houses that can work.
//
// A pass must fit the game's 100 ms tick with room to spare: its ratio is the time over
// that fixed budget.
#include <benchmark/benchmark.h>

#include "bench_ratio.h"
#include "support/economy_fixture.h"

namespace {

constexpr int32_t SIZE = 256;
constexpr int COLUMNS = 25, ROWS = 20;  // 500 houses
constexpr double TICK_SECONDS = 0.1;
constexpr uint8_t INPUT_WARE = 3, OUTPUT_WARE = 8;

struct BUSY_TOWN {
  ECONOMY_WORLD world{SIZE, SIZE};

  BUSY_TOWN() {
    for (int t = 0; t < HOUSE_TYPE_COUNT; ++t) {
      HOUSE_TYPE& type = g_houseTypes[t];
      type.inputWares[0] = INPUT_WARE;
      type.outputWares[0] = OUTPUT_WARE;
      type.animations[0].frameCount = 4;
      type.animations[1].frameCount = 6;
      type.animations[7].frameCount = 8;
    }
    for (int row = 0; row < ROWS; ++row)
      for (int column = 0; column < COLUMNS; ++column) {
        const int16_t index = world.houses.PlaceFinishedHouse(static_cast<uint8_t>(5 + 10 * column),
                                                              static_cast<uint8_t>(5 + 12 * row), ECONOMY_PLAIN, 0);
        const uint16_t worker = world.Unit(ECONOMY_WORKER_TYPE, 5 + 10 * column, 7 + 12 * row);
        world.U(worker).home = index;
        world.U(worker).condition = 200;
        world.units.AddResident(index, worker);
      }
    Refill();
  }
  // Whether the houses really work: wares made within 20 house ticks.
  bool Works() {
    int made = 0;
    for (int tick = 0; tick < 20; ++tick) {
      world.houses.Tick();
      for (uint32_t i = 0; i <= world.houses.Highest(); ++i) made += world.H(static_cast<int16_t>(i)).p.stocks.output[0];
      Refill();
    }
    return made > 0;
  }
  // Inputs full, outputs and promises empty, no jobs: every house can work again.
  void Refill() {
    world.jobs.Init();
    for (uint32_t i = 0; i <= world.houses.Highest(); ++i) {
      HOUSE& house = world.H(static_cast<int16_t>(i));
      house.p.stocks.input[0] = 200;
      house.p.stocks.output[0] = 0;
      house.p.stocks.promised[0] = 0;
      house.p.stocks.incoming[0] = 0;
    }
  }
};

void BM_HouseTick(benchmark::State& state) {
  BUSY_TOWN town;
  if (!town.Works()) state.SkipWithError("the houses of the busy town do not work");
  BENCH_RATIO ratio(state, TICK_SECONDS, "the 100 ms tick");
  for (auto _ : state) {
    town.world.houses.Tick();
    ratio.Pause();
    town.Refill();
    ratio.Resume();
    ratio.Step();
  }
  ratio.Report();
}
BENCHMARK(BM_HouseTick);

void BM_HouseAnimate(benchmark::State& state) {
  BUSY_TOWN town;
  for (uint32_t i = 0; i <= town.world.houses.Highest(); ++i) {
    HOUSE& house = town.world.H(static_cast<int16_t>(i));
    house.state = i % 2 ? HS_WORKING : HS_IDLE;
    house.SetAnimation(0);
  }
  BENCH_RATIO ratio(state, TICK_SECONDS, "the 100 ms tick");
  for (auto _ : state) {
    town.world.houses.AnimateAll();
    ratio.Step();
  }
  ratio.Report();
}
BENCHMARK(BM_HouseAnimate);

}  // namespace
