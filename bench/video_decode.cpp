// Video decoding: one frame of "Video\Intro.avi" (640 x 160, 8-bit palettised, with its
// sound taken as the player takes it) decoded into the player's frame buffer, against the
// 100 ms frame period of its 10 frames per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_ratio.h"
#include "platform/platform_avi.h"

namespace {

constexpr const char* kIntro = OSTRA_GAME_DIR "/Video/Intro.avi";

bool Restart(PLATFORM_AVI_READER& reader) {
  return reader.Open(kIntro) == PLATFORM_AVI_OPEN::OK && reader.BeginDecoding(true) == PLATFORM_AVI_OK;
}

void BM_VideoDecodeFrame(benchmark::State& state) {
  PLATFORM_AVI_READER reader;
  if (!Restart(reader)) {
    state.SkipWithError("Video/Intro.avi does not open");
    return;
  }
  const PLATFORM_AVI_INFO info = reader.Info();
  std::vector<uint8_t> pixels(static_cast<size_t>(info.width) * info.height);
  std::vector<uint8_t> sound(static_cast<size_t>(info.audioFormat.rate) * 4);
  uint8_t rgb[768];
  const double period = static_cast<double>(info.scale) / info.rate;
  BENCH_RATIO ratio(state, period, "the frame period");
  for (auto _ : state) {
    bool fromStream = false;
    if (reader.DecodeFrame(pixels.data(), rgb, fromStream) != 1) {
      ratio.Pause();
      Restart(reader);
      ratio.Resume();
      reader.DecodeFrame(pixels.data(), rgb, fromStream);
    }
    // A frame period of sound, as the player refills its ring once per shown frame.
    if (info.hasAudio)
      reader.ReadAudio(sound.data(), static_cast<size_t>(info.audioFormat.rate * period));
    benchmark::DoNotOptimize(pixels.data());
    ratio.Step();
  }
  ratio.Report("640 x 160 at 10 fps");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VideoDecodeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
