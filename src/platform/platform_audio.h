#pragma once
// The game's one audio output: an SDL audio device fed by our own software mixer. The mixer
// has 16 effect voices (static sample blocks played once or looping, each with its own
// frequency, volume and pan), one streaming voice (a ring of PCM bytes a producer keeps
// filled, used for a video's sound) and any number of extra sources that render straight
// into the mix (the music synthesiser).
//
// Output: 16-bit signed stereo at PLATFORM_AUDIO_RATE frames per second. Inside the mixer
// the mix is a buffer of interleaved stereo floats (left, right), full scale -1 .. 1.
// Volumes and pans are in hundredths of a decibel: volume 0 is full, -10000 silent; a pan
// below 0 turns the right channel down by |pan| (the sound moves left), above 0 the left
// channel (it moves right).
//
// The device may be absent (no driver, no card): PlatformAudioOpen returns false and every
// other call still works and plays nothing, so the game runs silent. Without an open device
// tests and benchmarks drive the mix themselves with PlatformAudioRender.
//
// Threads: every function here is called from the main thread; the mix runs on the
// platform's audio thread, and these functions hold the device's lock while they change
// what it reads. A source's Render runs on the audio thread.
#include <cstddef>
#include <cstdint>

constexpr int PLATFORM_AUDIO_RATE = 44100;
constexpr int PLATFORM_AUDIO_VOICES = 16;
constexpr int32_t PLATFORM_AUDIO_SILENT = -10000;

// Opens the default output device; true when sound plays. A second call while open does
// nothing and returns true.
bool PlatformAudioOpen();
// Stops every voice and the stream, closes the device. Registered sources stay registered.
void PlatformAudioClose();
bool PlatformAudioIsOpen();

// An extra audio source mixed into the output, e.g. a synthesiser. Render adds (never
// overwrites) `frames` stereo frames at PLATFORM_AUDIO_RATE into `mix` (interleaved left,
// right; 2 x frames floats). It runs on the audio thread inside the device's lock, so it
// must not call back into this interface; it may post events to the main loop.
class PLATFORM_AUDIO_SOURCE {
 public:
  virtual ~PLATFORM_AUDIO_SOURCE() = default;
  virtual void Render(float* mix, int frames) = 0;
};

// Registers a source (ignored when null or already registered). After
// PlatformAudioRemoveSource returns, the audio thread no longer calls the source, and its
// owner may delete it.
void PlatformAudioAddSource(PLATFORM_AUDIO_SOURCE* source);
void PlatformAudioRemoveSource(PLATFORM_AUDIO_SOURCE* source);

// A block of PCM samples as a WAV file holds them: 8-bit unsigned or 16-bit signed
// little-endian, 1 or 2 channels interleaved, `rate` frames per second.
struct PLATFORM_PCM_FORMAT {
  int channels = 1;       // 1 or 2
  int bitsPerSample = 16;  // 8 or 16
  int rate = 22050;       // frames per second of the data, > 0
};

// Effect voices. A voice copies its samples when it starts (the caller's block may go at
// once). `frequency` is the playback rate in frames per second (0 = the data's own rate):
// playing 22050 Hz data at 44100 plays it twice as fast and an octave up.
// Returns the voice (0-15), or -1 when the format is not playable, the block holds no
// whole frame, or all 16 voices are taken. A voice stays taken after its sound has ended
// (as a sound buffer does) until its owner frees it with PlatformAudioStopVoice, so a
// voice number never changes hands behind its owner's back.
int PlatformAudioStartVoice(const uint8_t* data, size_t bytes, const PLATFORM_PCM_FORMAT& format,
                            int frequency, int32_t volume, int32_t pan, bool loop);
// True while the voice plays (a voice played once stops at the end of its samples).
bool PlatformAudioVoicePlaying(int voice);
// Stops the voice and frees it; ignored for a voice that is not taken.
void PlatformAudioStopVoice(int voice);
void PlatformAudioStopAllVoices();
void PlatformAudioSetVoiceVolume(int voice, int32_t volume);
void PlatformAudioSetVoicePan(int voice, int32_t pan);
void PlatformAudioSetVoiceFrequency(int voice, int frequency);
// Number of voices playing.
int PlatformAudioVoicesPlaying();
// What a taken voice plays at (the levels and rate it was given); false for a voice not taken.
struct PLATFORM_VOICE_STATE {
  bool playing = false;
  int frequency = 0;  // frames per second it plays at
  int32_t volume = 0;
  int32_t pan = 0;
};
bool PlatformAudioVoiceState(int voice, PLATFORM_VOICE_STATE* state);

// The streaming voice: a ring of `ringBytes` bytes of PCM in `format` (e.g. two seconds of
// a video's sound). Starting it again replaces the old stream. While the ring runs dry the
// stream is silent and resumes with the next bytes written. false for an unplayable format
// or a ring smaller than one frame.
bool PlatformAudioStreamStart(const PLATFORM_PCM_FORMAT& format, size_t ringBytes, int32_t volume);
// Copies up to `bytes` into the ring; returns how many it took (less when the ring is
// full, 0 without a started stream). Whole frames only: a partial frame is not taken.
size_t PlatformAudioStreamWrite(const uint8_t* data, size_t bytes);
// Bytes written but not played yet.
size_t PlatformAudioStreamQueued();
// Bytes the stream has played since it started (its clock: played / bytes per second).
uint64_t PlatformAudioStreamPlayed();
void PlatformAudioStreamSetVolume(int32_t volume);
void PlatformAudioStreamStop();
bool PlatformAudioStreamActive();

// Master volume of the whole output (the system's wave-out line), 0-65535, 65535 = full.
void PlatformAudioSetMasterVolume(uint16_t value);
uint16_t PlatformAudioMasterVolume();

// Runs the mixer as the device's callback does: `frames` stereo frames of 16-bit output into
// `out` (2 x frames values), advancing the voices, the stream and the sources. For tests and
// benchmarks while no device is open (with a device open it returns silence and does
// nothing: the device's thread owns the mix).
void PlatformAudioRender(int16_t* out, int frames);

// A gain factor for a level in hundredths of a decibel (0 gives 1, -10000 or below 0).
float PlatformAudioGain(int32_t centibels);
