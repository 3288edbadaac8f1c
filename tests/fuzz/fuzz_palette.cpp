// The 834-byte palette record (colours and colour-cycling ranges). A palette that loads
// cycles its ranges for a while (every range must stay below entry 255) and is matched
// and blended as the game does.
#include <cstddef>
#include <cstdint>

#include "fuzz_input_file.h"
#include "gfx/gfx_palette.h"
#include "sys/sys_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SYS_FILE file;
  FUZZ_INPUT_FILE::Open(file, data, size);
  GFX_PALETTE palette;
  if (!palette.Read(file)) return 0;
  if (palette.rangeCount > GFX_PALETTE::kMaxRanges) __builtin_trap();
  for (int tick = 0; tick < 300; ++tick) palette.CycleTick();
  uint32_t sum = 0;
  for (int entry = 0; entry < GFX_PALETTE::kEntries; ++entry) sum += palette.InCycleRange(entry);
  sum += palette.Nearest(10, 200, 30) + palette.NearestRgb(0x00FFFFFF);
  GFX_PALETTE other;
  other.Copy(palette);
  other.Blend(palette, 50);
  other.Contrast(3);
  other.Brighten(-20);
  volatile uint32_t sink = sum;
  (void)sink;
  return 0;
}
