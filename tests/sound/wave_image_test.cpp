// WAV parsing: chunk order, padding, truncation and formats that must be refused.
#include "sound_fixture.h"

namespace {
using namespace sound_test;

const std::vector<uint8_t> SAMPLES = {1, 2, 3, 4, 5, 6};
// Three bytes do not fill whole frames of two, so data ending inside a frame is covered as well.
const std::vector<uint8_t> ODD_SAMPLES = {9, 8, 7};

TEST(WaveImage, AcceptedLayouts) {
  const std::vector<uint8_t> fmt = FmtChunk(1, 2, 11025, 8);
  // After the 3-byte junk chunk the next id starts one byte later; a parser that ignored the pad
  // byte would misread "fmt ". With data before fmt, the samples are met before their format is
  // known.
  struct CASE {
    const char* what;
    std::vector<uint8_t> image;
    std::vector<uint8_t> samples;
  } cases[] = {
      {"plain", Riff({{"fmt ", fmt}, {"data", SAMPLES}}), SAMPLES},
      {"LIST before fmt", Riff({{"LIST", {'I', 'N', 'F', 'O', 'x', 'y'}}, {"fmt ", fmt}, {"data", SAMPLES}}), SAMPLES},
      {"odd chunk padded", Riff({{"junk", {1, 2, 3}}, {"fmt ", fmt}, {"data", SAMPLES}}), SAMPLES},
      {"data before fmt", Riff({{"data", SAMPLES}, {"fmt ", fmt}}), SAMPLES},
      {"odd data without its pad byte", Riff({{"fmt ", fmt}, {"data", ODD_SAMPLES}}, false), ODD_SAMPLES},
      {"long fmt (extra size)", Riff({{"fmt ", FmtChunk(1, 2, 11025, 8, 18)}, {"data", SAMPLES}}), SAMPLES},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    WAVE_IMAGE_INFO info;
    ASSERT_TRUE(ParseWaveImage(c.image.data(), static_cast<uint32_t>(c.image.size()), &info));
    EXPECT_EQ(info.format.channels, 2);
    EXPECT_EQ(info.format.samplesPerSecond, 11025u);
    EXPECT_EQ(info.format.bitsPerSample, 8);
    EXPECT_EQ(info.format.blockAlign, 2);
    // Two channels of 8 bits make 2 bytes per frame, and 11025 * 2 = 22050.
    EXPECT_EQ(info.format.bytesPerSecond, 22050u);
    ASSERT_EQ(info.dataBytes, c.samples.size());
    EXPECT_EQ(std::vector<uint8_t>(info.samples, info.samples + info.dataBytes), c.samples);
  }
}

TEST(WaveImage, RefusedImages) {
  const std::vector<uint8_t> fmt = FmtChunk(1, 1, 22050, 16);
  std::vector<uint8_t> truncated = Riff({{"fmt ", fmt}, {"data", SAMPLES}});
  // The data chunk still claims 6 bytes while 4 remain.
  truncated.resize(truncated.size() - 2);
  std::vector<uint8_t> notRiff = Riff({{"fmt ", fmt}, {"data", SAMPLES}});
  notRiff[0] = 'X';
  std::vector<uint8_t> hugeChunk = Riff({{"LIST", {0, 0}}, {"fmt ", fmt}, {"data", SAMPLES}});
  // The size sits at offset 16, after RIFF, the file size, WAVE and the chunk id. Adding
  // 0xFFFFFFFF to an offset wraps in 32 bits, and the wrapped value must not pass as a position
  // inside the image.
  hugeChunk[16] = hugeChunk[17] = hugeChunk[18] = hugeChunk[19] = 0xFF;  // LIST's size
  // 50945 channels of 51143 bits need 325685016 bytes per frame, which FmtChunk cuts to 16 bits;
  // 0xFFFFFFFF * 4 bytes per second wraps in 32 bits. The header fields thus agree with equally
  // narrow arithmetic, so the parser has to notice the overflow itself.
  struct CASE {
    const char* what;
    std::vector<uint8_t> image;
  } cases[] = {
      {"truncated data", truncated},
      {"truncated inside the header", {'R', 'I', 'F', 'F', 0, 0}},
      {"no data", Riff({{"fmt ", fmt}})},
      {"no fmt", Riff({{"data", SAMPLES}})},
      {"not RIFF", notRiff},
      {"chunk size past the end", hugeChunk},
      {"non-PCM (float)", Riff({{"fmt ", FmtChunk(3, 1, 22050, 32)}, {"data", SAMPLES}})},
      {"non-PCM (ADPCM)", Riff({{"fmt ", FmtChunk(2, 1, 22050, 4)}, {"data", SAMPLES}})},
      {"short fmt", Riff({{"fmt ", FmtChunk(1, 1, 22050, 16, 14)}, {"data", SAMPLES}})},
      {"no channels", Riff({{"fmt ", FmtChunk(1, 0, 22050, 16)}, {"data", SAMPLES}})},
      {"block align beyond 16 bits", Riff({{"fmt ", FmtChunk(1, 50945, 22050, 51143)}, {"data", SAMPLES}})},
      {"bytes per second beyond 32 bits", Riff({{"fmt ", FmtChunk(1, 2, 0xFFFFFFFF, 16)}, {"data", SAMPLES}})},
      {"empty", {}},
  };
  for (const CASE& c : cases) {
    WAVE_IMAGE_INFO info;
    EXPECT_FALSE(ParseWaveImage(c.image.data(), static_cast<uint32_t>(c.image.size()), &info)) << c.what;
  }
  WAVE_IMAGE_INFO info;
  // A size of 100 shows that the null pointer itself is refused, not a zero size.
  EXPECT_FALSE(ParseWaveImage(nullptr, 100, &info));
}

TEST(WaveImage, MadeImagesParseBack) {
  uint8_t* image = nullptr;
  uint32_t size = 0;
  MakeWaveImage(1, 22050, 16, ODD_SAMPLES.data(), 3, &image, &size);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(size, 48u);  // 44 + 3 + pad
  WAVE_IMAGE_INFO info;
  ASSERT_TRUE(ParseWaveImage(image, size, &info));
  // The image size counts the pad byte, but the data size must not.
  EXPECT_EQ(info.dataBytes, 3u);
  MemFree(image);
}

// A refused image never takes a slot.
TEST_F(SoundManagerTest, AnUnplayableWaveTakesNoSlot) {
  const std::vector<uint8_t> bad = Riff({{"fmt ", FmtChunk(3, 1, 22050, 32)}, {"data", SAMPLES}});
  uint8_t* copy = static_cast<uint8_t*>(MemAlloc(bad.size()));
  std::memcpy(copy, bad.data(), bad.size());
  // The fixture fills all four wave slots. Defining and removing a sound that plays wave 0 frees
  // that slot, so the 0 from AddWaveImage is the slot number, not a failure.
  const uint32_t id = Define(100);
  manager.RemoveDefinition(id);
  ASSERT_EQ(manager.AddWaveImage(9, copy, static_cast<uint32_t>(bad.size())), 0);
  SOUND_DEFINITION values{};
  values.volume = 100;
  const int32_t badId = manager.AddDefinition(values, 9, nullptr);
  ASSERT_GE(badId, 0);
  // The bad wave has a wave slot and a definition by now; the play calls are what refuse it,
  // before a play slot is taken.
  EXPECT_EQ(manager.PlayEffect(badId), 0);
  EXPECT_EQ(manager.PlayEffectAt(badId, 50, 50), 0);
  EXPECT_EQ(manager.Playing(), 0);
}

}  // namespace
