#pragma once
// AVI files: a reader that decodes the first video stream frame by frame, in order, to
// 8-bit palettised pixels, and the first audio stream to 16-bit PCM; and a writer of 8-bit
// palettised AVI files with PCM sound (the sample data and the tests make their videos
// with it).
//
// The reader treats the file as untrusted: any damage ends in a failed Open, a decode
// error or an early end, never in reading outside its buffers. Main thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/platform_audio.h"

struct PLATFORM_AVI_INFO {
  int width = 0;           // of the video's frame rectangle
  int height = 0;
  int32_t frameCount = 0;  // the video stream's length in frames
  uint32_t rate = 0;       // frames per second = rate / scale (both above 0)
  uint32_t scale = 0;
  bool hasAudio = false;                 // a decodable audio stream exists
  PLATFORM_PCM_FORMAT audioFormat;       // what ReadAudio delivers (16-bit, 1 or 2 channels)
  int blockAlign = 0;                    // bytes per audio frame of that format
  int64_t audioFrames = 0;               // the audio stream's length in frames (0: unknown)
};

enum class PLATFORM_AVI_OPEN : uint8_t {
  OK,
  CANNOT_OPEN,      // missing, unreadable or not a container the reader knows
  NO_VIDEO_STREAM,  // no usable video stream (none, no size, a rate or scale of 0)
};

// Codec results in the vocabulary of the video player's errors: 0 success, the negative
// codes of its error table for failures.
constexpr int PLATFORM_AVI_OK = 0;
constexpr int PLATFORM_AVI_UNSUPPORTED = -1;
constexpr int PLATFORM_AVI_BAD_FORMAT = -2;
constexpr int PLATFORM_AVI_MEMORY = -3;
constexpr int PLATFORM_AVI_INTERNAL = -4;
constexpr int PLATFORM_AVI_ERROR = -100;

class PLATFORM_AVI_READER {
 public:
  PLATFORM_AVI_READER();
  ~PLATFORM_AVI_READER();
  PLATFORM_AVI_READER(const PLATFORM_AVI_READER&) = delete;
  PLATFORM_AVI_READER& operator=(const PLATFORM_AVI_READER&) = delete;

  // Opens `path` (a real file system path) and reads the streams' formats.
  PLATFORM_AVI_OPEN Open(const char* path);
  void Close();
  const PLATFORM_AVI_INFO& Info() const { return info_; }

  // Whether a decoder exists for the video stream.
  bool HasDecoder() const;
  // Opens the video decoder (and the audio decoder when `withAudio`; without it audio
  // packets are dropped unread). PLATFORM_AVI_OK or a codec result.
  int BeginDecoding(bool withAudio);
  // Decodes the next frame in stream order into `pixels` (width x height bytes, rows top
  // down) and the palette into `rgb` (256 x red, green, blue). Returns 1 for a frame, 0 at
  // the end of the stream, or a negative codec result. `paletteFromStream` tells whether
  // the colours are the stream's own (else a fixed 3-3-2 colour cube the frame was mapped to).
  int DecodeFrame(uint8_t* pixels, uint8_t* rgb, bool& paletteFromStream);
  // Frames decoded so far (the index of the next frame).
  int32_t FramesDecoded() const;
  // Copies up to `frames` audio frames into `out` (frames x blockAlign bytes); returns the
  // number copied, fewer at the end of the stream.
  size_t ReadAudio(uint8_t* out, size_t frames);

 private:
  struct STATE;
  std::unique_ptr<STATE> state_;
  PLATFORM_AVI_INFO info_;
};

// Writes an AVI of `frameCount` frames at `framesPerSecond`, 8-bit palettised (uncompressed)
// video of width x height, and, when `audio` is given, 16-bit PCM sound in `audioFormat`.
// `frame`(index, pixels, rgb) fills one frame's pixels (width x height, rows top down) and
// the 768-byte palette. `audio` fills `frames` frames of interleaved samples starting at
// audio frame `first`. False when the file cannot be written.
struct PLATFORM_AVI_WRITE {
  int width = 0;
  int height = 0;
  int framesPerSecond = 10;
  int frameCount = 0;
  std::function<void(int index, uint8_t* pixels, uint8_t* rgb)> frame;
  PLATFORM_PCM_FORMAT audioFormat{1, 16, 22050};
  std::function<void(int64_t first, int frames, int16_t* samples)> audio;  // may be empty
};
bool PlatformWriteAvi(const char* path, const PLATFORM_AVI_WRITE& video);
