// ATOMIC_FILE: the target holds its old content or the complete new one, never a part.
#include "sys/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// when the function returns. Binary mode keeps line ends as they are.
void WriteRaw(const char* name, const std::string& bytes) { std::ofstream(name, std::ios::binary) << bytes; }

// A file that can't be opened reads as an empty string, not as an error.
std::string ReadRaw(const fs::path& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names in the directory other than `keep` (temporaries left behind show up here).
int OtherEntries(const fs::path& directory, const std::string& keep) {
  int count = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory))
    if (entry.path().filename() != keep) ++count;
  return count;
}

TEST(AtomicFile, CommitReplacesTheContentAndKeepsThePermissions) {
  TempWorkDir dir;
  // Longer than the new content, so a write in place that didn't shorten the file would leave a
  // visible tail.
  WriteRaw("slot.sav", "old content, longer than the new one");
  // Group read without read for others is an unlikely default for a new file, so these bits show
  // that the old file's permissions were carried over.
  fs::permissions("slot.sav", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ATOMIC_FILE out;
  ASSERT_TRUE(out.Begin("SLOT.SAV"));  // names resolve as the game's do
  ASSERT_TRUE(out.File().Write("new", 3));
  EXPECT_EQ(ReadRaw("slot.sav"), "old content, longer than the new one") << "untouched until the commit";
  ASSERT_TRUE(out.Commit());
  EXPECT_EQ(ReadRaw("slot.sav"), "new");
  EXPECT_EQ(fs::status("slot.sav").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(OtherEntries(dir.Path(), "slot.sav"), 0) << "no temporary left";
}

TEST(AtomicFile, AnAbandonedWriteLeavesTheOldFileAndNoTemporary) {
  TempWorkDir dir;
  WriteRaw("slot.sav", "old");
  {
    ATOMIC_FILE out;
    ASSERT_TRUE(out.Begin("slot.sav"));
    ASSERT_TRUE(out.File().Write("half of the new", 15));
  }  // no Commit: the destructor abandons
  EXPECT_EQ(ReadRaw("slot.sav"), "old");
  EXPECT_EQ(OtherEntries(dir.Path(), "slot.sav"), 0);
}

TEST(AtomicFile, CreatesAMissingFileEvenWhenEmptyAndRefusesADirectory) {
  TempWorkDir dir;
  ASSERT_TRUE(WriteFileAtomically("new.cfg", "x", 1));
  EXPECT_EQ(ReadRaw("new.cfg"), "x");
  // SYS_FILE deletes a file that is empty when closed, so an empty content is a case of its own
  // here.
  ASSERT_TRUE(WriteFileAtomically("empty.cfg", "", 0));
  EXPECT_TRUE(fs::exists("empty.cfg")) << "an empty content is a content too";
  fs::create_directory("folder");
  EXPECT_FALSE(WriteFileAtomically("folder", "x", 1));
  EXPECT_TRUE(fs::is_directory("folder"));
  // Missing parent directories are not created; the write fails.
  EXPECT_FALSE(WriteFileAtomically("no/such/dir/file", "x", 1));
}

TEST(AtomicFile, WritingThroughALinkKeepsTheLink) {
  TempWorkDir dir;
  WriteRaw("real.cfg", "old");
  // Renaming a temporary onto the link's own name would replace the link and leave real.cfg with
  // "old". Hence both the link and its target are checked.
  fs::create_symlink("real.cfg", "link.cfg");
  ASSERT_TRUE(WriteFileAtomically("link.cfg", "new", 3));
  EXPECT_TRUE(fs::is_symlink("link.cfg"));
  EXPECT_EQ(ReadRaw("real.cfg"), "new");
}

}  // namespace
