#pragma once
// SOUND_PRESET: a named sound of the sound editor with up to 12 keys that play it. Its
// first 26 bytes are a SOUND_DEFINITION whose last field holds the sample id (-1 = none);
// the sound manager's definitions are made from them.
#include <cstdint>

#include "sys/sound_definition.h"

class SYS_FILE;
class SYS_WAVE;

class SOUND_PRESET {
 public:
  static constexpr int KEYS = 12;
  static constexpr uint16_t NO_SAMPLE = 0xFFFF;
  static constexpr size_t NAME_BOUND = 499;

  SOUND_PRESET() { Reset(); }
  ~SOUND_PRESET() { Release(); }
  SOUND_PRESET(const SOUND_PRESET&) = delete;
  SOUND_PRESET& operator=(const SOUND_PRESET&) = delete;

  // No name, no keys, frequency 0, volume 100, flags, spreads and loop 0, no sample.
  void Reset();
  void Release();
  // A copy of the name; a null or empty name is ignored.
  void SetName(const char* name);
  const char* Name() const { return name_ ? name_ : ""; }
  // The sample id and the rate of its wave.
  void SetSample(uint16_t sampleId, const SYS_WAVE& wave);
  uint16_t SampleId() const { return definition.waveSlot; }

  // Plays the wave with the preset's rate and volume, each spread at random (rand) when
  // its flag is on and the spread is not 0.
  void Play(SYS_WAVE& wave) const;
  void Stop(SYS_WAVE& wave) const;

  // 0 when the key is already there or all 12 are used; else stored, 1.
  int AddKey(int16_t key);
  void RemoveKey(int16_t key);
  bool HasKey(int16_t key) const;
  bool HasAnyKey() const;
  int16_t Key(int index) const { return index >= 0 && index < KEYS ? keys_[index] : -1; }

  void CopyFrom(const SOUND_PRESET& other);
  void CopyTo(SOUND_PRESET& other) const { other.CopyFrom(*this); }

  // The 26 definition bytes, the 12 keys (24 bytes) and the name zero-terminated; 1 on
  // success. Read bounds the name to 499 characters.
  int Write(SYS_FILE& file) const;
  int Read(SYS_FILE& file);

  SOUND_DEFINITION definition;

 private:
  char* name_ = nullptr;
  int16_t keys_[KEYS];
};
