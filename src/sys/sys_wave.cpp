/*
 * Holds a copy of one sound's samples and its playing settings, and drives at most one mixer voice
 * with them. The loaders end in CreateFromImage, which parses and copies; Play hands samples and
 * settings to a new voice. The setters store their value for the next start and also pass it to a
 * voice that exists.
 */
#include "sys/sys_wave.h"

#include "platform/platform_audio.h"
#include "sys/memory.h"
#include "sys/sound_definition.h"
#include "sys/sys_file.h"

int SYS_WAVE::CreateFromImage(const uint8_t* image, uint32_t size) {
  // Runs before the parse, so a bad image leaves the wave empty. Volume and pan return to 0 as
  // well, so set them after loading.
  Release();
  WAVE_IMAGE_INFO wave;
  if (!ParseWaveImage(image, size, &wave)) return 0;
  format_ = wave.format;
  samples_.assign(wave.samples, wave.samples + wave.dataBytes);
  frequency_ = static_cast<int32_t>(wave.format.samplesPerSecond);
  return 1;
}

int SYS_WAVE::CreateFromFile(SYS_FILE& file) {
  // A position at or past the end gives 0 instead of wrapping to a huge unsigned size.
  const uint32_t size = file.Size() > file.Tell() ? file.Size() - file.Tell() : 0;
  if (size == 0) return 0;
  uint8_t* image = static_cast<uint8_t*>(MemAlloc(size));
  const int made = image && file.Read(image, size) && CreateFromImage(image, size);
  MemFree(image);
  return made;
}

int SYS_WAVE::CreateFromPath(const char* path) {
  uint32_t size = 0;
  uint8_t* image = LoadWholeFile(path, &size);
  const int made = image && CreateFromImage(image, size);
  MemFree(image);
  return made;
}

void SYS_WAVE::Release() {
  // The voice was started on the storage of samples_, so it stops before that is cleared.
  Stop();
  samples_.clear();
  format_ = WAVE_FORMAT_INFO{};
  frequency_ = volume_ = pan_ = 0;
}

void SYS_WAVE::Play(bool loop) {
  if (IsPlaying() || samples_.empty()) return;
  // A voice that ran to its end still has its number in voice_; it is given back before a new one
  // is started.
  Stop();
  PLATFORM_PCM_FORMAT format;
  format.channels = format_.channels;
  format.bitsPerSample = format_.bitsPerSample;
  format.rate = static_cast<int>(format_.samplesPerSecond);
  loop_ = loop;
  voice_ = PlatformAudioStartVoice(samples_.data(), samples_.size(), format, frequency_, volume_, pan_, loop);
}

void SYS_WAVE::Stop() {
  if (voice_ >= 0) PlatformAudioStopVoice(voice_);
  voice_ = -1;
}

void SYS_WAVE::Rewind() {
  if (!IsPlaying()) return;
  // Clears voice_ first, otherwise Play would see a playing wave and return.
  Stop();
  Play(loop_);
}

bool SYS_WAVE::IsPlaying() const { return voice_ >= 0 && PlatformAudioVoicePlaying(voice_); }

void SYS_WAVE::SetFrequency(int32_t hertz) {
  frequency_ = hertz > 0 ? hertz : 0;
  if (voice_ >= 0) PlatformAudioSetVoiceFrequency(voice_, frequency_);
}

void SYS_WAVE::SetVolume(uint8_t percent) {
  volume_ = SoundVolumeAttenuation(percent);
  if (voice_ >= 0) PlatformAudioSetVoiceVolume(voice_, volume_);
}

void SYS_WAVE::SetPan(int32_t p) {
  pan_ = SoundPan(p);
  if (voice_ >= 0) PlatformAudioSetVoicePan(voice_, pan_);
}
