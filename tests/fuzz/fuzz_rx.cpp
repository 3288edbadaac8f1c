// ".rx" sprite packs. Every sprite of a pack that loads is drawn in each way the game
// draws sprites, at the surface's corners and far outside it, so that offsets and sizes
// from the file meet the clipping; the pack is then written and read back.
#include <cstddef>
#include <cstdint>

#include "fuzz_input_file.h"
#include "fuzz_surface.h"
#include "gfx/gfx_bob.h"
#include "gfx/gfx_bob_list.h"
#include "sys/sys_file.h"

namespace {
void DrawEveryWay(const GFX_BOB& sprite, const GFX_SURFACE* surface) {
  static uint8_t remap[256];
  for (int i = 0; i < 256; ++i) remap[i] = static_cast<uint8_t>(255 - i);
  const int32_t places[][2] = {{0, 0}, {FUZZ_SURFACE::WIDTH - 1, FUZZ_SURFACE::HEIGHT - 1}, {-30, 20},
                               {20, -30}, {FAR_AWAY, 0}, {-FAR_AWAY, -FAR_AWAY}};
  for (const auto& place : places) {
    const int32_t x = place[0], y = place[1];
    sprite.Draw(surface, x, y);
    sprite.DrawRemapped(surface, x, y, remap);
    sprite.DrawSilhouette(surface, x, y, 7);
    sprite.DrawOpaque(surface, x, y);
    sprite.DrawTopRows(surface, x, y, remap, 3);
    sprite.DrawSheared(surface, x, y, 5);
    sprite.DrawSheared(surface, x, y, -40);
  }
  // Scaled draws are kept inside the surface by their callers.
  sprite.DrawScaled(surface, 0, 0, FUZZ_SURFACE::WIDTH, FUZZ_SURFACE::HEIGHT);
  sprite.DrawScaled(surface, 10, 10, 3, 2);
  volatile uint8_t sink = sprite.GetPixel(sprite.width / 2, sprite.height / 2) + sprite.GetPixel(-1, sprite.height);
  (void)sink;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SYS_FILE file;
  FUZZ_INPUT_FILE::Open(file, data, size);
  GFX_BOB_LIST pack;
  if (!pack.Read(&file)) {
    if (pack.count != 0 || pack.bobs != nullptr) __builtin_trap();  // a refused pack is empty
    return 0;
  }
  FUZZ_SURFACE target;
  for (int32_t i = 0; i < pack.count; ++i)
    if (const GFX_BOB* sprite = pack.Get(i)) DrawEveryWay(*sprite, &target.surface);
  if (pack.Get(-1) || pack.Get(pack.count)) __builtin_trap();

  SYS_FILE out;
  out.Open(FUZZ_INPUT_FILE::ScratchPath());
  if (!out.Rewrite() || !pack.Write(&out) || !out.Seek(0)) __builtin_trap();
  GFX_BOB_LIST again;
  if (!again.Read(&out) || again.count != pack.count) __builtin_trap();  // what was written reads back
  return 0;
}
