// Two armies on the sample map fight to an end: the same end on every run, and the same
// after the groups, units and projectiles are saved in the middle of the fight and loaded
// into fresh pools.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "battle.h"
#include "session/game_session.h"
#include "sim_world.h"
#include "support/block_bytes.h"
#include "support/temp_dir.h"
#include "world/groups/group_pool.h"
#include "world/missiles/missile_pool.h"
#include "world/units/unit_pool.h"
#include "world/world.h"
#include "world/world_checksum.h"

namespace {

// The round trip waits for this tick and then for a moment with projectiles in flight.
constexpr uint32_t ROUND_TRIP_TICK = 600;

struct BATTLE_RUN {
  BATTLE_RESULT result;
  uint32_t mostMissiles = 0;
  uint32_t roundTripTick = 0;
};

// A temporary folder for the block files; the data set stays the working directory.
class BLOCK_FOLDER {
 public:
  BLOCK_FOLDER() : dataDir_(std::filesystem::current_path()) { std::filesystem::current_path(dataDir_); }
  std::string File(const char* name) const { return (temp_.Path() / name).string(); }

 private:
  std::filesystem::path dataDir_;
  TempWorkDir temp_;
};

// The pool's block loaded into a fresh pool that then takes the old one's place.
template <typename POOL>
void ReplaceByLoadedCopy(POOL*& pool, const BLOCK_FOLDER& folder, const char* name) {
  const std::string saved = folder.File(name), loaded = folder.File("load.sav");
  const std::vector<uint8_t> bytes = SavedBlockBytes(*pool, saved.c_str());
  ASSERT_FALSE(bytes.empty()) << name;
  POOL* fresh = new POOL;
  ASSERT_TRUE(fresh->Init()) << name;
  ASSERT_EQ(LoadBlockBytes(*fresh, bytes, loaded.c_str()), 1) << name << ": " << fresh->LoadError();
  delete pool;
  pool = fresh;
}

void RoundTripPools() {
  const BLOCK_FOLDER folder;
  const uint64_t before = WorldChecksum();
  ReplaceByLoadedCopy(g_groups, folder, "groups.sav");
  ReplaceByLoadedCopy(g_units, folder, "units.sav");
  ReplaceByLoadedCopy(g_missiles, folder, "missiles.sav");
  EXPECT_EQ(WorldChecksum(), before) << "the copies hold the same world";
}

BATTLE_RUN RunBattle(bool roundTrip) {
  BATTLE_RUN run;
  SIM_WORLD sim;
  BATTLE battle;
  std::string error;
  EXPECT_TRUE(battle.Start(sim, error)) << error;
  if (!sim.Running()) return run;
  while (!battle.IsOver() && g_session.tick < BATTLE_TICK_LIMIT) {
    battle.RunTick(sim);
    if (g_missiles->UsedCount() > run.mostMissiles) run.mostMissiles = g_missiles->UsedCount();
    if (roundTrip && run.roundTripTick == 0 && g_session.tick >= ROUND_TRIP_TICK && g_missiles->UsedCount() > 0) {
      run.roundTripTick = g_session.tick;
      RoundTripPools();
    }
  }
  run.result = battle.Result();
  return run;
}

TEST(BattleScenario, TwoArmiesFightToTheSameEndEveryTime) {
  const BATTLE_RUN first = RunBattle(false);
  ASSERT_NE(first.result.endTick, 0u) << "decided within " << BATTLE_TICK_LIMIT << " ticks";
  EXPECT_TRUE(first.result.survivors[0] == 0 || first.result.survivors[1] == 0);
  EXPECT_GT(first.mostMissiles, 0u) << "the archers shot";
  const BATTLE_RUN second = RunBattle(false);
  EXPECT_EQ(second.result, first.result);
  std::printf("battle: survivors %u / %u, ended at tick %u\n", first.result.survivors[0], first.result.survivors[1],
              first.result.endTick);
}

TEST(BattleScenario, AReloadInTheMiddleOfTheFightChangesNothing) {
  const BATTLE_RUN plain = RunBattle(false);
  const BATTLE_RUN reloaded = RunBattle(true);
  ASSERT_NE(reloaded.roundTripTick, 0u) << "projectiles were in flight after tick " << ROUND_TRIP_TICK;
  EXPECT_LT(reloaded.roundTripTick, plain.result.endTick) << "in the middle of the fight";
  EXPECT_EQ(reloaded.result, plain.result);
}

}  // namespace
