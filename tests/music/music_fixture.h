#pragma once
// Short MIDI pieces for the music tests, written into a temporary game directory under the
// track names, and offline rendering of the synthesiser (no audio device: the test is the
// audio thread).
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform_audio.h"
#include "platform/platform_midi.h"
#include "support/temp_dir.h"
#include "sys/midi_file.h"

// A piece of `notes` notes of `key`, each `beatsEach` beats at 120 per minute (0.5 s a beat).
inline MIDI_SONG ShortSong(int key, int notes, double beatsEach = 1.0) {
  MIDI_SONG song;
  song.programs.push_back({0, 0});
  for (int i = 0; i < notes; ++i) {
    MIDI_NOTE note;
    note.start = static_cast<uint32_t>(i * beatsEach * song.ticksPerBeat);
    note.length = static_cast<uint32_t>(beatsEach * song.ticksPerBeat);
    note.key = static_cast<uint8_t>(key + (i % 3) * 4);
    note.velocity = 100;
    song.notes.push_back(note);
  }
  return song;
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  if (!bytes.empty()) {
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
  }
  std::fclose(file);
}

// Renders blocks of 441 frames (10 ms) until `until` says stop or `maxSeconds` pass;
// returns the frames rendered. `peak` gets the loudest sample.
template <class UNTIL>
int64_t RenderUntil(PLATFORM_AUDIO_SOURCE& source, double maxSeconds, UNTIL until, float* peak = nullptr) {
  constexpr int kBlock = 441;
  std::vector<float> mix(2 * kBlock);
  int64_t frames = 0;
  while (frames < static_cast<int64_t>(maxSeconds * PLATFORM_AUDIO_RATE) && !until()) {
    std::fill(mix.begin(), mix.end(), 0.0f);
    source.Render(mix.data(), kBlock);
    if (peak)
      for (float value : mix) *peak = std::max(*peak, std::fabs(value));
    frames += kBlock;
  }
  return frames;
}
