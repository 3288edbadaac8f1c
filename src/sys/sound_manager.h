#pragma once
// SOUND_MANAGER: the game's one sound-effect service. It holds "data\sfx\sounds.dat" (the
// sound definitions, a pool whose index is the sound id, and the WAV images they play) and
// plays effects by id, effects at a map tile (quieter with distance from the listener, the
// main view's centre tile, panned to its side), unit speech and named speech files. Each
// play takes one of 16 play slots, a voice of the mixer; Poll, every game tick, frees the
// slots whose sound has ended. Without a usable sound device the data still loads and
// nothing plays.
//
// Random variants (pitch, volume, speech variant) draw from the C library's rand, never
// from the game's generator: sound never changes the simulation. Main thread only.
#include <cstdint>

#include "sys/sound_definition.h"
#include "world/record_pool.h"

class SYS_FILE;
class SOUND_PRESET;
class SYS_SOUND_DEVICE;
struct WAVE_IMAGE_INFO;

class SOUND_MANAGER : public RECORD_POOL {
 public:
  static constexpr int PLAY_SLOTS = 16;
  static constexpr uint16_t NO_WAVE = 0xFFFF;
  static constexpr int32_t DEFAULT_HEARING_RANGE = 40;

  SOUND_MANAGER() { Clear(); }
  ~SOUND_MANAGER() { Release(); }

  // Loads `path` (missing or damaged: no definitions, no waves) and takes the device's
  // usable flag.
  void Create(const char* path, SYS_SOUND_DEVICE* device);

  // Plays definition `id` at full position (centre, no spread); 1 played, 0 not.
  int PlayEffect(uint32_t id);
  // Plays definition `id` at tile (x, y): 1 played or out of hearing, 0 refused.
  int PlayEffectAt(uint32_t id, int32_t x, int32_t y);
  // Speech `word` of `unitType` at (x, y), or without position when x is -1.
  int PlayUnitSpeech(int32_t unitType, int32_t word, int32_t x, int32_t y);
  // "Data\Sfx\Speech.pl\<name>.wav" at full volume.
  int PlaySpeechFile(const char* name);
  // Frees the slots whose sound has ended.
  void Poll();
  // Stops every sound and frees its slot.
  void StopAll();

  // The sounds.dat format; Read replaces the whole content (on a damaged file the manager
  // is left empty). 1 on success.
  int Read(SYS_FILE& file);
  int Write(SYS_FILE& file) const;
  int ReadReplace(SYS_FILE& file);
  // Frees everything and returns to the empty state (enabled 0, hearing range 1).
  void Release();

  // Editing (building sounds.dat). An empty manager for `capacity` definitions and `waves`
  // wave slots; 0 when memory is short.
  int InitEmpty(uint16_t capacity, uint16_t waves);
  uint16_t FindWaveByKey(uint16_t key) const;
  // Copies the whole file into the first free slot: the slot, or -1.
  int AddWave(uint16_t key, const char* path);
  // Takes over a MemAlloc'd WAV image into the first free slot: the slot, or -1 (the image
  // is freed then).
  int AddWaveImage(uint16_t key, uint8_t* image, uint32_t size);
  // Adds a definition playing the wave with `key` (added from `path` when not loaded yet);
  // the new id, or -1.
  int32_t AddDefinition(const SOUND_DEFINITION& values, uint16_t key, const char* path);
  // The same from a preset: its sample id is the wave's key.
  int32_t AddDefinition(const SOUND_PRESET& preset, const char* path);
  // Frees the definition; its wave too when no other definition plays it.
  void RemoveDefinition(uint32_t id);

  const SOUND_DEFINITION* Definition(uint32_t id) const;
  uint16_t DefinitionCapacity() const { return definitionCapacity_; }
  uint16_t WaveCount() const { return waveCount_; }
  const uint8_t* WaveImage(uint16_t slot) const { return slot < waveCount_ ? waveImages_[slot] : nullptr; }
  uint32_t WaveSize(uint16_t slot) const { return slot < waveCount_ ? waveSizes_[slot] : 0; }
  uint16_t WaveKey(uint16_t slot) const { return slot < waveCount_ ? waveKeys_[slot] : NO_WAVE; }
  int Playing() const { return playing_; }
  // The mixer voice of a play slot, -1 when the slot is empty.
  int SlotVoice(int slot) const { return slot >= 0 && slot < PLAY_SLOTS ? slots_[slot] : -1; }
  int32_t Enabled() const { return enabled_; }
  // Tests play without a device's flag (the mixer plays without an open device too).
  void SetEnabled(int32_t enabled) { enabled_ = enabled; }

  int32_t listenerX = 0;
  int32_t listenerY = 0;
  int32_t hearingRange = 1;

 private:
  void Clear();
  void FreeArrays();
  const uint8_t* PlayableWave(uint32_t id, uint32_t* size) const;
  // Starts a voice for a WAV image in a free slot; the slot or -1.
  int StartSlot(const uint8_t* image, uint32_t size, int frequency, int32_t volume, int32_t pan);
  // Distance value of a tile from the listener ((|dx| + |dy|) x sqrt 2, truncated).
  int32_t Distance(int32_t x, int32_t y) const;
  int32_t PanValue(int32_t x) const;
  int32_t AttenuationAt(int32_t d, int32_t volume) const;
  int RandomSpread(int base, int spread) const;

  uint16_t definitionCapacity_ = 0;
  uint16_t waveCount_ = 0;
  uint8_t** waveImages_ = nullptr;
  uint16_t* waveKeys_ = nullptr;
  uint32_t* waveSizes_ = nullptr;
  int32_t enabled_ = 0;
  int slots_[PLAY_SLOTS];
  int playing_ = 0;
};

// Attenuation for a distance-derived q (0-100): trunc(-(q^2 / 2.5)); the sound manager's
// distance value q is 100 - (range - d) x volume / range.
int32_t SoundDistanceAttenuation(int32_t q);
