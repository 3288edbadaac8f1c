// Playing: the refusals, the distance and pan formulas, the play slots.
#include "sys/sound_manager.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/platform_audio.h"
#include "sys/sound_speech.h"
#include "sys/sys_file.h"
#include "sys/memory.h"
#include "sys/sys_sound_device.h"
#include "sys/wave_image.h"

namespace {

// Effects leave the last slot free for speech: they are refused while more than 14 play.
constexpr int EFFECT_PLAY_LIMIT = 14;
// Speech may still start with 15 voices playing, one more than effects allow.
constexpr int SPEECH_PLAY_LIMIT = 15;
// Playback rates above this are taken for damage in the definition.
constexpr int MAX_FREQUENCY = 400000;

}  // namespace

int32_t SoundVolumeAttenuation(int32_t volume) {
  if (volume < 1) volume = 1;
  if (volume > 100) volume = 100;
  const int32_t quiet = 100 - volume;
  // Volume 50 gives 50 x 50 / 2.5 = 1000, so the result is -1000, or 10 dB down.
  return -static_cast<int32_t>(quiet * quiet / 2.5);
}

// Multiplying by the absolute value keeps the sign that a plain square would lose: 50 gives 1000
// and -50 gives -1000.
int32_t SoundPan(int32_t p) { return static_cast<int32_t>(p * std::abs(p) / 2.5); }

// q is the loss in percent: 0 leaves the sound at full level and 100 gives -4000.
int32_t SoundDistanceAttenuation(int32_t q) { return static_cast<int32_t>(-(q * q / 2.5)); }

void SOUND_MANAGER::Create(const char* path, SYS_SOUND_DEVICE* device) {
  Release();
  SYS_FILE file;
  if (file.OpenExisting(path)) Read(file);
  // Depends on the device alone, not on whether the file opened; with a null device the four play
  // calls below return 0.
  enabled_ = device ? device->Usable() : 0;
}

// Returns null for an id without a definition, a wave slot past the bank's end or a slot without a
// wave. The size is written only on success.
const uint8_t* SOUND_MANAGER::PlayableWave(uint32_t id, uint32_t* size) const {
  const SOUND_DEFINITION* definition = Definition(id);
  if (!definition || definition->waveSlot >= waveCount_ || !waveImages_[definition->waveSlot]) return nullptr;
  *size = waveSizes_[definition->waveSlot];
  return waveImages_[definition->waveSlot];
}

// Starts a voice in the first free slot, one holding a negative value, and returns the slot number
// or -1. The slot and playing_ change only once the voice has started, so a failure leaves the
// count matching the slots in use.
int SOUND_MANAGER::StartSlot(const uint8_t* image, uint32_t size, int frequency, int32_t volume, int32_t pan) {
  WAVE_IMAGE_INFO wave;
  if (!ParseWaveImage(image, size, &wave)) return -1;
  int free = -1;
  for (int slot = 0; slot < PLAY_SLOTS && free < 0; ++slot)
    if (slots_[slot] < 0) free = slot;
  if (free < 0) return -1;
  PLATFORM_PCM_FORMAT format;
  format.channels = wave.format.channels;
  format.bitsPerSample = wave.format.bitsPerSample;
  format.rate = static_cast<int>(wave.format.samplesPerSecond);
  const int voice = PlatformAudioStartVoice(wave.samples, wave.dataBytes, format, frequency, volume, pan, false);
  if (voice < 0) return -1;
  slots_[free] = voice;
  ++playing_;
  return free;
}

int32_t SOUND_MANAGER::Distance(int32_t x, int32_t y) const {
  // Sums the two axes in 64 bits so that far-apart coordinates cannot overflow. 3 tiles across and
  // 4 down give 7 x 1.414, cut to 9. The cap on the next line keeps the scaled result within 32
  // bits.
  const int64_t tiles = std::abs(int64_t{x} - listenerX) + std::abs(int64_t{y} - listenerY);
  return static_cast<int32_t>(std::min<int64_t>(tiles, INT32_MAX / 2) * 1.414213562373);
}

// East of the listener (x greater) plays on the right: the mixer's positive pan turns the
// left channel down.
int32_t SOUND_MANAGER::PanValue(int32_t x) const {
  // Only audible sounds get here: |x - listener x| is below the hearing range.
  return static_cast<int32_t>((int64_t{x} - listenerX) * 100 / hearingRange);
}

// Loudness falls evenly with distance. With range 20, d 5 and volume 80, 15 x 80 / 20 = 60
// remains, so q is 40 and the result -640. The range must be above 0, which both callers check
// first.
int32_t SOUND_MANAGER::AttenuationAt(int32_t d, int32_t volume) const {
  int32_t q = 100 - (hearingRange - d) * volume / hearingRange;
  // A random spread can lift the volume above 100 near the listener; without this, squaring a
  // negative q would make the sound quieter.
  if (q < 0) q = 0;
  return SoundDistanceAttenuation(q);
}

int SOUND_MANAGER::RandomSpread(int base, int spread) const {
  // Used for percent volumes and for rates in Hz; the upper clamp matters only for rates.
  const int64_t value = static_cast<int64_t>(base) - spread + std::rand() % (2 * spread + 2);
  return static_cast<int>(std::clamp<int64_t>(value, 0, MAX_FREQUENCY));
}

// Plays at the definition's own volume, centred, without the random variation of PlayEffectAt.
int SOUND_MANAGER::PlayEffect(uint32_t id) {
  if (!enabled_ || playing_ > EFFECT_PLAY_LIMIT) return 0;
  uint32_t size = 0;
  const uint8_t* image = PlayableWave(id, &size);
  if (!image) return 0;
  const SOUND_DEFINITION definition = *Definition(id);
  const int frequency = std::clamp(int32_t{definition.frequency}, int32_t{0}, int32_t{MAX_FREQUENCY});
  return StartSlot(image, size, frequency, SoundVolumeAttenuation(definition.volume), 0) >= 0;
}

// Returns 1 also when the sound is too far away or too faint to hear, although no slot is used; 0
// means it was refused or could not start.
int SOUND_MANAGER::PlayEffectAt(uint32_t id, int32_t x, int32_t y) {
  if (!enabled_ || playing_ > EFFECT_PLAY_LIMIT) return 0;
  uint32_t size = 0;
  const uint8_t* image = PlayableWave(id, &size);
  if (!image) return 0;
  const SOUND_DEFINITION definition = *Definition(id);  // a copy: the packed fields are read as values
  const int32_t d = Distance(x, y);
  if (hearingRange <= 0 || d >= hearingRange) return 1;
  // Volumes are percent; a damaged file's values are held to 0-100.
  int32_t volume = std::clamp(int32_t{definition.volume}, int32_t{0}, int32_t{100});
  const int32_t volumeSpread = definition.volumeSpread;
  // The spread applies only when the volume exceeds it, so the result stays above 0: volume 30
  // with spread 10 gives at least 20.
  if (definition.randomVolume && volume > volumeSpread) volume = RandomSpread(volume, volumeSpread);
  // Integer division can leave nothing even inside the range: range 20, d 19 and volume 15 give 15
  // / 20 = 0, so no slot is spent.
  if (100 - (hearingRange - d) * volume / hearingRange >= 100) return 1;
  const int32_t attenuation = AttenuationAt(d, volume);
  const int32_t pan = SoundPan(PanValue(x));
  int frequency = std::clamp(int32_t{definition.frequency}, int32_t{0}, int32_t{MAX_FREQUENCY});
  if (definition.randomFrequency) {
    // A definition at the wave's own rate spreads around that rate (not around 0 Hz).
    WAVE_IMAGE_INFO wave;
    if (frequency == 0 && ParseWaveImage(image, size, &wave)) frequency = static_cast<int>(wave.format.samplesPerSecond);
    // Held to at least 1, because a rate of 0 stands for the wave's own rate.
    frequency = std::max(1, RandomSpread(frequency, definition.frequencySpread));
  }
  return StartSlot(image, size, frequency, attenuation, pan) >= 0;
}

int SOUND_MANAGER::PlayUnitSpeech(int32_t unitType, int32_t word, int32_t x, int32_t y) {
  if (!enabled_ || playing_ > SPEECH_PLAY_LIMIT) return 0;
  if (unitType < 0 || unitType >= SPEECH_UNIT_TYPES || word < 0 || word >= SPEECH_WORDS) return 0;
  // An x of -1 means speech without a place: no range test, no attenuation and a centred pan.
  const bool positioned = x != -1;
  int32_t d = 0;
  if (positioned) {
    d = Distance(x, y);
    if (hearingRange <= 0 || d >= hearingRange) return 1;
  }
  const int variants = SpeechWordVariants(word);
  // Types below SPEECH_CITIZEN_TYPES use variant 0; the test for variants above 0 also keeps the
  // modulo from dividing by zero.
  const int variant = unitType >= SPEECH_CITIZEN_TYPES && variants > 0 ? std::rand() % variants : 0;
  const std::string path = UnitSpeechPath(unitType, word, variant);
  if (path.empty()) return 0;
  uint32_t size = 0;
  uint8_t* image = LoadWholeFile(path.c_str(), &size);
  if (!image || size == 0) {
    // The image is null when loading failed, which free accepts, but an empty file can still leave
    // a block to release.
    MemFree(image);
    return 0;
  }
  int32_t volume = 0;
  int32_t pan = 0;
  if (positioned) {
    const int32_t q = 100 - (hearingRange - d) * 100 / hearingRange;
    if (q >= 100) {
      MemFree(image);
      return 1;
    }
    volume = AttenuationAt(d, 100);
    pan = SoundPan(PanValue(x));
  }
  StartSlot(image, size, 0, volume, pan);
  MemFree(image);
  return 1;
}

int SOUND_MANAGER::PlaySpeechFile(const char* name) {
  if (!enabled_ || playing_ > SPEECH_PLAY_LIMIT) return 0;
  const std::string path = SpeechFilePath(name);
  if (path.empty()) return 0;
  uint32_t size = 0;
  uint8_t* image = LoadWholeFile(path.c_str(), &size);
  if (!image || size == 0) {
    MemFree(image);
    return 0;
  }
  const int slot = StartSlot(image, size, 0, 0, 0);
  MemFree(image);
  return slot >= 0;
}

// Ended voices keep their slots until this runs. Without regular calls playing_ climbs to the
// limits and new sounds are refused.
void SOUND_MANAGER::Poll() {
  for (int& voice : slots_) {
    if (voice < 0 || PlatformAudioVoicePlaying(voice)) continue;
    PlatformAudioStopVoice(voice);
    voice = -1;
    --playing_;
  }
}

void SOUND_MANAGER::StopAll() {
  for (int& voice : slots_) {
    if (voice < 0) continue;
    PlatformAudioStopVoice(voice);
    voice = -1;
  }
  // Every slot is now empty, so the count restarts at 0 to match.
  playing_ = 0;
}
