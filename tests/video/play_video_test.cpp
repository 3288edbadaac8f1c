// PlayVideo and PlayStartupVideos: the 640 x 480 mode while a video plays, the game's mode
// and the music back afterwards, also after every kind of error.
#include <gtest/gtest.h>

#include "sys/music.h"
#include "sys/settings.h"
#include "sys/sys_avi_player.h"
#include "sys/video.h"
#include "video_fixture.h"

namespace {

class PlayVideoTest : public VideoTest {
 protected:
  void SetUp() override {
    VideoTest::SetUp();
    // The settings are global, so a copy is kept here and put back in TearDown; a test can then
    // change the music type or the track without affecting the next one.
    saved_ = g_settings;
    g_settings.musicType = 0;
  }
  void TearDown() override {
    MUSIC::Stop();
    g_settings = saved_;
    VideoTest::TearDown();
  }
  SETTINGS saved_;
};

// Both sizes stay 0 if the check is never called, so finding 640 x 480 in them also proves that
// the playback loop ran.
uint16_t g_widthDuringPlay = 0;
uint16_t g_heightDuringPlay = 0;
// Watches the mode from inside the playback loop (the Esc check runs every frame step).
bool RecordMode() {
  g_widthDuringPlay = g_display->Width();
  g_heightDuringPlay = g_display->Height();
  // placeholder
  return false;
}

TEST_F(PlayVideoTest, AVideoPlaysIn640x480AndTheGameModeComesBack) {
  ASSERT_TRUE(PlatformWriteAvi("Video/Intro.avi", NumberedVideo(5, 10)));
  // Five frames at 10 per second are half a second of video; the stepping clock gets through it by
  // being read, not by real time passing.
  UseSteppingClock(5);
  SYS_AVI_PLAYER::SetEscapeCheck(&RecordMode);
  EXPECT_EQ(PlayVideo("Intro"), 1);
  // The check is set on the class and would outlast this test, so it is taken out again.
  SYS_AVI_PLAYER::SetEscapeCheck(nullptr);
  EXPECT_STREQ(LastVideoError(), "");
  EXPECT_EQ(g_widthDuringPlay, 640);
  EXPECT_EQ(g_heightDuringPlay, 480);
  EXPECT_EQ(display_.Width(), 800);
  EXPECT_EQ(display_.Height(), 600);
  EXPECT_TRUE(display_.IsUsable());
}

TEST_F(PlayVideoTest, EveryErrorStillRestoresTheModeAndMovesTheMusicOn) {
  g_settings.musicType = 1;
  std::filesystem::create_directories("data/sfx");  // no music files: the player stays silent
  MUSIC::Start();
  const uint16_t trackBefore = g_settings.track;
  // The file stops right after the LIST tag, before the list's size: the RIFF header is there, but
  // no stream can be found.
  WriteAll("Video/Broken.avi", {'R', 'I', 'F', 'F', 0x10, 0, 0, 0, 'A', 'V', 'I', ' ', 'L', 'I', 'S', 'T'});
  UseSteppingClock(5);
  struct { const char* name; const char* error; } cases[] = {
      {"Broken", "Cannot open avi file"},
      {"Missing", "Cannot open avi file"},
  };
  // Carried from case to case, so each failed video must move the track on by exactly one,
  // wrapping to 0 after the last.
  uint16_t expectedTrack = trackBefore;
  for (const auto& c : cases) {
    // The result is 1 for a failed video too; only LastVideoError tells the two outcomes apart.
    EXPECT_EQ(PlayVideo(c.name), 1);
    EXPECT_STREQ(LastVideoError(), c.error) << c.name;
    EXPECT_EQ(display_.Width(), 800) << c.name;
    EXPECT_EQ(display_.Height(), 600) << c.name;
    expectedTrack = static_cast<uint16_t>((expectedTrack + 1) % MUSIC::kTrackCount);
    EXPECT_EQ(g_settings.track, expectedTrack) << "the music moves on after " << c.name;
  }
}

TEST_F(PlayVideoTest, StartupVideosPlayInTurnAndStartTheMusic) {
  for (const char* name : {"Video/publish.avi", "Video/tervadun.avi", "Video/QV.avi", "Video/vudlogo.avi"})
    ASSERT_TRUE(PlatformWriteAvi(name, NumberedVideo(3, 10)));
  UseSteppingClock(5);
  PlayStartupVideos();
  EXPECT_STREQ(LastVideoError(), "");
  EXPECT_EQ(display_.Width(), 800);
  EXPECT_EQ(g_settings.track, 1) << "the music started";
}

}  // namespace
