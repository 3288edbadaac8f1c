#pragma once
// The software mixer behind platform_audio.h, without any device: 16 effect voices, the
// streaming voice and the extra sources, mixed into a float buffer. The device's callback
// (platform_audio.cpp) owns one and calls Render under the device's lock.
#include <cstdint>
#include <vector>

#include "platform/platform_audio.h"

// Samples of one voice, converted at start to float frames (mono or stereo).
struct AUDIO_VOICE {
  bool taken = false;    // until its owner frees it
  bool playing = false;  // until its samples end (or it is stopped)
  bool loop = false;
  int channels = 1;
  std::vector<float> samples;  // channels x frames
  double position = 0;         // in frames of the data
  double step = 1;             // data frames per output frame
  float leftGain = 1;
  float rightGain = 1;
  int32_t volume = 0;
  int32_t pan = 0;
  int dataRate = PLATFORM_AUDIO_RATE;
  int frequency = PLATFORM_AUDIO_RATE;  // the rate it plays at
};

// A ring of PCM bytes a producer fills and the mix drains.
struct AUDIO_STREAM {
  bool active = false;
  PLATFORM_PCM_FORMAT format;
  std::vector<uint8_t> ring;
  size_t readAt = 0;
  size_t queued = 0;
  uint64_t played = 0;
  double position = 0;  // fraction of a data frame between output frames
  float gain = 1;
};

class AUDIO_MIXER {
 public:
  int StartVoice(const uint8_t* data, size_t bytes, const PLATFORM_PCM_FORMAT& format, int frequency, int32_t volume,
                 int32_t pan, bool loop);
  // A taken voice, or null.
  AUDIO_VOICE* Voice(int voice);
  void FreeVoice(int voice);
  void SetFrequency(AUDIO_VOICE& voice, int frequency);
  void SetLevels(AUDIO_VOICE& voice, int32_t volume, int32_t pan);
  int VoicesPlaying() const;
  void StopAllVoices();

  bool StreamStart(const PLATFORM_PCM_FORMAT& format, size_t ringBytes, int32_t volume);
  size_t StreamWrite(const uint8_t* data, size_t bytes);
  AUDIO_STREAM& Stream() { return stream_; }

  void AddSource(PLATFORM_AUDIO_SOURCE* source);
  void RemoveSource(PLATFORM_AUDIO_SOURCE* source);

  void SetMasterVolume(uint16_t value) { master_ = value; }
  uint16_t MasterVolume() const { return master_; }

  // Mixes `frames` output frames into `out` (16-bit stereo).
  void Render(int16_t* out, int frames);

 private:
  void MixVoice(AUDIO_VOICE& voice, float* mix, int frames);
  void MixStream(float* mix, int frames);
  float StreamSample(size_t byteOffset) const;

  AUDIO_VOICE voices_[PLATFORM_AUDIO_VOICES];
  AUDIO_STREAM stream_;
  std::vector<PLATFORM_AUDIO_SOURCE*> sources_;
  std::vector<float> mix_;
  uint16_t master_ = 65535;
};

// True for the formats the mixer plays: 1 or 2 channels, 8 or 16 bits, a positive rate.
bool AudioFormatPlayable(const PLATFORM_PCM_FORMAT& format);
