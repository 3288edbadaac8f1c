#pragma once
// The video tests: the game window with an 800 x 600 display (SYS_DISPLAY), a temporary
// game directory with a "Video" folder, test videos written by the platform's AVI writer,
// and a clock the test drives (every reading moves it on by a fixed step).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform_avi.h"
#include "platform/platform_clock.h"
#include "platform/platform_fixture.h"
#include "support/temp_dir.h"
#include "sys/rect.h"
#include "sys/sys_devices.h"
#include "sys/sys_display.h"

inline uint32_t g_testNow = 0;
inline uint32_t g_testStep = 1;
inline uint32_t SteppingClock() { return g_testNow += g_testStep; }

// Frame i is filled with colour 10 + i; colour c is (c, 255 - c, 7).
inline PLATFORM_AVI_WRITE NumberedVideo(int frames, int fps, int width = 64, int height = 32, bool sound = false) {
  PLATFORM_AVI_WRITE video;
  video.width = width;
  video.height = height;
  video.framesPerSecond = fps;
  video.frameCount = frames;
  video.frame = [width, height](int index, uint8_t* pixels, uint8_t* rgb) {
    std::fill_n(pixels, static_cast<size_t>(width) * height, static_cast<uint8_t>(10 + index));
    for (int c = 0; c < 256; ++c) {
      rgb[3 * c] = static_cast<uint8_t>(c);
      rgb[3 * c + 1] = static_cast<uint8_t>(255 - c);
      rgb[3 * c + 2] = 7;
    }
  };
  if (sound) {
    video.audioFormat = PLATFORM_PCM_FORMAT{2, 16, 22050};
    video.audio = [](int64_t first, int count, int16_t* samples) {
      for (int i = 0; i < count; ++i) samples[2 * i] = samples[2 * i + 1] = static_cast<int16_t>(((first + i) % 100) * 300 - 15000);
    };
  }
  return video;
}

inline std::vector<char> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class VideoTest : public PlatformWindowTest {
 protected:
  void SetUp() override {
    PlatformWindowTest::SetUp();
    ASSERT_EQ(display_.Init(RECT{0, 0, 800, 600}, 0), 1);
    g_display = &display_;
    std::filesystem::create_directories("Video");
  }
  void TearDown() override {
    g_display = nullptr;
    display_.Release();
    PlatformResetClock();
    PlatformWindowTest::TearDown();
  }
  static void UseSteppingClock(uint32_t step) {
    g_testNow = 0;
    g_testStep = step;
    PlatformSetClockFunction(&SteppingClock);
  }

  TempWorkDir dir_;
  SYS_DISPLAY display_;
};
