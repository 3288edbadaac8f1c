// The random generator's 12 bytes in a savegame. Every state loads; the harness checks
// that every draw stays below its range, that the state saves and loads back unchanged,
// and that a small running town on the loaded generator (whose every random choice draws
// from it) comes through a few seconds.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_economy.h"
#include "fuzz_input_file.h"
#include "sys/sys_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SYS_FILE file;
  FUZZ_INPUT_FILE::Open(file, data, size);
  GAME_RANDOM random;
  if (!random.Load(file)) return 0;
  {
    SYS_FILE copy;
    if (!copy.Open(FUZZ_INPUT_FILE::ScratchPath()) || !copy.Rewrite() || !random.Save(copy)) __builtin_trap();
  }
  GAME_RANDOM reloaded(1);
  SYS_FILE copy;
  if (!copy.OpenExisting(FUZZ_INPUT_FILE::ScratchPath()) || !reloaded.Load(copy) ||
      std::memcmp(&reloaded, &random, sizeof random) != 0)
    __builtin_trap();
  for (uint32_t n = 0; n < 70000; n = n * 3 + 1)
    if (reloaded.Next(static_cast<uint16_t>(n)) >= (n ? n : 1)) __builtin_trap();
  FUZZ_ECONOMY economy;
  economy.BuildTown();
  economy.world.random = random;
  for (int second = 0; second < 3; ++second) economy.RunSecond();
  return 0;
}
