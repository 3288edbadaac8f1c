// The audio callback's mix of 1024 output frames with all 16 effect voices playing (mono
// and stereo, 8 and 16 bits, resampled at different rates, panned), and with the streaming
// voice on top; against the real time those frames last (1024 / 44100 s).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_ratio.h"
#include "platform/platform_audio.h"

namespace {

constexpr int FRAMES = 1024;

std::vector<uint8_t> Noise(size_t bytes) {
  std::vector<uint8_t> data(bytes);
  uint32_t state = 12345;
  for (uint8_t& byte : data) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<uint8_t>(state >> 24);
  }
  return data;
}

void StartSixteenVoices(const std::vector<uint8_t>& data) {
  for (int voice = 0; voice < PLATFORM_AUDIO_VOICES; ++voice) {
    PLATFORM_PCM_FORMAT format;
    format.channels = 1 + voice % 2;
    format.bitsPerSample = voice % 4 < 2 ? 16 : 8;
    format.rate = 22050;
    PlatformAudioStartVoice(data.data(), data.size(), format, 16000 + voice * 1500, -100 * voice, voice * 300 - 2400,
                            true);
  }
}

void BM_MixSixteenVoices(benchmark::State& state) {
  const std::vector<uint8_t> data = Noise(88200);
  StartSixteenVoices(data);
  if (PlatformAudioVoicesPlaying() != PLATFORM_AUDIO_VOICES) state.SkipWithError("voices did not start");
  std::vector<int16_t> out(FRAMES * 2);
  BENCH_RATIO ratio(state, static_cast<double>(FRAMES) / PLATFORM_AUDIO_RATE, "real time of 1024 frames");
  for (auto _ : state) {
    PlatformAudioRender(out.data(), FRAMES);
    benchmark::DoNotOptimize(out.data());
    ratio.Step();
  }
  ratio.Report();
  PlatformAudioStopAllVoices();
}
BENCHMARK(BM_MixSixteenVoices);

void BM_MixSixteenVoicesAndStream(benchmark::State& state) {
  const std::vector<uint8_t> data = Noise(88200);
  StartSixteenVoices(data);
  const PLATFORM_PCM_FORMAT streamFormat{2, 16, 22050};
  PlatformAudioStreamStart(streamFormat, 2 * 22050 * 4, -300);
  std::vector<int16_t> out(FRAMES * 2);
  BENCH_RATIO ratio(state, static_cast<double>(FRAMES) / PLATFORM_AUDIO_RATE, "real time of 1024 frames");
  for (auto _ : state) {
    // Keep the ring topped up as a video's decoder does.
    PlatformAudioStreamWrite(data.data(), data.size());
    PlatformAudioRender(out.data(), FRAMES);
    benchmark::DoNotOptimize(out.data());
    ratio.Step();
  }
  ratio.Report();
  PlatformAudioStreamStop();
  PlatformAudioStopAllVoices();
}
BENCHMARK(BM_MixSixteenVoicesAndStream);

}  // namespace
