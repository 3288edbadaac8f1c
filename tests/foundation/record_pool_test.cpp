/*
 * Drives a pool of fixed-size records through allocation, release, saving and loading. The pool
 * knows nothing of a record's content: it asks one callback whether a record is used and has
 * another clear it, so whoever allocates must mark the record as used. Scripted sequences check
 * the returned indices and the final counters, and a long pseudo-random run compares the pool with
 * a separate list of live slots. The stream tests fix the header's layout and show that a refused
 * block leaves the existing pool as it was.
 */
#include "world/record_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "sys/sys_file.h"
#include "support/temp_dir.h"

namespace {

// Records of 4 bytes whose first byte is 255 while free.
int IsUsed(const void* record) { return *static_cast<const uint8_t*>(record) != 255; }
// Filling with 255 also sets the first byte, which is what makes IsUsed report the record as free.
void Clear(void* record) { std::memset(record, 255, 4); }

struct Pool {
  explicit Pool(uint32_t capacity) { pool.Init(capacity, 4, IsUsed, Clear); }
  uint32_t Allocate() {
    uint32_t index = pool.Allocate();
    // Until its first byte differs from 255 the record still counts as free for IsUsed, so it is
    // marked before anything else happens to the pool.
    if (index != RECORD_POOL::NONE) *static_cast<uint8_t*>(pool.Get(index)) = 1;
    return index;
  }
  RECORD_POOL pool;
};

// A step: 'a' allocates and expects `index`; 'r' releases `index`.
struct Step {
  char op;
  uint32_t index;
};

struct Sequence {
  const char* name;
  uint32_t capacity;
  std::vector<Step> steps;
  // The state after the last step. The hint is where the search for a free slot starts and equals
  // the capacity when the pool is full; highest is the last used index, or 0 for an empty pool.
  uint32_t used, hint, highest;
};

const uint32_t NONE = RECORD_POOL::NONE;

// In "lowest released first", releasing 2 and then 0 leaves only slot 1 live. The next allocations
// give 0 and then 2, skipping the live 1, which ends with 3 used and the hint at 3.
const Sequence kSequences[] = {
    {"fill then full", 3, {{'a', 0}, {'a', 1}, {'a', 2}, {'a', NONE}}, 3, 3, 2},
    {"released slot comes back", 4, {{'a', 0}, {'a', 1}, {'a', 2}, {'r', 1}, {'a', 1}, {'a', 3}}, 4, 4, 3},
    {"lowest released first", 5, {{'a', 0}, {'a', 1}, {'a', 2}, {'r', 2}, {'r', 0}, {'a', 0}, {'a', 2}}, 3, 3, 2},
    {"highest drops over trailing free", 5, {{'a', 0}, {'a', 1}, {'a', 2}, {'r', 1}, {'r', 2}}, 1, 1, 0},
    {"empty pool highest 0", 3, {{'a', 0}, {'r', 0}}, 0, 0, 0},
    // The pool was full, so the hint pointed past the used slots; a release must not leave
    // it on a live record.
    {"refill after full never hands out a live slot", 3,
     {{'a', 0}, {'a', 1}, {'a', 2}, {'r', 0}, {'a', 0}, {'r', 2}, {'a', 2}, {'a', NONE}}, 3, 3, 2},
    {"double release keeps the count", 3, {{'a', 0}, {'a', 1}, {'r', 1}, {'r', 1}, {'a', 1}}, 2, 2, 1},
};

// GoogleTest finds this by argument-dependent lookup and prints the name of a sequence instead of
// its raw bytes.
void PrintTo(const Sequence& sequence, std::ostream* os) { *os << sequence.name; }

class RecordPoolSequence : public ::testing::TestWithParam<Sequence> {};

TEST_P(RecordPoolSequence, AllocatesInOrder) {
  const Sequence& sequence = GetParam();
  Pool pool(sequence.capacity);
  for (size_t i = 0; i < sequence.steps.size(); ++i) {
    const Step& step = sequence.steps[i];
    if (step.op == 'a') {
      uint32_t index = pool.Allocate();
      EXPECT_EQ(index, step.index) << "step " << i;
    } else {
      pool.pool.Release(step.index);
    }
  }
  EXPECT_EQ(pool.pool.Used(), sequence.used);
  EXPECT_EQ(pool.pool.FreeHint(), sequence.hint);
  EXPECT_EQ(pool.pool.Highest(), sequence.highest);
}

INSTANTIATE_TEST_SUITE_P(Sequences, RecordPoolSequence, ::testing::ValuesIn(kSequences),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           // Test names may not contain spaces, so "fill then full" becomes
                           // "fill_then_full". The cast is needed because isalnum is undefined for
                           // negative char values.
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(RecordPool, NeverReturnsUsedSlotUnderRandomChurn) {
  Pool pool(16);
  // Kept apart from the pool's own bookkeeping, so a slot handed out twice is noticed even if the
  // pool's counters agree with each other.
  std::vector<bool> live(16, false);
  uint32_t seed = 12345;
  for (int i = 0; i < 5000; ++i) {
    seed = seed * 1103515245u + 12345u;
    uint32_t slot = (seed >> 16) % 16;
    if (live[slot]) {
      pool.pool.Release(slot);
      live[slot] = false;
    } else {
      uint32_t index = pool.Allocate();
      if (index == NONE) continue;
      ASSERT_FALSE(live[index]) << "allocation " << i << " handed out live slot " << index;
      live[index] = true;
    }
  }
}

TEST(RecordPool, StreamRoundTripsByteForByte) {
  TempWorkDir dir;
  Pool pool(5);
  pool.Allocate();
  pool.Allocate();
  pool.Allocate();
  pool.pool.Release(1);
  {
    SYS_FILE file;
    file.Open("pool.bin");
    ASSERT_TRUE(pool.pool.Save(file));
  }
  uint32_t size = 0;
  uint8_t* bytes = LoadWholeFile("pool.bin", &size);
  ASSERT_NE(bytes, nullptr);
  ASSERT_EQ(size, RECORD_POOL::HEADER_SIZE + 5 * 4);
  // Five 32-bit values: capacity, used, hint, highest and record size. After three allocations and
  // the release of slot 1 they are 5, 2, 1, 2 and 4.
  const uint32_t* header = reinterpret_cast<const uint32_t*>(bytes);
  EXPECT_EQ(header[0], 5u);
  EXPECT_EQ(header[1], 2u);
  EXPECT_EQ(header[2], 1u);
  EXPECT_EQ(header[3], 2u);
  EXPECT_EQ(header[4], 4u);

  RECORD_POOL loaded;
  SYS_FILE in;
  ASSERT_TRUE(in.OpenExisting("pool.bin"));
  ASSERT_TRUE(loaded.Load(in, 5, 4));
  EXPECT_EQ(0, std::memcmp(loaded.Data(), bytes + RECORD_POOL::HEADER_SIZE, 20));
  EXPECT_EQ(loaded.Used(), 2u);
  EXPECT_EQ(loaded.FreeHint(), 1u);
  EXPECT_EQ(loaded.Highest(), 2u);
  // The buffer belongs to the caller and is released with free, not delete.
  std::free(bytes);
}

// Writes a header and `records` bytes of records to "bad.bin".
void WriteBlock(const uint32_t header[5], uint32_t recordBytes) {
  SYS_FILE file;
  file.Open("bad.bin");
  // Without this the truncated case would keep the last byte of the longer file before it and look
  // complete.
  file.Rewrite();
  file.Write(header, 20);
  std::vector<uint8_t> zeros(recordBytes, 0);
  file.Write(zeros.data(), zeros.size());
}

TEST(RecordPool, BadStreamBlocksAreRefusedAndKeepTheOldPool) {
  TempWorkDir dir;
  struct Case {
    const char* what;
    // Same order as the saved header. With a capacity of 5 the highest index may be 4 at most,
    // while the hint may reach 5 for a full pool, so the bad values are 5 and 6.
    uint32_t header[5];
    uint32_t recordBytes;
  } cases[] = {
      {"wrong capacity", {6, 0, 0, 0, 4}, 24},
      {"wrong record size", {5, 0, 0, 0, 8}, 40},
      {"used above capacity", {5, 6, 0, 0, 4}, 20},
      {"highest outside", {5, 1, 0, 5, 4}, 20},
      {"hint outside", {5, 1, 6, 0, 4}, 20},
      {"truncated records", {5, 1, 1, 0, 4}, 19},
  };
  for (const Case& c : cases) {
    WriteBlock(c.header, c.recordBytes);
    Pool pool(5);
    // One live record, so a refused load that cleared or replaced the pool would show.
    pool.Allocate();
    SYS_FILE in;
    ASSERT_TRUE(in.OpenExisting("bad.bin"));
    EXPECT_FALSE(pool.pool.Load(in, 5, 4)) << c.what;
    EXPECT_EQ(pool.pool.Capacity(), 5u) << c.what;
    EXPECT_EQ(pool.pool.Used(), 1u) << c.what;
    EXPECT_TRUE(pool.pool.IsUsed(0)) << c.what;
  }
}

}  // namespace
