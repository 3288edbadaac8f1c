// The path pool: allocation, release, and its savegame block.
#include "world/paths/path_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "world/map/map_cursor.h"
#include "sys/sys_file.h"

namespace {

// Drives a pool of PATH records that callers hold by 16-bit index: Init sets the capacity, Alloc
// hands out an index, Get turns it into a record and Free takes it back. The save tests send a
// pool through SavePool, look at or alter the raw bytes with ReadBytes and WriteBytes, and bring
// them back with LoadPool. They create a TempWorkDir first, and a pool gets its Init before it is
// loaded.
TEST(PathPool, AllocHandsOutEmptyPathsUntilFull) {
  PATH_POOL pool;
  ASSERT_EQ(pool.Init(3), 1);
  for (int16_t expected = 0; expected < 3; ++expected) {
    const int16_t index = pool.Alloc();
    ASSERT_EQ(index, expected);
    const PATH* path = pool.Get(index);
    EXPECT_EQ(int(path->runCount), 1);
    EXPECT_EQ(int(path->cursor), 0);
    for (uint8_t d : path->directions) ASSERT_EQ(d, PATH_NO_DIRECTION);
  }
  EXPECT_EQ(pool.Alloc(), NO_PATH);
  EXPECT_EQ(pool.Used(), 3u);

  // A released record comes back first; its old run lengths stay (Alloc does not reset them).
  pool.Get(1)->steps[5] = 42;
  pool.Get(1)->directions[5] = 3;
  int16_t index = 1;
  // Free takes the index by reference and overwrites it with NO_PATH, so a named variable is
  // passed.
  pool.Free(index);
  EXPECT_EQ(index, NO_PATH);
  EXPECT_FALSE(pool.IsUsedAt(1));
  EXPECT_EQ(pool.Used(), 2u);
  EXPECT_EQ(pool.Alloc(), 1);
  EXPECT_EQ(pool.Get(1)->steps[5], 42);
  EXPECT_EQ(pool.Get(1)->directions[5], PATH_NO_DIRECTION);
}

TEST(PathPool, BadIndicesAreHarmless) {
  PATH_POOL pool;
  ASSERT_EQ(pool.Init(4), 1);
  EXPECT_EQ(pool.Get(-1), nullptr);
  EXPECT_EQ(pool.Get(4), nullptr);
  ASSERT_EQ(pool.Alloc(), 0);
  // With capacity 4 these are the empty index, a negative one, the first past the end and one far
  // beyond.
  for (int16_t bad : {NO_PATH, int16_t{-7}, int16_t{4}, int16_t{3000}}) {
    int16_t index = bad;
    pool.Free(index);
    EXPECT_EQ(index, NO_PATH);
  }
  EXPECT_EQ(pool.Used(), 1u);
  EXPECT_TRUE(pool.IsUsedAt(0));
  EXPECT_EQ(pool.Init(40000), 0) << "indices are 16 bits";
}

// A file that cannot be opened gives an empty vector, which the size check in the round trip
// catches.
std::vector<char> ReadBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& name, const std::vector<char>& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int SavePool(const PATH_POOL& pool, const char* name) {
  SYS_FILE file;
  file.Open(name);
  return pool.Save(file);
}

int LoadPool(PATH_POOL& pool, const char* name) {
  SYS_FILE file;
  if (!file.OpenExisting(name)) return 0;
  return pool.Load(file);
}

TEST(PathPool, SaveAndLoadRoundTripByteForByte) {
  TempWorkDir dir;
  PATH_POOL pool;
  ASSERT_EQ(pool.Init(), 1);
  for (int i = 0; i < 5; ++i) pool.Alloc();
  int16_t freed = 2;
  pool.Free(freed);
  pool.Get(3)->directions[0] = DIR_SE;
  pool.Get(3)->steps[0] = 17;
  ASSERT_EQ(SavePool(pool, "paths.bin"), 1);
  const std::vector<char> saved = ReadBytes("paths.bin");
  // A record is 120 directions, 120 step counts and 4 bytes for runCount and cursor, 244 in all;
  // 20 bytes precede the 1000 records.
  ASSERT_EQ(saved.size(), 20u + 1000u * 244u);

  PATH_POOL loaded;
  ASSERT_EQ(loaded.Init(), 1);
  ASSERT_EQ(LoadPool(loaded, "paths.bin"), 1);
  EXPECT_EQ(loaded.Used(), 4u);
  // Indices 0, 1, 3 and 4 remain in use, so the gap at 2 lowers the count but not the highest
  // index.
  EXPECT_EQ(loaded.Highest(), 4u);
  EXPECT_EQ(loaded.Get(3)->steps[0], 17);
  int16_t again = loaded.Alloc();
  EXPECT_EQ(again, 2) << "the callbacks work again after loading";
  loaded.Free(again);
  ASSERT_EQ(SavePool(loaded, "again.bin"), 1);
  EXPECT_EQ(ReadBytes("again.bin"), saved);
}

TEST(PathPool, DamagedBlocksAreRefusedAndTheOldPathsKept) {
  TempWorkDir dir;
  PATH_POOL source;
  ASSERT_EQ(source.Init(), 1);
  source.Alloc();
  ASSERT_EQ(SavePool(source, "good.bin"), 1);
  const std::vector<char> good = ReadBytes("good.bin");

  std::vector<char> truncated(good.begin(), good.end() - 100);
  std::vector<char> tooManyRuns = good;
  const uint16_t runs = PATH_MAX_RUNS + 1;
  // Offset 20 + 1708 + 240 = 1968 is the runCount of record 7, which was never allocated, so
  // unused records are checked too.
  std::memcpy(&tooManyRuns[20 + 244 * 7 + 240], &runs, sizeof runs);
  std::vector<char> wrongCapacity = good;
  const uint32_t capacity = 999;
  std::memcpy(&wrongCapacity[0], &capacity, sizeof capacity);

  struct CASE {
    const char* name;
    const std::vector<char>& bytes;
  };
  for (const CASE& c : {CASE{"truncated", truncated}, CASE{"121 runs", tooManyRuns}, CASE{"capacity", wrongCapacity}}) {
    WriteBytes("bad.bin", c.bytes);
    PATH_POOL pool;
    ASSERT_EQ(pool.Init(), 1);
    for (int i = 0; i < 3; ++i) pool.Alloc();
    EXPECT_EQ(LoadPool(pool, "bad.bin"), 0) << c.name;
    // Taking over the damaged block would show here as 1 used path, the number saved in the
    // source.
    EXPECT_EQ(pool.Used(), 3u) << c.name;
    EXPECT_EQ(pool.Alloc(), 3) << c.name;
  }
}

}  // namespace
