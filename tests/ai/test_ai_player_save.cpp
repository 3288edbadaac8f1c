// The computer player's savegame block through a round trip, byte for byte, and what the
// loader mends and refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ai/ai_player.h"
#include "support/temp_dir.h"
#include "sys/sys_file.h"

namespace {

constexpr uint8_t PLAYER = 5;

class AiBlock : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return name; }  // inside the test's own folder
  TempWorkDir folder_;

  // Rewrite empties the file first, so nothing from an earlier block under the same name survives
  // behind the new bytes. A failed ASSERT leaves only this function, not the test that called it.
  void WriteBlock(const std::string& path, const std::vector<uint8_t>& bytes) const {
    SYS_FILE file;
    ASSERT_TRUE(file.Open(path.c_str()));
    ASSERT_TRUE(file.Rewrite());
    ASSERT_TRUE(file.Write(bytes.data(), static_cast<uint32_t>(bytes.size())));
  }
  // Saves the player and returns the file's raw content. The checks are EXPECT because the ASSERT
  // macros need a function that returns void.
  std::vector<uint8_t> SavedBytes(const AI_PLAYER& ai, const char* name) const {
    const std::string path = Path(name);
    {
      // The inner scope closes the written file before it is opened again for reading.
      SYS_FILE file;
      EXPECT_TRUE(file.Open(path.c_str()));
      EXPECT_TRUE(file.Rewrite());
      EXPECT_TRUE(ai.Save(file));
    }
    SYS_FILE file;
    EXPECT_TRUE(file.OpenExisting(path.c_str()));
    std::vector<uint8_t> bytes(file.Size());
    EXPECT_TRUE(file.Read(bytes.data(), static_cast<uint32_t>(bytes.size())));
    return bytes;
  }
  // False means that either the open or the Load failed; a test that expects a refusal can't tell
  // the two apart from this result.
  bool LoadBytes(AI_PLAYER& ai, const std::vector<uint8_t>& bytes, const char* name) const {
    const std::string path = Path(name);
    WriteBlock(path, bytes);
    SYS_FILE file;
    return file.OpenExisting(path.c_str()) && ai.Load(file);
  }

  // A block of varied bytes that a game could have written: every part names the player,
  // the countdowns lie within their reload values, the recruiter's choice is a unit type
  // and the owner pointer slot is 0.
  static std::vector<uint8_t> VariedBlock() {
    std::vector<uint8_t> bytes(AI_PLAYER_BLOCK_SIZE);
    // The fixed start value gives the same bytes on every run, so a failing byte can be
    // reproduced. Each byte comes from bits 16 to 23 because the low bits of such a generator
    // repeat after short periods.
    uint32_t state = 12345;
    for (uint8_t& byte : bytes) {
      state = state * 1103515245u + 12345u;
      byte = static_cast<uint8_t>(state >> 16);
    }
    AI_PLAYER_BLOCK block;
    std::memcpy(&block, bytes.data(), sizeof block);
    // These five fields must all name the player that loads the block, since one wrong player byte
    // is enough for a refusal. The pseudo-random fill would hardly ever meet that.
    block.builder.player = block.wishlistPlayer = block.recruiterPlayer = block.army.player = block.player = PLAYER;
    block.recruiterChoice = 9;
    // A builder between two turns of a project that waits for its house.
    block.builder.step = 7;
    block.builder.project.state = 6;
    block.builder.project.houseType = 8;
    block.builder.project.player = PLAYER;
    block.builder.project.retries = 10;
    block.builder.project.area = 0;
    block.builder.project.house = 40;
    block.builder.project.plan = -1;
    block.builder.roadCursor = 3;
    // Random words are reduced to two values: an odd one becomes 70, an even one 0.
    for (uint16_t& value : block.builder.blocked) value = value % 2 ? 70 : 0;
    block.army.defenceCount = 7;
    // Save writes 0 into this slot whatever it held, so any other value here would break the byte
    // comparison.
    block.army.owner = 0;
    block.parameters.buildReload = 300;
    block.parameters.recruitReload = 200;
    block.parameters.armyReload = 100;
    // The countdowns stay within their reload values of 300, 200 and 100, so the loader has
    // nothing to mend. The army's 100 equals its reload value and must survive too.
    block.buildCountdown = 299;
    block.recruitCountdown = 17;
    block.armyCountdown = 100;
    std::memcpy(bytes.data(), &block, sizeof block);
    return bytes;
  }
};

TEST_F(AiBlock, ALoadedBlockIsSavedAgainByteForByte) {
  const std::vector<uint8_t> original = VariedBlock();
  AI_PLAYER ai(PLAYER);
  // Cleared beforehand, so that the 1 seen after the load can only come from the load itself.
  ai.buildEnabled = 0;
  ASSERT_TRUE(LoadBytes(ai, original, "ai_varied.bin"));
  EXPECT_EQ(ai.buildEnabled, 1) << "building is switched on again by a load";
  EXPECT_EQ(ai.recruiter.owner, &ai) << "the recruiter's owner is linked to the loaded object";
  const std::vector<uint8_t> again = SavedBytes(ai, "ai_again.bin");
  ASSERT_EQ(again.size(), original.size());
  for (size_t i = 0; i < original.size(); ++i) ASSERT_EQ(again[i], original[i]) << "byte " << i;
}

// The offsets are plain numbers on purpose: a reordered struct would still pass the round trip
// above, but it would fail here.
TEST_F(AiBlock, AFreshPlayerSavesItsDefaultsWhereTheBlockKeepsThem) {
  AI_PLAYER ai(PLAYER);
  ai.recruiter.choice = 13;
  ai.listIndex = 4;
  ai.recruitCountdown = 6;
  ai.army.Record().owner = 0xDEADBEEF;  // whatever the slot holds, a file gets 0
  const std::vector<uint8_t> bytes = SavedBytes(ai, "ai_fresh.bin");
  ASSERT_EQ(bytes.size(), static_cast<size_t>(AI_PLAYER_BLOCK_SIZE));
  // Puts a 16-bit value together with the low byte first, so bytes 44 and 1 give 44 + 256 = 300.
  // Going byte by byte also allows odd offsets such as 1494 + 35.
  auto u16 = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8; };
  EXPECT_EQ(bytes[0], PLAYER);
  EXPECT_EQ(bytes[106], PLAYER);
  EXPECT_EQ(bytes[107], PLAYER);
  EXPECT_EQ(bytes[108], 13);
  EXPECT_EQ(bytes[109], PLAYER);
  // Bytes 174 to 177, the four bytes of the slot that was set to 0xDEADBEEF in memory.
  for (size_t i = 109 + 65; i < 109 + 69; ++i) EXPECT_EQ(bytes[i], 0) << "owner slot byte " << i;
  EXPECT_EQ(bytes[1493], PLAYER);
  EXPECT_EQ(u16(1494 + 0), 9);
  EXPECT_EQ(u16(1494 + 16), 6);
  EXPECT_EQ(u16(1494 + 18), 7);
  EXPECT_EQ(bytes[1494 + 26], 50);
  EXPECT_EQ(u16(1494 + 35), 250);
  EXPECT_EQ(bytes[1531], 4);
  EXPECT_EQ(u16(1538), 6);
}

TEST_F(AiBlock, AWrappedBuildCountdownComesBackAsItsReloadValue) {
  std::vector<uint8_t> bytes = VariedBlock();
  AI_PLAYER_BLOCK block;
  std::memcpy(&block, bytes.data(), sizeof block);
  block.buildCountdown = 65535;  // a game saved after the countdown wrapped
  // One above its reload value of 200, yet kept: only the build countdown is pulled back.
  block.recruitCountdown = 201;
  block.recruiterChoice = 200;   // no unit type
  std::memcpy(bytes.data(), &block, sizeof block);
  AI_PLAYER ai(PLAYER);
  ASSERT_TRUE(LoadBytes(ai, bytes, "ai_wrapped.bin"));
  EXPECT_EQ(ai.buildCountdown, 300);
  EXPECT_EQ(ai.recruitCountdown, 201) << "the other countdowns come back as saved";
  EXPECT_EQ(ai.recruiter.choice, AI_NO_UNIT);
}

TEST_F(AiBlock, ABlockOfAnotherPlayerOrAShortOneIsRefused) {
  const std::vector<uint8_t> good = VariedBlock();
  // Offsets of the five bytes that name the player. Spoiling one at a time shows that each is
  // checked by itself.
  const size_t playerBytes[] = {0, 106, 107, 109, 1493};
  for (size_t at : playerBytes) {
    std::vector<uint8_t> bytes = good;
    bytes[at] = PLAYER + 1;
    // A new object for each offset, so a change made by one load can't carry over into the next
    // round.
    AI_PLAYER ai(PLAYER);
    EXPECT_FALSE(LoadBytes(ai, bytes, "ai_other.bin")) << "player byte at " << at;
    EXPECT_EQ(ai.parameters.townDefence, 50) << "nothing changed";
  }
  AI_PLAYER ai(PLAYER);
  EXPECT_FALSE(LoadBytes(ai, std::vector<uint8_t>(good.begin(), good.end() - 1), "ai_short.bin"));
  // The block holds 299 here, so a loader that copied before it checked the length would show up.
  EXPECT_EQ(ai.buildCountdown, 0);
}

}  // namespace
