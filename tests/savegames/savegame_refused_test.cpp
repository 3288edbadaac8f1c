// Damaged savegames: every one is refused, the running game goes on exactly as it was,
// and the player is told.
#include <cstring>
#include <memory>

#include "savegame_fixture.h"
#include "sim_world.h"
#include "world/world_checksum.h"

namespace {

using BadSavegame = SAVEGAME_TEST;

// What must not change when a file is refused.
struct RUNNING_GAME {
  // The session is copied as raw bytes, padding included, so that the later memcmp compares like
  // with like.
  RUNNING_GAME()
      : checksum(WorldChecksum()), units(g_units), map(g_map), messages(g_messageStore.Count()),
        session(std::make_unique<GAME_SESSION>()) {
    std::memcpy(static_cast<void*>(session.get()), &g_session, sizeof g_session);
  }
  // The addresses are compared as well as the checksum, because a load that succeeds builds new
  // managers: an equal world in new objects would still mean the running game was replaced.
  void ExpectUnchanged(const std::string& label) const {
    EXPECT_EQ(WorldChecksum(), checksum) << label;
    EXPECT_EQ(g_units, units) << label;
    EXPECT_EQ(g_map, map) << label;
    EXPECT_EQ(g_messageStore.Count(), messages) << label;
    EXPECT_EQ(std::memcmp(session.get(), &g_session, sizeof g_session), 0) << label;
  }
  uint64_t checksum;
  const UNIT_POOL* units;
  const WORLD_MAP* map;
  uint32_t messages;
  std::unique_ptr<GAME_SESSION> session;
};

// A failed ASSERT in here leaves only this helper, not the test that called it. The one computer
// player gives the savegame exactly one computer block.
void StartGame(SIM_WORLD& sim) {
  std::string error;
  ASSERT_TRUE(sim.StartPlannedTown(error)) << error;
  for (int tick = 0; tick < 200; ++tick) sim.RunTick();
  g_session.players[2].computer = 1;
  g_session.players[2].aiPlayer = 1;
  CreateAiPlayer(2);
  g_messageStore.AddAt("kept", 1, 3, 4);
}

uint64_t ChecksumAfter(SIM_WORLD& sim, int ticks) {
  for (int tick = 0; tick < ticks; ++tick) sim.RunTick();
  return WorldChecksum();
}

TEST_F(BadSavegame, TruncatedAtEveryBlockBoundaryIsRefusedAndTheGameGoesOn) {
  SIM_WORLD sim;
  StartGame(sim);
  const std::string good = Save("good.sav");
  const std::vector<uint8_t> bytes = ReadBytes(good);
  // Writes the blocks again from the running game, so no tick may run between Save and this call
  // or the offsets would not fit the saved bytes.
  const std::vector<uint32_t> ends = BlockEnds();
  ASSERT_EQ(ends.size(), 1u + 1u + 12u + 1u);
  ASSERT_EQ(ends.back(), bytes.size());
  const RUNNING_GAME running;
  const std::string cut = PathOf("cut.sav");
  std::string error;
  // The last end is left out because a cut there would give the whole, valid file.
  for (size_t block = 0; block + 1 < ends.size(); ++block) {
    // Cuts one byte short of the boundary, exactly on it, and one byte into the next block. For
    // the 8800-byte session record these are 8799, 8800 and 8801.
    for (uint32_t length : {ends[block] - 1, ends[block], ends[block] + 1}) {
      WriteBytes(cut, std::vector<uint8_t>(bytes.begin(), bytes.begin() + length));
      // Emptied each time so that the check below cannot pass on the text of an earlier refusal.
      error.clear();
      EXPECT_EQ(LoadGameFile(cut.c_str(), error), SAVEGAME_LOAD::REFUSED) << "cut at " << length;
      EXPECT_FALSE(error.empty());
      running.ExpectUnchanged("cut at " + std::to_string(length));
    }
  }
  // A file of no bytes counts as missing, not as damaged.
  WriteBytes(cut, {});
  EXPECT_EQ(LoadGameFile(cut.c_str(), error), SAVEGAME_LOAD::MISSING);
  EXPECT_EQ(LoadGameFile(PathOf("none.sav").c_str(), error), SAVEGAME_LOAD::MISSING);
  running.ExpectUnchanged("missing");

  // The refused loads left the game as if they never happened: it runs on like the game
  // loaded from the good file.
  const uint64_t goneOn = ChecksumAfter(sim, 150);
  // The good file holds the state from before the 150 ticks just run. Loading it replaces the
  // running world, so the game that went on had to be measured first.
  ASSERT_EQ(LoadGameFile(good.c_str(), error), SAVEGAME_LOAD::LOADED) << error;
  EXPECT_EQ(ChecksumAfter(sim, 150), goneOn);
  sim.Stop();
  DeleteAllAiPlayers();
}

TEST_F(BadSavegame, DamagedBlocksAreRefused) {
  SIM_WORLD sim;
  StartGame(sim);
  const std::vector<uint8_t> good = ReadBytes(Save("good.sav"));
  const std::vector<uint32_t> ends = BlockEnds();
  // A block starts where the one before it ends. The order is session, computer player, map,
  // random, units and so on, so the units start at ends[3], after the random block, and the houses
  // at ends[11], after the missiles.
  const uint32_t computer = ends[0], map = ends[1], units = ends[3], houses = ends[11], stats = ends[12];
  struct DAMAGE {
    const char* what;
    size_t offset;
    uint32_t size;  // 1 or 4 bytes written at the offset; 0 appends a byte
    // The bytes are copied from the start of this field, so a 1-byte damage writes its low byte on
    // a little-endian machine.
    uint32_t value;
  };
  // Pool offsets count from the start of the block: capacity at 0, used count at 4, record size at
  // 16. Most values are just past what fits, such as 2001 used units in a pool of 2000.
  const DAMAGE damages[] = {
      {"unit pool record size 57", units + 16, 4, 57},
      {"unit pool capacity 1999", units, 4, 1999},
      {"unit pool used count above its capacity", units + 4, 4, 2001},
      {"house pool record size 61", houses + 16, 4, 61},
      {"map width 0", map, 4, 0},
      {"map width 300", map, 4, 300},
      {"map height 300", map + 4, 4, 300},
      {"9 players of statistics", stats, 1, 9},
      {"255 players of statistics", stats, 1, 255},
      {"computer block of another player", computer + offsetof(AI_PLAYER_BLOCK, player), 1, 5},
      {"own player 8", offsetof(GAME_SESSION, ownPlayer), 1, 8},
      {"player count 9", offsetof(GAME_SESSION, playerCount), 1, 9},
      {"a byte after the last block", 0, 0, 0},
  };
  // Taken once before the loop, so a change that any refused file leaves behind shows up from then
  // on.
  const RUNNING_GAME running;
  const std::string path = PathOf("bad.sav");
  for (const DAMAGE& damage : damages) {
    std::vector<uint8_t> bytes = good;
    if (damage.size == 0) bytes.push_back(0);
    else std::memcpy(bytes.data() + damage.offset, &damage.value, damage.size);
    WriteBytes(path, bytes);
    std::string error;
    EXPECT_EQ(LoadGameFile(path.c_str(), error), SAVEGAME_LOAD::REFUSED) << damage.what;
    EXPECT_FALSE(error.empty()) << damage.what;
    running.ExpectUnchanged(damage.what);
  }
  sim.Stop();
  DeleteAllAiPlayers();
}

// The slots live in the game folder's data\save; these use slots 6 and 7 and remove them.
class SessionSlots : public SAVEGAME_TEST {
 protected:
  // Removing a slot that was never written does no harm. The base version has to be called as
  // well, since it resets the tick source and deletes the private folder.
  void TearDown() override {
    for (uint8_t slot : {6, 7}) std::filesystem::remove(ResolvedSlot(slot));
    SAVEGAME_TEST::TearDown();
  }
  static std::string ResolvedSlot(uint8_t slot) {
    std::string name = SavegameName(slot, false);
    // Outside Windows a backslash is an ordinary character in a file name, so the test needs
    // "data/save/game007.sav" to reach the file itself.
    for (char& c : name) c = c == '\\' ? '/' : c;
    return name;
  }
};

TEST_F(SessionSlots, SaveGameAndLoadGameUseTheSlotAndARefusedFileIsReported) {
  SIM_WORLD sim;
  std::string error;
  ASSERT_TRUE(sim.StartTestTown(error)) << error;
  EXPECT_EQ(SavegameName(7, false), "data\\save\\game007.sav");
  EXPECT_EQ(SavegameName(9, true), "data\\save\\gamem009.sav");
  ASSERT_EQ(g_session.SaveGame(7), 1);
  EXPECT_TRUE(std::filesystem::exists(ResolvedSlot(7)));
  EXPECT_EQ(g_session.LoadGame(7), 1);
  EXPECT_EQ(g_session.LoadGame(10), 0);

  // Counted after the successful load, which brings in the message store of the file.
  const uint32_t messages = g_messageStore.Count();
  EXPECT_EQ(g_session.LoadGame(6), 0) << "an empty slot";
  EXPECT_EQ(g_messageStore.Count(), messages) << "an empty slot is no fault";

  std::vector<uint8_t> bytes = ReadBytes(ResolvedSlot(7));
  // Half a file is present but incomplete, so slot 6 now goes from empty to damaged.
  bytes.resize(bytes.size() / 2);
  WriteBytes(ResolvedSlot(6), bytes);
  const uint64_t checksum = WorldChecksum();
  EXPECT_EQ(g_session.LoadGame(6), 0);
  EXPECT_EQ(WorldChecksum(), checksum);
  ASSERT_EQ(g_messageStore.Count(), messages + 1) << "the player is told";
  // The highest used index is the new message only while no lower record is free, because the
  // store fills gaps first.
  const std::string told = g_messageStore.Text(static_cast<uint16_t>(g_messageStore.Highest()));
  EXPECT_NE(told.find("could not be loaded"), std::string::npos) << told;
  sim.Stop();
}

}  // namespace
