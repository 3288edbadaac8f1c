#pragma once
// Reading a WAV file image in memory: a RIFF "WAVE" form whose chunks (4-byte id, u32 size,
// data padded to an even length) are walked from byte 12. The "fmt " chunk gives channels
// (offset 2), samples per second (offset 4) and bits per sample (offset 14); the "data"
// chunk, wherever it lies, gives the samples. Only plain PCM (format tag 1) with a whole
// 16-byte "fmt " chunk is taken: other formats would play as noise.
#include <cstdint>

struct WAVE_FORMAT_INFO {
  uint16_t formatTag = 1;
  uint16_t channels = 0;
  uint32_t samplesPerSecond = 0;
  uint32_t bytesPerSecond = 0;  // block align x samples per second
  uint16_t blockAlign = 0;      // channels x bits / 8
  uint16_t bitsPerSample = 0;
};

struct WAVE_IMAGE_INFO {
  WAVE_FORMAT_INFO format;
  const uint8_t* samples = nullptr;  // inside the image
  uint32_t dataBytes = 0;
};

// Parses `image` of `size` bytes; false when it is not a RIFF WAVE file, a chunk runs past
// the end of the image before "fmt " and "data" are found, the format is not PCM, the
// "fmt " chunk is shorter than 16 bytes, the channels or bits per sample are 0, or the
// block align or bytes per second they give do not fit their 16 and 32 bits.
bool ParseWaveImage(const uint8_t* image, uint32_t size, WAVE_IMAGE_INFO* info);

// Writes a canonical PCM WAV image (44-byte header) around `samples`; used by the data
// generator and the tests.
void MakeWaveImage(uint16_t channels, uint32_t rate, uint16_t bits, const uint8_t* samples, uint32_t bytes,
                     uint8_t** image, uint32_t* size);
