/*
 * Keeps an editor sound's settings, owned name and trigger keys, and applies the settings to a
 * wave passed in by the caller. Reset is the common base: construction, release, copying and
 * loading all go through it, so the old name is freed before new content arrives.
 */
#include "sys/sound_preset.h"

#include <cstdlib>
#include <cstring>

#include "sys/memory.h"
#include "sys/sys_file.h"
#include "sys/sys_wave.h"

namespace {
// The spread must not be 0, as it is the divisor; Play checks that. For 22050 and spread 100,
// rand() % 200 gives 0 to 199, so the result runs from 21950 to 22149.
int32_t Spread(int32_t value, uint16_t spread) { return value + std::rand() % (2 * spread) - spread; }
}  // namespace

void SOUND_PRESET::Reset() {
  std::memset(&definition, 0, sizeof definition);
  definition.volume = 100;
  definition.waveSlot = NO_SAMPLE;
  for (int16_t& key : keys_) key = -1;
  MemFree(name_);
  name_ = nullptr;
}

void SOUND_PRESET::Release() { Reset(); }

void SOUND_PRESET::SetName(const char* name) {
  if (!name || !*name) return;
  MemFree(name_);
  name_ = MemStrDup(name);
}

void SOUND_PRESET::SetSample(uint16_t sampleId, const SYS_WAVE& wave) {
  definition.waveSlot = sampleId;
  definition.frequency = static_cast<int32_t>(wave.Format().samplesPerSecond);
}

void SOUND_PRESET::Play(SYS_WAVE& wave) const {
  int32_t frequency = definition.frequency;
  if (definition.randomFrequency && definition.frequencySpread) frequency = Spread(frequency, definition.frequencySpread);
  int32_t volume = definition.volume;
  if (definition.randomVolume && definition.volumeSpread) volume = Spread(volume, definition.volumeSpread);
  wave.SetFrequency(frequency);
  // A spread can push the volume outside 0 to 100, so it is clamped before the narrowing to 8
  // bits.
  wave.SetVolume(static_cast<uint8_t>(volume < 0 ? 0 : volume > 100 ? 100 : volume));
  wave.Play(definition.loop != 0);
}

void SOUND_PRESET::Stop(SYS_WAVE& wave) const { wave.Stop(); }

// -1 marks a free entry, so it cannot be stored as a key: the call then returns 0.
int SOUND_PRESET::AddKey(int16_t key) {
  if (HasKey(key)) return 0;
  for (int16_t& slot : keys_)
    if (slot == -1) {
      slot = key;
      return 1;
    }
  return 0;
}

void SOUND_PRESET::RemoveKey(int16_t key) {
  for (int16_t& slot : keys_)
    if (slot == key) slot = -1;
}

bool SOUND_PRESET::HasKey(int16_t key) const {
  for (int16_t slot : keys_)
    if (slot == key) return true;
  return false;
}

bool SOUND_PRESET::HasAnyKey() const {
  for (int16_t slot : keys_)
    if (slot != -1) return true;
  return false;
}

void SOUND_PRESET::CopyFrom(const SOUND_PRESET& other) {
  // Without this test, Reset would wipe the source of a self-copy.
  if (&other == this) return;
  Reset();
  definition = other.definition;
  std::memcpy(keys_, other.keys_, sizeof keys_);
  SetName(other.name_);
}

int SOUND_PRESET::Write(SYS_FILE& file) const {
  return file.Write(&definition, sizeof definition) && file.Write(keys_, sizeof keys_) && file.WriteString(Name());
}

int SOUND_PRESET::Read(SYS_FILE& file) {
  Reset();
  char name[NAME_BOUND + 2];  // ReadString keeps capacity - 2 characters
  if (!file.Read(&definition, sizeof definition) || !file.Read(keys_, sizeof keys_) ||
      !file.ReadString(name, sizeof name)) {
    Reset();
    return 0;
  }
  SetName(name);
  return 1;
}
