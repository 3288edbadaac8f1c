// The PCX screenshot writer: exact bytes of small pictures and the run rules.
#include <gtest/gtest.h>

#include <filesystem>

#include "gfx/gfx_surface.h"
#include "gfx/pcx_writer.h"
#include "picture_fixtures.h"

namespace {

// A surface over `pixels` (rows of `w` bytes) with a wider pitch and junk in the gap.
struct PCX_SOURCE {
  PCX_SOURCE(uint16_t w, uint16_t h, const Bytes& rows) : bytes(static_cast<size_t>(w + 2) * h, 0x77) {
    surface.width = w;
    surface.height = h;
    surface.pitch = w + 2;
    surface.pixels = bytes.data();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) bytes[y * (w + 2) + x] = rows[y * w + x];
  }
  Bytes bytes;
  GFX_SURFACE surface;
};

Bytes Colours() {
  Bytes c(768);
  for (int i = 0; i < 768; ++i) c[i] = static_cast<uint8_t>(i * 3 + 2);
  return c;
}

Bytes Encode(const GFX_SURFACE& surface, const Bytes& colours) {
  Bytes out(PcxMaxEncodedSize(surface.width, surface.height));
  out.resize(PcxEncode(surface, colours.data(), out.data()));
  return out;
}

// The encoded rows: what lies between the header and the palette.
Bytes RowBytes(const Bytes& file) { return Bytes(file.begin() + 128, file.end() - 769); }

}  // namespace

TEST(Pcx, ExactBytesOfASmallOddWidthPicture) {
  const Bytes colours = Colours();
  PCX_SOURCE src(3, 2, {5, 5, 0xC5, 0x12, 7, 7});
  const Bytes file = Encode(src.surface, colours);
  ASSERT_EQ(file.size(), 128u + 9 + 769);

  Bytes header(128, 0);
  const Bytes start{10, 5, 1, 8, 0, 0, 0, 0, 2, 0, 1, 0, 0x80, 0x02, 0xE0, 0x01};
  std::copy(start.begin(), start.end(), header.begin());
  header[65] = 1;
  header[66] = 4;  // bytes per line: 3 rounded up to even
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 128), header);

  EXPECT_EQ(RowBytes(file), (Bytes{0xC2, 5, 0xC1, 0xC5, 0, 0x12, 0xC2, 7, 0}));

  const Bytes palette(file.end() - 769, file.end());
  EXPECT_EQ(palette[0], 12);
  EXPECT_EQ(Bytes(palette.begin() + 1, palette.begin() + 4), (Bytes{0, 0, 0}));
  EXPECT_EQ(Bytes(palette.begin() + 4, palette.begin() + 4 + 254 * 3), Bytes(colours.begin() + 3, colours.begin() + 765));
  EXPECT_EQ(Bytes(palette.end() - 3, palette.end()), (Bytes{255, 255, 255}));
}

TEST(Pcx, RunsHoldAtMost63PixelsAndLoneHighBytesGetACount) {
  struct Case {
    const char* what;
    Bytes row;
    Bytes encoded;
  } cases[] = {
      {"100 equal pixels", Bytes(100, 5), {0xFF, 5, 0xE5, 5}},
      {"lone 0xC5", {0xC5, 0x10}, {0xC1, 0xC5, 0x10}},
      {"lone 0x12", {0x12, 0xBF}, {0x12, 0xBF}},
      {"lone 0xC0", {0xC0, 0xFF}, {0xC1, 0xC0, 0xC1, 0xFF}},
      {"63 then 1", Bytes(64, 0), {0xFF, 0, 0}},
  };
  for (const Case& c : cases) {
    PCX_SOURCE src(static_cast<uint16_t>(c.row.size()), 1, c.row);
    EXPECT_EQ(RowBytes(Encode(src.surface, Colours())), c.encoded) << c.what;
  }
}

TEST(Pcx, TheWorstCaseOddWidthPictureFitsTheBuffer) {
  // Every pixel a lone high byte: two bytes each plus the pad byte of every row.
  const uint16_t w = 801, h = 5;
  Bytes rows(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<uint8_t>(0xC0 + (i & 1));
  PCX_SOURCE src(w, h, rows);
  EXPECT_EQ(Encode(src.surface, Colours()).size(), PcxMaxEncodedSize(w, h));
}

TEST(Pcx, WriteFileReplacesTheFileWithTheEncoding) {
  TempDir dir("pcx");
  const std::string name = dir.File("shot000.pcx");
  WriteFileBytes(name, Bytes(5000, 0x55));  // an older, longer file
  const Bytes colours = Colours();
  PCX_SOURCE src(4, 3, {1, 1, 2, 2, 3, 3, 3, 3, 0xF0, 1, 0xF0, 1});
  PcxWriteScreenshot(name.c_str(), src.surface, colours.data());
  EXPECT_EQ(ReadFileBytes(name), Encode(src.surface, colours));
}
