// MIDI music through a real audio device: SDL's disk driver writes what the mixer plays
// into a file, at the pace of a sound card.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "music_fixture.h"
#include "platform/platform_clock.h"
#include "platform/platform_events.h"
#include "sys/sys_midi_player.h"

namespace {

class DiskAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    savedDriver_ = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    output_ = (dir_.Path() / "mix.raw").string();
    setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
    std::filesystem::create_directories("data/sfx");
    WriteBytes("data/sfx/Second.mid", WriteMidiFile(ShortSong(64, 2)));
  }
  void TearDown() override {
    PlatformAudioClose();
    if (savedDriver_.empty()) unsetenv("SDL_AUDIODRIVER");
    else setenv("SDL_AUDIODRIVER", savedDriver_.c_str(), 1);
    unsetenv("SDL_DISKAUDIOFILE");
  }
  TempWorkDir dir_;
  std::string savedDriver_;
  std::string output_;
};

TEST_F(DiskAudioTest, AMidiTrackPlaysAudiblyForItsLengthAndEndsWithOneNotice) {
  if (!PlatformAudioOpen()) GTEST_SKIP() << "SDL's disk audio driver is not available";
  SYS_MIDI_PLAYER player;
  player.Create("data\\sfx\\Second.mid", true, false);
  player.SetVolume(65535);
  if (!player.Synth()) GTEST_SKIP() << "no General MIDI soundfont installed";
  while (PlatformPumpEvent().kind != PLATFORM_EVENT_KIND::NONE) {
  }
  const uint32_t start = PlatformTicks();
  ASSERT_EQ(player.Play(), 1);
  int finished = 0;
  uint32_t endedAfter = 0;
  while (PlatformTicks() - start < 6000 && finished == 0) {
    for (PLATFORM_EVENT event = PlatformPumpEvent(); event.kind != PLATFORM_EVENT_KIND::NONE; event = PlatformPumpEvent())
      if (event.kind == PLATFORM_EVENT_KIND::TRACK_FINISHED) ++finished;
    if (finished) endedAfter = PlatformTicks() - start;
    PlatformSleep(5);
  }
  PlatformSleep(200);
  player.Release();
  PlatformAudioClose();
  EXPECT_EQ(finished, 1);
  // The device plays in real time: the one-second piece ends after about a second.
  EXPECT_GE(endedAfter, 900u);
  EXPECT_LE(endedAfter, 2500u);

  std::ifstream in(output_, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 16-bit stereo: four bytes a frame; at least the piece's second was written.
  ASSERT_GE(bytes.size(), static_cast<size_t>(PLATFORM_AUDIO_RATE) * 4);
  int loudest = 0;
  const auto* samples = reinterpret_cast<const int16_t*>(bytes.data());
  for (size_t i = 0; i < bytes.size() / 2; ++i) loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
  EXPECT_GT(loudest, 1000) << "the output is silent";
}

}  // namespace
