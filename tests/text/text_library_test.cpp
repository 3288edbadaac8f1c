/*
 * Checks a library of numbered text slots in memory and through its file form. LibBytes spells out
 * the expected file layout independently of the library, so it serves both to compare written
 * files byte for byte and to forge damaged ones, which WriteRaw puts on disk. Tests that touch
 * files create a TempWorkDir first, because the names they use are relative to the working
 * directory. A failed load is expected to leave an empty library, not the earlier content.
 */
#include "text/text_library.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "sys/sys_file.h"

namespace fs = std::filesystem;

namespace {

// Builds the raw bytes of a ".lib" file: count, data size, offsets, data block.
std::string LibBytes(uint16_t count, uint32_t dataSize, const std::vector<uint16_t>& offsets, const std::string& data) {
  // The count and the size are written as given, not derived from the vectors, so a caller can
  // declare values that disagree with the bytes that follow.
  std::string bytes;
  auto put = [&bytes](uint32_t value, int width) {
    // Low byte first: put(18, 4) appends 18, 0, 0, 0.
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  put(count, 2);
  put(dataSize, 4);
  for (uint16_t offset : offsets) put(offset, 2);
  bytes += data;
  return bytes;
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// a test opens it.
void WriteRaw(const char* name, const std::string& bytes) { std::ofstream(name, std::ios::binary) << bytes; }

std::string ReadRaw(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(TextLibrary, LooksUpSlotsByNumber) {
  TEXT_LIBRARY lib;
  lib.Init(4);
  EXPECT_EQ(lib.Count(), 4);
  EXPECT_EQ(lib.GetText(0), nullptr);
  ASSERT_TRUE(lib.AddText(2, "first"));
  ASSERT_TRUE(lib.AddText(0, "second"));
  EXPECT_STREQ(lib.GetText(2), "first");   // offset 0 is a valid text
  EXPECT_STREQ(lib.GetText(0), "second");
  EXPECT_EQ(lib.GetText(1), nullptr);      // slot without text
  EXPECT_EQ(lib.GetText(4), nullptr);      // index at the count
  EXPECT_EQ(lib.GetText(0xFFFF), nullptr);
  // Terminators count: "first" takes 6 bytes and "second" 7.
  EXPECT_EQ(lib.DataSize(), 13u);
}

TEST(TextLibrary, AddTextRefusals) {
  TEXT_LIBRARY lib;
  lib.Init(2);
  ASSERT_TRUE(lib.AddText(0, "a"));
  EXPECT_FALSE(lib.AddText(0, "again"));  // slot taken
  EXPECT_FALSE(lib.AddText(2, "b"));      // beyond the count
  EXPECT_FALSE(lib.AddText(1, nullptr));
  EXPECT_STREQ(lib.GetText(0), "a");
  TEXT_LIBRARY empty;
  // Without Init there is no slot to fill, so even number 0 is refused.
  EXPECT_FALSE(empty.AddText(0, "x"));
}

TEST(TextLibrary, AddTextKeepsOffsetsBelow0xFFFF) {
  TEXT_LIBRARY lib;
  lib.Init(3);
  std::string big(0xFFFE, 'x');  // with its terminator the block ends at 0xFFFF
  ASSERT_TRUE(lib.AddText(0, big.c_str()));
  EXPECT_EQ(lib.DataSize(), 0xFFFFu);
  EXPECT_FALSE(lib.AddText(1, "too far"));  // its offset would be 0xFFFF, the "none" marker
  EXPECT_EQ(lib.GetText(1), nullptr);
}

TEST(TextLibrary, WriteAndReadRoundTrip) {
  TempWorkDir dir;
  TEXT_LIBRARY lib;
  lib.Init(5);
  ASSERT_TRUE(lib.AddText(4, "Storehouse"));
  ASSERT_TRUE(lib.AddText(1, "%s|%d"));
  ASSERT_TRUE(lib.AddText(3, ""));
  ASSERT_TRUE(lib.WriteFile("t.lib"));
  // Texts lie in the order they were added, not by slot: slot 4 at 0 (11 bytes), slot 1 at 11 (6
  // bytes), slot 3 at 17 (1 byte), 18 in all. The explicit length keeps the zero bytes inside the
  // literal.
  EXPECT_EQ(ReadRaw("t.lib"), LibBytes(5, 18, {0xFFFF, 11, 0xFFFF, 17, 0}, std::string("Storehouse\0%s|%d\0\0", 18)));

  TEXT_LIBRARY back;
  // The name differs in case from the one written, so the load must find the file regardless of
  // case.
  ASSERT_TRUE(back.LoadFile("T.LIB"));
  EXPECT_EQ(back.Count(), 5);
  EXPECT_STREQ(back.GetText(4), "Storehouse");
  EXPECT_STREQ(back.GetText(1), "%s|%d");
  // An empty text is still a text: its slot gives "", while an unused slot gives null.
  EXPECT_STREQ(back.GetText(3), "");
  EXPECT_EQ(back.GetText(0), nullptr);
}

TEST(TextLibrary, EmptyDataBlockIsNotWritten) {
  TempWorkDir dir;
  TEXT_LIBRARY lib;
  lib.Init(2);
  ASSERT_TRUE(lib.WriteFile("e.lib"));
  EXPECT_EQ(ReadRaw("e.lib"), LibBytes(2, 0, {0xFFFF, 0xFFFF}, ""));
  TEXT_LIBRARY back;
  ASSERT_TRUE(back.LoadFile("e.lib"));
  EXPECT_EQ(back.Count(), 2);
  EXPECT_EQ(back.GetText(0), nullptr);
}

TEST(TextLibrary, MissingFileGivesAnEmptyLibraryAndCreatesNothing) {
  TempWorkDir dir;
  TEXT_LIBRARY lib;
  EXPECT_FALSE(lib.LoadFile("data\\misc\\text.lib"));
  EXPECT_EQ(lib.Count(), 0);
  EXPECT_EQ(lib.GetText(0), nullptr);
  EXPECT_TRUE(fs::is_empty(dir.Path()));
}

TEST(TextLibrary, BadFilesGiveAnEmptyLibrary) {
  // 20 bytes: 2 for the count, 4 for the size, 6 for the offsets and 8 of data. Cutting at 4
  // therefore ends inside the size field, and cutting at 9 splits the second offset.
  const std::string good = LibBytes(3, 8, {0, 0xFFFF, 4}, std::string("abc\0def\0", 8));
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty file", ""},
      {"header cut", good.substr(0, 4)},
      {"offsets cut", good.substr(0, 9)},
      {"data cut", good.substr(0, good.size() - 1)},
      {"offset beyond the block", LibBytes(2, 4, {0, 9}, std::string("abc\0", 4))},
      {"offset at the block end", LibBytes(2, 4, {0, 4}, std::string("abc\0", 4))},
      {"last text not terminated", LibBytes(2, 6, {0, 4}, std::string("abc\0de", 6))},
      {"no terminator at all", LibBytes(1, 3, {0}, "abc")},
      {"text in an empty block", LibBytes(1, 0, {0}, "")},
      {"huge data size", LibBytes(1, 0xFFFFFFF0u, {0}, std::string("a\0", 2))},
      {"huge count", LibBytes(0xFFFF, 2, {0}, std::string("a\0", 2))},
  };
  TempWorkDir dir;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    WriteRaw("bad.lib", k.bytes);
    TEXT_LIBRARY lib;
    lib.Init(7);  // a previous content must not survive a failed read
    ASSERT_TRUE(lib.AddText(0, "old"));
    EXPECT_FALSE(lib.LoadFile("bad.lib"));
    EXPECT_EQ(lib.Count(), 0);
    EXPECT_EQ(lib.DataSize(), 0u);
    EXPECT_EQ(lib.GetText(0), nullptr);
  }
  // The good file itself is accepted, so the cases above fail for their fault alone.
  WriteRaw("good.lib", good);
  TEXT_LIBRARY lib;
  ASSERT_TRUE(lib.LoadFile("good.lib"));
  EXPECT_STREQ(lib.GetText(2), "def");
}

TEST(TextLibrary, ReadContinuesAtTheFilePosition) {
  // A library can be embedded after other data in an open file; Reload replaces the content.
  TempWorkDir dir;
  // Each library takes 11 bytes (6 + 2 + 3), so the first starts at 3, right after "HDR", and the
  // second at 14, where Read must leave the file position for Reload.
  WriteRaw("mixed.dat", "HDR" + LibBytes(1, 3, {0}, std::string("hi\0", 3)) + LibBytes(1, 3, {0}, std::string("yo\0", 3)));
  SYS_FILE file;
  ASSERT_TRUE(file.OpenExisting("mixed.dat"));
  ASSERT_TRUE(file.Seek(3));
  TEXT_LIBRARY lib;
  ASSERT_TRUE(lib.Read(file));
  EXPECT_STREQ(lib.GetText(0), "hi");
  ASSERT_TRUE(lib.Reload(file));
  EXPECT_STREQ(lib.GetText(0), "yo");
  EXPECT_FALSE(lib.Reload(file));  // nothing left
  // The failed Reload must also drop "yo".
  EXPECT_EQ(lib.Count(), 0);
}

}  // namespace
