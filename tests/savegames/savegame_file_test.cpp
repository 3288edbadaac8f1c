// Savegame files: the blocks in their order and sizes, a round trip to the same bytes, the
// fields that hold live objects written as 0, and what a loaded game starts with.
#include <algorithm>
#include <cstring>

#include "savegame_fixture.h"
#include "sim_world.h"
#include "world/world_checksum.h"

namespace {

using SavegameFile = SAVEGAME_TEST;

// The planned town a few hundred ticks in (a house under construction with its build-up
// picture), a computer player for player 1 and two messages.
void StartBusyGame(SIM_WORLD& sim) {
  std::string error;
  ASSERT_TRUE(sim.StartPlannedTown(error)) << error;
  for (int tick = 0; tick < 300; ++tick) sim.RunTick();
  g_session.players[1].computer = 1;
  g_session.players[1].aiPlayer = 1;
  AI_PLAYER* computer = CreateAiPlayer(1);
  computer->busy = 7;
  computer->armyCountdown = 33;
  g_messageStore.Add("first", 1);
  g_messageStore.Remove(g_messageStore.Add("gone", 2));
  g_messageStore.AddAt("a place", 2, 40, 41);
}

TEST_F(SavegameFile, SaveLoadSaveGivesTheSameBytesAndFreshObjects) {
  SIM_WORLD sim;
  StartBusyGame(sim);
  const std::string first = Save("first.sav");
  const uint64_t checksum = WorldChecksum();
  const UNIT_POOL* savedUnits = g_units;
  const WORLD_MAP* savedMap = g_map;

  std::string error;
  ASSERT_EQ(LoadGameFile(first.c_str(), error), SAVEGAME_LOAD::LOADED) << error;
  EXPECT_NE(g_units, savedUnits) << "a load builds its own managers";
  EXPECT_NE(g_map, savedMap);
  EXPECT_EQ(WorldChecksum(), checksum);
  ASSERT_NE(AiPlayerOf(1), nullptr);
  EXPECT_EQ(AiPlayerOf(1)->busy, 7u);
  EXPECT_EQ(AiPlayerOf(1)->armyCountdown, 33);
  EXPECT_EQ(uint32_t{g_session.players[1].aiPlayer}, 1u);
  EXPECT_EQ(AiPlayerOf(0), nullptr);

  // A load restarts the session's four clocks from the tick count (bytes 12-27 of the
  // record); every other byte comes back as it was, and a second round trip changes nothing.
  const std::string second = Save("second.sav");
  std::vector<uint8_t> firstBytes = ReadBytes(first), secondBytes = ReadBytes(second);
  ASSERT_EQ(firstBytes.size(), secondBytes.size());
  EXPECT_EQ(firstBytes[offsetof(GAME_SESSION, lastStep)], 0);
  EXPECT_EQ(secondBytes[offsetof(GAME_SESSION, lastStep)], 4321 & 0xFF);
  std::fill(firstBytes.begin() + 12, firstBytes.begin() + 28, 0);
  std::fill(secondBytes.begin() + 12, secondBytes.begin() + 28, 0);
  EXPECT_EQ(firstBytes, secondBytes);
  ASSERT_EQ(LoadGameFile(second.c_str(), error), SAVEGAME_LOAD::LOADED) << error;
  EXPECT_EQ(ReadBytes(Save("third.sav")), ReadBytes(second));
  sim.Stop();
  DeleteAllAiPlayers();
}

TEST_F(SavegameFile, HoldsOneComputerBlockPerComputerPlayerAfterTheSessionRecord) {
  SIM_WORLD sim;
  StartBusyGame(sim);
  g_session.players[3].computer = 1;  // a flag without a computer player still gets a block
  const std::vector<uint32_t> ends = BlockEnds();
  ASSERT_EQ(ends.size(), 1u + 2u + 12u + 1u);
  EXPECT_EQ(ends[0], 8800u);
  EXPECT_EQ(ends[1] - ends[0], static_cast<uint32_t>(AI_PLAYER_BLOCK_SIZE));
  EXPECT_EQ(ends[2] - ends[1], static_cast<uint32_t>(AI_PLAYER_BLOCK_SIZE));
  const std::vector<uint8_t> bytes = ReadBytes(Save("computers.sav"));
  ASSERT_EQ(bytes.size(), ends.back());
  EXPECT_EQ(bytes[ends[0] + offsetof(AI_PLAYER_BLOCK, player)], 1);
  EXPECT_EQ(bytes[ends[1] + offsetof(AI_PLAYER_BLOCK, player)], 3);
  sim.Stop();
  DeleteAllAiPlayers();
}

TEST_F(SavegameFile, BlankWorldFollowsTheBlockTable) {
  SIM_WORLD sim;
  std::string error;
  ASSERT_TRUE(sim.StartBlank(BLANK_MAP_SIZE, 10, error)) << error;
  ASSERT_EQ(g_map->Width(), 96);
  const uint64_t map = 4 + 4 + 96 * 96 * 23 + (2 + 20 + (96 + 96) * 17);  // sizes, tiles, area list
  const uint64_t table = 8800 + map + 12 + (20 + 2000 * 58) + (20 + 1000 * 244) + (20 + 3000 * 10) +
                         (20 + 60 * 111) + 9002 + (64 + 20 + 800 * 6) + (32 + 20 + 100 * 192) + (20 + 200 * 34) +
                         (20 + 500 * 60) + (1 + 8 * 285) + (4 + 20 + 50 * 11);
  EXPECT_EQ(table, 693647u);
  EXPECT_EQ(ReadBytes(Save("blank.sav")).size(), table);
  sim.Stop();
}

TEST_F(SavegameFile, LiveFieldsAreWrittenAsZeroAndALoadedGameIsSinglePlayer) {
  SIM_WORLD sim;
  std::string error;
  ASSERT_TRUE(sim.StartTestTown(error)) << error;
  g_session.netObject = 0xDEADu;
  g_session.workerThread = 5;
  g_session.workerThreadId = 6;
  g_session.messages[2].payload = 77;
  g_session.players[4].aiPlayer = 1;  // no computer flag: no block, and the slot is written as 0
  g_session.mode = GAME_SESSION::MODE_NETWORK;
  g_session.tickBase = 99;
  const std::string path = Save("live.sav");
  const std::vector<uint8_t> bytes = ReadBytes(path);
  GAME_SESSION written;
  std::memcpy(static_cast<void*>(&written), bytes.data(), sizeof written);
  EXPECT_EQ(uint32_t{written.netObject}, 0u);
  EXPECT_EQ(uint32_t{written.workerThread}, 0u);
  EXPECT_EQ(uint32_t{written.workerThreadId}, 0u);
  EXPECT_EQ(uint32_t{written.messages[2].payload}, 0u);
  EXPECT_EQ(uint32_t{written.players[4].aiPlayer}, 0u);
  EXPECT_EQ(written.mode, GAME_SESSION::MODE_NETWORK) << "the mode is written as it was";

  ASSERT_EQ(LoadGameFile(path.c_str(), error), SAVEGAME_LOAD::LOADED) << error;
  EXPECT_EQ(g_session.mode, GAME_SESSION::MODE_SINGLE);
  EXPECT_EQ(uint32_t{g_session.tickBase}, 4321u) << "the clocks restart from the load";
  EXPECT_EQ(uint32_t{g_session.lastStep}, 4321u);
  EXPECT_EQ(uint32_t{g_session.netObject}, 0u);
  sim.Stop();
}

TEST_F(SavegameFile, AFailedSaveKeepsTheOldFile) {
  SIM_WORLD sim;
  std::string error;
  ASSERT_TRUE(sim.StartTestTown(error)) << error;
  const std::string path = Save("slot.sav");
  const std::vector<uint8_t> before = ReadBytes(path);
  for (int tick = 0; tick < 100; ++tick) sim.RunTick();
  GAME_PLAYER_STATS* stats = g_stats;
  g_stats = nullptr;  // the last world block cannot be written
  EXPECT_FALSE(SaveGameFile(path.c_str(), error));
  g_stats = stats;
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadBytes(path), before);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1) << "no temporary file is left behind";
  sim.Stop();
}

}  // namespace
