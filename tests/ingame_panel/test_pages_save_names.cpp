// The slot-name file of the game menu: its 1200-byte layout, the default names, and what a
// damaged or short file gives.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ingame/save_names.h"
#include "session/session_resources.h"
#include "support/temp_dir.h"
#include "text/text_library.h"

namespace fs = std::filesystem;

namespace {

// Checks how SAVE_NAMES stores ten slot names and builds a slot's name from the game state. Tests
// write a names object or raw bytes in a temporary folder, then read them back through the other
// route, so that the layout and the reader are checked separately. Default names and name formats
// come from the global text library, which the fixture replaces with its own small one for the
// length of a test.
class SaveNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    texts.Init(300);
    texts.AddText(202, "empty slot");
    texts.AddText(203, "autosave");
    // The numbers are mission, hours and minutes, with the minutes padded to two digits.
    texts.AddText(205, "Mission %d, %d:%2.2d h");
    texts.AddText(206, "Net %d, %d:%2.2d h");
    saved = g_gameText;
    g_gameText = &texts;
  }
  // The global pointer must leave the fixture's library before that member is destroyed.
  void TearDown() override { g_gameText = saved; }

  static std::vector<char> FileBytes(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static void WriteBytes(const char* name, const std::vector<char>& bytes) {
    // An output stream does not create folders, so the parent folder has to be there first.
    fs::create_directories(fs::path(name).parent_path());
    std::ofstream(name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // Slots from fromSlot to 8 must hold the empty-slot text; slot 9 has its own default and is
  // checked whatever fromSlot is.
  void ExpectDefaults(const SAVE_NAMES& names, int fromSlot) {
    for (int slot = fromSlot; slot < 9; ++slot) EXPECT_STREQ(names.Get(slot), "empty slot") << slot;
    EXPECT_STREQ(names.Get(9), "autosave");
  }

  TempWorkDir work;
  TEXT_LIBRARY texts;
  TEXT_LIBRARY* saved = nullptr;
};

TEST_F(SaveNamesTest, TenNamesOf120BytesWithoutHeader) {
  SAVE_NAMES names;
  names.Reset();
  names.Set(0, "first");
  names.Set(4, "fifth");
  ASSERT_TRUE(names.WriteFile(SAVE_NAMES::SINGLE_FILE));
  // A name starts at slot x 120: slot 4 at byte 480 and slot 9 at 1080, which makes 10 x 120 =
  // 1200 bytes in all.
  const std::vector<char> bytes = FileBytes("data/save/saves.dat");
  ASSERT_EQ(bytes.size(), 1200u);
  EXPECT_STREQ(&bytes[0], "first");
  EXPECT_STREQ(&bytes[120], "empty slot");
  EXPECT_STREQ(&bytes[4 * 120], "fifth");
  EXPECT_STREQ(&bytes[1080], "autosave");

  SAVE_NAMES back;
  EXPECT_TRUE(back.ReadFile(SAVE_NAMES::SINGLE_FILE));
  EXPECT_STREQ(back.Get(0), "first");
  EXPECT_STREQ(back.Get(4), "fifth");
  ExpectDefaults(back, 5);
}

TEST_F(SaveNamesTest, NetworkGamesKeepTheirOwnFile) {
  EXPECT_STREQ(SAVE_NAMES::FileName(false), "data\\save\\saves.dat");
  EXPECT_STREQ(SAVE_NAMES::FileName(true), "data\\save\\savesm.dat");
  SAVE_NAMES names;
  names.Reset();
  names.Set(1, "network");
  ASSERT_TRUE(names.WriteFile(SAVE_NAMES::FileName(true)));
  // FileName spells the path with backslashes, yet the file has to appear inside the data/save
  // folder.
  EXPECT_TRUE(fs::exists("data/save/savesm.dat"));
  EXPECT_FALSE(fs::exists("data/save/saves.dat"));
}

TEST_F(SaveNamesTest, AMissingOrEmptyFileGivesTheDefaultsAndIsNotCreated) {
  SAVE_NAMES names;
  // Filled with junk that has no terminators, so a name that ReadFile left untouched would show
  // up.
  std::memset(&names, 'x', sizeof names);
  EXPECT_FALSE(names.ReadFile(SAVE_NAMES::SINGLE_FILE));
  ExpectDefaults(names, 0);
  EXPECT_FALSE(fs::exists("data/save/saves.dat"));

  // An empty file counts as a missing one: the read returns false and the names are the defaults.
  WriteBytes("data/save/saves.dat", {});
  std::memset(&names, 'x', sizeof names);
  EXPECT_FALSE(names.ReadFile(SAVE_NAMES::SINGLE_FILE));
  ExpectDefaults(names, 0);
}

TEST_F(SaveNamesTest, AShortFileFillsTheWholeNamesItHoldsAndTheRestAreDefaults) {
  // 290 bytes hold slots 0 and 1 whole and 50 bytes of slot 2. The text "cut" fits into those 50
  // bytes with its terminator, but an incomplete field is not used, so slot 2 gets its default.
  // The read still returns true.
  std::vector<char> bytes(2 * 120 + 50, 0);
  std::strcpy(&bytes[0], "zero");
  std::strcpy(&bytes[120], "one");
  std::strcpy(&bytes[240], "cut");  // the third name is cut by the file's end
  WriteBytes("data/save/saves.dat", bytes);
  SAVE_NAMES names;
  std::memset(&names, 'x', sizeof names);  // what a page held before
  EXPECT_TRUE(names.ReadFile(SAVE_NAMES::SINGLE_FILE));
  EXPECT_STREQ(names.Get(0), "zero");
  EXPECT_STREQ(names.Get(1), "one");
  ExpectDefaults(names, 2);
}

TEST_F(SaveNamesTest, EveryNameReadIsTerminatedInsideItsField) {
  // 100 bytes more than the ten names need; the surplus does not make the read fail.
  WriteBytes("data/save/saves.dat", std::vector<char>(1300, 'A'));  // no terminator at all
  SAVE_NAMES names;
  ASSERT_TRUE(names.ReadFile(SAVE_NAMES::SINGLE_FILE));
  for (int slot = 0; slot < SAVE_NAMES::SLOTS; ++slot) {
    EXPECT_EQ(std::strlen(names.Get(slot)), 119u) << slot;
    // The last byte of the 120 is forced to zero, which leaves 119 characters of the name.
    EXPECT_EQ(names.names[slot][119], 0);
  }
}

TEST_F(SaveNamesTest, LongNamesAreCutTo119Characters) {
  SAVE_NAMES names;
  names.Reset();
  names.Set(3, std::string(500, 'n').c_str());
  EXPECT_EQ(std::strlen(names.Get(3)), 119u);
  // Slots outside 0 to 9 are ignored by Set, and Get gives an empty string for them, not null.
  names.Set(10, "ignored");
  names.Set(-1, "ignored");
  EXPECT_STREQ(names.Get(10), "");
  // Slot 4 still has its default, so the 500 characters did not run over into the next field.
  ExpectDefaults(names, 4);
}

TEST_F(SaveNamesTest, ASlotIsNamedByMissionAndGameTime) {
  struct CASE {
    bool network;
    uint8_t mission;
    uint32_t tick;
    const char* name;
  };
  // 600 ticks make a game minute and 36000 an hour: 39000 is one hour and 3000 ticks, which is 5
  // minutes. Part of a minute is dropped, so 599 ticks past ten hours still show 10:00.
  const CASE cases[] = {
      {false, 3, 39000, "Mission 3, 1:05 h"},  // 1 h 5 min
      {false, 1, 0, "Mission 1, 0:00 h"},
      {false, 12, 36000 * 10 + 599, "Mission 12, 10:00 h"},
      {true, 2, 600 * 59, "Net 2, 0:59 h"},
  };
  for (const CASE& c : cases) {
    char name[SAVE_NAMES::NAME_SIZE];
    SAVE_NAMES::FormatSlotName(name, c.network, c.mission, c.tick);
    EXPECT_STREQ(name, c.name);
  }
}

// The format comes from a data file: "%s" takes the numbers as digits and "%n" stays text.
TEST_F(SaveNamesTest, AHostileFormatIsFilledOnlyWhereItIsKnown) {
  TEXT_LIBRARY hostile;
  hostile.Init(300);
  hostile.AddText(205, "%s%s%s%n");
  g_gameText = &hostile;
  char name[SAVE_NAMES::NAME_SIZE];
  SAVE_NAMES::FormatSlotName(name, false, 4, 39000);
  // Mission 4, hour 1 and minute 5 fill the three "%s" in turn, which gives "415".
  EXPECT_STREQ(name, "415%n");
  // Put back before the local library goes out of scope, as the global pointer would otherwise
  // dangle.
  g_gameText = &texts;
}

}  // namespace
