// A game saved and loaded into a freshly made world goes on exactly like the game that was
// never saved; the autosave writes slot 9 at its ticks.
#include <vector>

#include "savegame_fixture.h"
#include "session/session_resources.h"
#include "sim_world.h"
#include "sys/settings.h"
#include "world/world_checksum.h"

namespace {

using Resume = SAVEGAME_TEST;

constexpr int SAVE_TICK = 700;
constexpr int MORE_TICKS = 2500;
constexpr int CHECK_EVERY = 50;

std::vector<uint64_t> RunOn(SIM_WORLD& sim, int ticks) {
  std::vector<uint64_t> checksums;
  for (int tick = 1; tick <= ticks; ++tick) {
    sim.RunTick();
    if (tick % CHECK_EVERY == 0) checksums.push_back(WorldChecksum());
  }
  return checksums;
}

using START = bool (*)(SIM_WORLD&, std::string&);

// The game `start` makes, run straight on, against the same game saved at SAVE_TICK and
// loaded into a freshly made world (the saving one is gone by then).
void ExpectResumeLikeStraightRun(const std::string& path, START start, bool townPlayer) {
  std::string error;
  std::vector<uint64_t> straight;
  {
    SIM_WORLD sim;
    ASSERT_TRUE(start(sim, error)) << error;
    RunOn(sim, SAVE_TICK);
    // A load switches a computer player's building on again; the straight run does too.
    for (uint8_t p = 0; p < GAME_SESSION::PLAYERS; ++p)
      if (AI_PLAYER* computer = AiPlayerOf(p)) computer->buildEnabled = 1;
    straight = RunOn(sim, MORE_TICKS);
  }
  {
    SIM_WORLD sim;
    ASSERT_TRUE(start(sim, error)) << error;
    RunOn(sim, SAVE_TICK);
    ASSERT_TRUE(sim.Save(path.c_str(), error)) << error;
    // Something the file does not hold, so a load into these objects would show.
    g_random->Next(100);
  }
  ASSERT_EQ(g_units, nullptr) << "the first world is gone";
  SIM_WORLD resumed;
  ASSERT_TRUE(resumed.Load(path.c_str(), error, townPlayer)) << error;
  EXPECT_EQ(g_session.tick, static_cast<uint32_t>(SAVE_TICK));
  const std::vector<uint64_t> after = RunOn(resumed, MORE_TICKS);
  ASSERT_EQ(after.size(), straight.size());
  EXPECT_EQ(after, straight);
  EXPECT_NE(straight.front(), straight.back()) << "the game must change while it runs";
  resumed.Stop();
  DeleteAllAiPlayers();
}

TEST_F(Resume, TheTownLoadedIntoAFreshWorldGoesOnLikeTheStraightRun) {
  ExpectResumeLikeStraightRun(
      PathOf("town.sav"), [](SIM_WORLD& sim, std::string& error) { return sim.StartPlannedTown(error); }, true);
}

TEST_F(Resume, AMissionWithAComputerOpponentGoesOnLikeTheStraightRun) {
  ExpectResumeLikeStraightRun(
      PathOf("mission.sav"),
      [](SIM_WORLD& sim, std::string& error) {
        if (!sim.StartMission(3, error)) return false;
        bool computer = false;
        for (const GAME_PLAYER& player : g_session.players) computer = computer || player.computer;
        if (!computer) error = "mission 3 has no computer opponent";
        return computer;
      },
      false);
}

TEST_F(Resume, AutosaveWritesSlotNineAtItsTicks) {
  const std::filesystem::path slot = "data/save/game009.sav";
  std::filesystem::remove(slot);
  const int32_t setting = g_settings.autosave;
  g_settings.autosave = 1;
  SIM_WORLD sim;
  std::string error;
  ASSERT_TRUE(sim.StartTestTown(error)) << error;
  for (int tick = 1; tick < 2520; ++tick) sim.RunTick();
  EXPECT_FALSE(std::filesystem::exists(slot));
  sim.RunTick();
  EXPECT_TRUE(std::filesystem::exists(slot)) << "slot 9 at tick 2520";
  const std::vector<uint8_t> saved = ReadBytes(slot.string());
  ASSERT_EQ(LoadGameFile(slot.string().c_str(), error), SAVEGAME_LOAD::LOADED) << error;
  EXPECT_EQ(g_session.tick, 2520u);
  g_settings.autosave = setting;
  sim.Stop();
  std::filesystem::remove(slot);
}

}  // namespace
