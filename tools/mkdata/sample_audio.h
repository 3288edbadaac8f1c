#pragma once
// Small sound synthesis for the sample data: 16-bit mono samples at 22050 Hz, built from
// tones, noise and envelopes, and wrapped into WAV images.
#include <cstdint>
#include <string>
#include <vector>

namespace sample_audio {

constexpr uint32_t RATE = 22050;

using SAMPLES = std::vector<float>;  // -1 .. 1

SAMPLES Silence(double seconds);
// A sine sweeping from `from` to `to` Hz with a short attack and an exponential decay.
SAMPLES Tone(double from, double to, double seconds, double decay);
// Noise through a one-pole low-pass (0 < smoothing < 1: higher is darker), decaying.
SAMPLES Noise(double seconds, double smoothing, double decay, uint32_t seed);
// Adds `part` x `level` into `into` starting at `offset` seconds (growing it as needed).
void Mix(SAMPLES& into, const SAMPLES& part, double offset, double level);
// The samples as a MemAlloc'd WAV image (16-bit mono at `rate`).
void ToWaveImage(const SAMPLES& samples, uint32_t rate, uint8_t** image, uint32_t* size);
// Writes the samples as a WAV file (slash-separated path below the working directory).
bool WriteWaveFile(const std::string& path, const SAMPLES& samples, uint32_t rate);

}  // namespace sample_audio
