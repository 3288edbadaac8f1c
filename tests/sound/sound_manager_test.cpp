// Playing effects and speech: the distance and pan formulas, the refusals, the 16 slots.
#include <cstdlib>

#include "sound_fixture.h"
#include "sys/sound_speech.h"

namespace {
using sound_test::SoundManagerTest;

// The expected values fit 0.4 * (100 - volume)^2 with the volume held to 1..100: 50 gives 0.4 *
// 2500 = 1000 and 90 gives 40. Zero and -5 therefore share the result of 1, and 250 that of 100.
TEST(SoundFormulas, VolumeAttenuationInHundredthsOfADecibel) {
  struct CASE {
    int32_t volume, attenuation;
  } cases[] = {{100, 0}, {1, -3920}, {0, -3920}, {50, -1000}, {90, -40}, {-5, -3920}, {250, 0}};
  for (const CASE& c : cases) EXPECT_EQ(SoundVolumeAttenuation(c.volume), c.attenuation) << "volume " << c.volume;
  // Pan follows the same square law but keeps the sign of its input: 25 gives 0.4 * 625 = 250 to
  // either side.
  EXPECT_EQ(SoundPan(25), 250);
  EXPECT_EQ(SoundPan(-25), -250);
  EXPECT_EQ(SoundPan(0), 0);
  EXPECT_EQ(SoundPan(100), 4000);
}

// A sound east of the listener (larger x) plays on the right: positive pan turns the
// left channel down.
TEST_F(SoundManagerTest, PositionalVolumeAndPanTable) {
  const uint32_t id = Define(100);
  // Ten tiles east give d = 14 and q = 14 * 100 / 40 = 35, so the volume is -0.4 * 35 * 35 = -490.
  // Pan uses dx alone: p = 10 * 100 / 40 = 25, hence 250. The (5, 5) row expects the volume of
  // (10, 0), so d is not the straight line between the tiles.
  struct CASE {
    int dx, dy;
    bool plays;
    int32_t volume, pan;
  } cases[] = {
      {10, 0, true, -490, 250},    // d = 14, q = 35
      {-10, 0, true, -490, -250},  // west: left
      {0, 10, true, -490, 0},      // south: centre
      {28, 0, true, -3841, 1960},  // d = 39, q = 98
      {29, 0, false, 0, 0},        // d = 41: out of hearing
      {0, -29, false, 0, 0},
      {0, 0, true, 0, 0},
      {5, 5, true, -490, 57},   // p = 12
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy);
    // A sound out of hearing still returns 1: the result says the request was valid, and Playing()
    // tells whether a voice started.
    EXPECT_EQ(manager.PlayEffectAt(id, 50 + c.dx, 50 + c.dy), 1);
    EXPECT_EQ(manager.Playing(), c.plays ? 1 : 0);
    if (c.plays) {
      const PLATFORM_VOICE_STATE voice = LastVoice();
      EXPECT_EQ(voice.volume, c.volume);
      EXPECT_EQ(voice.pan, c.pan);
      EXPECT_EQ(voice.frequency, 22050);
    }
    manager.StopAll();
  }
}

TEST_F(SoundManagerTest, EastIsLouderOnTheRightChannel) {
  const uint32_t id = Define(100);
  ASSERT_EQ(manager.PlayEffectAt(id, 60, 50), 1);
  std::vector<int16_t> out(2 * 4410);
  PlatformAudioRender(out.data(), 4410);
  double left = 0, right = 0;
  for (size_t i = 0; i < out.size(); i += 2) {
    left += std::abs(out[i]);
    right += std::abs(out[i + 1]);
  }
  // A pan of 250 takes 2.5 dB off the left channel, an amplitude ratio of about 1.33, so 1.2
  // leaves room for rounding.
  EXPECT_GT(right, left * 1.2);
  EXPECT_GT(left, 0);
}

TEST_F(SoundManagerTest, PlayEffectUsesTheDefinitionsVolumeAndRate) {
  const uint32_t quiet = Define(0);
  const uint32_t fast = Define(100, 1, 44100);
  ASSERT_EQ(manager.PlayEffect(quiet), 1);
  // Volume 0 without a position still starts a voice, at the floor of -3920. PlayEffectAt treats
  // the same volume as out of hearing.
  EXPECT_EQ(LastVoice().volume, -3920);
  EXPECT_EQ(LastVoice().pan, 0);
  ASSERT_EQ(manager.PlayEffect(fast), 1);
  EXPECT_EQ(LastVoice().volume, 0);
  EXPECT_EQ(LastVoice().frequency, 44100);
}

TEST_F(SoundManagerTest, BadIdsAndWaveSlotsAreRefused) {
  // The fixture makes eight records, ids 0 to 7, and four waves, slots 0 to 3; the limits tried
  // below are the first values past those.
  const uint32_t id = Define(100);
  EXPECT_EQ(manager.PlayEffect(id + 1), 0);  // a free record
  EXPECT_EQ(manager.PlayEffect(8), 0);       // the pool's capacity
  EXPECT_EQ(manager.PlayEffect(0xFFFFFFFF), 0);
  EXPECT_EQ(manager.PlayEffectAt(70000, 50, 50), 0);
  Edit(id).waveSlot = 4;  // beyond the wave table
  EXPECT_EQ(manager.PlayEffect(id), 0);
  EXPECT_EQ(manager.PlayEffectAt(id, 50, 50), 0);
  EXPECT_EQ(manager.Playing(), 0);

  // Enabled and given a range, so the refusals can only come from having no definitions.
  SOUND_MANAGER empty;  // as after a missing sounds.dat, with a working device
  empty.SetEnabled(1);
  empty.hearingRange = 40;
  EXPECT_EQ(empty.PlayEffect(0), 0);
  EXPECT_EQ(empty.PlayEffectAt(3, 0, 0), 0);
}

// Values of a damaged file are held to their ranges: no overflow, a sound still plays.
TEST_F(SoundManagerTest, OutOfRangeDefinitionValuesAreHeld) {
  const uint32_t id = Define(100);
  Edit(id).volume = -973078464;
  EXPECT_EQ(manager.PlayEffectAt(id, 50, 50), 1);  // volume 0: out of hearing
  EXPECT_EQ(manager.Playing(), 0);
  Edit(id).volume = 2000000000;
  // The largest int32 plus a positive spread does not fit in 32 bits, so the frequency has to be
  // limited before it reaches the voice.
  Edit(id).frequency = 2147483647;
  Edit(id).randomFrequency = 1;
  Edit(id).frequencySpread = 65535;
  ASSERT_EQ(manager.PlayEffectAt(id, 50, 50), 1);
  EXPECT_EQ(LastVoice().volume, 0);
  EXPECT_LE(LastVoice().frequency, 400000);
  ASSERT_EQ(manager.PlayEffect(id), 1);
  EXPECT_EQ(LastVoice().volume, 0);
}

TEST_F(SoundManagerTest, NothingPlaysWhenNotEnabled) {
  const uint32_t id = Define(100);
  manager.SetEnabled(0);
  EXPECT_EQ(manager.PlayEffect(id), 0);
  EXPECT_EQ(manager.PlayEffectAt(id, 50, 50), 0);
  EXPECT_EQ(manager.PlayUnitSpeech(16, 2, -1, -1), 0);
  EXPECT_EQ(manager.PlaySpeechFile("TOWN00"), 0);
  EXPECT_EQ(PlatformAudioVoicesPlaying(), 0);
}

TEST_F(SoundManagerTest, FifteenPlayingRefuseEffectsButNotSpeech) {
  const uint32_t id = Define(100);
  // Effects stop at 15 of the 16 slots, which keeps the last one for speech. The second half
  // repeats this with the other speech call.
  for (int i = 0; i < 15; ++i) ASSERT_EQ(manager.PlayEffect(id), 1) << i;
  EXPECT_EQ(manager.PlayEffect(id), 0);
  EXPECT_EQ(manager.PlayEffectAt(id, 50, 50), 0);
  EXPECT_EQ(manager.PlayUnitSpeech(16, 2, -1, -1), 1);
  EXPECT_EQ(manager.Playing(), 16);
  EXPECT_EQ(manager.PlaySpeechFile("TOWN00"), 0);  // all 16 taken
  manager.StopAll();
  for (int i = 0; i < 15; ++i) ASSERT_EQ(manager.PlayEffect(id), 1);
  EXPECT_EQ(manager.PlaySpeechFile("TOWN00"), 1);
  EXPECT_EQ(manager.Playing(), 16);
}

TEST_F(SoundManagerTest, PollFreesSlotsWhoseSoundEnded) {
  const uint32_t id = Define(100);
  ASSERT_EQ(manager.PlayEffect(id), 1);
  std::vector<int16_t> out(2 * 4410);
  PlatformAudioRender(out.data(), 4410);
  manager.Poll();
  EXPECT_EQ(manager.Playing(), 1);  // a second of sound, a tenth played
  // Ten more tenths bring the total to 1.1 seconds, past the end of the tone. Poll then releases
  // the slot, and a free slot reports voice -1.
  for (int i = 0; i < 10; ++i) PlatformAudioRender(out.data(), 4410);
  manager.Poll();
  EXPECT_EQ(manager.Playing(), 0);
  EXPECT_EQ(PlatformAudioVoicesPlaying(), 0);
  EXPECT_EQ(manager.SlotVoice(0), -1);
}

TEST_F(SoundManagerTest, RandomFrequencySpreadsAroundTheWavesOwnRate) {
  const uint32_t id = Define(100);
  Edit(id).randomFrequency = 1;
  Edit(id).frequencySpread = 1000;
  std::srand(7);
  int lowest = 1 << 30, highest = 0;
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(manager.PlayEffectAt(id, 50, 50), 1);
    const int frequency = LastVoice().frequency;
    lowest = std::min(lowest, frequency);
    highest = std::max(highest, frequency);
    manager.StopAll();
  }
  // The first two checks hold the spread to its limit, with one extra allowed on the upper side.
  // The last two need values more than 500 away on both sides, which a constant or one-sided
  // spread would fail.
  EXPECT_GE(lowest, 22050 - 1000);
  EXPECT_LE(highest, 22050 + 1001);
  EXPECT_LT(lowest, 22050 - 500);
  EXPECT_GT(highest, 22050 + 500);
}

TEST_F(SoundManagerTest, VolumeSpreadAsLargeAsTheVolumeLeavesItUnchanged) {
  const uint32_t id = Define(30);
  Edit(id).randomVolume = 1;
  Edit(id).volumeSpread = 30;
  // With volume and spread both 30 no random part is applied, so each play gives q = 100 - 30 = 70
  // and -0.4 * 70 * 70 = -1960.
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(manager.PlayEffectAt(id, 50, 50), 1);
    EXPECT_EQ(LastVoice().volume, -1960);  // q = 70 at d = 0
    manager.StopAll();
  }
}

TEST_F(SoundManagerTest, UnitSpeechIsPositionedAndPanned) {
  EXPECT_EQ(manager.PlayUnitSpeech(16, 2, 60, 50), 1);
  ASSERT_EQ(manager.Playing(), 1);
  EXPECT_EQ(LastVoice().volume, -490);
  EXPECT_EQ(LastVoice().pan, 250);
  EXPECT_EQ(manager.PlayUnitSpeech(3, 10, 40, 50), 1);
  EXPECT_EQ(LastVoice().pan, -250);
  // Coordinates of -1 mean speech without a position: full volume and centred.
  EXPECT_EQ(manager.PlayUnitSpeech(16, 0, -1, -1), 1);
  EXPECT_EQ(LastVoice().volume, 0);
  EXPECT_EQ(LastVoice().pan, 0);
  EXPECT_EQ(manager.Playing(), 3);
  EXPECT_EQ(manager.PlayUnitSpeech(16, 2, 79, 50), 1);  // out of hearing: nothing plays
  EXPECT_EQ(manager.Playing(), 3);
}

TEST_F(SoundManagerTest, UnitSpeechRefusesUnknownTypesAndWords) {
  // Types run from 0 to 23 and words from 0 to 12; type 8 lies inside the range but has no speech.
  struct CASE {
    int type, word;
  } refused[] = {{8, 0}, {8, 10}, {24, 0}, {255, 2}, {-1, 0}, {16, 13}, {16, 255}, {3, -1}};
  for (const CASE& c : refused)
    EXPECT_EQ(manager.PlayUnitSpeech(c.type, c.word, -1, -1), 0) << c.type << " " << c.word;
  EXPECT_EQ(manager.Playing(), 0);
}

TEST_F(SoundManagerTest, MissingSpeechFilesAreRefused) {
  EXPECT_EQ(manager.PlaySpeechFile("no such speech"), 0);
  EXPECT_EQ(manager.PlaySpeechFile(""), 0);
  EXPECT_EQ(manager.PlaySpeechFile(nullptr), 0);
  EXPECT_EQ(manager.PlaySpeechFile("CITIZ01"), 1);
}

TEST(SpeechPaths, TableOfFiles) {
  // Types 0, 11 and 13 have a fixed file per word and ignore the variant, so variant 0 can lead to
  // select3. Types 14, 16 and 23 append the variant to an upper-case word: word 2 with variant 3
  // is ATTACK3. A type or word without speech gives an empty path.
  struct CASE {
    int type, word, variant;
    const char* path;
  } cases[] = {
      {16, 2, 3, "Data\\Sfx\\Speech.pl\\swordman\\ATTACK3.wav"},
      {0, 0, 0, "Data\\Sfx\\Speech.pl\\militia\\select3.wav"},
      {0, 10, 0, "Data\\Sfx\\Speech.pl\\militia\\death1.wav"},
      {11, 0, 0, "Data\\Sfx\\Speech.pl\\knights\\select3.wav"},
      {11, 4, 0, "Data\\Sfx\\Speech.pl\\knights\\death4.wav"},
      {13, 10, 0, "Data\\Sfx\\Speech.pl\\bowman\\death0.wav"},
      {14, 0, 6, "Data\\Sfx\\Speech.pl\\militia\\SELECT6.wav"},
      {23, 12, 7, "Data\\Sfx\\Speech.pl\\barbarian\\BATTLE7.wav"},
      {8, 0, 0, ""},
      {24, 0, 0, ""},
      {14, 13, 0, ""},
  };
  for (const CASE& c : cases) EXPECT_EQ(UnitSpeechPath(c.type, c.word, c.variant), c.path);
  EXPECT_EQ(SpeechFilePath("TOWN00"), "Data\\Sfx\\Speech.pl\\TOWN00.wav");
}

}  // namespace
