#pragma once
// The video stream header ("strh" of type "vids") of an AVI file, read straight from its
// bytes: the decoding library replaces a rate or scale of 0 by a default of its own, but
// such a stream has no frame rate and is refused.
#include <cstddef>
#include <cstdint>

struct PLATFORM_AVI_STREAM_HEADER {
  uint32_t scale = 0;
  uint32_t rate = 0;                 // frames per second = rate / scale
  uint32_t length = 0;               // frames
  uint32_t suggestedBufferSize = 0;  // may be 0 (unknown)
};

// Finds the first video stream header in `bytes`; false when there is none whole.
bool PlatformParseAviVideoHeader(const uint8_t* bytes, size_t size, PLATFORM_AVI_STREAM_HEADER& header);
// The same over the first 64 KiB of the file at `path` (read-only); false when it cannot
// be read or holds no video stream header.
bool PlatformReadAviVideoHeader(const char* path, PLATFORM_AVI_STREAM_HEADER& header);
