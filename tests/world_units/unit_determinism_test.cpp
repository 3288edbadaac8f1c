// Lockstep and savegames rely on the unit simulation giving the same world from the same
// start: 200 units walking random routes on a crowded little map, run twice, must end in
// byte-identical unit pools and random generators, also when the pool is saved and
// loaded half way.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "sys/sys_file.h"
#include "unit_world_fixture.h"
#include "support/harness_picker.h"

namespace {

// Fills a narrow map with units, sends idle ones on random routes for 2000 ticks and compares the
// raw bytes of the unit pool and the world's random generator between runs. RunCrowd does one
// complete run, and SaveAndReload can replace the pool with its saved copy in the middle. Routes
// are chosen by a separate picker with a fixed seed, so differences can only come from the
// simulation or the reload.
constexpr int MAP_SIZE = 40;
constexpr int UNIT_COUNT = 200;
constexpr int TICKS = 2000;

// Walls and tiles without diagonal exits, so that walkers meet in narrow places.
std::vector<std::string> CrowdedMap() {
  std::vector<std::string> rows(MAP_SIZE, std::string(MAP_SIZE, '.'));
  for (int y = 0; y < MAP_SIZE; ++y)
    for (int x = 0; x < MAP_SIZE; ++x) {
      // The pattern is pure arithmetic, so each run gets the same map. Columns 5, 15, 25 and 35
      // are walls with a gap where y % 8 is 3, which squeezes the walkers together.
      int v = (x * 7 + y * 13) % 17;
      if (v == 0 || (x % 10 == 5 && y % 8 != 3)) rows[y][x] = '#';
      else if (v == 5) rows[y][x] = 'x';
    }
  return rows;
}

// Pool and generator are the result to compare; the three counters only prove that the run was
// eventful.
struct OUTCOME {
  std::vector<uint8_t> pool;
  uint8_t random[sizeof(GAME_RANDOM)];
  int swaps = 0;
  int shoves = 0;
  int routes = 0;
};

void SaveAndReload(UNIT_POOL& units) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("ostra_unit_determinism_" + std::to_string(std::random_device{}()));
  {
    SYS_FILE out;
    ASSERT_TRUE(out.Open(file.string().c_str()));
    ASSERT_TRUE(units.Save(out));
  }
  SYS_FILE in;
  ASSERT_TRUE(in.OpenExisting(file.string().c_str()));
  ASSERT_TRUE(units.Load(in)) << units.LoadError();
  in.Close();
  std::filesystem::remove(file);
}

OUTCOME RunCrowd(bool reloadHalfWay) {
  UNIT_WORLD world(CrowdedMap());
  HARNESS_PICKER picker(20240601u);
  auto randomTile = [&](uint8_t& x, uint8_t& y) {
    do {
      x = static_cast<uint8_t>(picker.Next(MAP_SIZE - 1));
      y = static_cast<uint8_t>(picker.Next(MAP_SIZE - 1));
    } while (!world.Tile(x, y).IsWalkable());
  };
  static constexpr uint8_t TYPES[] = {0, 1, 2, 3, 5, 6, 14, 15, 19, 23};
  for (int i = 0; i < UNIT_COUNT; ++i) {
    uint8_t x, y;
    do {
      randomTile(x, y);
    } while (world.Tile(x, y).unit != NO_TILE_UNIT);
    world.Create(TYPES[i % std::size(TYPES)], x, y, static_cast<uint8_t>(i % 3));
  }

  OUTCOME outcome;
  for (int tick = 0; tick < TICKS; ++tick) {
    if (reloadHalfWay && tick == TICKS / 2) SaveAndReload(world.units);
    for (uint32_t i = 0; i <= world.units.Highest(); ++i) {
      UNIT& unit = world.U(static_cast<uint16_t>(i));
      // The picker is asked last, only for idle units that stand still. Any difference in the
      // world therefore shifts the later draws and grows instead of staying hidden.
      if (!unit.IsUsed() || unit.state != US_IDLE || unit.stepProgress != 0 || picker.Next(4) != 0) continue;
      uint8_t tx, ty;
      randomTile(tx, ty);
      if (unit.RouteTo(tx, ty, true, false)) ++outcome.routes;
    }
    world.Tick();
    for (uint32_t i = 0; i <= world.units.Highest(); ++i) {
      const UNIT& unit = world.U(static_cast<uint16_t>(i));
      // Progress is one tick below full only in the first tick of a step, so a step lasting many
      // ticks is counted once.
      bool stepJustStarted = unit.stepProgress == STEP_PROGRESS_FULL - unit.stepSpeed;
      if (unit.swapFlag && stepJustStarted) ++outcome.swaps;
      if (unit.state == US_SHOVED && stepJustStarted) ++outcome.shoves;
    }
    if (tick % 100 == 0) {
      EXPECT_EQ(world.CheckTiles(), "") << "tick " << tick;
    }
  }
  EXPECT_EQ(world.CheckTiles(), "");
  EXPECT_EQ(world.units.UsedCount(), static_cast<uint32_t>(UNIT_COUNT));
  const uint8_t* data = world.units.Records().Data();
  // The whole capacity is copied, unused records included, so leftovers in free slots must match
  // too.
  outcome.pool.assign(data, data + UNIT_POOL::CAPACITY * UNIT_POOL::RECORD_SIZE);
  std::memcpy(outcome.random, &world.random, sizeof outcome.random);
  return outcome;
}

TEST(UnitDeterminism, SameStartSameWorld) {
  OUTCOME first = RunCrowd(false);
  OUTCOME second = RunCrowd(false);
  OUTCOME reloaded = RunCrowd(true);
  // The run must have exercised the interesting parts: many routes, swaps and shoves.
  EXPECT_GT(first.routes, 400);
  EXPECT_GT(first.swaps, 10);
  EXPECT_GT(first.shoves, 5);
  GAME_RANDOM untouched(GAME_RANDOM::WORLD_SEED);
  // A generator that never moved would make the comparisons below meaningless.
  EXPECT_NE(0, std::memcmp(first.random, &untouched, sizeof first.random)) << "the shoves draw from the generator";
  EXPECT_TRUE(first.pool == second.pool);
  EXPECT_EQ(0, std::memcmp(first.random, second.random, sizeof first.random));
  EXPECT_TRUE(first.pool == reloaded.pool);
  EXPECT_EQ(0, std::memcmp(first.random, reloaded.random, sizeof first.random));
}

}  // namespace
