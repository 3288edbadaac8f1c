#pragma once
// SYS_AVI_PLAYER: plays an AVI file full screen. Each frame of the video stream is decoded
// in order to 8-bit pixels with the stream's palette and drawn onto every second screen
// line from (x, y); the sound, when there is a sound device, streams through the mixer's
// streaming voice with about a second queued ahead. The pictures keep in step with the
// clock: a frame whose time has passed is decoded but not shown. Playback ends at the end
// of the video or when Esc is held. Any error stops it quietly and leaves its text in the
// player. Main thread; the player lives on the stack of the routine that plays.
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/gfx_palette.h"
#include "platform/platform_avi.h"

class SYS_DISPLAY;
struct GFX_SURFACE;

class SYS_AVI_PLAYER {
 public:
  // Two seconds of 44.1 kHz 16-bit stereo: the size of the sound ring.
  static constexpr int kSoundRingBytes = 352800;
  // Samples kept queued ahead of the play position.
  static constexpr int kSoundAheadSamples = 44100;

  SYS_AVI_PLAYER() { Reset(); }
  ~SYS_AVI_PLAYER() { Close(); }
  SYS_AVI_PLAYER(const SYS_AVI_PLAYER&) = delete;
  SYS_AVI_PLAYER& operator=(const SYS_AVI_PLAYER&) = delete;

  // Opens the file (a game file name) for playing at (x, y); `withSound` when a sound
  // device exists. Check Usable afterwards.
  void Open(const char* path, int32_t x, int32_t y, bool withSound);
  // Plays to the end or to Esc; 1 when the playback ran, 0 on an error before it.
  int Play(SYS_DISPLAY& display);
  // Stops the sound, frees the buffers, Reset.
  void Close();
  void Reset();

  void SetError(const char* text);
  // "<prefix>: " followed by the name of the codec result, or "UNKOWN".
  void SetCodecError(const char* prefix, int result);
  // The name of a codec result in the error vocabulary ("UNKOWN" when it has none).
  static const char* CodecResultName(int result);

  int32_t Usable() const { return usable_; }
  // The last error, empty when none.
  const std::string& ErrorText() const { return errorText_; }
  bool AudioOn() const { return audioOn_ != 0; }
  // Frame numbers shown so far, in order (for checks: which frames the viewer saw).
  const std::vector<int32_t>& FramesShown() const { return framesShown_; }
  int32_t FramesDecoded() const { return reader_.FramesDecoded(); }

  // Whether Esc is held; tests may replace the check (null restores the keyboard's).
  using ESCAPE_CHECK = bool (*)();
  static void SetEscapeCheck(ESCAPE_CHECK check);

 private:
  void OpenSound();
  // One step of the loop: sound refilled, the due frame decoded and shown; 0 at the end
  // of the video or on an error.
  int FrameStep(SYS_DISPLAY& display);
  void FeedSound();
  // Decodes frames in order up to and including `frame`; false on an error or a stream
  // that ends early.
  bool DecodeUpTo(int32_t frame);
  void TakePalette(const uint8_t* rgb, bool fromStream);
  void DrawFrame(GFX_SURFACE& surface) const;

  std::string errorText_;
  PLATFORM_AVI_READER reader_;
  std::vector<uint8_t> decoded_;  // width x height
  uint8_t frameColours_[GFX_PALETTE::kEntries * 3] = {};
  GFX_PALETTE palette_;
  int32_t x_ = 0;
  int32_t y_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t frameCount_ = 0;
  int32_t currentFrame_ = 0;
  int32_t usable_ = 0;
  float frameRate_ = 0;
  uint32_t startTick_ = 0;
  int32_t audioOn_ = 0;
  int32_t audioPlaying_ = 0;
  int32_t blockAlign_ = 0;
  int64_t samplesLeft_ = 0;
  int32_t soundSamplesAhead_ = 0;
  std::vector<uint8_t> soundScratch_;
  std::vector<int32_t> framesShown_;
};
