// The slot-name file ("saves.dat"). Whatever the file holds, every name read is terminated
// inside its 120 bytes; the names written and read back are the same.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_input_file.h"
#include "ingame/save_names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SAVE_NAMES names;
  names.ReadFile(FUZZ_INPUT_FILE::Write(data, size));
  for (const auto& name : names.names)
    if (!std::memchr(name, 0, sizeof name)) __builtin_trap();
  const char* copy = FUZZ_INPUT_FILE::ScratchPath();
  if (!names.WriteFile(copy)) __builtin_trap();
  SAVE_NAMES again;
  if (!again.ReadFile(copy)) __builtin_trap();
  for (int slot = 0; slot < SAVE_NAMES::SLOTS; ++slot)
    if (std::strcmp(names.Get(slot), again.Get(slot)) != 0) __builtin_trap();
  return 0;
}
