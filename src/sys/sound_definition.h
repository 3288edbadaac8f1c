#pragma once
// SOUND_DEFINITION: one sound effect of "sounds.dat" (26 bytes, stored raw): which wave it
// plays, at what rate and volume, and how much both vary from play to play. Its id is its
// index in the sound manager's pool.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SOUND_DEFINITION {
  static constexpr uint16_t FREE = 0xFFFF;

  int32_t frequency;         // Hz; 0 = the wave's own rate
  int32_t volume;            // percent 1-100 (0 counts as 1)
  int32_t randomFrequency;   // non-zero: the rate varies by up to the frequency spread
  int32_t randomVolume;      // non-zero: the volume varies by up to the volume spread
  uint16_t frequencySpread;  // Hz
  uint16_t volumeSpread;     // percent points
  int32_t loop;              // kept for the presets; the manager plays every effect once
  uint16_t waveSlot;         // FREE = record not used
};
#pragma pack(pop)
static_assert(sizeof(SOUND_DEFINITION) == 26);
static_assert(offsetof(SOUND_DEFINITION, frequencySpread) == 16);
static_assert(offsetof(SOUND_DEFINITION, loop) == 20);
static_assert(offsetof(SOUND_DEFINITION, waveSlot) == 24);

// Attenuation of a volume in percent, in hundredths of a decibel: 100 gives 0, otherwise
// -((100 - v)^2 / 2.5) truncated (v = 1 gives -3920). 0 counts as 1; values outside 1-100
// (a damaged file) are held to that range.
int32_t SoundVolumeAttenuation(int32_t volume);
// Pan of a position value p (-100 left .. 100 right): p x |p| / 2.5 truncated.
int32_t SoundPan(int32_t p);
