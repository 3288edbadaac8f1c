// The software mixer: voices resampled by linear interpolation, levels in hundredths of a
// decibel turned into gains once when they change, the mix summed in floats and clipped
// once into 16-bit output.
#include "platform/platform_audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Mixes decoded voices, a ring of raw PCM and registered sources into one stereo output. A voice's
// block is decoded to floats when it starts, while the stream's bytes are decoded as they play.
// Both walk their data by a fractional step, the data's playback rate over the output rate, and
// keep their position between calls to Render. Render adds voices, stream and sources into one
// buffer and clips only the sum. Nothing here locks, so callers must keep changes apart from a
// running Render. Both start methods refuse formats that fail this check, which keeps later frame
// sizes above zero.
bool AudioFormatPlayable(const PLATFORM_PCM_FORMAT& format) {
  return (format.channels == 1 || format.channels == 2) && (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
         format.rate > 0;
}

float PlatformAudioGain(int32_t centibels) {
  if (centibels >= 0) return 1.0f;
  if (centibels <= PLATFORM_AUDIO_SILENT) return 0.0f;
  // 2000 is 100 hundredths times the 20 of amplitude decibels: -2000 gives 0.1, -600 about 0.5.
  return static_cast<float>(std::pow(10.0, centibels / 2000.0));
}

namespace {

int BytesPerFrame(const PLATFORM_PCM_FORMAT& format) { return format.channels * format.bitsPerSample / 8; }

float DecodeSample(const uint8_t* at, int bits) {
  // 8-bit data is centred on 128: 0 gives -1, 128 gives 0, 255 about 0.99.
  if (bits == 8) return (static_cast<int>(at[0]) - 128) / 128.0f;
  // Built byte by byte, so neither alignment nor the host's byte order matters: bytes 00 80 give
  // -32768, thus -1.
  const int16_t value = static_cast<int16_t>(static_cast<uint16_t>(at[0] | (at[1] << 8)));
  return value / 32768.0f;
}

}  // namespace

int AUDIO_MIXER::StartVoice(const uint8_t* data, size_t bytes, const PLATFORM_PCM_FORMAT& format, int frequency,
                            int32_t volume, int32_t pan, bool loop) {
  if (!data || !AudioFormatPlayable(format)) return -1;
  const size_t frameBytes = static_cast<size_t>(BytesPerFrame(format));
  // Rounds down, dropping a partial frame: 10 bytes of 16-bit stereo make 2 frames.
  const size_t frames = bytes / frameBytes;
  if (frames == 0) return -1;
  for (int index = 0; index < PLATFORM_AUDIO_VOICES; ++index) {
    AUDIO_VOICE& voice = voices_[index];
    // A voice that has finished but was not freed is still its owner's, so it is passed over.
    if (voice.taken) continue;
    const size_t values = frames * static_cast<size_t>(format.channels);
    const int sampleBytes = format.bitsPerSample / 8;
    voice.samples.resize(values);
    for (size_t i = 0; i < values; ++i) voice.samples[i] = DecodeSample(data + i * sampleBytes, format.bitsPerSample);
    voice.channels = format.channels;
    voice.dataRate = format.rate;
    voice.position = 0;
    voice.loop = loop;
    // Must follow the dataRate assignment, which a frequency of 0 falls back to.
    SetFrequency(voice, frequency);
    SetLevels(voice, volume, pan);
    voice.taken = true;
    voice.playing = true;
    return index;
  }
  return -1;
}

AUDIO_VOICE* AUDIO_MIXER::Voice(int voice) {
  if (voice < 0 || voice >= PLATFORM_AUDIO_VOICES || !voices_[voice].taken) return nullptr;
  return &voices_[voice];
}

void AUDIO_MIXER::FreeVoice(int voice) {
  // The samples stay allocated until the slot is used again.
  if (AUDIO_VOICE* taken = Voice(voice)) taken->taken = taken->playing = false;
}

void AUDIO_MIXER::SetFrequency(AUDIO_VOICE& voice, int frequency) {
  const int rate = frequency > 0 ? frequency : voice.dataRate;
  voice.frequency = rate;
  // 22050 gives a step of 0.5, so each data frame spans two output frames.
  voice.step = static_cast<double>(rate) / PLATFORM_AUDIO_RATE;
}

void AUDIO_MIXER::SetLevels(AUDIO_VOICE& voice, int32_t volume, int32_t pan) {
  voice.volume = volume;
  voice.pan = pan;
  const float gain = PlatformAudioGain(volume);
  // Pan only ever turns one side down: a pan of 2000 leaves the right gain alone and multiplies
  // the left by 0.1.
  voice.leftGain = gain * (pan > 0 ? PlatformAudioGain(-pan) : 1.0f);
  voice.rightGain = gain * (pan < 0 ? PlatformAudioGain(pan) : 1.0f);
}

int AUDIO_MIXER::VoicesPlaying() const {
  return static_cast<int>(std::count_if(std::begin(voices_), std::end(voices_), [](const AUDIO_VOICE& voice) {
    return voice.playing;
  }));
}

void AUDIO_MIXER::StopAllVoices() {
  for (AUDIO_VOICE& voice : voices_) voice.taken = voice.playing = false;
}

bool AUDIO_MIXER::StreamStart(const PLATFORM_PCM_FORMAT& format, size_t ringBytes, int32_t volume) {
  // Cleared first, so a refused start still ends the old stream.
  stream_.active = false;
  if (!AudioFormatPlayable(format)) return false;
  const size_t frameBytes = static_cast<size_t>(BytesPerFrame(format));
  // Whole frames only (1003 bytes at 4 per frame become 1000), so no frame straddles the ring's
  // end.
  ringBytes -= ringBytes % frameBytes;
  if (ringBytes == 0) return false;
  stream_.format = format;
  stream_.ring.assign(ringBytes, 0);
  stream_.readAt = 0;
  stream_.queued = 0;
  stream_.played = 0;
  stream_.position = 0;
  stream_.gain = PlatformAudioGain(volume);
  stream_.active = true;
  return true;
}

size_t AUDIO_MIXER::StreamWrite(const uint8_t* data, size_t bytes) {
  if (!stream_.active || !data) return 0;
  const size_t frameBytes = static_cast<size_t>(BytesPerFrame(stream_.format));
  // Never more than the free space, so bytes not yet played are not overwritten.
  size_t take = std::min(bytes, stream_.ring.size() - stream_.queued);
  take -= take % frameBytes;
  size_t writeAt = (stream_.readAt + stream_.queued) % stream_.ring.size();
  for (size_t done = 0; done < take;) {
    // Copies up to the ring's end, then goes on from its start: with 8 bytes, writeAt 6 and 4 to
    // take, the runs are 2 and 2.
    const size_t run = std::min(take - done, stream_.ring.size() - writeAt);
    std::memcpy(stream_.ring.data() + writeAt, data + done, run);
    done += run;
    writeAt = (writeAt + run) % stream_.ring.size();
  }
  stream_.queued += take;
  return take;
}

void AUDIO_MIXER::AddSource(PLATFORM_AUDIO_SOURCE* source) {
  // A source listed twice would be added to each mix twice.
  if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AUDIO_MIXER::RemoveSource(PLATFORM_AUDIO_SOURCE* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void AUDIO_MIXER::MixVoice(AUDIO_VOICE& voice, float* mix, int frames) {
  // StartVoice refuses empty blocks, so this is at least 1 and fmod below has a valid divisor.
  const size_t dataFrames = voice.samples.size() / static_cast<size_t>(voice.channels);
  const float* samples = voice.samples.data();
  const bool stereo = voice.channels == 2;
  for (int frame = 0; frame < frames; ++frame) {
    if (voice.position >= static_cast<double>(dataFrames)) {
      if (!voice.loop) {
        // The voice stays taken, so its number is not given out again yet.
        voice.playing = false;
        return;
      }
      // The remainder, not one subtraction, because a step can exceed a short block: 10.5 in 4
      // frames becomes 2.5. The fraction is kept so the loop holds its pitch.
      voice.position = std::fmod(voice.position, static_cast<double>(dataFrames));
    }
    const size_t at = static_cast<size_t>(voice.position);
    // At position 2.25 the output is three quarters of frame 2 and one quarter of frame 3.
    const float fraction = static_cast<float>(voice.position - static_cast<double>(at));
    // The last frame blends with itself (or the first, looping): no read past the block.
    const size_t next = at + 1 < dataFrames ? at + 1 : (voice.loop ? 0 : at);
    float left, right;
    if (stereo) {
      left = samples[at * 2] + (samples[next * 2] - samples[at * 2]) * fraction;
      right = samples[at * 2 + 1] + (samples[next * 2 + 1] - samples[at * 2 + 1]) * fraction;
    } else {
      left = right = samples[at] + (samples[next] - samples[at]) * fraction;
    }
    mix[frame * 2] += left * voice.leftGain;
    mix[frame * 2 + 1] += right * voice.rightGain;
    voice.position += voice.step;
  }
}

float AUDIO_MIXER::StreamSample(size_t byteOffset) const {
  const size_t size = stream_.ring.size();
  const uint8_t* ring = stream_.ring.data();
  const size_t at = (stream_.readAt + byteOffset) % size;
  if (stream_.format.bitsPerSample == 8) return DecodeSample(ring + at, 8);
  const uint8_t bytes[2] = {ring[at], ring[(at + 1) % size]};
  return DecodeSample(bytes, 16);
}

void AUDIO_MIXER::MixStream(float* mix, int frames) {
  if (!stream_.active) return;
  const size_t frameBytes = static_cast<size_t>(BytesPerFrame(stream_.format));
  const size_t sampleBytes = static_cast<size_t>(stream_.format.bitsPerSample / 8);
  const double step = static_cast<double>(stream_.format.rate) / PLATFORM_AUDIO_RATE;
  // When the ring runs dry the rest of the mix gets nothing from the stream, and readAt and
  // position wait for the next write.
  for (int frame = 0; frame < frames && stream_.queued >= frameBytes; ++frame) {
    // The stream repeats or skips frames to match the rate; unlike a voice it does not
    // interpolate.
    const float left = StreamSample(0);
    const float right = stream_.format.channels == 2 ? StreamSample(sampleBytes) : left;
    mix[frame * 2] += left * stream_.gain;
    mix[frame * 2 + 1] += right * stream_.gain;
    stream_.position += step;
    // A loop, since data faster than the output uses up several frames at once: 96000 steps about
    // 2.18 frames.
    while (stream_.position >= 1.0 && stream_.queued >= frameBytes) {
      stream_.position -= 1.0;
      stream_.readAt = (stream_.readAt + frameBytes) % stream_.ring.size();
      stream_.queued -= frameBytes;
      // Counts data bytes consumed, so the stream's clock stands still while the ring is dry.
      stream_.played += frameBytes;
    }
  }
}

void AUDIO_MIXER::Render(int16_t* out, int frames) {
  if (frames <= 0) return;
  // Must start at zero because everything below adds to it.
  mix_.assign(static_cast<size_t>(frames) * 2, 0.0f);
  for (AUDIO_VOICE& voice : voices_)
    if (voice.playing) MixVoice(voice, mix_.data(), frames);
  MixStream(mix_.data(), frames);
  // Sources get no gain of their own here, only the master volume.
  for (PLATFORM_AUDIO_SOURCE* source : sources_) source->Render(mix_.data(), frames);
  const float master = master_ / 65535.0f;
  for (size_t i = 0; i < mix_.size(); ++i) {
    // Clamping after the master volume lets a loud sum be turned down before it clips: 1.5 at half
    // volume gives 0.75. It also keeps the conversion within 16 bits.
    const float value = std::clamp(mix_[i] * master, -1.0f, 1.0f);
    out[i] = static_cast<int16_t>(std::lrint(value * 32767.0f));
  }
}
