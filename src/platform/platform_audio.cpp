// The SDL audio device around the software mixer. The device's callback renders the mix on
// SDL's audio thread; every change from the main thread holds the device's lock. Without
// an open device the same mixer is driven by PlatformAudioRender.
#include "platform/platform_audio.h"

#include <SDL.h>

#include <cstring>

#include "platform/platform_audio_mixer.h"

namespace {

// Passes the public calls on to one mixer shared by the main thread and SDL's audio thread. The
// mixer is built on first use and lives until the program ends, so sources can be registered
// before the device opens, and they and the master volume survive a close. The device id doubles
// as the open flag: it decides whether the guard locks and whether PlatformAudioRender may advance
// the mix. Voice numbers are looked up in the mixer under the lock on each call, so a freed or
// out-of-range number is ignored or reported as not playing.
AUDIO_MIXER& Mixer() {
  static AUDIO_MIXER mixer;
  return mixer;
}

// SDL never hands out 0 as an opened device's id, so 0 means closed.
SDL_AudioDeviceID g_device = 0;

// SDL gives the length in bytes and a stereo 16-bit frame takes 4, so 4096 bytes are 1024 frames.
// SDL already holds the device's lock here.
void AudioCallback(void*, Uint8* stream, int length) {
  Mixer().Render(reinterpret_cast<int16_t*>(stream), length / static_cast<int>(2 * sizeof(int16_t)));
}

// Holds the device's lock for the life of the guard (nothing to hold without a device).
class AUDIO_LOCK {
 public:
  AUDIO_LOCK() {
    if (g_device) SDL_LockAudioDevice(g_device);
  }
  ~AUDIO_LOCK() {
    if (g_device) SDL_UnlockAudioDevice(g_device);
  }
  // A copied guard would unlock twice for one lock.
  AUDIO_LOCK(const AUDIO_LOCK&) = delete;
  AUDIO_LOCK& operator=(const AUDIO_LOCK&) = delete;
};

}  // namespace

bool PlatformAudioOpen() {
  if (g_device) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = PLATFORM_AUDIO_RATE;
  // Native byte order lets the callback write plain int16_t values.
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  // 1024 frames at 44100 are about 23 ms of sound per callback.
  wanted.samples = 1024;
  wanted.callback = AudioCallback;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts our format to the card's.
  g_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  // Gives back the subsystem reference taken above, so a later open starts afresh.
  if (!g_device) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // SDL opens devices paused; the callback starts running with this call.
  SDL_PauseAudioDevice(g_device, 0);
  return true;
}

void PlatformAudioClose() {
  if (!g_device) return;
  // Closing waits for a running callback to end, so the mixer can be changed below without the
  // lock.
  SDL_CloseAudioDevice(g_device);
  g_device = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  Mixer().StopAllVoices();
  Mixer().Stream().active = false;
}

bool PlatformAudioIsOpen() { return g_device != 0; }

void PlatformAudioAddSource(PLATFORM_AUDIO_SOURCE* source) {
  AUDIO_LOCK lock;
  Mixer().AddSource(source);
}

void PlatformAudioRemoveSource(PLATFORM_AUDIO_SOURCE* source) {
  AUDIO_LOCK lock;
  Mixer().RemoveSource(source);
}

int PlatformAudioStartVoice(const uint8_t* data, size_t bytes, const PLATFORM_PCM_FORMAT& format, int frequency,
                            int32_t volume, int32_t pan, bool loop) {
  AUDIO_LOCK lock;
  return Mixer().StartVoice(data, bytes, format, frequency, volume, pan, loop);
}

bool PlatformAudioVoicePlaying(int voice) {
  AUDIO_LOCK lock;
  const AUDIO_VOICE* taken = Mixer().Voice(voice);
  return taken && taken->playing;
}

void PlatformAudioStopVoice(int voice) {
  AUDIO_LOCK lock;
  Mixer().FreeVoice(voice);
}

void PlatformAudioStopAllVoices() {
  AUDIO_LOCK lock;
  Mixer().StopAllVoices();
}

void PlatformAudioSetVoiceVolume(int voice, int32_t volume) {
  AUDIO_LOCK lock;
  // Both gains depend on volume and pan together, so the unchanged one is passed back in.
  if (AUDIO_VOICE* playing = Mixer().Voice(voice)) Mixer().SetLevels(*playing, volume, playing->pan);
}

void PlatformAudioSetVoicePan(int voice, int32_t pan) {
  AUDIO_LOCK lock;
  if (AUDIO_VOICE* playing = Mixer().Voice(voice)) Mixer().SetLevels(*playing, playing->volume, pan);
}

void PlatformAudioSetVoiceFrequency(int voice, int frequency) {
  AUDIO_LOCK lock;
  if (AUDIO_VOICE* playing = Mixer().Voice(voice)) Mixer().SetFrequency(*playing, frequency);
}

int PlatformAudioVoicesPlaying() {
  AUDIO_LOCK lock;
  return Mixer().VoicesPlaying();
}

bool PlatformAudioVoiceState(int voice, PLATFORM_VOICE_STATE* state) {
  AUDIO_LOCK lock;
  const AUDIO_VOICE* taken = Mixer().Voice(voice);
  if (!taken || !state) return false;
  state->playing = taken->playing;
  state->frequency = taken->frequency;
  state->volume = taken->volume;
  state->pan = taken->pan;
  return true;
}

bool PlatformAudioStreamStart(const PLATFORM_PCM_FORMAT& format, size_t ringBytes, int32_t volume) {
  AUDIO_LOCK lock;
  return Mixer().StreamStart(format, ringBytes, volume);
}

size_t PlatformAudioStreamWrite(const uint8_t* data, size_t bytes) {
  AUDIO_LOCK lock;
  return Mixer().StreamWrite(data, bytes);
}

size_t PlatformAudioStreamQueued() {
  AUDIO_LOCK lock;
  // A stopped stream keeps its old count, hence the check for active.
  return Mixer().Stream().active ? Mixer().Stream().queued : 0;
}

uint64_t PlatformAudioStreamPlayed() {
  AUDIO_LOCK lock;
  // Still readable after a stop; only a successful StreamStart resets it.
  return Mixer().Stream().played;
}

void PlatformAudioStreamSetVolume(int32_t volume) {
  AUDIO_LOCK lock;
  Mixer().Stream().gain = PlatformAudioGain(volume);
}

void PlatformAudioStreamStop() {
  AUDIO_LOCK lock;
  Mixer().Stream().active = false;
}

bool PlatformAudioStreamActive() {
  AUDIO_LOCK lock;
  return Mixer().Stream().active;
}

void PlatformAudioSetMasterVolume(uint16_t value) {
  AUDIO_LOCK lock;
  Mixer().SetMasterVolume(value);
}

uint16_t PlatformAudioMasterVolume() {
  AUDIO_LOCK lock;
  return Mixer().MasterVolume();
}

void PlatformAudioRender(int16_t* out, int frames) {
  if (frames <= 0) return;
  // Rendering here as well would advance the voices and the stream a second time.
  if (g_device) {
    std::memset(out, 0, static_cast<size_t>(frames) * 2 * sizeof(int16_t));
    return;
  }
  Mixer().Render(out, frames);
}
