// AVI files: the video stream header scan, then the reader opens the file, decodes every
// frame in order (at most 64) to 8-bit pixels and takes the sound as the player would.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_input_file.h"
#include "platform/platform_avi.h"
#include "platform/platform_avi_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PLATFORM_AVI_STREAM_HEADER header;
  PlatformParseAviVideoHeader(data, size, header);

  const char* path = FUZZ_INPUT_FILE::Write(data, size);
  PLATFORM_AVI_READER reader;
  if (reader.Open(path) != PLATFORM_AVI_OPEN::OK) return 0;
  const PLATFORM_AVI_INFO& info = reader.Info();
  if (info.width <= 0 || info.height <= 0 || info.rate == 0 || info.scale == 0) __builtin_trap();
  if (!reader.HasDecoder() || reader.BeginDecoding(true) != PLATFORM_AVI_OK) return 0;
  std::vector<uint8_t> pixels(static_cast<size_t>(info.width) * static_cast<size_t>(info.height));
  uint8_t rgb[768];
  std::vector<uint8_t> sound(4410 * 4);
  uint32_t sum = 0;
  for (int frame = 0; frame < 64; ++frame) {
    bool fromStream = false;
    if (reader.DecodeFrame(pixels.data(), rgb, fromStream) != 1) break;
    sum += pixels[pixels.size() / 2] + rgb[frame % 768];
    if (info.hasAudio) {
      const size_t frames = reader.ReadAudio(sound.data(), sound.size() / static_cast<size_t>(info.blockAlign));
      if (frames * static_cast<size_t>(info.blockAlign) > sound.size()) __builtin_trap();
    }
  }
  volatile uint32_t sink = sum;
  (void)sink;
  return 0;
}
