// Cross-checks of the picture writers against independent decoders: netpbm and ImageMagick
// read the PCX screenshots, FFmpeg (and netpbm for even widths) the IFF pictures. Each test
// is skipped when its tool is not installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gfx/gfx_surface.h"
#include "gfx/iff_picture.h"
#include "gfx/pcx_writer.h"
#include "picture_fixtures.h"

namespace {

bool HaveTool(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " > /dev/null 2>&1").c_str()) == 0;
}

// ImageMagick's convert from its Debian package when present, else the one on the PATH;
// empty when neither is ImageMagick's.
std::string ImageMagickConvert() {
  for (const char* candidate : {"/usr/bin/convert", "convert"})
    if (std::system((std::string(candidate) + " -version 2>/dev/null | grep -qi imagemagick").c_str()) == 0)
      return candidate;
  return {};
}

// Runs a shell command; its standard output goes to `out`.
bool RunTool(const std::string& command, const std::string& out) {
  return std::system((command + " > '" + out + "' 2> /dev/null").c_str()) == 0;
}

// A palette whose 256 colours are all different, so RGB output maps back to indices.
Bytes DistinctColours() {
  Bytes c(768);
  for (int i = 0; i < 256; ++i) {
    c[i * 3] = static_cast<uint8_t>(i);
    c[i * 3 + 1] = static_cast<uint8_t>((i * 37) & 255);
    c[i * 3 + 2] = static_cast<uint8_t>(255 - i);
  }
  return c;
}

Bytes TestPixels(uint16_t w, uint16_t h) {
  Bytes p(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p[y * w + x] = static_cast<uint8_t>(x < 20 ? 200 + y % 3 : (x * 7 + y * 29 + (x * y) % 11) & 255);
  return p;
}

// Parses a binary PPM (P6, maxval 255) into its RGB bytes; empty when it is not one.
Bytes PpmPixels(const Bytes& file, int& w, int& h) {
  int maxval = 0, consumed = 0;
  if (file.size() < 2 || std::sscanf(reinterpret_cast<const char*>(file.data()), "P6 %d %d %d%n", &w, &h, &maxval, &consumed) != 3 ||
      maxval != 255)
    return {};
  const size_t start = static_cast<size_t>(consumed) + 1;  // one whitespace byte ends the header
  if (file.size() < start + static_cast<size_t>(w) * h * 3) return {};
  return Bytes(file.begin() + start, file.begin() + start + static_cast<size_t>(w) * h * 3);
}

// The RGB image a PCX decoder should show: entries 0 and 255 are black and white.
Bytes ExpectedPcxRgb(const Bytes& pixels, const Bytes& colours) {
  Bytes rgb;
  for (uint8_t p : pixels) {
    for (int k = 0; k < 3; ++k) rgb.push_back(p == 0 ? 0 : p == 255 ? 255 : colours[p * 3 + k]);
  }
  return rgb;
}

class PcxCrossCheck : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(PcxCrossCheck, NetpbmAndImageMagickShowTheSamePixels) {
  const uint16_t w = static_cast<uint16_t>(GetParam()), h = 13;
  TempDir dir("pcx_tools");
  const Bytes colours = DistinctColours();
  Bytes pixels = TestPixels(w, h);
  pixels[0] = 0;
  pixels[1] = 255;
  GFX_SURFACE surface;
  surface.width = w;
  surface.height = h;
  surface.pitch = w;
  surface.pixels = pixels.data();
  const std::string pcx = dir.File("shot.pcx"), ppm = dir.File("out.ppm");
  PcxWriteFile(pcx.c_str(), surface, colours.data());
  const Bytes expected = ExpectedPcxRgb(pixels, colours);

  bool checked = false;
  if (HaveTool("pcxtoppm")) {
    ASSERT_TRUE(RunTool("pcxtoppm '" + pcx + "'", ppm));
    int ow = 0, oh = 0;
    const Bytes rgb = PpmPixels(ReadFileBytes(ppm), ow, oh);
    EXPECT_EQ(ow, w);
    EXPECT_EQ(oh, h);
    EXPECT_TRUE(rgb == expected) << "pcxtoppm, width " << w;
    checked = true;
  }
  if (const std::string convert = ImageMagickConvert(); !convert.empty()) {
    ASSERT_TRUE(RunTool(convert + " '" + pcx + "' -depth 8 ppm:-", ppm));
    int ow = 0, oh = 0;
    const Bytes rgb = PpmPixels(ReadFileBytes(ppm), ow, oh);
    EXPECT_EQ(ow, w);
    EXPECT_EQ(oh, h);
    EXPECT_TRUE(rgb == expected) << "convert, width " << w;
    checked = true;
  }
  if (!checked) GTEST_SKIP() << "neither pcxtoppm nor ImageMagick is installed";
}

INSTANTIATE_TEST_SUITE_P(Widths, PcxCrossCheck, ::testing::Values(1, 37, 64, 129, 800));

namespace {

struct IFF_CASE {
  uint16_t width, height;
  uint8_t compression;
};

class IffCrossCheck : public ::testing::TestWithParam<IFF_CASE> {};

}  // namespace

TEST_P(IffCrossCheck, FfmpegDecodesTheSamePaletteIndices) {
  if (!HaveTool("ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
  const IFF_CASE c = GetParam();
  TempDir dir("iff_ffmpeg");
  const Bytes colours = DistinctColours();
  const Bytes pixels = TestPixels(c.width, c.height);
  const std::string lbm = dir.File("pic.lbm"), raw = dir.File("out.raw");
  ASSERT_TRUE(IffWritePicture(lbm.c_str(), c.width, c.height, pixels.data(), c.width, colours.data(), c.compression, 0));
  ASSERT_TRUE(RunTool("ffmpeg -v error -i '" + lbm + "' -f rawvideo -pix_fmt pal8 -", raw));
  const Bytes out = ReadFileBytes(raw);
  // pal8 raw output may carry the 1024-byte palette after the indices.
  ASSERT_GE(out.size(), pixels.size());
  EXPECT_TRUE(Bytes(out.begin(), out.begin() + pixels.size()) == pixels)
      << c.width << "x" << c.height << " compression " << int(c.compression);
}

TEST_P(IffCrossCheck, NetpbmShowsTheColoursOfEvenWidthPictures) {
  const IFF_CASE c = GetParam();
  // ilbmtoppm does not skip the pad byte of odd-width rows in this layout.
  if (c.width & 1) GTEST_SKIP() << "odd width";
  if (!HaveTool("ilbmtoppm")) GTEST_SKIP() << "ilbmtoppm is not installed";
  TempDir dir("iff_netpbm");
  const Bytes colours = DistinctColours();
  const Bytes pixels = TestPixels(c.width, c.height);
  const std::string lbm = dir.File("pic.lbm"), ppm = dir.File("out.ppm");
  ASSERT_TRUE(IffWritePicture(lbm.c_str(), c.width, c.height, pixels.data(), c.width, colours.data(), c.compression, 0));
  ASSERT_TRUE(RunTool("ilbmtoppm '" + lbm + "'", ppm));
  int ow = 0, oh = 0;
  const Bytes rgb = PpmPixels(ReadFileBytes(ppm), ow, oh);
  Bytes expected;
  for (uint8_t p : pixels) expected.insert(expected.end(), colours.begin() + p * 3, colours.begin() + p * 3 + 3);
  EXPECT_EQ(ow, c.width);
  EXPECT_EQ(oh, c.height);
  EXPECT_TRUE(rgb == expected);
}

INSTANTIATE_TEST_SUITE_P(Pictures, IffCrossCheck,
                         ::testing::Values(IFF_CASE{5, 3, IFF_BYTERUN1}, IFF_CASE{5, 3, IFF_STORED},
                                           IFF_CASE{257, 31, IFF_BYTERUN1}, IFF_CASE{256, 256, IFF_BYTERUN1},
                                           IFF_CASE{64, 9, IFF_STORED}, IFF_CASE{1, 1, IFF_BYTERUN1}),
                         [](const ::testing::TestParamInfo<IFF_CASE>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                  (info.param.compression ? "_packed" : "_stored");
                         });
