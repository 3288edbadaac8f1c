// The generated data set's pictures load with the game's readers: the texture pages the
// terrain renderer cuts into cells, the palette files the game and the menu read, and the
// menu's pictures and remap tables.
#include <gtest/gtest.h>

#include <memory>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_bob_list.h"
#include "gfx/gfx_palette.h"
#include "gfx/iff_picture.h"
#include "gfx/system_palette.h"
#include "sys/memory.h"
#include "sys/sys_file.h"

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

// The menu's picture pack: the full-screen pictures are whole screens, the pieces the
// screens place by fixed rectangles (flags 30 x 30, dots 20 x 20, the paper 360 x 400) have
// those sizes, and the others exist.
TEST(SampleData, MenuPicturePackHoldsEveryPicture) {
  GFX_BOB_LIST pack;
  ASSERT_EQ(pack.LoadFile("data\\gfx\\res\\guimain.rx"), 1);
  ASSERT_EQ(pack.count, 18);
  struct Size {
    int index, width, height;
  };
  for (const Size& size : {Size{1, 800, 600}, Size{6, 800, 600}, Size{11, 800, 600}, Size{9, 30, 30},
                           Size{10, 30, 30}, Size{14, 360, 400}, Size{15, 20, 20}}) {
    const GFX_BOB* picture = pack.Get(size.index);
    ASSERT_NE(picture, nullptr) << size.index;
    EXPECT_EQ(picture->width, size.width) << size.index;
    EXPECT_EQ(picture->height, size.height) << size.index;
  }
  for (int i = 0; i < 18; ++i) {
    const GFX_BOB* picture = pack.Get(i);
    ASSERT_NE(picture, nullptr) << i;
    EXPECT_GT(picture->width, 0) << i;
    // The side pictures stand at left 30 and 554: they fit beside each other on the screen.
    if (i == 4 || i == 5) {
      EXPECT_LE(picture->width, 216) << i;
    }
  }
  // The menu's reserved entries (system colours, player colours) are never painted.
  for (int i : {1, 2, 3, 4, 5, 0}) {
    const GFX_BOB* picture = pack.Get(i);
    for (int p = 0; p < picture->width * picture->height; ++p) {
      const int c = picture->pixels[p];
      ASSERT_TRUE(c == 0 || (!IsSystemColour(c) && (c < 220 || c > 225))) << "picture " << i << " pixel " << p;
    }
  }
}

// Both remap files hold five tables of 256 entries; each table maps onto entries whose
// colour no menu screen replaces, the darkening table darkens and the light bevel lightens.
TEST(SampleData, MenuRemapTablesMapOntoStableColours) {
  GFX_PALETTE palette;
  ASSERT_EQ(IffLoadPaletteOnly("data\\gfx\\setup.bbm", palette), 1);
  auto brightness = [&](int i) { return palette.colours[i * 3] + palette.colours[i * 3 + 1] + palette.colours[i * 3 + 2]; };
  for (const char* name : {"data\\gfx\\remap.dat", "data\\gfx\\remap2.dat"}) {
    uint32_t size = 0;
    uint8_t* bytes = LoadWholeFile(name, &size);
    ASSERT_NE(bytes, nullptr) << name;
    ASSERT_EQ(size, 1280u) << name;
    for (int i = 0; i < 1280; ++i) {
      const int c = bytes[i];
      ASSERT_TRUE(!IsSystemColour(c) && (c < 220 || c > 225)) << name << " byte " << i;
    }
    const int sample = 165;  // a light stone grey
    EXPECT_LT(brightness(bytes[sample]), brightness(sample)) << name;
    EXPECT_GT(brightness(bytes[512 + sample]), brightness(sample)) << name;
    MemFree(bytes);
  }
}
