// A simulation tick in the middle of a great battle: 100 groups of 8 soldiers (50 of each
// side) stand in melee on a flat 256 x 256 map, each soldier fighting the enemy facing it,
// while 200 projectiles fly across the map. The whole session tick runs; outside the
// measured time the fighters are healed and fed and the projectiles topped up, so that the
// battle neither ends nor thins out.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_ratio.h"
#include "sim_world.h"
#include "world/groups/group_pool.h"
#include "world/missiles/missile_pool.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace {

constexpr double TICK_SECONDS = 0.1;
constexpr int MAP_SIZE = 256;
constexpr int GROUP_PAIRS = 50;
constexpr int GROUP_SIZE = 8;
constexpr uint32_t MISSILES_IN_FLIGHT = 200;
constexpr int REFRESH_PERIOD = 10;
constexpr uint16_t FIGHTER_HIT_POINTS = 30000;

// A row of GROUP_SIZE soldiers of `player` from (x, y) eastwards in one group. The
// soldiers are made without a group pool (100 groups of one would fill it) and then join
// a group founded by the first.
int16_t PlaceGroupRow(uint8_t player, uint8_t type, int x, int y) {
  GROUP_POOL* groups = g_groups;
  g_groups = nullptr;
  uint16_t row[GROUP_SIZE];
  for (int k = 0; k < GROUP_SIZE; ++k)
    row[k] = g_units->CreateUnit(type, player, static_cast<uint8_t>(x + k), static_cast<uint8_t>(y));
  g_groups = groups;
  for (uint16_t unit : row)
    if (unit == NO_UNIT) return NO_GROUP_INDEX;
  const int16_t group = g_groups->CreateForUnit(row[0]);
  if (group == NO_GROUP_INDEX) return NO_GROUP_INDEX;
  for (int k = 1; k < GROUP_SIZE; ++k)
    if (!g_groups->Get(static_cast<uint16_t>(group))->AddMember(row[k])) return NO_GROUP_INDEX;
  return group;
}

// Pairs of groups face to face, rows y and y + 1, every soldier fighting its opposite.
bool PlaceBattle(std::string& error) {
  for (int pair = 0; pair < GROUP_PAIRS; ++pair) {
    const int x = 20 + (pair % 10) * 20, y = 20 + (pair / 10) * 40;
    const int16_t north = PlaceGroupRow(0, static_cast<uint8_t>(14 + pair % 3), x, y);
    const int16_t south = PlaceGroupRow(1, static_cast<uint8_t>(15 + pair % 3), x, y + 1);
    if (north == NO_GROUP_INDEX || south == NO_GROUP_INDEX) {
      error = "the groups could not be made";
      return false;
    }
    for (int k = 0; k < GROUP_SIZE; ++k) {
      const uint16_t a = g_units->UnitOnTile(static_cast<uint8_t>(x + k), static_cast<uint8_t>(y));
      const uint16_t b = g_units->UnitOnTile(static_cast<uint8_t>(x + k), static_cast<uint8_t>(y + 1));
      if (a == NO_UNIT || b == NO_UNIT || !g_units->Get(a)->AttackUnit(b) || !g_units->Get(b)->AttackUnit(a)) {
        error = "the soldiers could not start fighting";
        return false;
      }
    }
  }
  return true;
}

// Long flights from the map's west edge to its east half, row by row.
void TopUpMissiles() {
  static uint32_t next = 0;
  while (g_missiles->UsedCount() < MISSILES_IN_FLIGHT) {
    const uint8_t row = static_cast<uint8_t>(10 + next++ % 230);
    if (g_missiles->Launch(2, row, static_cast<uint8_t>(120 + row % 100), static_cast<uint8_t>(240 - row), 17, 0) ==
        NO_MISSILE)
      return;
  }
}

void HealAndFeed() {
  for (uint32_t i = 0; i <= g_units->Highest(); ++i) {
    if (!g_units->IsUnit(static_cast<int32_t>(i))) continue;
    UNIT& unit = *g_units->Get(static_cast<uint16_t>(i));
    unit.hitPoints = FIGHTER_HIT_POINTS;
    unit.condition = FED_CONDITION;
  }
}

void BM_BattleTick(benchmark::State& state) {
  SIM_WORLD sim;
  std::string error;
  if (!sim.StartBlank(MAP_SIZE, 0, error) || !PlaceBattle(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  HealAndFeed();
  TopUpMissiles();
  BENCH_RATIO ratio(state, TICK_SECONDS, "the 100 ms tick");
  int ticks = 0;
  uint32_t fighting = 0;
  for (auto _ : state) {
    sim.RunTick();
    if (++ticks % REFRESH_PERIOD == 0) {
      ratio.Pause();
      HealAndFeed();
      TopUpMissiles();
      ratio.Resume();
    }
    ratio.Step();
  }
  ratio.Report("100 groups in melee, 200 projectiles");
  for (uint32_t i = 0; i <= g_units->Highest(); ++i)
    if (g_units->IsUnit(static_cast<int32_t>(i)) && g_units->Get(static_cast<uint16_t>(i))->state == US_FIGHTING) ++fighting;
  state.counters["groups"] = g_groups->UsedCount();
  state.counters["fighting"] = fighting;
  state.counters["missiles"] = g_missiles->UsedCount();
}
BENCHMARK(BM_BattleTick)->MinTime(2.0);

}  // namespace
