// The generated GUI sprite pack holds every picture the in-game interface looks up, each
// anchored the way its widget draws it and small or large enough for its place. Runs in the
// generated game directory.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_bob_list.h"

namespace {

// Loads the sprite pack anew for each test and compares it with expectations kept as ranges of
// sprite numbers. The first test walks the ranges and applies the size limits and the anchor rule
// of each; the others look at the large backgrounds, the player colour ramp and the differences
// between pictures of one kind. An offset places the picture's top-left corner relative to the
// draw point, so centred pictures have negative offsets.
enum class Anchor { CENTRE, TOP_LEFT, HOT_SPOT };

struct Group {
  const char* what;
  int first, last;  // inclusive
  Anchor anchor;
  int maxWidth, maxHeight;  // 0: no limit
};

// Numbers between the ranges, such as 33 or 177, are not looked up by this table. A row holds one
// unbroken range, so separate numbers of one kind, like 176 and 179, need rows of their own.
const Group kGroups[] = {
    {"default and scroll cursors", 0, 8, Anchor::HOT_SPOT, 32, 32},
    {"army buttons", 22, 32, Anchor::CENTRE, 50, 36},
    {"previous, next, deliveries, repairs", 34, 39, Anchor::CENTRE, 28, 28},
    {"not available", 40, 40, Anchor::CENTRE, 28, 28},
    {"equip", 41, 41, Anchor::CENTRE, 28, 28},
    {"formation figures", 42, 47, Anchor::CENTRE, 20, 20},
    {"marker", 48, 48, Anchor::TOP_LEFT, 12, 12},
    {"slider knob", 131, 131, Anchor::CENTRE, 24, 24},
    {"unit icons", 140, 174, Anchor::CENTRE, 30, 28},
    {"unit state marks", 176, 176, Anchor::TOP_LEFT, 12, 12},
    {"unit state marks", 179, 179, Anchor::TOP_LEFT, 12, 12},
    {"house icons", 300, 328, Anchor::CENTRE, 30, 30},
    {"road tool", 334, 336, Anchor::CENTRE, 30, 30},
    {"plan eraser", 339, 339, Anchor::CENTRE, 30, 30},
    {"ware icons", 350, 376, Anchor::CENTRE, 22, 22},
    {"button texture", 401, 401, Anchor::TOP_LEFT, 0, 0},
    {"panel, screen, message window", 402, 405, Anchor::TOP_LEFT, 800, 600},
    {"tab icons", 438, 442, Anchor::CENTRE, 40, 34},
    {"join refused cursor", 449, 449, Anchor::HOT_SPOT, 32, 32},
    {"own house and unit cursors", 451, 452, Anchor::HOT_SPOT, 32, 32},
    {"walk cursor", 454, 454, Anchor::HOT_SPOT, 32, 32},
    {"attack cursor", 456, 456, Anchor::HOT_SPOT, 32, 32},
    {"blocked and join cursors", 458, 459, Anchor::HOT_SPOT, 32, 32},
    {"message icons", 490, 499, Anchor::TOP_LEFT, 30, 48},
    {"direction cursors", 510, 518, Anchor::HOT_SPOT, 32, 32},
    {"unit portraits", 520, 554, Anchor::CENTRE, 54, 100},
};

class GuiSamplePack : public ::testing::Test {
 protected:
  // A fatal failure here makes the framework skip the test body, so no test looks up sprites in a
  // pack that did not load.
  void SetUp() override { ASSERT_EQ(pack.LoadFile("data\\gfx\\res\\gui.rx"), 1); }
  GFX_BOB_LIST pack;
};

TEST_F(GuiSamplePack, HoldsEveryPictureTheInterfaceLooksUp) {
  for (const Group& group : kGroups)
    for (int n = group.first; n <= group.last; ++n) {
      // The checks below carry no message of their own; the trace adds the group and number to
      // each failure.
      SCOPED_TRACE(testing::Message() << group.what << " " << n);
      const GFX_BOB* sprite = pack.Get(n);
      // A missing or empty picture ends the whole test, while a wrong size or offset is reported
      // and the walk goes on.
      ASSERT_NE(sprite, nullptr);
      ASSERT_GT(sprite->width, 0);
      ASSERT_GT(sprite->height, 0);
      if (group.maxWidth) {
        EXPECT_LE(sprite->width, group.maxWidth);
      }
      if (group.maxHeight) {
        EXPECT_LE(sprite->height, group.maxHeight);
      }
      switch (group.anchor) {
        case Anchor::TOP_LEFT:
          EXPECT_EQ(sprite->xOffset, 0);
          EXPECT_EQ(sprite->yOffset, 0);
          break;
        case Anchor::CENTRE:  // the draw point lies in the middle third of the picture
          // For a width of 30 the middle is 15 and the tolerance 30 / 6 + 1 = 6, so xOffset may
          // run from -21 to -9.
          EXPECT_NEAR(-sprite->xOffset, sprite->width / 2.0, sprite->width / 6.0 + 1);
          EXPECT_NEAR(-sprite->yOffset, sprite->height / 2.0, sprite->height / 6.0 + 1);
          break;
        case Anchor::HOT_SPOT:  // the draw point is a pixel of the picture
          EXPECT_LE(sprite->xOffset, 0);
          EXPECT_LE(sprite->yOffset, 0);
          // With a width of 32, xOffset may be 0 to -31; -32 would put the draw point just past
          // the right edge.
          EXPECT_LT(-sprite->xOffset, sprite->width);
          EXPECT_LT(-sprite->yOffset, sprite->height);
          break;
      }
    }
}

TEST_F(GuiSamplePack, BackgroundsCoverWhatTheyStandBehind) {
  struct Size {
    int number, width, height;
  };
  for (const Size& s : {Size{402, 200, 400}, Size{403, 800, 600}, Size{404, 600, 170}, Size{405, 600, 20}}) {
    const GFX_BOB* sprite = pack.Get(s.number);
    ASSERT_NE(sprite, nullptr) << s.number;
    EXPECT_EQ(sprite->width, s.width) << s.number;
    EXPECT_EQ(sprite->height, s.height) << s.number;
    // Opaque: no transparent pixel lets an older frame show through.
    for (int i = 0; i < sprite->width * sprite->height; ++i) ASSERT_NE(sprite->pixels[i], 0) << s.number;
  }
  // The button texture leaves room for the widest buttons (180 x 40) at different places.
  const GFX_BOB* texture = pack.Get(401);
  ASSERT_NE(texture, nullptr);
  // At least 242 x 102 is needed, so a 180 x 40 cut can start up to 62 pixels in from either edge.
  EXPECT_GT(texture->width, 181 + 60);
  EXPECT_GT(texture->height, 41 + 60);
}

TEST_F(GuiSamplePack, UnitClothesUseThePlayerColourRamp) {
  // Covers 140 to 163 and 520 to 543, the first 24 numbers of the icon and portrait ranges.
  for (int type = 0; type < 24; ++type)
    for (int number : {140 + type, 520 + type}) {
      const GFX_BOB* sprite = pack.Get(number);
      ASSERT_NE(sprite, nullptr);
      int ramp = 0;
      // Each comparison adds 0 or 1, so ramp counts the pixels with palette indices 24 to 31; at
      // least 5 are needed.
      for (int i = 0; i < sprite->width * sprite->height; ++i) ramp += sprite->pixels[i] >= 24 && sprite->pixels[i] <= 31;
      EXPECT_GT(ramp, 4) << number;
    }
}

TEST_F(GuiSamplePack, PicturesOfOneKindDiffer) {
  // Every house, ware and unit type has a picture of its own.
  auto same = [](const GFX_BOB* a, const GFX_BOB* b) {
    // Sizes must match before the pixels are compared, since the loop indexes both pictures with
    // a's dimensions.
    if (a->width != b->width || a->height != b->height) return false;
    for (int i = 0; i < a->width * a->height; ++i)
      if (a->pixels[i] != b->pixels[i]) return false;
    return true;
  };
  // The first element names std::pair so that the type of the list can be deduced; the bare braces
  // then convert to it.
  for (auto [first, last] : {std::pair{300, 328}, {350, 376}, {140, 163}, {510, 518}, {490, 499}})
    for (int a = first; a <= last; ++a)
      for (int b = a + 1; b <= last; ++b) {
        EXPECT_FALSE(same(pack.Get(a), pack.Get(b))) << a << " and " << b;
      }
}

}  // namespace
