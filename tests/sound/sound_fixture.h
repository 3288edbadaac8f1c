#pragma once
// Helpers of the sound tests: WAV images built in memory, and a sound manager with a few
// definitions over the mixer driven without a device (PlatformAudioRender).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform_audio.h"
#include "sys/memory.h"
#include "sys/sound_manager.h"
#include "sys/wave_image.h"

namespace sound_test {

// 16-bit mono tone samples (a square wave of `period` frames at full-ish level).
inline std::vector<uint8_t> ToneBytes(uint32_t frames, uint32_t period = 50) {
  std::vector<uint8_t> bytes(frames * 2);
  for (uint32_t i = 0; i < frames; ++i) {
    const int16_t value = (i / (period / 2)) % 2 ? 12000 : -12000;
    bytes[i * 2] = static_cast<uint8_t>(value & 0xFF);
    bytes[i * 2 + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
  }
  return bytes;
}

// A MemAlloc'd canonical WAV image of a tone.
inline uint8_t* ToneImage(uint32_t frames, uint32_t rate, uint32_t* size) {
  const std::vector<uint8_t> bytes = ToneBytes(frames);
  uint8_t* image = nullptr;
  MakeWaveImage(1, rate, 16, bytes.data(), static_cast<uint32_t>(bytes.size()), &image, size);
  return image;
}

// A RIFF image assembled from chunks given as (id, payload) in order.
struct CHUNK {
  std::string id;
  std::vector<uint8_t> data;
};

inline void Put32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline std::vector<uint8_t> Riff(const std::vector<CHUNK>& chunks, bool padOdd = true) {
  std::vector<uint8_t> body = {'W', 'A', 'V', 'E'};
  for (const CHUNK& chunk : chunks) {
    body.insert(body.end(), chunk.id.begin(), chunk.id.end());
    Put32(body, static_cast<uint32_t>(chunk.data.size()));
    body.insert(body.end(), chunk.data.begin(), chunk.data.end());
    if (padOdd && chunk.data.size() % 2) body.push_back(0);
  }
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
  Put32(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

inline void Put16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

// A "fmt " chunk of `size` bytes (16 is the whole PCM header; shorter cuts it, longer pads).
inline std::vector<uint8_t> FmtChunk(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, size_t size = 16) {
  const auto align = static_cast<uint16_t>(static_cast<uint32_t>(channels) * bits / 8);
  std::vector<uint8_t> fmt;
  Put16(fmt, tag);
  Put16(fmt, channels);
  Put32(fmt, rate);
  Put32(fmt, rate * align);
  Put16(fmt, align);
  Put16(fmt, bits);
  fmt.resize(size, 0);
  return fmt;
}

// A manager with `definitions` definitions, each playing its own one-second tone at
// 22050 Hz with volume 100; enabled as with a device, listener at (50, 50), range 40.
class SoundManagerTest : public ::testing::Test {
 protected:
  static constexpr uint32_t TONE_FRAMES = 22050;

  void SetUp() override {
    ASSERT_FALSE(PlatformAudioIsOpen());
    ASSERT_TRUE(manager.InitEmpty(8, 4));
    for (uint16_t key = 0; key < 4; ++key) {
      uint32_t size = 0;
      uint8_t* image = ToneImage(TONE_FRAMES, 22050, &size);
      ASSERT_EQ(manager.AddWaveImage(key, image, size), key);
    }
    manager.SetEnabled(1);
    manager.hearingRange = SOUND_MANAGER::DEFAULT_HEARING_RANGE;
    manager.listenerX = 50;
    manager.listenerY = 50;
  }
  void TearDown() override {
    manager.StopAll();
    PlatformAudioStopAllVoices();
  }

  uint32_t Define(int32_t volume, uint16_t key = 0, int32_t frequency = 0) {
    SOUND_DEFINITION values{};
    values.volume = volume;
    values.frequency = frequency;
    const int32_t id = manager.AddDefinition(values, key, nullptr);
    EXPECT_GE(id, 0);
    return static_cast<uint32_t>(id);
  }
  SOUND_DEFINITION& Edit(uint32_t id) {
    return *static_cast<SOUND_DEFINITION*>(manager.Get(id));
  }

  // The state of the voice in the last filled slot.
  PLATFORM_VOICE_STATE LastVoice() const {
    PLATFORM_VOICE_STATE state;
    for (int slot = SOUND_MANAGER::PLAY_SLOTS - 1; slot >= 0; --slot)
      if (PlatformAudioVoiceState(manager.SlotVoice(slot), &state)) return state;
    ADD_FAILURE() << "no voice playing";
    return state;
  }

  SOUND_MANAGER manager;
};

}  // namespace sound_test
