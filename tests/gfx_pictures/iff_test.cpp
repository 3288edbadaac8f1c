// IFF pictures: writer and reader against each other, hand-built bodies with every control
// byte kind, odd widths, truncated and malformed files.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_palette.h"
#include "gfx/gfx_surface.h"
#include "gfx/iff_picture.h"
#include "picture_fixtures.h"

namespace {

Bytes PixelsOf(const GFX_BOB& sprite) { return Bytes(sprite.pixels, sprite.pixels + sprite.width * sprite.height); }

// Decodes a hand-built image into a fresh sprite of its own size.
Bytes Decode(const Bytes& image, uint16_t w, uint16_t h) {
  GFX_BOB sprite;
  EXPECT_TRUE(sprite.Create(w, h, nullptr));
  EXPECT_EQ(IffDecodeBody(sprite, image.data(), static_cast<uint32_t>(image.size())), 1);
  return PixelsOf(sprite);
}

// A picture with long runs, short runs and noise, so ByteRun1 uses all three kinds of unit.
Bytes TestPicture(uint16_t w, uint16_t h) {
  Bytes p(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p[y * w + x] = static_cast<uint8_t>(x < w / 3 ? 7 : (x * 31 + y * 17) % 5 == 0 ? 200 : (x * 13 + y * 7) & 255);
  return p;
}

Bytes Colours() {
  Bytes c(768);
  for (int i = 0; i < 768; ++i) c[i] = static_cast<uint8_t>(i * 5 + 1);
  return c;
}

}  // namespace

TEST(IffBody, ControlBytesLiteralRepeatAndNoOp) {
  // Width 8: 0x02 copies three bytes, 128 does nothing, 0xFE repeats the next byte three
  // times, 0x01 copies two more.
  const Bytes image = Form({Bmhd(8, 1, 1), Cmap(), Chunk("BODY", {0x02, 1, 2, 3, 128, 0xFE, 9, 0x01, 4, 5})});
  EXPECT_EQ(Decode(image, 8, 1), (Bytes{1, 2, 3, 9, 9, 9, 4, 5}));
}

TEST(IffBody, OddWidthRowsCarryAPadByteThatIsSkipped) {
  // Width 5: every row is 6 bytes; the sixth (0xAA) is no pixel.
  const Bytes stored = Form({Bmhd(5, 2, 0), Cmap(), Chunk("BODY", {1, 2, 3, 4, 5, 0xAA, 6, 7, 8, 9, 10, 0xAA})});
  EXPECT_EQ(Decode(stored, 5, 2), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  const Bytes packed = Form({Bmhd(5, 2, 1), Cmap(), Chunk("BODY", {0x05, 1, 2, 3, 4, 5, 0xAA, 0xFB, 6})});
  EXPECT_EQ(Decode(packed, 5, 2), (Bytes{1, 2, 3, 4, 5, 6, 6, 6, 6, 6}));
}

TEST(IffBody, ARunPastTheRowEndIsCutThere) {
  // Width 4: a repeat of ten is cut after four pixels and the next unit starts row 1; a
  // literal of five skips its fifth byte.
  const Bytes image = Form({Bmhd(4, 3, 1), Cmap(), Chunk("BODY", {0xF7, 3, 0x04, 1, 2, 3, 4, 99, 0xFD, 8})});
  EXPECT_EQ(Decode(image, 4, 3), (Bytes{3, 3, 3, 3, 1, 2, 3, 4, 8, 8, 8, 8}));
}

TEST(IffBody, ATruncatedBodyDecodesWhatIsThereAndNoMore) {
  struct Case {
    const char* what;
    uint8_t compression;
    Bytes body;
    Bytes expected;
  } cases[] = {
      {"stored, mid row", 0, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 0, 0, 0}},
      {"literal cut", 1, {0x07, 1, 2, 3}, {1, 2, 3, 0, 0, 0, 0, 0}},
      {"repeat without its byte", 1, {0x03, 1, 2, 3, 4, 0xFD}, {1, 2, 3, 4, 0, 0, 0, 0}},
      {"empty body", 1, {}, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // The chunk declares 40 bytes; the file ends after the bytes given.
    const Bytes image = Form({Bmhd(4, 2, c.compression), Cmap(), Chunk("BODY", c.body, 40)});
    EXPECT_EQ(Decode(Bytes(image.begin(), image.end() - (c.body.size() & 1)), 4, 2), c.expected) << c.what;
  }
}

TEST(IffBody, TheChunkSizeBoundsTheBodyEvenWhenMoreBytesFollow) {
  // The BODY declares 2 bytes; the CMAP header after it must not be read as pixels.
  const Bytes stored = Form({Bmhd(4, 1, 0), Chunk("BODY", {1, 2}), Cmap()});
  EXPECT_EQ(Decode(stored, 4, 1), (Bytes{1, 2, 0, 0}));
  const Bytes packed = Form({Bmhd(4, 1, 1), Chunk("BODY", {0x03, 1}), Cmap()});
  EXPECT_EQ(Decode(packed, 4, 1), (Bytes{1, 0, 0, 0}));
}

TEST(IffBody, ASmallerSpriteClipsThePicture) {
  const Bytes image = Form({Bmhd(3, 3, 0), Cmap(), Chunk("BODY", {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0})});
  GFX_BOB sprite;
  ASSERT_TRUE(sprite.Create(2, 2, nullptr));
  ASSERT_EQ(IffDecodeBody(sprite, image.data(), static_cast<uint32_t>(image.size())), 1);
  EXPECT_EQ(PixelsOf(sprite), (Bytes{1, 2, 4, 5}));
}

TEST(IffChunks, FoundByWalkingTheChunkList) {
  // The colours spell "BODY" inside the CMAP; only the real chunk after it counts.
  Bytes colours{'B', 'O', 'D', 'Y', 0, 0, 0, 2};
  colours.resize(768, 0);
  const Bytes image = Form({Bmhd(2, 1, 0), Chunk("CMAP", colours), Chunk("BODY", {5, 6})});
  EXPECT_EQ(Decode(image, 2, 1), (Bytes{5, 6}));
  uint32_t size = 0;
  const uint8_t* body = IffFindChunk(image.data(), static_cast<uint32_t>(image.size()), "BODY", &size);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body - image.data(), static_cast<ptrdiff_t>(image.size() - 10));
  EXPECT_EQ(size, 2u);
  // Odd-sized chunks are padded: the chunk after a 3-byte one is still found.
  const Bytes padded = Form({Chunk("ANNO", {'a', 'b', 'c'}), Chunk("BODY", {1})});
  EXPECT_NE(IffFindChunk(padded.data(), static_cast<uint32_t>(padded.size()), "BODY"), nullptr);
  // Not an IFF file, or a chunk size running past the end: nothing more is found.
  const Bytes notForm{'F', 'O', 'R', 'X', 0, 0, 0, 4, 'B', 'M', 'H', 'D'};
  EXPECT_EQ(IffFindChunk(notForm.data(), 12, "BMHD"), nullptr);
  const Bytes runaway = Form({Chunk("ANNO", {1, 2}, 0x7FFFFFF0), Chunk("BODY", {1})});
  EXPECT_EQ(IffFindChunk(runaway.data(), static_cast<uint32_t>(runaway.size()), "BODY"), nullptr);
}

TEST(IffPalette, AShortColourMapSetsOnlyTheEntriesPresent) {
  const Bytes image = Form({Bmhd(1, 1, 0), Cmap(16), Chunk("BODY", {0, 0})});
  GFX_PALETTE palette;
  for (int i = 0; i < 256; ++i) palette.SetEntry(i, 1, 2, 3);
  ASSERT_EQ(IffLoadPalette(image.data(), static_cast<uint32_t>(image.size()), palette), 1);
  EXPECT_EQ(palette.Entry(15)[0], 15);
  EXPECT_EQ(palette.Entry(15)[1], 240);
  EXPECT_EQ(palette.Entry(16)[0], 1);
  EXPECT_EQ(palette.Entry(255)[2], 3);
}

TEST(IffFiles, WriterAndReaderAgreeForStoredPackedOddAndScrambled) {
  TempDir dir("iff");
  const Bytes colours = Colours();
  struct Case {
    uint16_t w, h;
    uint8_t compression;
    int scrambled;
  } cases[] = {{5, 3, 0, 0}, {5, 3, 1, 0}, {256, 256, 1, 1}, {257, 9, 1, 0}, {300, 4, 0, 1}, {1, 1, 1, 0}};
  for (const Case& c : cases) {
    const std::string name = dir.File("pic.lbm");
    const Bytes pixels = TestPicture(c.w, c.h);
    ASSERT_TRUE(IffWritePicture(name.c_str(), c.w, c.h, pixels.data(), c.w, colours.data(), c.compression, c.scrambled));
    std::unique_ptr<GFX_BOB> sprite(IffLoadPicture(name.c_str(), c.scrambled));
    ASSERT_NE(sprite, nullptr) << c.w << "x" << c.h;
    EXPECT_EQ(sprite->width, c.w);
    EXPECT_EQ(sprite->height, c.h);
    EXPECT_EQ(sprite->xOffset, 0);
    EXPECT_EQ(PixelsOf(*sprite), pixels) << c.w << "x" << c.h << " compression " << int(c.compression);
    // Loading with the wrong scramble setting finds no IFF file at all.
    EXPECT_EQ(std::unique_ptr<GFX_BOB>(IffLoadPicture(name.c_str(), !c.scrambled)), nullptr);
    if (!c.scrambled) {
      GFX_PALETTE palette;
      ASSERT_EQ(IffLoadPaletteOnly(name.c_str(), palette), 1);
      EXPECT_EQ(0, std::memcmp(palette.colours, colours.data(), 768));
    }
  }
}

TEST(IffFiles, PackingUsesRunsForRepeatsAndStaysWithinTheWorstCase) {
  Bytes out;
  const Bytes row{4, 4, 4, 4, 1, 2, 2, 3};
  IffPackRow(row.data(), static_cast<uint32_t>(row.size()), out);
  EXPECT_EQ(out, (Bytes{0xFD, 4, 0x03, 1, 2, 2, 3}));
  out.clear();
  const Bytes same(300, 9);
  IffPackRow(same.data(), 300, out);
  EXPECT_EQ(out, (Bytes{0x81, 9, 0x81, 9, 0xD5, 9}));  // 128 + 128 + 44
  out.clear();
  Bytes noise(300);
  for (int i = 0; i < 300; ++i) noise[i] = static_cast<uint8_t>(i);
  IffPackRow(noise.data(), 300, out);
  EXPECT_EQ(out.size(), 303u);  // three literals: 128 + 128 + 44 bytes, each with its control byte
}

TEST(IffFiles, ReadersRefuseMissingChunksAndMissingFiles) {
  TempDir dir("iff_refuse");
  const Bytes body = Chunk("BODY", {1, 2});
  struct Case {
    const char* what;
    Bytes image;
  } cases[] = {
      {"no CMAP", Form({Bmhd(2, 1, 0), body})},
      {"no BODY", Form({Bmhd(2, 1, 0), Cmap()})},
      {"no BMHD", Form({Cmap(), body})},
      {"short BMHD", Form({Chunk("BMHD", {0, 2, 0, 1}), Cmap(), body})},
      {"zero width", Form({Bmhd(0, 1, 0), Cmap(), body})},
      {"forged size", Form({Bmhd(65535, 65535, 1), Cmap(), body})},
      {"empty file", {}},
  };
  for (const Case& c : cases) {
    const std::string name = dir.File("bad.bbm");
    WriteFileBytes(name, c.image);
    EXPECT_EQ(std::unique_ptr<GFX_BOB>(IffLoadPicture(name.c_str(), 0)), nullptr) << c.what;
  }
  // Only the colours are wanted, but the picture chunks must be there all the same.
  WriteFileBytes(dir.File("bad.bbm"), Form({Cmap()}));
  GFX_PALETTE palette;
  EXPECT_EQ(IffLoadPaletteOnly(dir.File("bad.bbm").c_str(), palette), 0);
  const std::string missing = dir.File("missing.bbm");
  EXPECT_EQ(std::unique_ptr<GFX_BOB>(IffLoadPicture(missing.c_str(), 0)), nullptr);
  EXPECT_EQ(IffLoadPaletteOnly(missing.c_str(), palette), 0);
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(IffFiles, LoadPictureIntoFillsAnExistingSpriteAndThePalette) {
  TempDir dir("iff_into");
  const std::string name = dir.File("pic.bbm");
  const Bytes colours = Colours();
  const Bytes pixels = TestPicture(9, 5);
  ASSERT_TRUE(IffWritePicture(name.c_str(), 9, 5, pixels.data(), 9, colours.data(), IFF_BYTERUN1, 0));
  GFX_BOB sprite;
  ASSERT_TRUE(sprite.Create(4, 7, nullptr));
  GFX_PALETTE palette;
  ASSERT_EQ(IffLoadPictureInto(name.c_str(), sprite, palette), 1);
  EXPECT_EQ(0, std::memcmp(palette.colours, colours.data(), 768));
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(sprite.pixels[y * 4 + x], y < 5 ? pixels[y * 9 + x] : 0) << x << "," << y;
}

TEST(IffFiles, ShowPictureDrawsItOpaqueAtTheOrigin) {
  TempDir dir("iff_show");
  const std::string name = dir.File("pic.lbm");
  const Bytes pixels{0, 1, 2, 3, 0, 5};
  ASSERT_TRUE(IffWritePicture(name.c_str(), 3, 2, pixels.data(), 3, Colours().data(), IFF_STORED, 0));
  std::vector<uint8_t> screen(4 * 3, 9);
  GFX_SURFACE surface;
  surface.width = 4;
  surface.height = 3;
  surface.pitch = 4;
  surface.pixels = screen.data();
  IffShowPicture(surface, name.c_str());
  EXPECT_EQ(screen, (Bytes{0, 1, 2, 9, 3, 0, 5, 9, 9, 9, 9, 9}));
}
