// The RECORD_POOL stream block behind every list of the world. The first two input bytes
// choose the capacity (0-63) and record size (1-16) the reader expects; the rest is the
// block. A block that loads must survive allocating until full, releasing and allocating
// again (never handing out a slot in use), and must save back to the bytes it came from.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_input_file.h"
#include "sys/memory.h"
#include "sys/sys_file.h"
#include "world/record_pool.h"

namespace {
// Records are in use while their first byte is non-zero, as the owners' markers work.
int IsUsed(const void* record) { return *static_cast<const uint8_t*>(record) != 0; }
void Clear(void* record) { *static_cast<uint8_t*>(record) = 0; }

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void Exercise(RECORD_POOL& pool) {
  pool.SetCallbacks(IsUsed, Clear);
  std::vector<uint32_t> taken;
  for (uint32_t round = 0; round <= pool.Capacity(); ++round) {
    const uint32_t index = pool.Allocate();
    if (index == RECORD_POOL::NONE) break;
    Check(index < pool.Capacity() && !pool.IsUsed(index));  // a live record is never handed out twice
    *static_cast<uint8_t*>(pool.Get(index)) = 1;
    taken.push_back(index);
  }
  for (size_t k = 0; k < taken.size(); k += 2) pool.Release(taken[k]);
  for (uint32_t index = 0; index < pool.Capacity(); ++index)
    if (index % 3 == 0) pool.Release(index);
  while (true) {
    const uint32_t index = pool.Allocate();
    if (index == RECORD_POOL::NONE) break;
    Check(index < pool.Capacity() && !pool.IsUsed(index));
    *static_cast<uint8_t*>(pool.Get(index)) = 1;
  }
  Check(pool.Used() <= pool.Capacity() && pool.FreeHint() <= pool.Capacity());
  Check(pool.Capacity() == 0 || pool.Highest() < pool.Capacity());
}

// Saves the pool and compares the saved block with the input.
void CheckSavedBytes(const RECORD_POOL& pool, const uint8_t* block, size_t size) {
  SYS_FILE out;
  out.Open(FUZZ_INPUT_FILE::ScratchPath());
  Check(out.Rewrite() && pool.Save(out));
  const uint32_t saved = out.Size();
  Check(saved <= size);
  std::vector<uint8_t> bytes(saved);
  Check(out.Seek(0) && (saved == 0 || out.Read(bytes.data(), saved)));
  Check(saved == 0 || std::memcmp(bytes.data(), block, saved) == 0);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint32_t capacity = data[0] % 64u;
  const uint32_t recordSize = data[1] % 16u + 1;
  SYS_FILE file;
  FUZZ_INPUT_FILE::Open(file, data + 2, size - 2);
  RECORD_POOL pool;
  if (!pool.Read(file, capacity, recordSize)) {
    Check(pool.Capacity() == 0 && pool.Data() == nullptr);  // a refused block leaves the pool as it was
    return 0;
  }
  CheckSavedBytes(pool, data + 2, size - 2);
  Exercise(pool);
  return 0;
}
