// MIDI rendering: one second of the "Busy" track (the busiest of the four: marimba runs,
// pizzicato bass, clarinet and drums) rendered by the synthesiser in the mixer's 1024-frame
// blocks, against the second of real time it must fit into. A ratio of 0.02 means the
// music takes 2 % of the audio thread.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_ratio.h"
#include "platform/platform_audio.h"
#include "platform/platform_midi.h"
#include "sys/file_path.h"

namespace {

void BM_MidiRenderOneSecond(benchmark::State& state) {
  auto synth = PLATFORM_MIDI_SYNTH::Create();
  if (!synth) {
    state.SkipWithError("no General MIDI soundfont");
    return;
  }
  const std::string path = ResolveGamePath(OSTRA_GAME_DIR "/data/sfx/Busy.mid");
  if (!synth->Play(path.c_str())) {
    state.SkipWithError("data/sfx/Busy.mid does not play");
    return;
  }
  constexpr int kBlock = 1024;
  std::vector<float> mix(2 * kBlock);
  int64_t rendered = 0;
  BENCH_RATIO ratio(state, 1.0, "one second of real time");
  for (auto _ : state) {
    for (int done = 0; done < PLATFORM_AUDIO_RATE; done += kBlock) {
      std::fill(mix.begin(), mix.end(), 0.0f);
      synth->Render(mix.data(), kBlock);
      rendered += kBlock;
    }
    benchmark::DoNotOptimize(mix.data());
    if (!synth->IsPlaying()) {
      ratio.Pause();
      synth->Play(path.c_str());  // from the start again, so every second is music
      ratio.Resume();
    }
    ratio.Step();
  }
  ratio.Report("Busy.mid");
  state.SetItemsProcessed(rendered);
}
BENCHMARK(BM_MidiRenderOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
