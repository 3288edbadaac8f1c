#pragma once
// SYS_WAVE: one sound of its own over a mixer voice, for the sound presets: made from a WAV
// image, played once or looping, stopped, and changed in rate, volume and pan while it
// plays. It keeps its own copy of the samples, so the image may go once it is made.
#include <cstdint>
#include <vector>

#include "sys/wave_image.h"

class SYS_FILE;

class SYS_WAVE {
 public:
  SYS_WAVE() = default;
  ~SYS_WAVE() { Release(); }
  SYS_WAVE(const SYS_WAVE&) = delete;
  SYS_WAVE& operator=(const SYS_WAVE&) = delete;

  // From a WAV image in memory, an open file (read from its position to its end) or a
  // path; 1 on success, 0 for a missing file or an image that is not a playable PCM WAV.
  int CreateFromImage(const uint8_t* image, uint32_t size);
  int CreateFromFile(SYS_FILE& file);
  int CreateFromPath(const char* path);
  void Release();

  // Starts from the beginning (looping when asked); a wave still playing goes on.
  void Play(bool loop);
  void Stop();
  // Plays again from the beginning when it is playing.
  void Rewind();
  bool IsPlaying() const;
  void SetFrequency(int32_t hertz);
  // Percent 0-100 (0 counts as 1; 100 is full).
  void SetVolume(uint8_t percent);
  // -100 (left) .. 100 (right); 0 is the centre.
  void SetPan(int32_t p);

  const WAVE_FORMAT_INFO& Format() const { return format_; }
  uint32_t DataBytes() const { return static_cast<uint32_t>(samples_.size()); }

 private:
  WAVE_FORMAT_INFO format_;
  std::vector<uint8_t> samples_;
  int voice_ = -1;
  bool loop_ = false;
  int32_t frequency_ = 0;
  int32_t volume_ = 0;
  int32_t pan_ = 0;
};
