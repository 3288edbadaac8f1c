// The MIDI synthesiser and SYS_MIDI_PLAYER: real rendering through the soundfont, the end
// notice of a piece that plays out, and none for a piece that is stopped or replaced.
#include <gtest/gtest.h>

#include "music_fixture.h"
#include "platform/platform_events.h"
#include "sys/sys_midi_player.h"

namespace {

// Global because CountEnd is a plain function with no object to keep state in. SetUp zeroes it, so
// each synthesiser test counts from 0.
std::atomic<int> g_endNotices{0};
void CountEnd() { ++g_endNotices; }

class MidiSynthTest : public ::testing::Test {
 protected:
  // Without a soundfont Create gives null, and the skip keeps the test body from running, so the
  // tests use synth_ without checking it.
  void SetUp() override {
    synth_ = PLATFORM_MIDI_SYNTH::Create();
    if (!synth_) GTEST_SKIP() << "no General MIDI soundfont installed";
    synth_->SetEndNotice(&CountEnd);
    g_endNotices = 0;
    WriteBytes("two_seconds.mid", WriteMidiFile(ShortSong(60, 4)));  // 4 beats at 0.5 s
    WriteBytes("one_second.mid", WriteMidiFile(ShortSong(72, 2)));
  }
  // Declared before synth_, so it is destroyed after it: the synthesiser goes first.
  TempWorkDir dir_;
  std::unique_ptr<PLATFORM_MIDI_SYNTH> synth_;
};

TEST_F(MidiSynthTest, APiecePlaysAudiblyForItsLengthAndReportsItsEndOnce) {
  ASSERT_TRUE(synth_->Play("two_seconds.mid"));
  float peak = 0;
  // The 10 is only a ceiling for a notice that fails to come; normally the lambda ends the
  // rendering at the notice, and the frames rendered so far give the length.
  const int64_t frames = RenderUntil(*synth_, 10, [] { return g_endNotices > 0; }, &peak);
  EXPECT_EQ(g_endNotices, 1);
  EXPECT_GT(peak, 0.02f) << "the piece is silent";
  // The end comes with the last note's end: two seconds, give or take a block or two.
  EXPECT_NEAR(static_cast<double>(frames) / PLATFORM_AUDIO_RATE, 2.0, 0.05);
  EXPECT_FALSE(synth_->IsPlaying());
  // Rendering on past the end gives a second notice the chance to show up.
  RenderUntil(*synth_, 2, [] { return false; });
  EXPECT_EQ(g_endNotices, 1) << "the end is reported exactly once";
}

TEST_F(MidiSynthTest, ReplacingOrStoppingAPieceReportsNoEnd) {
  ASSERT_TRUE(synth_->Play("two_seconds.mid"));
  // Half a second into a two-second piece, so it is replaced well before its own end could be
  // reported.
  RenderUntil(*synth_, 0.5, [] { return false; });
  ASSERT_TRUE(synth_->Play("one_second.mid"));
  // Frames count from this call only: a fresh piece gives 1.0 s, the rest of the old one would
  // give 1.5 s.
  const int64_t frames = RenderUntil(*synth_, 10, [] { return g_endNotices > 0; });
  EXPECT_EQ(g_endNotices, 1) << "only the piece that played out reports its end";
  EXPECT_NEAR(static_cast<double>(frames) / PLATFORM_AUDIO_RATE, 1.0, 0.05) << "the new piece started afresh";

  ASSERT_TRUE(synth_->Play("two_seconds.mid"));
  RenderUntil(*synth_, 0.3, [] { return false; });
  synth_->Stop();
  RenderUntil(*synth_, 1, [] { return false; });  // the reverberation dies away
  float peak = 0;
  RenderUntil(*synth_, 2, [] { return false; }, &peak);
  // Still the one notice from the replacement above; the counter is not reset in between.
  EXPECT_EQ(g_endNotices, 1);
  EXPECT_LT(peak, 0.001f) << "a stopped piece falls silent";
}

TEST_F(MidiSynthTest, AFileThatIsNoMidiFileDoesNotPlay) {
  WriteBytes("noise.mid", {'R', 'I', 'F', 'F', 1, 2, 3, 4, 5});
  const std::vector<uint8_t> whole = WriteMidiFile(ShortSong(60, 4));
  // 14 bytes of file header and 8 of track header leave 8 bytes of events, so the track breaks off
  // early.
  WriteBytes("cut.mid", std::vector<uint8_t>(whole.begin(), whole.begin() + 30));
  for (const char* name : {"noise.mid", "missing.mid"}) {
    EXPECT_FALSE(synth_->Play(name)) << name;
    EXPECT_FALSE(synth_->IsPlaying());
  }
  // A truncated track either is refused or plays what it has; it never hangs or crashes.
  if (synth_->Play("cut.mid")) RenderUntil(*synth_, 5, [] { return g_endNotices > 0; });
  EXPECT_LE(g_endNotices, 1);
}

TEST_F(MidiSynthTest, VolumeScalesTheOutput) {
  float loud = 0, quiet = 0;
  ASSERT_TRUE(synth_->Play("one_second.mid"));
  RenderUntil(*synth_, 0.5, [] { return false; }, &loud);
  synth_->SetVolume(0.25f);
  ASSERT_TRUE(synth_->Play("one_second.mid"));
  RenderUntil(*synth_, 0.5, [] { return false; }, &quiet);
  EXPECT_NEAR(quiet / loud, 0.25f, 0.05f);
}

// No skip here, since the file name checks need no soundfont.
class MidiPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories("data/sfx");
    WriteBytes("data/sfx/Old.mid", WriteMidiFile(ShortSong(60, 2)));
    WriteBytes("data/sfx/Empty.mid", {});
  }
  TempWorkDir dir_;
};

TEST_F(MidiPlayerTest, AMissingOrEmptyFileKeepsTheOldNameAndReplaysIt) {
  SYS_MIDI_PLAYER player;
  player.Create("data\\sfx\\Old.mid", false, false);
  EXPECT_EQ(player.FileName(), "data\\sfx\\Old.mid");
  EXPECT_EQ(player.SetFile("data\\sfx\\Gone.mid"), 0);
  EXPECT_EQ(player.SetFile("data\\sfx\\Empty.mid"), 0);
  EXPECT_EQ(player.FileName(), "data\\sfx\\Old.mid");
  // Skips only when there is no synthesiser and Play fails too; the name checks above have run by
  // then.
  if (!player.Synth()) {
    if (player.Play() == 0) GTEST_SKIP() << "no General MIDI soundfont installed";
  }
  EXPECT_EQ(player.Play(), 1) << "the old piece plays again";
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(player.Close(), 1);
  EXPECT_FALSE(player.IsOpen());
}

TEST_F(MidiPlayerTest, WithoutANameNothingPlays) {
  SYS_MIDI_PLAYER player;
  // The first file is already missing, so there is no earlier name to keep and it stays empty.
  player.Create("data\\sfx\\Gone.mid", true, true);
  EXPECT_TRUE(player.FileName().empty());
  EXPECT_EQ(player.Play(), 0);
  EXPECT_FALSE(player.IsOpen());
  player.Release();
  EXPECT_EQ(player.GetVolume(), -1);
}

}  // namespace
