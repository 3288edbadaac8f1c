// Computer players in whole games: one alone on the town map builds a working town and
// trains soldiers; the same game comes out of a second process, also across a savegame
// written at half time and loaded by a third; and a computer opponent attacks.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "ai_watch.h"
#include "session/game_session.h"
#include "sim_world.h"
#include "support/temp_dir.h"
#include "world/world_checksum.h"

namespace {

constexpr int COMPUTER_TOWN_MISSION = 30;
constexpr int RIVALS_MISSION = 31;
constexpr uint8_t COMPUTER = 1;
constexpr uint32_t RUN_TICKS = 30000;
// 15000 ticks, a multiple of CHECK_EVERY, so the end of the first half is itself a checkpoint and
// 15 checkpoints fall on each side of the split.
constexpr uint32_t HALF_TICKS = RUN_TICKS / 2;
constexpr uint32_t CHECK_EVERY = 1000;

struct CHECKPOINT {
  uint32_t tick;
  uint64_t checksum;
  bool operator==(const CHECKPOINT&) const = default;
};

// What is kept of the one long game after its world is gone. checkpoints holds a tick with its
// world checksum, in rising tick order.
struct TOWN_RUN {
  std::vector<CHECKPOINT> checkpoints;
  AI_WATCH_PLAYER computer;
  int typesBuilt = 0;
  uint32_t produced = 0;
};

// Plays the mission in this process and copies the results out before the local world and watch
// are destroyed. A full run gives 30000 / 1000 = 30 checkpoints, while an early outcome ends the
// loop and leaves the list shorter. If the mission does not start, the failure is recorded and an
// empty run comes back, because the fatal ASSERT macros cannot be used in a function that returns
// a value.
TOWN_RUN RunComputerTown() {
  TOWN_RUN run;
  SIM_WORLD sim;
  std::string error;
  EXPECT_TRUE(sim.StartMission(COMPUTER_TOWN_MISSION, error)) << error;
  if (!sim.Running()) return run;
  AI_WATCH watch;
  watch.Start();
  for (uint32_t tick = 1; tick <= RUN_TICKS && sim.Outcome() == 0; ++tick) {
    sim.RunTick();
    watch.Observe(g_session.tick);
    if (g_session.tick % CHECK_EVERY == 0) run.checkpoints.push_back({g_session.tick, WorldChecksum()});
  }
  EXPECT_EQ(sim.Outcome(), 0) << "the computer town has no goal that ends it";
  run.computer = watch.Player(COMPUTER);
  run.typesBuilt = run.computer.TypesBuilt();
  run.produced = sim.Events().players[COMPUTER].ProducedTotal();
  return run;
}

// The runner's report lines ("tick checksum ...") of a simrun process in the game folder.
std::vector<CHECKPOINT> RunSimrun(const std::string& arguments) {
  // Error output is merged into the pipe so the child cannot mix it into this test's own output;
  // the parser below skips it.
  const std::string command =
      "cd '" + std::string(OSTRA_GAME_DIR) + "' && '" + std::string(OSTRA_BINARY_DIR) + "/simrun' " + arguments + " 2>&1";
  std::vector<CHECKPOINT> lines;
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr) << command;
  if (!pipe) return lines;
  char line[1024];
  while (std::fgets(line, sizeof line, pipe)) {
    uint32_t tick = 0;
    uint64_t checksum = 0;
    // A line counts when it begins with a decimal tick and a hexadecimal checksum. Ordinary text
    // fills fewer than two fields and is dropped, as are ticks between the checkpoints.
    if (std::sscanf(line, "%" SCNu32 " %" SCNx64, &tick, &checksum) == 2 && tick % CHECK_EVERY == 0)
      lines.push_back({tick, checksum});
  }
  // The status is that of the shell, so a failed cd and a failing simrun both show up here.
  EXPECT_EQ(pclose(pipe), 0) << command;
  return lines;
}

// The 30000 ticks are played once for the whole suite, and the tests share the result. They must
// treat run_ as read only, or their outcome would depend on their order.
class ComputerTown : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { run_ = new TOWN_RUN(RunComputerTown()); }
  static void TearDownTestSuite() { delete run_; }
  static TOWN_RUN* run_;
};
TOWN_RUN* ComputerTown::run_ = nullptr;

TEST_F(ComputerTown, BuildsAWorkingTownWithinThirtyThousandTicks) {
  EXPECT_GE(run_->typesBuilt, 8) << "house types finished";
  EXPECT_GT(run_->produced, 0u) << "wares produced";
}

TEST_F(ComputerTown, TrainsSoldiers) { EXPECT_GT(run_->computer.soldiersGained, 0u); }

TEST_F(ComputerTown, AnotherProcessPlaysTheSameGameAlsoAcrossASavegame) {
  // Must be fatal: the slices below step 15 entries into the list, which would run past its end if
  // the game had stopped early.
  ASSERT_EQ(run_->checkpoints.size(), static_cast<size_t>(RUN_TICKS / CHECK_EVERY));
  const TempWorkDir folder;  // the savegame's place; simrun reads the data set from the game folder
  const std::string save = (folder.Path() / "half.sav").string();
  const std::vector<CHECKPOINT> firstHalf =
      RunSimrun("--mission " + std::to_string(COMPUTER_TOWN_MISSION) + " --ticks " + std::to_string(HALF_TICKS) +
                " --every " + std::to_string(CHECK_EVERY) + " --save " + save);
  const std::vector<CHECKPOINT> expectedFirst(run_->checkpoints.begin(), run_->checkpoints.begin() + HALF_TICKS / CHECK_EVERY);
  EXPECT_EQ(firstHalf, expectedFirst) << "a second process plays the same first half";
  // The expected ticks here are 16000 to 30000, so the loaded game has to continue the saved tick
  // count instead of starting at 1.
  const std::vector<CHECKPOINT> secondHalf =
      RunSimrun("--load " + save + " --ticks " + std::to_string(HALF_TICKS) + " --every " + std::to_string(CHECK_EVERY));
  const std::vector<CHECKPOINT> expectedSecond(run_->checkpoints.begin() + HALF_TICKS / CHECK_EVERY, run_->checkpoints.end());
  EXPECT_EQ(secondHalf, expectedSecond) << "a third process goes on from the savegame as the game did";
}

TEST(ComputerOpponent, BuildsTrainsAndAttacks) {
  SIM_WORLD sim;
  std::string error;
  ASSERT_TRUE(sim.StartMission(RIVALS_MISSION, error)) << error;
  ASSERT_TRUE(g_session.players[COMPUTER].computer != 0);
  AI_WATCH watch;
  watch.Start();
  // firstAttackTick is 0 until an attack has been seen, so the game stops at the first attack, at
  // an outcome or at the tick limit, whichever comes first.
  while (sim.Outcome() == 0 && g_session.tick < RUN_TICKS && watch.Player(COMPUTER).firstAttackTick == 0) {
    sim.RunTick();
    watch.Observe(g_session.tick);
  }
  const AI_WATCH_PLAYER& computer = watch.Player(COMPUTER);
  EXPECT_GT(computer.firstAttackTick, 0u) << "no group was sent to attack in " << g_session.tick << " ticks";
  EXPECT_GT(computer.HousesBuilt(), 0) << "the opponent builds";
  EXPECT_GT(computer.soldiersGained, 0u) << "its barracks equips the recruits its school trains";
}

}  // namespace
