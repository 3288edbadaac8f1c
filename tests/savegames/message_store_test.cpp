// The message store: fifty messages, numbers that only grow, and its savegame block.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ingame/message_store.h"
#include "sys/sys_file.h"

namespace {

// One file per test process: CTest runs the tests of this fixture side by side.
std::string TempName(const char* tag) {
  const std::string name = std::string("ostra_messages_") + tag + "_" + std::to_string(getpid()) + ".bin";
  return (std::filesystem::temp_directory_path() / name).string();
}

TEST(MessageStore, HoldsFiftyAndNumbersOnlyGrow) {
  MESSAGE_STORE store;
  // Records are handed out in order from index 0, and each message takes the next running number,
  // so record i carries number i and 50 comes next.
  for (int i = 0; i < 50; ++i) ASSERT_EQ(store.Add("m", 0), i);
  // Neither refused call may use up a number, otherwise the reused record below would not get 50.
  EXPECT_EQ(store.Add("one too many", 0), MESSAGE_STORE::NONE);
  EXPECT_EQ(store.Add(nullptr, 0), MESSAGE_STORE::NONE);
  store.Remove(17);
  EXPECT_EQ(store.Get(17), nullptr);
  // Record 17 is the only free one in a full store, so the new message has to land there.
  ASSERT_EQ(store.AddAt("again", 2, 5, 6), 17);
  EXPECT_EQ(uint32_t{store.Get(17)->number}, 50u) << "a reused record gets a new number";
  EXPECT_EQ(store.Get(17)->x, 5);
  EXPECT_EQ(std::string(store.Text(17)), "again");
  EXPECT_EQ(store.Get(3)->x, MESSAGE_ENTRY::NO_PLACE);
  EXPECT_EQ(store.RunningNumber(), 51u);
}

// Saves a store with holes to a file, then lets each test read, damage or reload those bytes.
class MessageStoreBlock : public ::testing::Test {
 protected:
  void SetUp() override {
    store.Add("alliance page", MESSAGE_STORE::KIND_ALLIANCE_PAGE);
    store.Add("chat page", MESSAGE_STORE::KIND_CHAT_PAGE);
    // This message uses up number 2 and frees record 2 again, so the next one sits at index 2 with
    // number 3.
    store.Remove(store.AddAt("removed", 1, 1, 1));
    store.AddAt("the mill is ready", MESSAGE_STORE::KIND_HOUSE, 30, 31);
    // Freeing record 0 last leaves a gap in front of used records 1 and 2. The saved block then
    // has two messages, highest index 2 and running number 4.
    store.Remove(0);
    SYS_FILE out;
    ASSERT_TRUE(out.Open(path.c_str()));
    ASSERT_TRUE(out.Rewrite());
    ASSERT_TRUE(store.Save(out));
  }
  void TearDown() override { std::filesystem::remove(path); }
  std::vector<uint8_t> Bytes() const {
    SYS_FILE in;
    EXPECT_TRUE(in.OpenExisting(path.c_str()));
    std::vector<uint8_t> bytes(in.Size());
    EXPECT_TRUE(in.Read(bytes.data(), bytes.size()));
    return bytes;
  }
  void Rewrite(const std::vector<uint8_t>& bytes) const {
    SYS_FILE out;
    ASSERT_TRUE(out.Open(path.c_str()));
    ASSERT_TRUE(out.Rewrite());
    ASSERT_TRUE(out.Write(bytes.data(), bytes.size()));
  }
  // Uses EXPECT rather than ASSERT because a fatal assertion can only stand in a function
  // returning void.
  int LoadInto(MESSAGE_STORE& target) const {
    SYS_FILE in;
    EXPECT_TRUE(in.OpenExisting(path.c_str()));
    return target.Load(in);
  }

  MESSAGE_STORE store;
  std::string path = TempName("block");
};

TEST_F(MessageStoreBlock, LayoutAndRoundTrip) {
  const std::vector<uint8_t> bytes = Bytes();
  // The terminators are added by hand, since appending a literal to a std::string drops its own.
  const std::string texts = std::string("chat page") + '\0' + "the mill is ready" + '\0';
  // All 50 records are written, free ones included, but only the texts of used records: 4 + 20 +
  // 550 + 28 = 602 bytes.
  ASSERT_EQ(bytes.size(), 4u + 20u + 50u * 11u + texts.size());
  EXPECT_EQ(bytes[0], 4) << "running number";
  EXPECT_EQ(bytes[4 + 16], 11) << "record size in the pool header";
  EXPECT_EQ(std::string(bytes.end() - static_cast<long>(texts.size()), bytes.end()), texts);

  MESSAGE_STORE loaded;
  ASSERT_TRUE(LoadInto(loaded)) << loaded.LoadError();
  EXPECT_EQ(loaded.Count(), 2u);
  EXPECT_EQ(loaded.RunningNumber(), 4u);
  EXPECT_EQ(loaded.Get(0), nullptr);
  ASSERT_NE(loaded.Get(2), nullptr);
  EXPECT_EQ(uint32_t{loaded.Get(2)->number}, 3u);
  EXPECT_EQ(loaded.Get(2)->kind, MESSAGE_STORE::KIND_HOUSE);
  EXPECT_EQ(loaded.Get(2)->x, 30);
  EXPECT_EQ(loaded.Get(2)->y, 31);
  EXPECT_EQ(std::string(loaded.Text(2)), "the mill is ready");
  EXPECT_EQ(std::string(loaded.Text(1)), "chat page");
  // The lowest free record is filled first, here the gap left by removing record 0.
  EXPECT_EQ(loaded.Add("next", 0), 0);
  EXPECT_EQ(uint32_t{loaded.Get(0)->number}, 4u) << "the running number goes on";
}

TEST_F(MessageStoreBlock, DamagedBlocksAreRefusedAndTheStoreKeepsItsMessages) {
  const std::vector<uint8_t> good = Bytes();
  struct DAMAGE {
    const char* what;
    size_t offset;  // byte set to `value`; SIZE_MAX cuts the last byte off
    uint8_t value;
  };
  // The pool header starts at byte 4, after the running number. Changing the low byte of a field
  // is enough, as the correct values 50, 2, 2 and 11 all fit in one.
  const DAMAGE damages[] = {
      {"record size 12", 4 + 16, 12},
      {"capacity 51", 4, 51},
      {"used count 3", 4 + 4, 3},
      {"highest index below a used record", 4 + 12, 1},
      {"a text cut off", SIZE_MAX, 0},
  };
  for (const DAMAGE& damage : damages) {
    std::vector<uint8_t> bytes = good;
    // The byte lost is the terminator of the last text, so its letters are all there but its end
    // is not.
    if (damage.offset == SIZE_MAX) bytes.pop_back();
    else bytes[damage.offset] = damage.value;
    Rewrite(bytes);
    MESSAGE_STORE target;
    // A message of its own shows whether a refused load has already cleared or overwritten the
    // target.
    target.Add("held", 3);
    EXPECT_FALSE(LoadInto(target)) << damage.what;
    EXPECT_STRNE(target.LoadError(), "") << damage.what;
    EXPECT_EQ(target.Count(), 1u) << damage.what;
    EXPECT_EQ(std::string(target.Text(0)), "held") << damage.what;
  }
}

TEST(MessageStore, LongTextsAreCutToWhatALoadGivesBack) {
  MESSAGE_STORE store;
  const std::string longText(3000, 'x');
  store.Add(longText.c_str(), 0);
  EXPECT_EQ(std::string(store.Text(0)).size(), MESSAGE_STORE::MAX_TEXT - 2);
}

}  // namespace
