// Palette files: the six game palettes "data\gfx\pal%d.bbm" (the PALETTE setting picks one),
// the menu screens' palettes, and the quit screen's picture "data\gfx\demo.lbm". Every
// palette file is an IFF picture whose colour map is what the game reads; its picture is a
// 16 x 16 swatch of the 256 entries.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <vector>

#include "generator.h"
#include "gfx/gfx_palette.h"
#include "gfx/iff_picture.h"
#include "sample_palette.h"

namespace {

using namespace sample_palette;

bool WritePaletteFile(const char* name, const GFX_PALETTE& palette) {
  uint8_t swatch[256];
  for (int i = 0; i < 256; ++i) swatch[i] = static_cast<uint8_t>(i);
  if (IffWritePicture(name, 16, 16, swatch, 16, palette.colours, IFF_BYTERUN1, 0)) return true;
  std::fprintf(stderr, "mkdata: cannot write %s\n", name);
  return false;
}

// A small deterministic hash for texture noise in the pictures.
int Noise(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<int>((h ^ (h >> 16)) & 1023);
}

// The quit screen: a hillside town under an evening sky, drawn with the palette's ramps.
class QUIT_PICTURE {
 public:
  static constexpr int kW = 800, kH = 600;

  QUIT_PICTURE() : pixels_(kW * kH, 0) {}

  const std::vector<uint8_t>& Draw() {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) Put(x, y, Ground(x, y));
    Castle(520, HillTop(560));
    for (int i = 0; i < 14; ++i) Tree(40 + i * 27 + Noise(i, 3) % 20, 440 + Noise(i, 9) % 60);
    return pixels_;
  }

 private:
  void Put(int x, int y, int colour) {
    if (x >= 0 && y >= 0 && x < kW && y < kH) pixels_[y * kW + x] = static_cast<uint8_t>(colour);
  }

  static int HillTop(int x) { return 360 + static_cast<int>(45 * std::sin(x / 130.0) + 20 * std::sin(x / 47.0 + 1)); }
  static int FarHillTop(int x) { return 300 + static_cast<int>(30 * std::sin(x / 90.0 + 2)); }

  int Ground(int x, int y) const {
    const int dither = Noise(x, y) % 3 - 1;
    if (y < FarHillTop(x)) {
      // Sky: the snow ramp's pale blues, lighter toward the horizon.
      return kSnow + std::clamp(y * 8 / 330 + dither, 0, 7);
    }
    if (y < HillTop(x)) return kForest + std::clamp(3 + (y - FarHillTop(x)) / 20 + dither, 0, 7);
    // The road winding down the hill.
    const int roadX = 400 + static_cast<int>(120 * std::sin(y / 60.0));
    if (std::abs(x - roadX) < 6 + (y - 360) / 12) return kEarth + std::clamp(10 + dither * 2, 0, 15);
    const int shade = 14 - (y - HillTop(x)) / 22 + dither;
    return kMeadow + std::clamp(shade, 2, 15);
  }

  void Castle(int left, int base) {
    auto block = [&](int x0, int y0, int x1, int y1) {
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) Put(x, y, kRock + 2 + (Noise(x / 6, y / 4) % 3) + ((x - x0) < 4 ? -2 : 0));
    };
    block(left, base - 90, left + 160, base);          // wall
    block(left - 20, base - 150, left + 20, base);     // left tower
    block(left + 140, base - 150, left + 180, base);   // right tower
    block(left + 60, base - 190, left + 100, base);    // keep
    for (int x = left; x < left + 160; x += 16) block(x, base - 100, x + 8, base - 90);  // battlements
    for (int y = base - 40; y < base; ++y)
      for (int x = left + 70; x < left + 90; ++x) Put(x, y, kWood + 1);  // gate
    // Pointed roofs on the towers and the keep.
    const int roofs[3][2] = {{left, base - 150}, {left + 160, base - 150}, {left + 80, base - 190}};
    for (const auto& roof : roofs)
      for (int y = 0; y < 36; ++y) {
        const int half = 24 - y * 24 / 36;
        for (int dx = -half; dx <= half; ++dx) Put(roof[0] + dx, roof[1] - y, kRoof + 2 + (dx < 0 ? 0 : 2));
      }
  }

  void Tree(int x, int base) {
    for (int y = 0; y < 30; ++y)
      for (int dx = -2; dx <= 2; ++dx) Put(x + dx, base - y, kWood + 2);
    for (int dy = -28; dy <= 28; ++dy)
      for (int dx = -22; dx <= 22; ++dx)
        if (dx * dx + dy * dy < 22 * 22) Put(x + dx, base - 55 + dy, kForest + 2 + (Noise(x + dx, dy) % 4));
  }

  std::vector<uint8_t> pixels_;
};

bool GeneratePalettes() {
  GFX_PALETTE palette;
  char name[32];
  for (int level = 0; level < kLevels; ++level) {
    Build(palette, level);
    std::snprintf(name, sizeof name, "data\\gfx\\pal%d.bbm", level);
    if (!WritePaletteFile(name, palette)) return false;
  }
  // The menu screens share the neutral colours, so the menu's pictures look alike on all.
  Build(palette, kNeutralLevel);
  for (const char* menu : {"data\\gfx\\setup.bbm", "data\\gfx\\setup2.bbm", "data\\gfx\\map.bbm",
                           "data\\gfx\\publish.bbm", "data\\gfx\\tervadun.bbm"})
    if (!WritePaletteFile(menu, palette)) return false;

  QUIT_PICTURE quit;
  const std::vector<uint8_t>& pixels = quit.Draw();
  if (!IffWritePicture("data\\gfx\\demo.lbm", QUIT_PICTURE::kW, QUIT_PICTURE::kH, pixels.data(), QUIT_PICTURE::kW,
                       palette.colours, IFF_BYTERUN1, 0)) {
    std::fprintf(stderr, "mkdata: cannot write data\\gfx\\demo.lbm\n");
    return false;
  }
  return true;
}

}  // namespace

// Early: the sprite, font and texture generators choose their colours from these files.
MKDATA_GENERATOR("palettes", 10, GeneratePalettes);
