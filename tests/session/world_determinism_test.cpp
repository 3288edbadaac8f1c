// The simulation gives the same world from the same start: the sample small map with a
// crowd of walking units, run through the session's tick twice, and once saved and loaded
// into a fresh world half way, reaches the same world checksum tick by tick.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "session/game_session.h"
#include "sys/sys_file.h"
#include "world/game_random.h"
#include "world/paths/path_pool.h"
#include "world/units/unit_pool.h"
#include "world/world.h"
#include "world/world_checksum.h"
#include "world/world_set.h"
#include "world/map/world_map.h"
#include "support/harness_picker.h"

namespace {

constexpr const char* kMap = "data\\maps\\small.map";
constexpr int kUnits = 150;
constexpr int kTicks = 1500;

void RandomWalkableTile(HARNESS_PICKER& picker, uint8_t& x, uint8_t& y) {
  do {
    x = static_cast<uint8_t>(picker.Next(static_cast<uint32_t>(g_map->Width() - 1)));
    y = static_cast<uint8_t>(picker.Next(static_cast<uint32_t>(g_map->Height() - 1)));
  } while (!g_map->Tile(x, y)->IsWalkable() || g_map->Tile(x, y)->unit != NO_TILE_UNIT);
}

void StartSession() {
  g_session.Reset();
  g_session.tick = 0;
  g_session.mode = GAME_SESSION::MODE_SINGLE;
  g_session.playerCount = 3;
  GAME_GOAL pending{};  // keeps the game from being won while the crowd walks
  pending.type = GAME_GOAL::TIME;
  pending.victory = 1;
  pending.SetTick(0xFFFFFFFFu);
  g_session.players[0].AddGoal(pending);
}

// The world half way is saved and read back into a freshly made set of managers, which
// then replaces the running world (never loaded into the objects that saved it).
void SaveAndReloadWorldState() {
  const std::string name =
      (std::filesystem::temp_directory_path() / ("ostra_world_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".bin")).string();
  const char* error = "";
  {
    SYS_FILE out;
    ASSERT_TRUE(out.Open(name.c_str()));
    ASSERT_TRUE(out.Rewrite());
    ASSERT_TRUE(SaveWorld(out, &error)) << error;
  }
  const UNIT_POOL* savedUnits = g_units;
  {
    WORLD_SET staged;
    ASSERT_TRUE(staged.Create());
    SYS_FILE in;
    ASSERT_TRUE(in.OpenExisting(name.c_str()));
    ASSERT_TRUE(LoadWorld(in, staged, &error)) << error;
    EXPECT_EQ(in.Tell(), in.Size());
    InstallWorldSet(staged);
  }  // the set now holds the saved world's managers and frees them
  EXPECT_NE(g_units, savedUnits);
  std::filesystem::remove(name);
}

struct OUTCOME {
  std::vector<uint64_t> checksums;
  int routes = 0;
};

OUTCOME RunCrowd(bool reloadHalfWay) {
  StartSession();
  EXPECT_TRUE(CreateWorld(kMap)) << "the sample data must hold " << kMap;
  HARNESS_PICKER picker(77u);
  for (int i = 0; i < kUnits; ++i) {
    uint8_t x, y;
    RandomWalkableTile(picker, x, y);
    g_units->CreateUnit(static_cast<uint8_t>(i % 24), static_cast<uint8_t>(i % 3), x, y);
  }
  OUTCOME outcome;
  for (int tick = 1; tick <= kTicks; ++tick) {
    if (reloadHalfWay && tick == kTicks / 2) SaveAndReloadWorldState();
    for (uint32_t i = 0; i <= g_units->Highest(); ++i) {
      if (!g_units->IsUnit(static_cast<int32_t>(i))) continue;
      UNIT& unit = *g_units->Get(static_cast<uint16_t>(i));
      if (unit.state != US_IDLE || unit.stepProgress != 0 || picker.Next(3) != 0) continue;
      uint8_t x, y;
      RandomWalkableTile(picker, x, y);
      if (unit.RouteTo(x, y, true, false)) ++outcome.routes;
    }
    g_session.RunTick();
    if (tick % 100 == 0) outcome.checksums.push_back(WorldChecksum());
  }
  ReleaseWorld();
  return outcome;
}

TEST(WorldDeterminism, SameStartSameWorldTickByTick) {
  OUTCOME first = RunCrowd(false);
  OUTCOME second = RunCrowd(false);
  OUTCOME reloaded = RunCrowd(true);
  ASSERT_EQ(first.checksums.size(), static_cast<size_t>(kTicks / 100));
  EXPECT_GT(first.routes, 500) << "the crowd must really walk";
  EXPECT_EQ(first.checksums, second.checksums);
  EXPECT_EQ(first.checksums, reloaded.checksums);
}

TEST(WorldChecksum, LeavesOutOnlyWhatThePresentationWrites) {
  ASSERT_TRUE(CreateWorld(kMap));
  uint16_t unit = g_units->CreateUnit(0, 0, 20, 20);
  ASSERT_NE(unit, NO_UNIT);
  const uint64_t start = WorldChecksum();
  g_map->Tile(3, 4)->MarkRedraw(2);
  g_units->Get(unit)->lastSprite = 1234;
  EXPECT_EQ(WorldChecksum(), start);
  g_map->Tile(3, 4)->searchMark = 5;
  EXPECT_NE(WorldChecksum(), start);
  g_map->Tile(3, 4)->searchMark = 0;
  g_random->Next(10);
  EXPECT_NE(WorldChecksum(), start);
  ReleaseWorld();
  EXPECT_EQ(WorldChecksum(), 0u);
}

}  // namespace
