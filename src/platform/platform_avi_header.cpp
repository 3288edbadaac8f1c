#include "platform/platform_avi_header.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The headers of an AVI file come first (the "hdrl" list); 64 KiB holds them in any file
// the game plays.
constexpr size_t kHeaderBytes = 64 * 1024;
// From the chunk's start: "strh", its size, then fccType, fccHandler, flags, priority,
// language, initial frames, scale, rate, start, length, suggested buffer size.
constexpr size_t kTypeOffset = 8;
constexpr size_t kScaleOffset = 8 + 20;
constexpr size_t kRateOffset = 8 + 24;
constexpr size_t kLengthOffset = 8 + 32;
constexpr size_t kBufferOffset = 8 + 36;
constexpr size_t kNeeded = kBufferOffset + 4;

uint32_t ReadLe32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
         static_cast<uint32_t>(at[3]) << 24;
}

}  // namespace

bool PlatformParseAviVideoHeader(const uint8_t* bytes, size_t size, PLATFORM_AVI_STREAM_HEADER& header) {
  if (!bytes || size < kNeeded) return false;
  for (size_t at = 0; at + kNeeded <= size; ++at) {
    if (std::memcmp(bytes + at, "strh", 4) != 0 || std::memcmp(bytes + at + kTypeOffset, "vids", 4) != 0) continue;
    header.scale = ReadLe32(bytes + at + kScaleOffset);
    header.rate = ReadLe32(bytes + at + kRateOffset);
    header.length = ReadLe32(bytes + at + kLengthOffset);
    header.suggestedBufferSize = ReadLe32(bytes + at + kBufferOffset);
    return true;
  }
  return false;
}

bool PlatformReadAviVideoHeader(const char* path, PLATFORM_AVI_STREAM_HEADER& header) {
  std::FILE* file = path ? std::fopen(path, "rb") : nullptr;
  if (!file) return false;
  std::vector<uint8_t> bytes(kHeaderBytes);
  const size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  return PlatformParseAviVideoHeader(bytes.data(), read, header);
}
