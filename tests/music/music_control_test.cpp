// MUSIC: the track order, the natural end of a track moving the music on exactly once
// (through the window procedure, as in the game), replaced tracks not doing so, the CD
// player without a drive, and the volumes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "music_fixture.h"
#include "platform/platform_events.h"
#include "shell/shell.h"
#include "sys/music.h"
#include "sys/settings.h"
#include "sys/sys_cd_player.h"
#include "sys/sys_midi_player.h"

namespace {

class MusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = g_settings;
    std::filesystem::create_directories("data/sfx");
    // Each track a second long, each on its own note.
    int key = 55;
    for (const MUSIC_TRACK& track : MUSIC::kTracks) {
      WriteBytes(std::string("data/sfx/") + track.midiFile, WriteMidiFile(ShortSong(key, 2)));
      key += 5;
    }
    DrainEvents();
  }
  void TearDown() override {
    MUSIC::Stop();
    DrainEvents();
    g_settings = saved_;
  }
  static int DrainEvents() {
    int finished = 0;
    for (PLATFORM_EVENT event = PlatformPumpEvent(); event.kind != PLATFORM_EVENT_KIND::NONE; event = PlatformPumpEvent())
      if (event.kind == PLATFORM_EVENT_KIND::TRACK_FINISHED) ++finished;
    return finished;
  }
  // Hands every pending event to the window procedure; returns the track-finished count.
  static int DispatchEvents() {
    int finished = 0, exitCode = 0;
    for (PLATFORM_EVENT event = PlatformPumpEvent(); event.kind != PLATFORM_EVENT_KIND::NONE; event = PlatformPumpEvent()) {
      if (event.kind == PLATFORM_EVENT_KIND::TRACK_FINISHED) ++finished;
      MainWindowProc(event, exitCode);
    }
    return finished;
  }
  static std::string CurrentFile() { return MUSIC::MidiPlayer() ? MUSIC::MidiPlayer()->FileName() : ""; }

  TempWorkDir dir_;
  SETTINGS saved_;
};

TEST_F(MusicTest, MidiMusicStartsWithEntreeAndStepsThroughTheTracks) {
  g_settings.musicType = 1;
  MUSIC::Start();
  ASSERT_NE(MUSIC::MidiPlayer(), nullptr);
  EXPECT_EQ(CurrentFile(), "data\\sfx\\Entree.mid");
  EXPECT_EQ(g_settings.track, 1);
  const char* expected[] = {"Busy", "Entree", "Spring", "Spirit", "Busy", "Entree"};
  const uint16_t nextIndex[] = {2, 3, 0, 1, 2, 3};
  for (int i = 0; i < 6; ++i) {
    MUSIC::NextTrack();
    EXPECT_EQ(CurrentFile(), std::string("data\\sfx\\") + expected[i] + ".mid") << i;
    EXPECT_EQ(g_settings.track, nextIndex[i]) << i;
  }
  MUSIC::Stop();
  EXPECT_EQ(g_settings.musicPlayer, nullptr);
  EXPECT_EQ(g_settings.track, 0);
}

TEST_F(MusicTest, ANaturalEndMovesTheMusicOnExactlyOnce) {
  g_settings.musicType = 1;
  MUSIC::Start();
  PLATFORM_MIDI_SYNTH* synth = MUSIC::MidiPlayer()->Synth();
  if (!synth) GTEST_SKIP() << "no General MIDI soundfont installed";
  ASSERT_TRUE(MUSIC::MidiPlayer()->IsPlaying());
  RenderUntil(*synth, 5, [&] { return !MUSIC::MidiPlayer()->IsPlaying(); });
  EXPECT_EQ(DispatchEvents(), 1);
  EXPECT_EQ(CurrentFile(), "data\\sfx\\Busy.mid");
  EXPECT_EQ(g_settings.track, 2);
  EXPECT_TRUE(MUSIC::MidiPlayer()->IsPlaying()) << "the next track plays";
  // Rendering on within the new track posts nothing more.
  RenderUntil(*synth, 0.5, [] { return false; });
  EXPECT_EQ(DispatchEvents(), 0);
  EXPECT_EQ(g_settings.track, 2);
}

TEST_F(MusicTest, ReplacingATrackBeforeItsEndPostsNothing) {
  g_settings.musicType = 1;
  MUSIC::Start();
  PLATFORM_MIDI_SYNTH* synth = MUSIC::MidiPlayer()->Synth();
  if (!synth) GTEST_SKIP() << "no General MIDI soundfont installed";
  RenderUntil(*synth, 0.5, [] { return false; });
  MUSIC::NextTrack();  // the options page's next-track button
  // Past the end the replaced track would have had, short of the new track's end.
  RenderUntil(*synth, 0.8, [] { return false; });
  EXPECT_EQ(DispatchEvents(), 0);
  EXPECT_EQ(g_settings.track, 2);
  MUSIC::Stop();
  EXPECT_EQ(DispatchEvents(), 0);
}

TEST_F(MusicTest, AMissingTrackFileReplaysThePreviousOne) {
  g_settings.musicType = 1;
  std::filesystem::remove("data/sfx/Busy.mid");
  MUSIC::Start();
  MUSIC::NextTrack();
  EXPECT_EQ(CurrentFile(), "data\\sfx\\Entree.mid") << "the old name stays";
  EXPECT_EQ(g_settings.track, 2);
  if (MUSIC::MidiPlayer()->Synth()) {
    EXPECT_TRUE(MUSIC::MidiPlayer()->IsPlaying()) << "and plays again";
  }
}

TEST_F(MusicTest, NoMusicMakesNoPlayerAndNextTrackDoesNothing) {
  g_settings.musicType = 0;
  MUSIC::Start();
  EXPECT_EQ(g_settings.musicPlayer, nullptr);
  EXPECT_EQ(g_settings.track, 1);
  MUSIC::NextTrack();
  EXPECT_EQ(g_settings.track, 1);
}

TEST_F(MusicTest, CdMusicWithoutADriveFailsQuietly) {
  setenv("OSTRA_CDROM_DEVICE", "/dev/null", 1);  // a device that is no CD-ROM drive
  g_settings.musicType = 2;
  MUSIC::Start();
  ASSERT_NE(MUSIC::CdPlayer(), nullptr);
  EXPECT_FALSE(MUSIC::CdPlayer()->IsOpen());
  EXPECT_EQ(MUSIC::CdPlayer()->GetVolume(), -1);
  MUSIC::NextTrack();
  EXPECT_EQ(g_settings.track, 2);
  SYS_CD_PLAYER player;
  EXPECT_EQ(player.Open(), 0);
  EXPECT_EQ(player.PlayTrack(2), 0);
  EXPECT_EQ(player.SetVolume(1000), 0);
  setenv("OSTRA_CDROM_DEVICE", "/nonexistent/cdrom", 1);
  EXPECT_EQ(player.Open(), 0);
  unsetenv("OSTRA_CDROM_DEVICE");
}

TEST_F(MusicTest, TheMidiVolumeComesFromTheSettings) {
  g_settings.musicType = 1;
  g_settings.midiVolume = 12345;
  MUSIC::Start();
  if (!MUSIC::MidiPlayer()->Synth()) GTEST_SKIP() << "no General MIDI soundfont installed";
  EXPECT_EQ(MUSIC::MidiPlayer()->GetVolume(), 12345);
  g_settings.midiVolume = 70000;  // out of range: clamped
  MUSIC::ApplyVolumes();
  EXPECT_EQ(MUSIC::MidiPlayer()->GetVolume(), 65535);
}

}  // namespace
