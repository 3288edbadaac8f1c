// Scrambled IFF pictures (the terrain texture pages "data\gfx\text%d.dat"): the loader
// unscrambles the file before it walks the chunks; the in-memory readers get the
// unscrambled bytes.
#include <cstddef>
#include <cstdint>

#include "fuzz_iff.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadIffEveryWay(data, size, 1);
  return 0;
}
