// Presenting one full 800 x 600 frame: the draw callback (a trivial one), the palette
// conversion of the 8-bit screen and the upload to the window, under the dummy video driver;
// against a memcpy of the 800 x 600 frame.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "gfx/gfx_palette.h"
#include "platform/platform_window.h"
#include "sys/sys_display.h"
#include "bench_ratio.h"

namespace {

void BM_PresentFullFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (!PlatformCreateWindow(false)) {
    state.SkipWithError("no window");
    return;
  }
  {
    SYS_DISPLAY display;
    if (!display.Init(RECT{0, 0, 800, 600}, 0)) {
      state.SkipWithError("no display");
    } else {
      GFX_PALETTE palette;
      for (int i = 0; i < 256; ++i) palette.SetEntry(i, uint8_t(i), uint8_t(i * 3), uint8_t(255 - i));
      display.SetPalette(palette);
      uint8_t colour = 0;
      BENCH_RATIO ratio(state, CopyBaseline(800 * 600, "a memcpy of the 800 x 600 frame"));
      for (auto _ : state) {
        // One changed pixel per frame, so every frame is different but the cost is the present's.
        display.Present([&](GFX_SURFACE* surface) { surface->Row(300)[400] = ++colour; });
        ratio.Step();
      }
      ratio.Report();
      state.SetItemsProcessed(state.iterations() * 800 * 600);
    }
  }
  PlatformDestroyWindow();
}
BENCHMARK(BM_PresentFullFrame)->Unit(benchmark::kMillisecond);

}  // namespace
