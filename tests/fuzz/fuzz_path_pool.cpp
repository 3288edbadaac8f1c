// The path pool block of a savegame: 1000 run-length path records behind a pool header.
// Every path of a block that loads is peeked at and then walked to its end, the way
// walkers consume them, and the pool hands out and takes back records afterwards.
#include <cstddef>
#include <cstdint>

#include "fuzz_input_file.h"
#include "sys/sys_file.h"
#include "world/paths/path_pool.h"

namespace {
uint32_t WalkPath(PATH& path) {
  uint32_t sum = 0;
  for (unsigned n = 1; n <= 255; n += 17) sum += path.PeekDirection(static_cast<uint8_t>(n));
  // A path holds at most 120 runs of at most 255 steps; walking further means the end
  // is never reached.
  for (uint32_t step = 0; step <= PATH_MAX_RUNS * 256u; ++step) {
    const uint8_t direction = path.PopDirection();
    if (direction == PATH_NO_DIRECTION) return sum;
    sum += direction;
  }
  __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SYS_FILE file;
  FUZZ_INPUT_FILE::Open(file, data, size);
  PATH_POOL pool;
  if (!pool.Init() || !pool.Load(file)) return 0;
  uint32_t sum = 0;
  for (int16_t index = 0; index < static_cast<int16_t>(pool.Capacity()); ++index)
    if (pool.IsUsedAt(index)) sum += WalkPath(*pool.Get(index));
  for (int round = 0; round < 8; ++round) {
    int16_t path = pool.Alloc();
    if (path != NO_PATH && !pool.IsUsedAt(path)) __builtin_trap();
    if (round % 2) pool.Free(path);
  }
  volatile uint32_t sink = sum;
  (void)sink;
  return 0;
}
