// SYS_AVI_PLAYER: the pace of the frames, frames decoded in order and late ones not shown,
// Esc, sound through the streaming voice, an AVI made by the FFmpeg command-line tool,
// clipping, and the error texts of damaged files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/platform_audio.h"
#include "platform/platform_input.h"
#include "platform/platform_screen.h"
#include "sys/sys_avi_player.h"
#include "video_fixture.h"

namespace {

TEST_F(VideoTest, TenFramesAtTenPerSecondShowFramesOneToNineInAboutOneSecond) {
  ASSERT_TRUE(PlatformWriteAvi("Video/ten.avi", NumberedVideo(10, 10)));
  display_.SetMode(640, 480, 8);
  // Each reading of the clock moves it on by 3 ms, so the measured time depends on the number of
  // readings and not on the speed of the machine.
  UseSteppingClock(3);
  SYS_AVI_PLAYER player;
  player.Open("Video\\ten.avi", 0, 80, false);
  ASSERT_EQ(player.Usable(), 1) << player.ErrorText();
  const uint32_t before = PlatformTicks();
  EXPECT_EQ(player.Play(display_), 1);
  const uint32_t elapsed = PlatformTicks() - before;
  EXPECT_EQ(player.FramesShown(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(player.FramesDecoded(), 10) << "every frame is decoded, frame 0 included";
  // Ten frames of 100 ms each make 1000 ms; the 30 ms allowed above that are ten readings of the
  // clock.
  EXPECT_GE(elapsed, 1000u);
  EXPECT_LE(elapsed, 1030u);
  EXPECT_TRUE(player.ErrorText().empty()) << player.ErrorText();
  // The last frame shown (colour 19) is on every second line from line 80; the lines
  // between keep the clear.
  EXPECT_EQ(PlatformScreenShownPixel(5, 80), (19u << 16) | ((255u - 19) << 8) | 7u);
  // Frame rows are two screen lines apart: row 31 lands on 80 + 62 = 142 and has the same colour
  // as row 0.
  EXPECT_EQ(PlatformScreenShownPixel(5, 80 + 2 * 31), (19u << 16) | ((255u - 19) << 8) | 7u);
  EXPECT_EQ(PlatformScreenShownPixel(5, 81), 0u);
}

TEST_F(VideoTest, LateFramesAreDecodedInOrderButNotShown) {
  ASSERT_TRUE(PlatformWriteAvi("Video/ten.avi", NumberedVideo(10, 10)));
  UseSteppingClock(250);  // every reading of the clock is a quarter second later
  SYS_AVI_PLAYER player;
  player.Open("Video\\ten.avi", 0, 0, false);
  ASSERT_EQ(player.Play(display_), 1);
  ASSERT_FALSE(player.FramesShown().empty());
  // At 100 ms a frame, one clock reading passes two and a half frames, so all nine cannot be shown
  // in turn.
  EXPECT_LT(player.FramesShown().size(), 9u);
  for (size_t i = 1; i < player.FramesShown().size(); ++i)
    EXPECT_GT(player.FramesShown()[i], player.FramesShown()[i - 1] + 1) << "late frames are skipped";
  // Frames count from 0 and the decoder leaves none out: if 7 was the last one shown, 8 were
  // decoded.
  EXPECT_EQ(player.FramesDecoded(), player.FramesShown().back() + 1) << "all frames up to the last shown were decoded";
}

TEST_F(VideoTest, HoldingEscEndsThePlayback) {
  ASSERT_TRUE(PlatformWriteAvi("Video/ten.avi", NumberedVideo(10, 10)));
  ASSERT_TRUE(PlatformAcquire(PLATFORM_INPUT_DEVICE::KEYBOARD));
  UseSteppingClock(3);
  SYS_AVI_PLAYER player;
  player.Open("Video\\ten.avi", 0, 0, false);
  PushKey(SDL_SCANCODE_ESCAPE, true);
  EXPECT_EQ(player.Play(display_), 1);
  EXPECT_TRUE(player.FramesShown().empty());
  PushKey(SDL_SCANCODE_ESCAPE, false);
  PumpAll();
  PlatformUnacquire(PLATFORM_INPUT_DEVICE::KEYBOARD);
}

// SetEscapeCheck takes a plain function without arguments, so the player to watch is passed
// through this global.
SYS_AVI_PLAYER* g_watched = nullptr;
bool EscapeAfterThreeFrames() { return g_watched && g_watched->FramesShown().size() >= 3; }

TEST_F(VideoTest, EscEndsThePlaybackAtTheNextFrameStep) {
  ASSERT_TRUE(PlatformWriteAvi("Video/ten.avi", NumberedVideo(10, 10)));
  UseSteppingClock(3);
  SYS_AVI_PLAYER player;
  g_watched = &player;
  SYS_AVI_PLAYER::SetEscapeCheck(&EscapeAfterThreeFrames);
  player.Open("Video\\ten.avi", 0, 0, false);
  EXPECT_EQ(player.Play(display_), 1);
  // The check belongs to the class and not to one player, so it is removed here; g_watched is
  // cleared too, before the local player goes out of scope.
  SYS_AVI_PLAYER::SetEscapeCheck(nullptr);
  g_watched = nullptr;
  EXPECT_EQ(player.FramesShown(), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(VideoTest, AVideoWithoutFramesEndsAtOnce) {
  ASSERT_TRUE(PlatformWriteAvi("Video/none.avi", NumberedVideo(0, 10)));
  UseSteppingClock(3);
  SYS_AVI_PLAYER player;
  player.Open("Video\\none.avi", 0, 0, false);
  // Either outcome is accepted: Open refuses the file with an error text, or Play returns 1
  // without showing a frame.
  if (!player.Usable()) {
    EXPECT_FALSE(player.ErrorText().empty());
    return;
  }
  EXPECT_EQ(player.Play(display_), 1);
  EXPECT_TRUE(player.FramesShown().empty());
  EXPECT_LT(PlatformTicks(), 100u) << "no waiting for frames that do not exist";
}

// With 4 bytes for each stereo sample pair, one second takes 88200 bytes; nine tenths of that,
// 79380, must be queued after Play. The queue is read before Close, which ends the stream.
TEST_F(VideoTest, SoundStreamsThroughTheMixerAndTheVideoKeepsItsPace) {
  ASSERT_TRUE(PlatformWriteAvi("Video/sound.avi", NumberedVideo(10, 10, 64, 32, true)));
  UseSteppingClock(3);
  SYS_AVI_PLAYER player;
  player.Open("Video\\sound.avi", 0, 80, true);
  ASSERT_EQ(player.Usable(), 1) << player.ErrorText();
  EXPECT_TRUE(player.AudioOn());
  ASSERT_EQ(player.Play(display_), 1);
  EXPECT_EQ(player.FramesShown().size(), 9u);
  // One second of 22050 Hz stereo was queued ahead for the mixer.
  EXPECT_GE(PlatformAudioStreamQueued(), 22050u * 4 * 9 / 10);
  player.Close();
  EXPECT_FALSE(PlatformAudioStreamActive());
}

TEST_F(VideoTest, AnAviWrittenByTheFfmpegToolPlays) {
  if (std::system("ffmpeg -version > /dev/null 2>&1") != 0) GTEST_SKIP() << "ffmpeg is not installed";
  // One second at 10 frames per second gives ten frames, so nine are shown here too; -y overwrites
  // without asking.
  const std::string command =
      "ffmpeg -v quiet -y -f lavfi -i testsrc=size=160x120:rate=10 -f lavfi -i sine=frequency=440:sample_rate=22050 "
      "-t 1 -pix_fmt pal8 -c:v rawvideo -c:a pcm_s16le Video/tool.avi";
  ASSERT_EQ(std::system(command.c_str()), 0);
  UseSteppingClock(3);
  SYS_AVI_PLAYER player;
  player.Open("Video\\tool.avi", 0, 80, true);
  ASSERT_EQ(player.Usable(), 1) << player.ErrorText();
  EXPECT_TRUE(player.AudioOn());
  ASSERT_EQ(player.Play(display_), 1);
  EXPECT_EQ(player.FramesShown().size(), 9u);
  EXPECT_TRUE(player.ErrorText().empty()) << player.ErrorText();
}

TEST_F(VideoTest, FramesReachingPastTheScreenAreCut) {
  ASSERT_TRUE(PlatformWriteAvi("Video/wide.avi", NumberedVideo(3, 10, 320, 120)));
  UseSteppingClock(20);
  SYS_AVI_PLAYER player;
  player.Open("Video\\wide.avi", 700, 500, false);  // right and bottom beyond 800 x 600
  ASSERT_EQ(player.Play(display_), 1);
  ASSERT_FALSE(player.FramesShown().empty());
  const uint32_t colour = static_cast<uint32_t>(10 + player.FramesShown().back());
  // From 700, 500 there is room for 100 of the 320 columns; rows fall on even lines, so 598 is the
  // last line drawn.
  EXPECT_EQ(PlatformScreenShownPixel(799, 598), (colour << 16) | ((255u - colour) << 8) | 7u);
  SYS_AVI_PLAYER left;
  left.Open("Video\\wide.avi", -100, -50, false);
  ASSERT_EQ(left.Play(display_), 1);
  // Starting at -100, -50, this corner shows column 100 and row 25 of the frame, since rows are
  // two lines apart.
  EXPECT_EQ(PlatformScreenShownPixel(0, 0), (colour << 16) | ((255u - colour) << 8) | 7u);
}

// Damaged files: each gives its error text, none crashes.
struct DAMAGE {
  const char* name;
  void (*damage)(std::vector<char>& bytes);
  const char* error;  // null: any outcome but a crash
};

void Truncate(std::vector<char>& bytes) { bytes.resize(100); }
void Empty(std::vector<char>& bytes) { bytes.clear(); }
// Overwrites the RIFF tag and the 200 bytes after the size field, which needs a file of at least
// 208 bytes.
void NotRiff(std::vector<char>& bytes) { std::memcpy(bytes.data(), "JUNK", 4); std::memset(bytes.data() + 8, 'x', 200); }
// Zeroes four bytes in the first stream header of type "vids". The offset counts from the "strh"
// tag, so callers add 8 for the tag and the chunk size; the margin of 60 bytes keeps the largest
// offset used, 44, inside the file. Without a match the bytes stay as they are.
void PatchVideoHeader(std::vector<char>& bytes, size_t offset) {
  for (size_t at = 0; at + 60 < bytes.size(); ++at)
    if (std::memcmp(bytes.data() + at, "strh", 4) == 0 && std::memcmp(bytes.data() + at + 8, "vids", 4) == 0) {
      std::memset(bytes.data() + at + offset, 0, 4);
      return;
    }
}
// The frame rate is rate divided by scale, found 24 and 20 bytes into the header, so a zero in
// either leaves no usable pace.
void ZeroRate(std::vector<char>& bytes) { PatchVideoHeader(bytes, 8 + 24); }
void ZeroScale(std::vector<char>& bytes) { PatchVideoHeader(bytes, 8 + 20); }
void ZeroBufferSize(std::vector<char>& bytes) { PatchVideoHeader(bytes, 8 + 36); }
void CutFrames(std::vector<char>& bytes) { bytes.resize(bytes.size() * 2 / 3); }
// Fixed steps and values do the same damage on each run; the cast keeps the low 8 bits, so byte
// 600 gets 18600 & 255 = 168.
void Scribble(std::vector<char>& bytes) {
  for (size_t at = 600; at < bytes.size(); at += 97) bytes[at] = static_cast<char>(at * 31);
}

TEST_F(VideoTest, DamagedFilesGiveTheirErrorText) {
  ASSERT_TRUE(PlatformWriteAvi("Video/good.avi", NumberedVideo(10, 10, 64, 32, true)));
  const std::vector<char> good = ReadAll("Video/good.avi");
  const DAMAGE cases[] = {
      {"truncated", Truncate, "Cannot open avi file"},  {"empty", Empty, "Cannot open avi file"},
      {"not riff", NotRiff, "Cannot open avi file"},    {"rate 0", ZeroRate, "Cannot get avi stream"},
      {"scale 0", ZeroScale, "Cannot get avi stream"},  {"buffer size 0", ZeroBufferSize, ""},
      {"frames cut", CutFrames, nullptr},               {"scribbled", Scribble, nullptr},
  };
  for (const DAMAGE& c : cases) {
    std::vector<char> bytes = good;
    c.damage(bytes);
    WriteAll("Video/bad.avi", bytes);
    UseSteppingClock(5);
    SYS_AVI_PLAYER player;
    player.Open("Video\\bad.avi", 0, 80, true);
    // The error text is compared after this step, so it may come from Open or from Play.
    if (player.Usable()) player.Play(display_);
    if (c.error) {
      EXPECT_EQ(player.ErrorText(), c.error) << c.name;
    }
    player.Close();
  }
  SYS_AVI_PLAYER missing;
  missing.Open("Video\\nothing.avi", 0, 80, false);
  EXPECT_EQ(missing.Usable(), 0);
  EXPECT_EQ(missing.ErrorText(), "Cannot open avi file");
  // A player whose Open failed can still be asked to play and answers 0.
  EXPECT_EQ(missing.Play(display_), 0);
  EXPECT_FALSE(std::filesystem::exists("Video/nothing.avi")) << "the existence check creates nothing";
}

TEST(AviPlayerErrors, CodecResultsAreNamedAndOthersAreUnknown) {
  // Some unknown codes sit right next to known ones: -10 and -201 have names, -11 and -202 have
  // none.
  const std::pair<int, const char*> names[] = {
      {1, "ICERR_DONTDRAW"},   {4, "ICERR_STOPDRAWING"},  {-1, "ICERR_UNSUPPORTED"}, {-10, "ICERR_ABORT"},
      {-100, "ICERR_ERROR"},   {-201, "ICERR_BADIMAGESIZE"}, {0, "UNKOWN"},          {5, "UNKOWN"},
      {-11, "UNKOWN"},         {-202, "UNKOWN"},
  };
  for (const auto& [result, name] : names) EXPECT_STREQ(SYS_AVI_PLAYER::CodecResultName(result), name) << result;
  SYS_AVI_PLAYER player;
  player.SetCodecError("ICDecompressEx()", 77);
  EXPECT_EQ(player.ErrorText(), "ICDecompressEx(): UNKOWN");
  EXPECT_EQ(player.Usable(), 0);
}

}  // namespace
