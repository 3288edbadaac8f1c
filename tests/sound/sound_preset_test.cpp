// The sound presets and their single wave player.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "sound_fixture.h"
#include "sys/sound_preset.h"
#include "sys/sys_file.h"
#include "sys/sys_wave.h"

namespace {
using namespace sound_test;

TEST(SoundPreset, KeysAndDefaults) {
  SOUND_PRESET preset;
  EXPECT_EQ(preset.definition.volume, 100);
  EXPECT_EQ(preset.SampleId(), SOUND_PRESET::NO_SAMPLE);
  EXPECT_FALSE(preset.HasAnyKey());
  // Keys 10 to 21 fill the slots; AddKey returns 1 when it stores a key and 0 when it refuses.
  for (int16_t key = 0; key < SOUND_PRESET::KEYS; ++key) EXPECT_EQ(preset.AddKey(static_cast<int16_t>(key + 10)), 1);
  EXPECT_EQ(preset.AddKey(99), 0);  // all 12 used
  EXPECT_EQ(preset.AddKey(10), 0);  // already there
  preset.RemoveKey(15);
  EXPECT_FALSE(preset.HasKey(15));
  // The slot freed by 15 does not let a duplicate in: 10 is still refused, and 99 then takes the
  // place.
  EXPECT_EQ(preset.AddKey(10), 0);
  EXPECT_EQ(preset.AddKey(99), 1);
  EXPECT_TRUE(preset.HasKey(99));
  preset.SetName("");
  EXPECT_STREQ(preset.Name(), "");
  preset.SetName(nullptr);
  preset.SetName("hammer");
  EXPECT_STREQ(preset.Name(), "hammer");
}

TEST(SoundPreset, WriteAndReadBack) {
  SOUND_PRESET preset;
  preset.SetName(std::string(600, 'n').c_str());
  preset.definition.frequency = 30000;
  preset.definition.randomVolume = 1;
  preset.definition.volumeSpread = 12;
  preset.definition.waveSlot = 7;
  preset.AddKey(3);
  // The process id keeps parallel runs from writing the same file.
  const std::string path = "/tmp/sound_preset_" + std::to_string(getpid());
  {
    SYS_FILE file;
    ASSERT_TRUE(file.Open(path.c_str()) && file.Rewrite() && preset.Write(file));
    // 24 bytes fit the twelve 16-bit keys, and 601 the 600 letters with their terminator: Write
    // stores the whole name, while the length read back is held to NAME_BOUND.
    EXPECT_EQ(file.Size(), 26u + 24u + 601u);
  }
  SOUND_PRESET loaded;
  SYS_FILE file;
  ASSERT_TRUE(file.OpenExisting(path.c_str()));
  ASSERT_TRUE(loaded.Read(file));
  EXPECT_EQ(std::strlen(loaded.Name()), SOUND_PRESET::NAME_BOUND);
  EXPECT_EQ(std::memcmp(&loaded.definition, &preset.definition, sizeof preset.definition), 0);
  EXPECT_TRUE(loaded.HasKey(3));
  // One key was added, so the second slot must read back as -1, the mark of an unused one.
  EXPECT_EQ(loaded.Key(1), -1);
  SOUND_PRESET copy;
  loaded.CopyTo(copy);
  EXPECT_STREQ(copy.Name(), loaded.Name());
  EXPECT_TRUE(copy.HasKey(3));
  std::remove(path.c_str());
}

TEST(SysWave, PlaysWithThePresetsLevels) {
  // With no device open, playback advances only when the test calls PlatformAudioRender.
  ASSERT_FALSE(PlatformAudioIsOpen());
  uint32_t size = 0;
  uint8_t* image = ToneImage(2205, 22050, &size);
  SYS_WAVE wave;
  ASSERT_TRUE(wave.CreateFromImage(image, size));
  // Freed before the wave is used, so the wave may not depend on the caller's image afterwards.
  MemFree(image);
  EXPECT_EQ(wave.Format().samplesPerSecond, 22050u);
  EXPECT_EQ(wave.DataBytes(), 4410u);
  SOUND_PRESET preset;
  preset.SetSample(2, wave);
  EXPECT_EQ(preset.definition.frequency, 22050);
  preset.definition.volume = 50;
  preset.Play(wave);
  ASSERT_TRUE(wave.IsPlaying());
  PLATFORM_VOICE_STATE state;
  // The test does not know which voice the wave was given, so it searches the mixer for the one
  // playing.
  int voice = 0;
  while (voice < PLATFORM_AUDIO_VOICES && !PlatformAudioVoiceState(voice, &state)) ++voice;
  ASSERT_LT(voice, PLATFORM_AUDIO_VOICES);
  EXPECT_EQ(state.volume, -1000);
  wave.SetPan(-25);
  PlatformAudioVoiceState(voice, &state);
  EXPECT_EQ(state.pan, -250);
  std::vector<int16_t> out(2 * 8000);
  // 8000 frames at 44100 Hz last about 0.18 seconds, longer than the tone.
  PlatformAudioRender(out.data(), 8000);
  EXPECT_FALSE(wave.IsPlaying());  // a tenth of a second, played once
  preset.Stop(wave);
  EXPECT_EQ(PlatformAudioVoicesPlaying(), 0);
  EXPECT_FALSE(wave.CreateFromPath("no such file.wav"));
  EXPECT_TRUE(wave.CreateFromPath("Data\\Sfx\\Speech.pl\\TOWN00.wav"));
  wave.Release();
  PlatformAudioStopAllVoices();
}

}  // namespace
