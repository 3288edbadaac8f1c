// The software mixer without a device: voices, rates, levels, the streaming voice and
// extra sources; and the real device path through SDL's disk driver.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "sound_fixture.h"
#include "sys/sys_file.h"
#include "sys/sys_sound_device.h"

namespace {
using namespace sound_test;

// Voices, the stream and the master volume belong to the process, not to the fixture, so TearDown
// puts them back for the next test. The device must be closed, so that the mix moves on by the
// frames a test renders and by nothing else.
class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(PlatformAudioIsOpen()); }
  void TearDown() override {
    PlatformAudioStopAllVoices();
    PlatformAudioStreamStop();
    PlatformAudioSetMasterVolume(65535);
  }

  // Renders `frames` and counts the frames with sound on either channel.
  static int SoundingFrames(int frames, std::vector<int16_t>* keep = nullptr) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    PlatformAudioRender(out.data(), frames);
    int sounding = 0;
    // The samples are interleaved, left then right, so frame i sits at i * 2 and i * 2 + 1. The
    // condition adds 1 for a frame, even when both channels sound.
    for (int i = 0; i < frames; ++i) sounding += out[i * 2] != 0 || out[i * 2 + 1] != 0;
    if (keep) *keep = out;
    return sounding;
  }
};

// One channel, 16 bits, 22050 Hz. The mixer's output runs at 44100 Hz, so a frame of such a block
// lasts two output frames.
const PLATFORM_PCM_FORMAT MONO16{1, 16, 22050};

// A block that is never 0 (so every played frame sounds).
std::vector<uint8_t> Constant16(size_t frames, int16_t value) {
  std::vector<uint8_t> bytes(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    // Low byte first: 8000 is 0x1F40 and is stored as 0x40, 0x1F.
    bytes[i * 2] = static_cast<uint8_t>(value & 0xFF);
    bytes[i * 2 + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
  }
  return bytes;
}

TEST_F(MixerTest, PlaybackRateSetsTheLength) {
  const std::vector<uint8_t> block = Constant16(1000, 8000);
  struct CASE {
    // Frequency 0 plays at the block's own rate. The length is 1000 * 44100 / frequency, so 11025
    // gives 4000 frames; rendering 6000 leaves room for the longest case.
    int frequency, outputFrames;
  } cases[] = {{0, 2000}, {22050, 2000}, {44100, 1000}, {11025, 4000}};
  for (const CASE& c : cases) {
    ASSERT_GE(PlatformAudioStartVoice(block.data(), block.size(), MONO16, c.frequency, 0, 0, false), 0);
    EXPECT_NEAR(SoundingFrames(6000), c.outputFrames, 2) << c.frequency;
    PlatformAudioStopAllVoices();
  }
}

TEST_F(MixerTest, VolumeAndPanInHundredthsOfADecibel) {
  const std::vector<uint8_t> block = Constant16(1000, 16000);
  std::vector<int16_t> out;
  // The gain is 10 to the power of volume / 2000: -600 gives 0.501, or about 8016 from 16000.
  // out[2] and out[3] are the left and right samples of the second frame.
  ASSERT_GE(PlatformAudioStartVoice(block.data(), block.size(), MONO16, 0, -600, 0, false), 0);
  SoundingFrames(10, &out);
  EXPECT_NEAR(out[2], 16000 * 0.501, 40);  // -6 dB halves the level
  EXPECT_EQ(out[2], out[3]);
  PlatformAudioStopAllVoices();
  const int voice = PlatformAudioStartVoice(block.data(), block.size(), MONO16, 0, 0, 2000, false);
  SoundingFrames(10, &out);
  EXPECT_NEAR(out[2], 1600, 10);  // pan +2000: left 20 dB down
  EXPECT_NEAR(out[3], 16000, 10);
  // The voice is still sounding, as 10 of its 2000 output frames have been played, so the new pan
  // acts on a running voice. Full left must silence the right channel to exactly 0.
  PlatformAudioSetVoicePan(voice, -10000);
  SoundingFrames(10, &out);
  EXPECT_EQ(out[3], 0);
  EXPECT_NEAR(out[2], 16000, 10);
  EXPECT_FLOAT_EQ(PlatformAudioGain(0), 1.0f);
  EXPECT_FLOAT_EQ(PlatformAudioGain(PLATFORM_AUDIO_SILENT), 0.0f);
}

TEST_F(MixerTest, VoicesStayTakenUntilFreed) {
  const std::vector<uint8_t> block = Constant16(100, 100);
  for (int i = 0; i < PLATFORM_AUDIO_VOICES; ++i)
    ASSERT_EQ(PlatformAudioStartVoice(block.data(), block.size(), MONO16, 0, 0, 0, false), i);
  EXPECT_EQ(PlatformAudioStartVoice(block.data(), block.size(), MONO16, 0, 0, 0, false), -1);
  // A block of 100 frames lasts 200 output frames, so 1000 is well past the end.
  SoundingFrames(1000);  // every voice has ended
  EXPECT_EQ(PlatformAudioVoicesPlaying(), 0);
  EXPECT_FALSE(PlatformAudioVoicePlaying(3));
  // An ended voice keeps its slot, so its number stays valid for the caller until
  // PlatformAudioStopVoice frees it. The freed slot 3 is then the one handed out.
  EXPECT_EQ(PlatformAudioStartVoice(block.data(), block.size(), MONO16, 0, 0, 0, false), -1);
  PlatformAudioStopVoice(3);
  EXPECT_EQ(PlatformAudioStartVoice(block.data(), block.size(), MONO16, 0, 0, 0, false), 3);
}

TEST_F(MixerTest, UnplayableBlocksAreRefused) {
  const std::vector<uint8_t> block = Constant16(10, 100);
  EXPECT_EQ(PlatformAudioStartVoice(block.data(), 1, MONO16, 0, 0, 0, false), -1);  // no whole frame
  EXPECT_EQ(PlatformAudioStartVoice(nullptr, 20, MONO16, 0, 0, 0, false), -1);
  // Three channels, 12-bit samples and a rate of 0 are refused one at a time, with the other
  // fields valid.
  for (PLATFORM_PCM_FORMAT format : {PLATFORM_PCM_FORMAT{3, 16, 22050}, PLATFORM_PCM_FORMAT{1, 12, 22050},
                                     PLATFORM_PCM_FORMAT{1, 16, 0}})
    EXPECT_EQ(PlatformAudioStartVoice(block.data(), block.size(), format, 0, 0, 0, false), -1);
  EXPECT_EQ(PlatformAudioVoicesPlaying(), 0);
}

TEST_F(MixerTest, LoopingVoicePlaysOn) {
  const std::vector<uint8_t> block = Constant16(100, 5000);
  const int voice = PlatformAudioStartVoice(block.data(), block.size(), MONO16, 0, 0, 0, true);
  // One pass lasts 200 output frames, so 3000 frames cover 15 passes, and a silent frame at a seam
  // would lower the count.
  EXPECT_EQ(SoundingFrames(3000), 3000);
  EXPECT_TRUE(PlatformAudioVoicePlaying(voice));
}

TEST_F(MixerTest, StreamRingTakesWholeFramesAndDrains) {
  const PLATFORM_PCM_FORMAT stereo16{2, 16, 44100};
  EXPECT_FALSE(PlatformAudioStreamStart(stereo16, 3, 0));  // smaller than a frame
  // A stereo 16-bit frame takes 4 bytes, so the ring holds 1000 frames. Sizes, queue and play
  // position are all counted in bytes.
  ASSERT_TRUE(PlatformAudioStreamStart(stereo16, 4000, 0));
  const std::vector<uint8_t> bytes = Constant16(3000, 7000);
  // 6 bytes hold one whole frame, so 4 are taken. The next write gets the 3996 bytes left.
  EXPECT_EQ(PlatformAudioStreamWrite(bytes.data(), 6), 4u);
  EXPECT_EQ(PlatformAudioStreamWrite(bytes.data(), bytes.size()), 3996u);  // the ring is full
  EXPECT_EQ(PlatformAudioStreamWrite(bytes.data(), 4), 0u);
  EXPECT_EQ(PlatformAudioStreamQueued(), 4000u);
  EXPECT_EQ(SoundingFrames(600), 600);
  EXPECT_EQ(PlatformAudioStreamPlayed(), 2400u);
  EXPECT_EQ(PlatformAudioStreamQueued(), 1600u);
  EXPECT_EQ(PlatformAudioStreamWrite(bytes.data(), bytes.size()), 2400u);  // wraps round the ring
  // The 1600 bytes left over and the 2400 new ones make 1000 frames. The silence after them does
  // not count as played: 2400 + 4000 = 6400. A dry stream stays active until it is stopped.
  EXPECT_EQ(SoundingFrames(2000), 1000);  // then runs dry: silence
  EXPECT_EQ(PlatformAudioStreamPlayed(), 6400u);
  EXPECT_TRUE(PlatformAudioStreamActive());
  PlatformAudioStreamStop();
  EXPECT_EQ(PlatformAudioStreamWrite(bytes.data(), 4), 0u);
}

TEST_F(MixerTest, StreamAtItsOwnRate) {
  ASSERT_TRUE(PlatformAudioStreamStart(PLATFORM_PCM_FORMAT{1, 8, 22050}, 44100, 0));
  std::vector<uint8_t> bytes(1000, 200);
  ASSERT_EQ(PlatformAudioStreamWrite(bytes.data(), bytes.size()), 1000u);
  EXPECT_NEAR(SoundingFrames(4000), 2000, 2);
}

class CONSTANT_SOURCE : public PLATFORM_AUDIO_SOURCE {
 public:
  void Render(float* mix, int frames) override {
    // A source adds to the mix instead of overwriting it, so that other sound is kept. 0.25 of
    // full scale comes out as about 8192; a source registered twice would give double that and
    // count 200 frames.
    for (int i = 0; i < frames * 2; ++i) mix[i] += 0.25f;
    rendered += frames;
  }
  int rendered = 0;
};

TEST_F(MixerTest, SourcesAddIntoTheMixUntilRemoved) {
  CONSTANT_SOURCE source;
  PlatformAudioAddSource(&source);
  PlatformAudioAddSource(&source);  // once only
  std::vector<int16_t> out;
  SoundingFrames(100, &out);
  EXPECT_EQ(source.rendered, 100);
  EXPECT_NEAR(out[0], 8192, 2);
  PlatformAudioSetMasterVolume(0);
  EXPECT_EQ(SoundingFrames(100), 0);
  PlatformAudioSetMasterVolume(65535);
  PlatformAudioRemoveSource(&source);
  EXPECT_EQ(SoundingFrames(100), 0);
  // 100 frames at full volume and 100 at master volume 0: a muted source is still called and keeps
  // its place in time. The removed one is not.
  EXPECT_EQ(source.rendered, 200);
}

// The real device path: SDL's disk driver writes the output to a file at the pace of a
// card. An effect of a quarter second sounds for a quarter second of output frames.
TEST(SoundDevice, EffectThroughTheDiskDriver) {
  const std::string file = "/tmp/sound_test_disk_" + std::to_string(getpid()) + ".raw";
  ASSERT_FALSE(PlatformAudioIsOpen());
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  SYS_SOUND_DEVICE device;
  device.Create(nullptr);
  // The disk driver is needed just while the device opens. Setting the dummy driver again keeps
  // later tests from writing to this file.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(device.Usable(), 1) << SDL_GetError();
  EXPECT_TRUE(device.SetVolume(65535));
  EXPECT_EQ(device.GetVolume(), 65535);

  SOUND_MANAGER manager;
  manager.Create("no such sounds.dat", &device);
  EXPECT_EQ(manager.Enabled(), 1);
  ASSERT_TRUE(manager.InitEmpty(4, 1));
  uint32_t size = 0;
  uint8_t* image = ToneImage(22050 / 4, 22050, &size);
  ASSERT_EQ(manager.AddWaveImage(1, image, size), 0);
  SOUND_DEFINITION values{};
  values.volume = 100;
  ASSERT_EQ(manager.AddDefinition(values, 1, nullptr), 0);
  // Lets some silence reach the file first, which the last check on `first` relies on.
  SDL_Delay(100);
  ASSERT_EQ(manager.PlayEffect(0), 1);
  // Waits at most 40 * 50 ms, two seconds, so an effect that never ends fails the test instead of
  // hanging it.
  for (int wait = 0; wait < 40 && manager.Playing() > 0; ++wait) {
    SDL_Delay(50);
    manager.Poll();
  }
  EXPECT_EQ(manager.Playing(), 0);
  // Gives the end of the effect time to reach the file before the device closes.
  SDL_Delay(100);
  device.Release();
  EXPECT_EQ(device.Usable(), 0);
  EXPECT_EQ(device.GetVolume(), -1);

  uint32_t bytes = 0;
  uint8_t* raw = LoadWholeFile(file.c_str(), &bytes);
  ASSERT_NE(raw, nullptr);
  const int16_t* samples = reinterpret_cast<const int16_t*>(raw);
  const size_t frames = bytes / 4;
  // `first` starts past the end, so it still equals `frames` if no sample sounds.
  size_t first = frames, last = 0;
  for (size_t i = 0; i < frames; ++i)
    if (samples[i * 2] != 0 || samples[i * 2 + 1] != 0) {
      first = std::min(first, i);
      last = i;
    }
  MemFree(raw);
  std::remove(file.c_str());
  ASSERT_LT(first, frames) << "the output is silent";
  // 22050 / 4 is 5512 source frames, which become 11024 at 44100 Hz against the 11025 expected;
  // the tolerance covers the rounding.
  EXPECT_NEAR(static_cast<double>(last - first + 1), 44100 / 4, 4);
  EXPECT_GT(first, 0u);  // silence before the effect started
}

TEST(SoundDevice, MissingDeviceLeavesTheGameSilent) {
  setenv("SDL_AUDIODRIVER", "no such driver", 1);
  SYS_SOUND_DEVICE device;
  device.Create(nullptr);
  // The failed open has already happened in Create, so the driver name can be put back for later
  // tests.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(device.Usable(), 0);
  EXPECT_FALSE(device.SetVolume(100));
  SOUND_MANAGER manager;
  manager.Create("data\\sfx\\sounds.dat", &device);
  EXPECT_GT(manager.DefinitionCapacity(), 0);  // the data loads...
  EXPECT_EQ(manager.PlayEffect(7), 0);         // ...and nothing plays
  EXPECT_EQ(manager.PlayUnitSpeech(16, 2, -1, -1), 0);
}

}  // namespace
