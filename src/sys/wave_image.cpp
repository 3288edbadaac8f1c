/*
 * Reads and writes WAV images in memory, byte by byte in little-endian order, so neither alignment
 * nor the machine's byte order matters. Parsing walks the chunks once for the format and once
 * again for the samples, so their order is free. The result points into the caller's image, which
 * must outlive it.
 */
#include "sys/wave_image.h"

#include <cstring>

#include "sys/memory.h"

namespace {

// The bytes 0x44 0xAC give 0xAC44, which is 44100.
uint16_t Read16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | (at[1] << 8)); }
uint32_t Read32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) | (static_cast<uint32_t>(at[2]) << 16) |
         (static_cast<uint32_t>(at[3]) << 24);
}
void Write16(uint8_t* at, uint16_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}
void Write32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

constexpr uint32_t CHUNKS_START = 12;
constexpr uint32_t FMT_BYTES = 16;

// Finds the chunk `id`; its data and size. A chunk whose data runs past the image ends the
// walk. The pad byte of an odd-sized last chunk may be missing.
bool FindChunk(const uint8_t* image, uint32_t size, const char* id, const uint8_t** data, uint32_t* chunkSize) {
  // 64 bits, because a length near 0xFFFFFFFF added to a 32-bit offset would wrap and pass the
  // bounds check below.
  uint64_t at = CHUNKS_START;
  while (at + 8 <= size) {
    const uint32_t length = Read32(image + at + 4);
    if (at + 8 + length > size) return false;
    if (std::memcmp(image + at, id, 4) == 0) {
      *data = image + at + 8;
      *chunkSize = length;
      return true;
    }
    // Odd data is followed by a pad byte: a chunk of length 5 at offset 12 takes 8 + 5 + 1 bytes,
    // so the next starts at 26.
    at += 8 + static_cast<uint64_t>(length) + (length & 1);
  }
  return false;
}

}  // namespace

bool ParseWaveImage(const uint8_t* image, uint32_t size, WAVE_IMAGE_INFO* info) {
  // The size test comes first, so both comparisons stay inside the image.
  if (!image || size < CHUNKS_START || std::memcmp(image, "RIFF", 4) != 0 || std::memcmp(image + 8, "WAVE", 4) != 0)
    return false;
  const uint8_t* fmt = nullptr;
  uint32_t fmtSize = 0;
  if (!FindChunk(image, size, "fmt ", &fmt, &fmtSize) || fmtSize < FMT_BYTES) return false;
  WAVE_FORMAT_INFO format;
  format.formatTag = Read16(fmt);
  format.channels = Read16(fmt + 2);
  format.samplesPerSecond = Read32(fmt + 4);
  format.bitsPerSample = Read16(fmt + 14);
  if (format.formatTag != 1 || format.channels == 0 || format.bitsPerSample == 0) return false;
  // Damaged headers may name thousands of channels: the derived sizes must fit their fields.
  const uint32_t blockAlign = static_cast<uint32_t>(format.channels) * format.bitsPerSample / 8;
  // Two channels of 16 bits give a block of 4 bytes, and at 44100 samples per second 176400 bytes.
  // The product is taken in 64 bits so the test below sees its true size.
  const uint64_t bytesPerSecond = static_cast<uint64_t>(blockAlign) * format.samplesPerSecond;
  if (blockAlign > 0xFFFF || bytesPerSecond > 0xFFFFFFFFu) return false;
  format.blockAlign = static_cast<uint16_t>(blockAlign);
  format.bytesPerSecond = static_cast<uint32_t>(bytesPerSecond);
  const uint8_t* data = nullptr;
  uint32_t dataSize = 0;
  if (!FindChunk(image, size, "data", &data, &dataSize)) return false;
  // info is written only on success; a failed parse leaves it as it was. An empty "data" chunk
  // still succeeds, with dataBytes 0.
  info->format = format;
  info->samples = data;
  info->dataBytes = dataSize;
  return true;
}

void MakeWaveImage(uint16_t channels, uint32_t rate, uint16_t bits, const uint8_t* samples, uint32_t bytes,
                     uint8_t** image, uint32_t* size) {
  // Five sample bytes make 44 + 5 + 1 = 50. The RIFF size then says 42, while the "data" size
  // stays 5, without the pad.
  const uint32_t total = 44 + bytes + (bytes & 1);
  uint8_t* out = static_cast<uint8_t*>(MemAlloc(total));
  *image = out;
  *size = out ? total : 0;
  if (!out) return;
  // Also gives the pad byte its 0.
  std::memset(out, 0, total);
  std::memcpy(out, "RIFF", 4);
  Write32(out + 4, total - 8);
  std::memcpy(out + 8, "WAVEfmt ", 8);
  Write32(out + 16, FMT_BYTES);
  Write16(out + 20, 1);
  Write16(out + 22, channels);
  Write32(out + 24, rate);
  const uint16_t blockAlign = static_cast<uint16_t>(channels * bits / 8);
  Write32(out + 28, rate * blockAlign);
  Write16(out + 32, blockAlign);
  Write16(out + 34, bits);
  std::memcpy(out + 36, "data", 4);
  Write32(out + 40, bytes);
  // With no bytes to copy, samples is not touched and may be null.
  if (bytes) std::memcpy(out + 44, samples, bytes);
}
