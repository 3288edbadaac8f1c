// WAV images. An image that parses names samples inside itself, and plays through the
// mixer (at its own rate and at a spread one) to its end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/platform_audio.h"
#include "sys/wave_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  WAVE_IMAGE_INFO wave;
  if (!ParseWaveImage(data, static_cast<uint32_t>(size), &wave)) return 0;
  if (wave.samples < data || wave.samples + wave.dataBytes > data + size) __builtin_trap();
  if (wave.format.formatTag != 1 || wave.format.channels == 0 || wave.format.bitsPerSample == 0) __builtin_trap();
  PLATFORM_PCM_FORMAT format;
  format.channels = wave.format.channels;
  format.bitsPerSample = wave.format.bitsPerSample;
  format.rate = static_cast<int>(wave.format.samplesPerSecond);
  std::vector<int16_t> out(2 * 4096);
  for (int frequency : {0, 44100 * 4}) {
    const int voice = PlatformAudioStartVoice(wave.samples, wave.dataBytes, format, frequency, -300, 700, false);
    if (voice < 0) continue;
    for (int block = 0; block < 64 && PlatformAudioVoicePlaying(voice); ++block) PlatformAudioRender(out.data(), 4096);
    PlatformAudioStopVoice(voice);
  }
  return 0;
}
