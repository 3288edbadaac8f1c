// IFF pictures and palettes (".bbm", ".lbm"), read plainly: the whole-picture loader, the
// loader into a sprite of fixed size, the palette-only loader, and the in-memory chunk walk
// and body decoder over the input as it is.
#include <cstddef>
#include <cstdint>

#include "fuzz_iff.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadIffEveryWay(data, size, 0);
  return 0;
}
