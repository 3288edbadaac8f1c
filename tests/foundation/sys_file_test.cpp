/*
 * Exercises the file wrapper and the path lookup on real files in a temporary folder. Open creates
 * a missing file at once, and closing deletes a file that is still empty, so tests close the
 * wrapper through an inner scope or Close before they look at the disk. OpenExisting does neither.
 * Strings are stored with a zero terminator, and reading them back cuts long text to the buffer.
 * The path tests resolve backslashes and mixed case against the names on disk.
 */
#include "sys/sys_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"
#include "sys/file_path.h"

namespace fs = std::filesystem;

namespace {

void WriteRaw(const char* name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

TEST(SysFile, OpenWithoutWritingLeavesNoFile) {
  TempWorkDir dir;
  {
    SYS_FILE file;
    EXPECT_TRUE(file.Open("missing.dat"));
    EXPECT_TRUE(fs::exists("missing.dat"));
    EXPECT_EQ(file.Size(), 0u);
  }
  EXPECT_FALSE(fs::exists("missing.dat"));
}

TEST(SysFile, ClosingAnExistingEmptyFileDeletesIt) {
  TempWorkDir dir;
  WriteRaw("empty.dat", "");
  SYS_FILE file;
  file.Open("empty.dat");
  file.Close();
  EXPECT_FALSE(fs::exists("empty.dat"));
}

TEST(SysFile, WriteKeepsTheFileRewriteThenCloseRemovesIt) {
  TempWorkDir dir;
  {
    SYS_FILE file;
    file.Open("ten.dat");
    EXPECT_TRUE(file.Write("0123456789", 10));
  }
  EXPECT_EQ(fs::file_size("ten.dat"), 10u);
  {
    SYS_FILE file;
    file.Open("ten.dat");
    EXPECT_EQ(file.Size(), 10u);
    // Rewrite drops the ten bytes, so the close finds an empty file and deletes it.
    EXPECT_TRUE(file.Rewrite());
  }
  EXPECT_FALSE(fs::exists("ten.dat"));
}

TEST(SysFile, WriteStringOfEmptyTextWritesOneZeroByte) {
  TempWorkDir dir;
  {
    SYS_FILE file;
    file.Open("s.dat");
    EXPECT_TRUE(file.WriteString(""));
  }
  EXPECT_EQ(fs::file_size("s.dat"), 1u);
}

TEST(SysFile, ReadStringCutsAndStaysTerminated) {
  TempWorkDir dir;
  // The length of 15 is given because the literal contains a zero, where the conversion from a
  // plain char pointer would stop.
  WriteRaw("s.dat", std::string("abcdefghij\0next", 15) + std::string(1, '\0'));
  SYS_FILE file;
  ASSERT_TRUE(file.OpenExisting("s.dat"));
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  // A buffer of 8 takes 6 characters and a terminator at index 6. The rest of the long string is
  // skipped, so the next read starts at "next".
  EXPECT_EQ(file.ReadString(buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "abcdef");
  EXPECT_EQ(buffer[7], 'x');  // nothing written past the text and its terminator
  char rest[16];
  EXPECT_EQ(file.ReadString(rest, sizeof rest), 1);
  EXPECT_STREQ(rest, "next");
  EXPECT_EQ(file.ReadString(rest, sizeof rest), 0);  // end of file before a terminator
  EXPECT_STREQ(rest, "");
}

TEST(SysFile, ReadStringWithoutTerminatorFailsTerminated) {
  TempWorkDir dir;
  WriteRaw("s.dat", "abc");
  SYS_FILE file;
  ASSERT_TRUE(file.OpenExisting("s.dat"));
  char buffer[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(file.ReadString(buffer, sizeof buffer), 0);
  // Even on failure the text is cut and terminated: a buffer of 4 holds two characters.
  EXPECT_STREQ(buffer, "ab");
}

TEST(SysFile, ShortReadFails) {
  TempWorkDir dir;
  WriteRaw("s.dat", "abc");
  SYS_FILE file;
  ASSERT_TRUE(file.OpenExisting("s.dat"));
  char buffer[8];
  EXPECT_FALSE(file.Read(buffer, 8));
}

TEST(SysFile, OpenExistingNeverCreatesAndNeverDeletes) {
  TempWorkDir dir;
  {
    SYS_FILE file;
    EXPECT_FALSE(file.OpenExisting("nothing.dat"));
    char c;
    // Reading after a failed open must fail cleanly as well.
    EXPECT_FALSE(file.Read(&c, 1));
  }
  EXPECT_FALSE(fs::exists("nothing.dat"));
  WriteRaw("empty.dat", "");
  {
    SYS_FILE file;
    EXPECT_TRUE(file.OpenExisting("empty.dat"));
  }
  EXPECT_TRUE(fs::exists("empty.dat"));
}

TEST(SysFile, FailedOpenDeletesNothing) {
  TempWorkDir dir;
  // An empty directory could be removed by a delete on close, so the wrapper must not clean up
  // after an open that failed.
  fs::create_directory("folder");
  {
    SYS_FILE file;
    EXPECT_FALSE(file.Open("folder"));  // a directory cannot be opened as a file
  }
  EXPECT_TRUE(fs::exists("folder"));
}

TEST(SysFile, CopyToCopiesFromTheStart) {
  TempWorkDir dir;
  WriteRaw("from.dat", "0123456789");
  {
    SYS_FILE file;
    ASSERT_TRUE(file.OpenExisting("from.dat"));
    char skip[4];
    // Moves the read position to 4; a copy from there would start with "4".
    ASSERT_TRUE(file.Read(skip, 4));
    EXPECT_EQ(file.CopyTo("to.dat"), 1);
  }
  std::ifstream in("to.dat", std::ios::binary);
  std::string copied((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(copied, "0123456789");
}

TEST(SysFile, CopyToOfEmptyFileFailsAndLeavesNoTarget) {
  TempWorkDir dir;
  SYS_FILE file;
  file.Open("empty.dat");
  EXPECT_EQ(file.CopyTo("to.dat"), 0);
  EXPECT_FALSE(fs::exists("to.dat"));
}

TEST(FilePath, BackslashesAndMixedCaseResolve) {
  TempWorkDir dir;
  fs::create_directories("data/gfx/res");
  fs::create_directories("Data2/Sfx/Speech.pl");
  WriteRaw("data/gfx/res/gui.rx", "x");
  WriteRaw("Data2/Sfx/Speech.pl/Hello.wav", "x");
  struct Case {
    const char* given;
    const char* expected;
  } cases[] = {
      {"data\\gfx\\res\\gui.rx", "data/gfx/res/gui.rx"},
      {"DATA\\GFX\\Res\\GUI.RX", "data/gfx/res/gui.rx"},
      {"data2\\sfx\\speech.PL\\hello.WAV", "Data2/Sfx/Speech.pl/Hello.wav"},
      {"data\\save\\game000.sav", "data/save/game000.sav"},  // missing parts keep their spelling
      {"Data\\New\\File.Txt", "data/New/File.Txt"},
  };
  // Each part is matched on its own: "Data" finds "data", and from the first missing part on,
  // "New/File.Txt" stays as given.
  for (const Case& c : cases) EXPECT_EQ(ResolveGamePath(c.given), c.expected) << c.given;
  EXPECT_TRUE(GameFileExists("DATA\\gfx\\RES\\gui.RX"));
  // The path resolves, but a directory doesn't count as a file.
  EXPECT_FALSE(GameFileExists("data\\gfx\\res"));
}

TEST(FilePath, ExactSpellingWinsOverCaseInsensitiveMatch) {
  TempWorkDir dir;
  // Two files that differ only in case need a case-sensitive file system; elsewhere the second
  // write would overwrite the first.
  WriteRaw("Setup.cfg", "a");
  WriteRaw("setup.cfg", "b");
  EXPECT_EQ(ResolveGamePath("setup.cfg"), "setup.cfg");
  EXPECT_EQ(ResolveGamePath("Setup.cfg"), "Setup.cfg");
}

}  // namespace
