// The sound manager's data: the sounds.dat format, the empty state and the editing calls
// that build the file.
#include <cstring>

#include "sys/memory.h"
#include "sys/sound_manager.h"
#include "sys/sound_preset.h"
#include "sys/sys_file.h"

namespace {

// The wave slot doubles as the in-use mark, so a live definition must not hold FREE there.
int IsDefinitionUsed(const void* record) {
  return static_cast<const SOUND_DEFINITION*>(record)->waveSlot != SOUND_DEFINITION::FREE;
}

// The free mark goes in after the zeroing, which would otherwise overwrite it.
void ClearDefinition(void* record) {
  std::memset(record, 0, sizeof(SOUND_DEFINITION));
  static_cast<SOUND_DEFINITION*>(record)->waveSlot = SOUND_DEFINITION::FREE;
}

// Wave images above this size are taken for damage (a long speech is well below 16 MB).
constexpr uint32_t MAX_WAVE_BYTES = 16u << 20;

}  // namespace

// Overwrites the pointers and voice numbers without freeing or stopping anything, so whatever they
// refer to must be released first.
void SOUND_MANAGER::Clear() {
  definitionCapacity_ = 0;
  waveCount_ = 0;
  waveImages_ = nullptr;
  waveKeys_ = nullptr;
  waveSizes_ = nullptr;
  listenerX = listenerY = 0;
  hearingRange = 1;
  for (int& slot : slots_) slot = -1;
  playing_ = 0;
  enabled_ = 0;
}

// Leaves the pointers and the count as they were; callers must reset them before this can run
// again, or the same blocks would be freed twice.
void SOUND_MANAGER::FreeArrays() {
  for (uint16_t slot = 0; slot < waveCount_ && waveImages_; ++slot) MemFree(waveImages_[slot]);
  MemFree(waveImages_);
  MemFree(waveKeys_);
  MemFree(waveSizes_);
}

// StopAll has to come first: Clear sets each play slot to -1, and after that the voices could no
// longer be found.
void SOUND_MANAGER::Release() {
  StopAll();
  FreeArrays();
  Free();
  Clear();
}

// The old content is gone even when this returns 0. Unlike Release, it keeps the enabled flag, the
// listener and the hearing range.
int SOUND_MANAGER::InitEmpty(uint16_t capacity, uint16_t waves) {
  StopAll();
  FreeArrays();
  Free();
  definitionCapacity_ = 0;
  waveCount_ = 0;
  waveImages_ = nullptr;
  waveKeys_ = nullptr;
  waveSizes_ = nullptr;
  if (!RECORD_POOL::Init(capacity, sizeof(SOUND_DEFINITION), IsDefinitionUsed, ClearDefinition)) return 0;
  // With 0 waves one spare entry is still allocated, but waveCount_ stays 0, so no slot loop
  // reaches it.
  const size_t count = waves ? waves : 1;
  waveImages_ = static_cast<uint8_t**>(MemAlloc(count * sizeof(uint8_t*)));
  waveKeys_ = static_cast<uint16_t*>(MemAlloc(count * sizeof(uint16_t)));
  waveSizes_ = static_cast<uint32_t*>(MemAlloc(count * sizeof(uint32_t)));
  // waveCount_ is still 0 here, which keeps FreeArrays from walking waveImages_, whose entries are
  // not set yet.
  if (!waveImages_ || !waveKeys_ || !waveSizes_) {
    FreeArrays();
    waveImages_ = nullptr;
    waveKeys_ = nullptr;
    waveSizes_ = nullptr;
    Free();
    return 0;
  }
  for (size_t slot = 0; slot < count; ++slot) {
    waveImages_[slot] = nullptr;
    waveKeys_[slot] = NO_WAVE;
    waveSizes_[slot] = 0;
  }
  definitionCapacity_ = capacity;
  waveCount_ = waves;
  return 1;
}

const SOUND_DEFINITION* SOUND_MANAGER::Definition(uint32_t id) const {
  if (id >= definitionCapacity_ || id >= Capacity() || !IsUsed(id)) return nullptr;
  return static_cast<const SOUND_DEFINITION*>(Get(id));
}

// The enabled flag and hearing range are saved up front because the Release on failure resets
// them; both are put back on either outcome.
int SOUND_MANAGER::Read(SYS_FILE& file) {
  const int32_t enabled = enabled_;
  const int32_t range = hearingRange;
  uint16_t header[2];
  bool good = file.Read(header, sizeof header) && InitEmpty(header[0], header[1]);
  const uint16_t waves = waveCount_;
  if (good && waves) good = file.Read(waveSizes_, waves * sizeof(uint32_t)) && file.Read(waveKeys_, waves * sizeof(uint16_t));
  // Each slot stores a 4-byte flag, then its image only if the flag is not 0: an image of 1000
  // bytes takes 1004, an empty slot 4.
  for (uint16_t slot = 0; good && slot < waves; ++slot) {
    uint32_t present = 0;
    good = file.Read(&present, sizeof present);
    if (!good || !present) continue;
    const uint32_t size = waveSizes_[slot];
    // The buffer is stored in its slot before the file read, so if that read fails, Release still
    // finds and frees it.
    good = size > 0 && size <= MAX_WAVE_BYTES && (waveImages_[slot] = static_cast<uint8_t*>(MemAlloc(size))) &&
           file.Read(waveImages_[slot], size);
  }
  for (uint16_t slot = 0; good && slot < waves; ++slot)
    if (!waveImages_[slot]) waveSizes_[slot] = 0;
  good = good && RECORD_POOL::Read(file, definitionCapacity_, sizeof(SOUND_DEFINITION));
  if (!good) {
    Release();
  } else {
    SetCallbacks(IsDefinitionUsed, ClearDefinition);
  }
  enabled_ = enabled;
  hearingRange = range;
  return good ? 1 : 0;
}

// Only the enabled flag survives: Release runs before Read saves the hearing range, so the range
// ends at 1 and the listener at (0, 0).
int SOUND_MANAGER::ReadReplace(SYS_FILE& file) {
  const int32_t enabled = enabled_;
  Release();
  enabled_ = enabled;
  return Read(file);
}

// The order must match Read: header, sizes, keys, flagged images, then the pool's records.
int SOUND_MANAGER::Write(SYS_FILE& file) const {
  const uint16_t header[2] = {definitionCapacity_, waveCount_};
  bool good = file.Write(header, sizeof header);
  if (good && waveCount_)
    good = file.Write(waveSizes_, waveCount_ * sizeof(uint32_t)) && file.Write(waveKeys_, waveCount_ * sizeof(uint16_t));
  for (uint16_t slot = 0; good && slot < waveCount_; ++slot) {
    const uint32_t present = waveImages_[slot] ? 1 : 0;
    good = file.Write(&present, sizeof present) && (!present || file.Write(waveImages_[slot], waveSizes_[slot]));
  }
  return good && Save(file) ? 1 : 0;
}

// The image test matters because empty slots carry the key NO_WAVE, and a search for 0xFFFF would
// otherwise match one.
uint16_t SOUND_MANAGER::FindWaveByKey(uint16_t key) const {
  for (uint16_t slot = 0; slot < waveCount_; ++slot)
    if (waveImages_[slot] && waveKeys_[slot] == key) return slot;
  return NO_WAVE;
}

int SOUND_MANAGER::AddWave(uint16_t key, const char* path) {
  uint32_t size = 0;
  uint8_t* image = LoadWholeFile(path, &size);
  return AddWaveImage(key, image, size);
}

int SOUND_MANAGER::AddWaveImage(uint16_t key, uint8_t* image, uint32_t size) {
  if (!image || size == 0) {
    MemFree(image);
    return -1;
  }
  for (uint16_t slot = 0; slot < waveCount_; ++slot) {
    if (waveImages_[slot]) continue;
    waveImages_[slot] = image;
    waveSizes_[slot] = size;
    waveKeys_[slot] = key;
    return slot;
  }
  MemFree(image);
  return -1;
}

int32_t SOUND_MANAGER::AddDefinition(const SOUND_DEFINITION& values, uint16_t key, const char* path) {
  // An int keeps the two failure values apart: NO_WAVE (65535) from the search leads to loading
  // the file, -1 from AddWave ends the call.
  int slot = FindWaveByKey(key);
  if (slot == NO_WAVE) slot = AddWave(key, path);
  if (slot < 0) return -1;
  const uint32_t id = Allocate();
  if (id == NONE) return -1;
  SOUND_DEFINITION* definition = static_cast<SOUND_DEFINITION*>(Get(id));
  // Copies just the fields ahead of waveSlot; the caller's own waveSlot is not a slot here (in a
  // preset it is the sample id).
  std::memcpy(definition, &values, offsetof(SOUND_DEFINITION, waveSlot));
  definition->waveSlot = static_cast<uint16_t>(slot);
  return static_cast<int32_t>(id);
}

int32_t SOUND_MANAGER::AddDefinition(const SOUND_PRESET& preset, const char* path) {
  return AddDefinition(preset.definition, preset.SampleId(), path);
}

void SOUND_MANAGER::RemoveDefinition(uint32_t id) {
  const SOUND_DEFINITION* definition = Definition(id);
  if (!definition) return;
  const uint16_t slot = definition->waveSlot;
  RECORD_POOL::Release(id);
  // Relies on the released record no longer counting as used. If ids 2 and 5 share wave 3,
  // removing 2 returns here and removing 5 then frees the wave.
  for (uint32_t other = 0; other < definitionCapacity_; ++other) {
    const SOUND_DEFINITION* user = Definition(other);
    if (user && user->waveSlot == slot) return;
  }
  // waveSlot may come straight from a loaded file, so it is bounded before it indexes the arrays.
  if (slot >= waveCount_) return;
  MemFree(waveImages_[slot]);
  waveImages_[slot] = nullptr;
  waveSizes_[slot] = 0;
  waveKeys_[slot] = NO_WAVE;
}
