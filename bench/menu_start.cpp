// The program's start up to the first frame of the main menu: the window, the devices
// (settings, display, input, sound, music), the menu desktop with its resources, the first
// splash frame and the main menu's first frame (the splash skipped, as Space does); against
// the time to present one full 800 x 600 frame, measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "bench_ratio.h"
#include "menu/main_desktop.h"
#include "platform/platform_window.h"
#include "shell/shell.h"
#include "sys/sys_clock.h"
#include "sys/sys_devices.h"
#include "sys/sys_display.h"

namespace {

// CPU seconds of one present of a full frame, the mean of a few hundred.
double PresentSeconds() {
  if (!PlatformCreateWindow(false)) return 0;
  double seconds = 0;
  {
    SYS_DISPLAY display;
    if (display.Init(RECT{0, 0, 800, 600}, 0)) {
      constexpr int kFrames = 300;
      uint8_t colour = 0;
      timespec start{}, end{};
      clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
      for (int i = 0; i < kFrames; ++i) display.Present([&](GFX_SURFACE* surface) { surface->Row(300)[400] = ++colour; });
      clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
      seconds = (static_cast<double>(end.tv_sec - start.tv_sec) + static_cast<double>(end.tv_nsec - start.tv_nsec) * 1e-9) /
                kFrames;
    }
  }
  PlatformDestroyWindow();
  return seconds;
}

void BM_StartToFirstMenuFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::error_code ec;
  std::filesystem::current_path(OSTRA_GAME_DIR, ec);
  const double present = PresentSeconds();
  if (present <= 0) {
    state.SkipWithError("no window");
    return;
  }
  BENCH_RATIO ratio(state, present, "one present of the 800 x 600 frame");
  for (auto _ : state) {
    if (!CreateMainWindow(false) || !StartSystems()) {
      state.SkipWithError("no devices");
      break;
    }
    auto* menu = new Z_MAIN_DESKTOP();
    menu->Init(6);
    menu->Frame();  // the first splash frame
    menu->RequestScreen(MENU_SCREEN_MAIN);
    menu->Frame();  // builds the main menu
    menu->Frame();  // and draws it
    ratio.Step();
    ratio.Pause();
    menu->Destroy();
    delete menu;
    StopSystems();
    PlatformDestroyWindow();
    ratio.Resume();
  }
  ratio.Report();
}
BENCHMARK(BM_StartToFirstMenuFrame)->Unit(benchmark::kMillisecond);

}  // namespace
