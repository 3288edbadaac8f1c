/*
 * Synthesises sounds as float samples and turns them into 16-bit WAV data. Tones and noise are
 * shaped by a shared envelope, then layered with Mix, which does not limit the sum. Clipping
 * happens just once, at conversion, so intermediate buffers may exceed 1.
 */
#include "sample_audio.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sys/atomic_file.h"
#include "sys/memory.h"
#include "sys/wave_image.h"

namespace sample_audio {

namespace {
size_t Frames(double seconds) { return static_cast<size_t>(seconds * RATE); }

double Envelope(size_t frame, size_t frames, double decay) {
  // Both ramps last 0.004 s, about 88 frames, so sounds start and end near zero instead of
  // clicking.
  const double attack = std::min(1.0, frame / (0.004 * RATE));
  const double release = std::min(1.0, (frames - frame) / (0.004 * RATE));
  return attack * release * std::exp(-decay * frame / RATE);
}
}  // namespace

SAMPLES Silence(double seconds) { return SAMPLES(Frames(seconds), 0.0f); }

SAMPLES Tone(double from, double to, double seconds, double decay) {
  const size_t frames = Frames(seconds);
  SAMPLES out(frames);
  double phase = 0;
  for (size_t i = 0; i < frames; ++i) {
    const double frequency = from + (to - from) * i / std::max<size_t>(frames, 1);
    // Accumulating phase keeps the sweep continuous; multiplying the changing frequency by elapsed
    // time would bend the pitch too far.
    phase += 2 * std::numbers::pi * frequency / RATE;
    out[i] = static_cast<float>(std::sin(phase) * Envelope(i, frames, decay));
  }
  return out;
}

SAMPLES Noise(double seconds, double smoothing, double decay, uint32_t seed) {
  const size_t frames = Frames(seconds);
  SAMPLES out(frames);
  uint32_t state = seed * 2654435761u + 1;
  double level = 0;
  for (size_t i = 0; i < frames; ++i) {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits of the state map to -1 up to just below 1.
    const double white = static_cast<double>(state >> 8) / (1 << 23) - 1.0;
    level = level * smoothing + white * (1 - smoothing);
    // Smoothing lowers the volume, so it is divided back, with the gain capped at 5: smoothing 0.9
    // divides by 0.2, not 0.1.
    out[i] = static_cast<float>(level * Envelope(i, frames, decay) / std::max(0.2, 1 - smoothing));
  }
  return out;
}

void Mix(SAMPLES& into, const SAMPLES& part, double offset, double level) {
  const size_t start = Frames(offset);
  if (into.size() < start + part.size()) into.resize(start + part.size(), 0.0f);
  for (size_t i = 0; i < part.size(); ++i) into[start + i] += static_cast<float>(part[i] * level);
}

void ToWaveImage(const SAMPLES& samples, uint32_t rate, uint8_t** image, uint32_t* size) {
  std::vector<uint8_t> bytes(samples.size() * 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    // Clamping first prevents wraparound in 16 bits: 1.5 becomes 32000, stored low byte first as
    // 0x00, 0x7D.
    const auto value = static_cast<int16_t>(std::lrint(std::clamp(samples[i], -1.0f, 1.0f) * 32000.0f));
    bytes[i * 2] = static_cast<uint8_t>(value & 0xFF);
    bytes[i * 2 + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
  }
  MakeWaveImage(1, rate, 16, bytes.data(), static_cast<uint32_t>(bytes.size()), image, size);
}

bool WriteWaveFile(const std::string& path, const SAMPLES& samples, uint32_t rate) {
  uint8_t* image = nullptr;
  uint32_t size = 0;
  ToWaveImage(samples, rate, &image, &size);
  const bool written = image && WriteFileAtomically(path.c_str(), image, size) != 0;
  MemFree(image);
  return written;
}

}  // namespace sample_audio
