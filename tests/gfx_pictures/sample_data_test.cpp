// The generated data set's pictures load with the game's readers: the texture pages the
// terrain renderer cuts into cells, and the palette files the game and the menu read.
#include <gtest/gtest.h>

#include <memory>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_palette.h"
#include "gfx/iff_picture.h"

TEST(SampleData, TexturePagesAreScrambled256By256Pictures) {
  for (int n = 0; n < 4; ++n) {
    const std::string name = "data\\gfx\\text" + std::to_string(n) + ".dat";
    std::unique_ptr<GFX_BOB> page(IffLoadPicture(name.c_str(), 1));
    ASSERT_NE(page, nullptr) << name;
    EXPECT_EQ(page->width, 256);
    EXPECT_EQ(page->height, 256);
    // The player ramps are remapped per player on sprites; terrain never uses them.
    for (int i = 0; i < 256 * 256; ++i) {
      const uint8_t p = page->pixels[i];
      ASSERT_FALSE(p >= 24 && p <= 31) << name << " texel " << i;
    }
    EXPECT_EQ(std::unique_ptr<GFX_BOB>(IffLoadPicture(name.c_str(), 0)), nullptr) << name << " is not scrambled";
  }
}

TEST(SampleData, GamePalettesGrowBrighterWithTheLevel) {
  int previous = -1;
  for (int level = 0; level < 6; ++level) {
    const std::string name = "data\\gfx\\pal" + std::to_string(level) + ".bbm";
    GFX_PALETTE palette;
    ASSERT_EQ(IffLoadPaletteOnly(name.c_str(), palette), 1) << name;
    int sum = 0;
    for (int c = 3; c < 255 * 3; ++c) sum += palette.colours[c];
    EXPECT_GT(sum, previous) << name;
    previous = sum;
  }
}

TEST(SampleData, MenuPalettesAndTheQuitPictureLoad) {
  for (const char* name : {"data\\gfx\\setup.bbm", "data\\gfx\\setup2.bbm", "data\\gfx\\map.bbm",
                           "data\\gfx\\publish.bbm", "data\\gfx\\tervadun.bbm"}) {
    GFX_PALETTE palette;
    EXPECT_EQ(IffLoadPaletteOnly(name, palette), 1) << name;
  }
  std::unique_ptr<GFX_BOB> quit(IffLoadPicture("data\\gfx\\demo.lbm", 0));
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->width, 800);
  EXPECT_EQ(quit->height, 600);
}
