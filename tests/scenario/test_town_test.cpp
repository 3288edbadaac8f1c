// The test town run headless: its production chains work for a whole game hour, and two
// runs agree on the world tick by tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/game_session.h"
#include "sim_world.h"
#include "support/ware_invariants.h"
#include "test_town.h"
#include "world/houses/house_pool.h"
#include "world/units/unit_pool.h"
#include "world/world.h"
#include "world/world_checksum.h"

namespace {

constexpr int RUN_TICKS = 20000;
constexpr int CHECK_EVERY = 1000;
// Indices into SIM_PLAYER_COUNTS::produced.
constexpr uint8_t LOGS = 0, STONE = 1, TIMBER = 2, COAL = 5, IRON = 6, GOLD = 7, WINE = 8, BREAD = 10,
                  FLOUR = 11, SAUSAGES = 13;
// Both ends of these ranges are included: Weapons() adds up 26 - 16 + 1 = 11 entries.
constexpr uint8_t FIRST_WEAPON = 16, LAST_WEAPON = 26;
constexpr uint8_t FIRST_SOLDIER = 14, LAST_SOLDIER = 23;

// Results copied out of one run. produced and soldiers concern the test town's player, while both
// unit counts take in the whole unit pool, whoever owns the units.
struct TOWN_RUN {
  std::vector<uint64_t> checksums;
  SIM_PLAYER_COUNTS produced;
  uint32_t soldiers = 0;
  uint32_t unitsTrained = 0;
  uint32_t unitsAtStart = 0;
  uint32_t unitsAtEnd = 0;
};

// Plays a fresh test town to the end and samples it at ticks 1000, 2000 and so on, giving 20
// checksums. The unit count at the start must be read before the first tick, since training and
// deaths change the pool. If the town does not start, the run comes back with no checksums and
// zero counts.
TOWN_RUN RunTown() {
  TOWN_RUN run;
  SIM_WORLD sim;
  std::string error;
  EXPECT_TRUE(sim.StartTestTown(error)) << error;
  if (!sim.Running()) return run;
  run.unitsAtStart = g_units->UsedCount();
  for (int tick = 1; tick <= RUN_TICKS; ++tick) {
    sim.RunTick();
    if (tick % CHECK_EVERY != 0) continue;
    run.checksums.push_back(WorldChecksum());
    // The check answers with text, empty when the invariants hold, so a failure prints what is
    // broken along with the tick. Checking during the run narrows a fault down to a span of 1000
    // ticks.
    EXPECT_EQ(CheckWareInvariants(), "") << "at tick " << tick;
  }
  run.produced = sim.Events().players[TEST_TOWN_PLAYER];
  run.soldiers = CountUnits(TEST_TOWN_PLAYER, FIRST_SOLDIER, LAST_SOLDIER);
  run.unitsTrained = g_session.unitsTrained;
  run.unitsAtEnd = g_units->UsedCount();
  return run;
}

uint32_t Weapons(const SIM_PLAYER_COUNTS& counts) {
  uint32_t total = 0;
  for (uint8_t ware = FIRST_WEAPON; ware <= LAST_WEAPON; ++ware) total += counts.produced[ware];
  return total;
}

class TestTown : public ::testing::Test {
 protected:
  // The runs go one after the other because the game state lives in globals such as g_session and
  // g_units. Each world is local to RunTown, so the first is destroyed before the second starts.
  // The chain tests read the first run; the second serves the comparison.
  static void SetUpTestSuite() {
    first_ = new TOWN_RUN(RunTown());
    second_ = new TOWN_RUN(RunTown());
  }
  static void TearDownTestSuite() {
    delete first_;
    delete second_;
  }
  static TOWN_RUN* first_;
  static TOWN_RUN* second_;
};
TOWN_RUN* TestTown::first_ = nullptr;
TOWN_RUN* TestTown::second_ = nullptr;

TEST_F(TestTown, TwoRunsAgreeEveryThousandTicks) {
  // Without this, two runs that both failed to start would compare equal with their empty lists.
  ASSERT_EQ(first_->checksums.size(), static_cast<size_t>(RUN_TICKS / CHECK_EVERY));
  EXPECT_EQ(first_->checksums, second_->checksums);
}

TEST_F(TestTown, RawMaterialsComeFromTheLand) {
  const SIM_PLAYER_COUNTS& made = first_->produced;
  EXPECT_GE(made.produced[LOGS], 20u) << "woodcutters fell the forest";
  EXPECT_GE(made.produced[STONE], 10u) << "the quarry cuts the outcrop";
  EXPECT_GE(made.produced[COAL], 10u) << "the coal mine";
  EXPECT_GE(made.produced[WINE], 10u) << "the winery harvests its vineyards";
}

TEST_F(TestTown, ProductionChainsTurnRawMaterialsIntoGoods) {
  const SIM_PLAYER_COUNTS& made = first_->produced;
  EXPECT_GE(made.produced[TIMBER], 15u) << "the sawmill";
  EXPECT_GE(made.produced[IRON], 5u) << "the iron smelter";
  EXPECT_GE(made.produced[GOLD], 5u) << "the gold smelter";
  EXPECT_GE(made.produced[FLOUR], 5u) << "the mill";
  EXPECT_GE(made.produced[BREAD], 10u) << "the bakery";
  EXPECT_GE(made.produced[SAUSAGES], 5u) << "the butcher";
  EXPECT_GE(Weapons(made), 15u) << "the workshops make their orders";
}

// Units that died are found by balance: with 60 units at the start and 10 trained, at least 60 +
// 10 - 2 = 68 must be left, so a net loss of two is tolerated.
TEST_F(TestTown, TheSchoolTrainsTheBarracksEquipsAndNobodyStarves) {
  EXPECT_GE(first_->unitsTrained, 10u);
  EXPECT_GE(first_->soldiers, 10u) << "recruits equipped with the workshops' weapons";
  // The inns and the soldiers' food demands feed everyone through the first hungry spell.
  EXPECT_GE(first_->unitsAtEnd, first_->unitsAtStart + first_->unitsTrained - 2);
}

}  // namespace
