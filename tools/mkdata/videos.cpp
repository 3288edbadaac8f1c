// The videos: "Video\Intro.avi" (before the first briefing) and the four videos of the
// programme start, 8-bit palettised AVI with 16-bit PCM sound, drawn and voiced here.
// Entry 0 of every palette is black and 255 white, as the player shows them.
#include <cmath>
#include <cstdint>
#include <algorithm>
#include <functional>
#include <vector>

#include "generator.h"
#include "platform/platform_avi.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kFramesPerSecond = 10;
constexpr int kSoundRate = 22050;

// A palette of a gradient between two colours over entries 1-127 and another over 128-254.
void GradientPalette(uint8_t* rgb, const int low[3], const int mid[3], const int high[3]) {
  for (int i = 1; i < 255; ++i) {
    const bool upper = i >= 128;
    const double t = upper ? (i - 128) / 126.0 : (i - 1) / 126.0;
    const int* from = upper ? mid : low;
    const int* to = upper ? high : mid;
    for (int c = 0; c < 3; ++c) rgb[3 * i + c] = static_cast<uint8_t>(from[c] + (to[c] - from[c]) * t);
  }
  rgb[0] = rgb[1] = rgb[2] = 0;
  rgb[765] = rgb[766] = rgb[767] = 255;
}

uint8_t Shade(double value) {  // 0..1 onto entries 1-254
  const double clamped = value < 0 ? 0 : value > 1 ? 1 : value;
  return static_cast<uint8_t>(1 + clamped * 253);
}

// A soft chord of `keys` (frequencies in Hz) fading in and out over the whole sound.
std::function<void(int64_t, int, int16_t*)> ChordSound(std::vector<double> frequencies, double seconds, double loudness) {
  return [frequencies, seconds, loudness](int64_t first, int frames, int16_t* samples) {
    for (int i = 0; i < frames; ++i) {
      const double t = static_cast<double>(first + i) / kSoundRate;
      const double envelope = std::sin(kPi * std::min(1.0, t / seconds));
      double value = 0;
      for (double f : frequencies) value += std::sin(2 * kPi * f * t) / static_cast<double>(frequencies.size());
      samples[i] = static_cast<int16_t>(value * envelope * loudness * 32767);
    }
  };
}

PLATFORM_AVI_WRITE Base(int width, int height, double seconds) {
  PLATFORM_AVI_WRITE video;
  video.width = width;
  video.height = height;
  video.framesPerSecond = kFramesPerSecond;
  video.frameCount = static_cast<int>(seconds * kFramesPerSecond);
  video.audioFormat = PLATFORM_PCM_FORMAT{1, 16, kSoundRate};
  return video;
}

// Intro: a sun rises over rolling hills, 640 x 160, four seconds.
PLATFORM_AVI_WRITE Intro() {
  PLATFORM_AVI_WRITE video = Base(640, 160, 4);
  const int count = video.frameCount;
  video.frame = [count](int index, uint8_t* pixels, uint8_t* rgb) {
    const int night[3] = {10, 10, 60}, dawn[3] = {230, 120, 60}, day[3] = {250, 240, 170};
    GradientPalette(rgb, night, dawn, day);
    const double progress = static_cast<double>(index) / count;
    const double sunY = 150 - progress * 110;
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 640; ++x) {
        const double hill = 120 + 14 * std::sin(x / 60.0) + 8 * std::sin(x / 23.0 + 1);
        const double sun = std::hypot(x - 320.0, y - sunY);
        uint8_t colour = Shade(0.2 + 0.5 * progress * (1 - y / 160.0));
        if (sun < 22) colour = Shade(0.95);
        if (y > hill) colour = Shade(0.05 + 0.1 * progress);
        pixels[y * 640 + x] = colour;
      }
  };
  video.audio = ChordSound({220.0, 277.2, 329.6}, 4, 0.4);
  return video;
}

// The four start-up videos: 320 x 120, two seconds each, each its own motif and colours.
PLATFORM_AVI_WRITE Startup(int motif) {
  PLATFORM_AVI_WRITE video = Base(320, 120, 2);
  video.frame = [motif](int index, uint8_t* pixels, uint8_t* rgb) {
    static const int palettes[4][3][3] = {{{0, 0, 40}, {40, 90, 200}, {220, 240, 255}},
                                          {{30, 10, 0}, {160, 80, 20}, {255, 220, 120}},
                                          {{0, 30, 0}, {40, 160, 60}, {220, 255, 200}},
                                          {{30, 0, 30}, {150, 40, 150}, {255, 200, 255}}};
    GradientPalette(rgb, palettes[motif][0], palettes[motif][1], palettes[motif][2]);
    const double t = index / static_cast<double>(kFramesPerSecond);
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 320; ++x) {
        const double dx = x - 160.0, dy = (y - 60.0) * 2;
        double value = 0;
        switch (motif) {
          case 0: value = 0.5 + 0.5 * std::cos(std::hypot(dx, dy) / 8 - t * 6); break;            // rings
          case 1: value = 0.5 + 0.5 * std::sin((dx * std::cos(t) + dy * std::sin(t)) / 10); break;  // turning bars
          case 2: value = ((x + static_cast<int>(t * 80)) / 40 + y / 30) % 2 ? 0.8 : 0.2; break;    // sliding blocks
          default: value = std::abs(dx) + std::abs(dy) < 40 + 30 * std::sin(t * 4) ? 0.9 : 0.15; break;  // diamond
        }
        pixels[y * 320 + x] = Shade(value);
      }
  };
  static const double roots[4] = {261.6, 196.0, 329.6, 293.7};
  video.audio = ChordSound({roots[motif], roots[motif] * 1.5}, 2, 0.35);
  return video;
}

bool WriteVideos() {
  MakeDataDirectory("Video");
  if (!PlatformWriteAvi("Video/Intro.avi", Intro())) return false;
  const char* names[4] = {"Video/publish.avi", "Video/tervadun.avi", "Video/QV.avi", "Video/vudlogo.avi"};
  for (int motif = 0; motif < 4; ++motif)
    if (!PlatformWriteAvi(names[motif], Startup(motif))) return false;
  return true;
}

}  // namespace

MKDATA_GENERATOR("videos", 43, WriteVideos);
