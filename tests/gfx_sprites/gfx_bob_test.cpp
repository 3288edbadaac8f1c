// Sprite drawing: clipping at every edge, offsets, the remapped, silhouette, opaque,
// top-rows, scaled and sheared variants, grabbing and copying.
#include "gfx/gfx_bob.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "test_surface.h"

namespace {

// A w x h sprite whose pixel (c, r) is 1 + r * w + c, except every pixel listed as a hole,
// which is 0 (transparent).
void MakeNumbered(GFX_BOB& bob, uint16_t w, uint16_t h, std::vector<std::pair<int, int>> holes = {}) {
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) pixels[r * w + c] = static_cast<uint8_t>(1 + r * w + c);
  for (auto [c, r] : holes) pixels[r * w + c] = 0;
  ASSERT_EQ(bob.Create(w, h, pixels.data()), 1);
}

// What a transparent draw of `bob` at (x, y) leaves at surface pixel (sx, sy) over `background`.
uint8_t Expected(const GFX_BOB& bob, int x, int y, int sx, int sy, uint8_t background) {
  const int c = sx - (x + bob.xOffset), r = sy - (y + bob.yOffset);
  const uint8_t p = bob.GetPixel(c, r);
  return (c >= 0 && r >= 0 && p) ? p : background;
}

struct DrawCase {
  const char* name;
  int x, y, xOffset, yOffset;
};

void PrintTo(const DrawCase& c, std::ostream* out) {
  *out << c.name << " at (" << c.x << ", " << c.y << ") offsets (" << c.xOffset << ", " << c.yOffset << ")";
}

class SpriteDrawAt : public ::testing::TestWithParam<DrawCase> {};

// Every surface pixel matches the reference model and nothing outside the surface is touched.
TEST_P(SpriteDrawAt, ClipsAndHonoursOffsets) {
  const DrawCase& param = GetParam();
  GFX_BOB bob;
  MakeNumbered(bob, 6, 5, {{2, 2}, {0, 0}});
  bob.xOffset = param.xOffset;
  bob.yOffset = param.yOffset;
  TestSurface target(16, 12, 200);
  bob.Draw(target.Get(), param.x, param.y);
  for (int sy = 0; sy < 12; ++sy)
    for (int sx = 0; sx < 16; ++sx)
      ASSERT_EQ(target.At(sx, sy), Expected(bob, param.x, param.y, sx, sy, 200)) << sx << "," << sy;
  EXPECT_TRUE(target.GuardsIntact());
}

INSTANTIATE_TEST_SUITE_P(Positions, SpriteDrawAt,
                         ::testing::Values(DrawCase{"inside", 4, 3, 0, 0}, DrawCase{"left", -3, 4, 0, 0},
                                           DrawCase{"negative_offset_left", 3, 2, -5, 0},
                                           DrawCase{"top", 5, -2, 0, 0}, DrawCase{"negative_offset_top", 5, 1, 0, -4},
                                           DrawCase{"right", 13, 4, 0, 0}, DrawCase{"bottom", 3, 10, 0, 0},
                                           DrawCase{"one_past_right", 11, 4, 0, 0},
                                           DrawCase{"one_past_bottom", 3, 8, 0, 0},
                                           DrawCase{"offset_right_bottom", 8, 6, 5, 4},
                                           DrawCase{"top_left_corner", -4, -3, 0, 0},
                                           DrawCase{"bottom_right_corner", 14, 11, 0, 0},
                                           DrawCase{"outside_left", -6, 3, 0, 0}, DrawCase{"outside_right", 16, 3, 0, 0},
                                           DrawCase{"outside_top", 3, -5, 0, 0}, DrawCase{"outside_bottom", 3, 12, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteClip, FollowsTheSharedRule) {
  TestSurface target(100, 50);
  struct Case {
    int x, y, w, h;
    int visible, cx, cy, cw, ch;
  } cases[] = {
      {10, 10, 20, 5, 1, 10, 10, 20, 5},   // inside: unchanged
      {-3, 0, 10, 5, 1, 0, 0, 7, 5},       // left edge cut
      {95, 48, 10, 5, 1, 95, 48, 5, 2},    // right and bottom edges cut
      {0, -4, 10, 5, 1, 0, 0, 10, 1},      // top edge cut
      {-10, 0, 10, 5, 0, -10, 0, 10, 5},   // touching the left edge: nothing, values unchanged
      {100, 0, 10, 5, 0, 100, 0, 10, 5},   // right of the surface
      {0, 50, 10, 5, 0, 0, 50, 10, 5},     // below the surface
      {-5, -5, 200, 100, 1, 0, 0, 100, 50},  // larger than the surface on all sides
  };
  for (const Case& c : cases) {
    int32_t x = c.x, y = c.y, w = c.w, h = c.h;
    EXPECT_EQ(GFX_BOB::Clip(target.Get(), &x, &y, &w, &h), c.visible) << c.x << "," << c.y;
    EXPECT_EQ(x, c.cx);
    EXPECT_EQ(y, c.cy);
    EXPECT_EQ(w, c.cw);
    EXPECT_EQ(h, c.ch);
  }
}

TEST(SpriteDraw, RemapSilhouetteAndOpaqueVariants) {
  GFX_BOB bob;
  MakeNumbered(bob, 4, 3, {{1, 1}});
  uint8_t table[256];
  for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(i + 100);

  TestSurface remapped(10, 10, 7), silhouette(10, 10, 7), opaque(10, 10, 7);
  bob.DrawRemapped(remapped.Get(), -1, 2, table);
  bob.DrawSilhouette(silhouette.Get(), -1, 2, 9);
  bob.DrawOpaque(opaque.Get(), -1, 2);
  for (int sy = 0; sy < 10; ++sy)
    for (int sx = 0; sx < 10; ++sx) {
      const uint8_t p = (sx < 3 && sy >= 2 && sy < 5) ? bob.GetPixel(sx + 1, sy - 2) : 0;
      const bool covered = sx < 3 && sy >= 2 && sy < 5;
      EXPECT_EQ(remapped.At(sx, sy), p ? table[p] : 7);
      EXPECT_EQ(silhouette.At(sx, sy), p ? 9 : 7);
      EXPECT_EQ(opaque.At(sx, sy), covered ? p : 7);  // the hole is copied as 0
    }
  EXPECT_TRUE(remapped.GuardsIntact() && silhouette.GuardsIntact() && opaque.GuardsIntact());
}

TEST(SpriteDraw, TopRowsDrawsOnlyTheFirstRows) {
  GFX_BOB bob;
  MakeNumbered(bob, 3, 4);
  for (uint16_t n : {0, 2, 4, 9}) {
    TestSurface target(8, 8);
    bob.DrawTopRows(target.Get(), 1, 1, nullptr, n);
    const int drawn = n < 4 ? n : 4;
    for (int r = 0; r < 4; ++r) EXPECT_EQ(target.At(2, 1 + r), r < drawn ? bob.GetPixel(1, r) : 0) << n;
    EXPECT_EQ(bob.height, 4);
  }
}

TEST(SpriteDraw, ScaledRepeatsSourcePixels) {
  GFX_BOB bob;
  const uint8_t pixels[] = {1, 2, 3, 4};
  bob.Create(2, 2, pixels);
  bob.xOffset = 50;  // ignored by the scaled draw
  TestSurface target(8, 8);
  bob.DrawScaled(target.Get(), 1, 1, 4, 4);
  const uint8_t expected[4][4] = {{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(target.At(1 + c, 1 + r), expected[r][c]);
  EXPECT_EQ(target.At(5, 1), 0);
  EXPECT_EQ(target.At(1, 5), 0);
}

TEST(SpriteDraw, ScaledToZeroOrOffTheSurfaceIsHarmless) {
  GFX_BOB bob;
  MakeNumbered(bob, 5, 5);
  TestSurface target(6, 6);
  bob.DrawScaled(target.Get(), 0, 0, 0, 4);
  bob.DrawScaled(target.Get(), 0, 0, 4, 0);
  GFX_BOB empty;
  empty.Create(0, 0, nullptr);
  empty.DrawScaled(target.Get(), 0, 0, 4, 4);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(target.At(x, y), 0);
  bob.DrawScaled(target.Get(), -4, 3, 20, 20);
  EXPECT_TRUE(target.GuardsIntact());
  EXPECT_EQ(target.At(0, 3), bob.GetPixel(1, 0));
}

// Top row of the band in column k, or -1 when the column is empty.
int BandTop(const TestSurface& target, int k) {
  for (int y = 0; y < target.surface.height; ++y)
    if (target.At(k, y)) return y;
  return -1;
}

TEST(SpriteDraw, ShearedTurnsAndSlopesAStripe) {
  GFX_BOB stripe;  // width 3, height 40: rows become columns
  std::vector<uint8_t> pixels(3 * 40);
  for (int k = 0; k < 40; ++k)
    for (int i = 0; i < 3; ++i) pixels[k * 3 + i] = static_cast<uint8_t>(10 + i);
  stripe.Create(3, 40, pixels.data());

  TestSurface falling(50, 40);
  stripe.DrawSheared(falling.Get(), 2, 5, 20);  // step = 20 * 256 / 40 = 128
  for (int k = 0; k < 40; ++k) {
    ASSERT_EQ(BandTop(falling, 2 + k), 5 + ((k * 128) >> 8)) << k;
    EXPECT_EQ(falling.At(2 + k, 5 + ((k * 128) >> 8) + 2), 12);  // pixel i of the row lands in row i
  }
  EXPECT_EQ(BandTop(falling, 1), -1);
  EXPECT_EQ(BandTop(falling, 42), -1);

  TestSurface rising(50, 40);
  stripe.DrawSheared(rising.Get(), 2, 25, -20);  // raised by 20, starts 20 rows below that
  for (int k = 0; k < 40; ++k) ASSERT_EQ(BandTop(rising, 2 + k), 5 + ((20 * 256 - k * 128) >> 8)) << k;
}

TEST(SpriteDraw, ShearedIsClippedOnEverySide) {
  GFX_BOB stripe;
  std::vector<uint8_t> pixels(4 * 30, 5);
  stripe.Create(4, 30, pixels.data());
  stripe.xOffset = -3;
  TestSurface target(20, 12);
  stripe.DrawSheared(target.Get(), -5, -8, 24);  // footprint from column -8, cut on the left and top
  EXPECT_TRUE(target.GuardsIntact());
  const int step = 24 * 256 / 30;
  for (int k = 8; k < 28; ++k) {  // the column offset counts the columns cut off on the left
    const int top = -8 + ((k * step) >> 8);
    const int sx = -8 + k;
    for (int y = 0; y < 12; ++y) ASSERT_EQ(target.At(sx, y), (y >= top && y < top + 4) ? 5 : 0) << sx << "," << y;
  }
  GFX_BOB empty;
  empty.DrawSheared(target.Get(), 0, 0, 10);  // no rows: nothing to divide by, nothing drawn
  stripe.DrawSheared(target.Get(), 30, 0, -50);
  EXPECT_TRUE(target.GuardsIntact());
}

// Sprites made in code may carry any offset: position plus offset is summed without
// overflow, so far-off parts meet where their sum lands and others draw nothing.
TEST(SpriteDraw, ExtremeOffsetsAddWithoutOverflow) {
  using Draw = void (*)(const GFX_BOB&, const GFX_SURFACE*, int32_t, int32_t);
  const struct {
    const char* name;
    Draw draw;
  } draws[] = {
      {"plain", [](const GFX_BOB& b, const GFX_SURFACE* s, int32_t x, int32_t y) { b.Draw(s, x, y); }},
      {"remapped",
       [](const GFX_BOB& b, const GFX_SURFACE* s, int32_t x, int32_t y) {
         static uint8_t table[256];
         for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(255 - i);
         b.DrawRemapped(s, x, y, table);
       }},
      {"silhouette", [](const GFX_BOB& b, const GFX_SURFACE* s, int32_t x, int32_t y) { b.DrawSilhouette(s, x, y, 7); }},
      {"opaque", [](const GFX_BOB& b, const GFX_SURFACE* s, int32_t x, int32_t y) { b.DrawOpaque(s, x, y); }},
      {"sheared", [](const GFX_BOB& b, const GFX_SURFACE* s, int32_t x, int32_t y) { b.DrawSheared(s, x, y, 3); }},
  };
  for (const auto& d : draws) {
    GFX_BOB reference, far;
    MakeNumbered(reference, 6, 5, {{1, 1}});
    MakeNumbered(far, 6, 5, {{1, 1}});
    TestSurface expected(16, 12, 200), meeting(16, 12, 200), apart(16, 12, 200);
    d.draw(reference, expected.Get(), 4, 2);
    far.xOffset = INT32_MIN + 5;  // INT32_MAX + INT32_MIN + 5 = 4
    far.yOffset = INT32_MIN + 3;
    d.draw(far, meeting.Get(), INT32_MAX, INT32_MAX);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 16; ++x) ASSERT_EQ(meeting.At(x, y), expected.At(x, y)) << d.name << " " << x << "," << y;
    far.xOffset = far.yOffset = INT32_MAX;
    d.draw(far, apart.Get(), INT32_MAX, INT32_MAX);
    far.xOffset = far.yOffset = INT32_MIN;
    d.draw(far, apart.Get(), INT32_MIN, INT32_MIN);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 16; ++x) ASSERT_EQ(apart.At(x, y), 200) << d.name << " " << x << "," << y;
    EXPECT_TRUE(meeting.GuardsIntact() && apart.GuardsIntact()) << d.name;
  }
  GFX_BOB scaled;
  MakeNumbered(scaled, 2, 2);
  TestSurface target(16, 12, 200);
  scaled.DrawScaled(target.Get(), INT32_MAX - 2, INT32_MAX - 2, 8, 8);  // reaches past the 32-bit range
  EXPECT_TRUE(target.GuardsIntact());
}

TEST(SpriteSurface, GrabCopiesTheClippedRectangleOnly) {
  TestSurface source(10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) source.surface.pixels[y * source.surface.pitch + x] = static_cast<uint8_t>(y * 10 + x);
  GFX_BOB block;
  std::vector<uint8_t> marked(4 * 3, 250);
  block.Create(4, 3, marked.data());
  block.xOffset = 5;  // not added by the grab
  block.GrabFromSurface(source.Get(), 8, -1);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      const int sx = 8 + c, sy = -1 + r;
      const bool inside = sx < 10 && sy >= 0;
      EXPECT_EQ(block.GetPixel(c, r), inside ? sy * 10 + sx : 250) << c << "," << r;
    }
}

TEST(SpriteCopy, FromBufferAndFromAnotherSprite) {
  GFX_BOB big;
  MakeNumbered(big, 6, 4);
  GFX_BOB part;
  part.Create(3, 2, nullptr);
  part.CopyFromBuffer(big.pixels + 6 + 2, 6);
  EXPECT_EQ(part.GetPixel(0, 0), big.GetPixel(2, 1));
  EXPECT_EQ(part.GetPixel(2, 1), big.GetPixel(4, 2));
  part.CopyFromBob(&big, 4, 3);  // reaches past the other sprite: those pixels become 0
  EXPECT_EQ(part.GetPixel(0, 0), big.GetPixel(4, 3));
  EXPECT_EQ(part.GetPixel(1, 0), big.GetPixel(5, 3));
  EXPECT_EQ(part.GetPixel(2, 0), 0);
  EXPECT_EQ(part.GetPixel(0, 1), 0);
  EXPECT_EQ(part.GetPixel(3, 0), 0);  // outside the sprite
  EXPECT_EQ(part.GetPixel(-1, 0), 0);
}

TEST(SpriteLifecycle, CreateOverALiveSpriteReplacesItsPixels) {
  GFX_BOB bob;
  MakeNumbered(bob, 8, 8);
  bob.xOffset = 3;
  ASSERT_EQ(bob.Create(2, 1, nullptr), 1);  // the 8 x 8 block is freed (the leak checker sees it)
  EXPECT_EQ(bob.width, 2);
  EXPECT_EQ(bob.height, 1);
  EXPECT_EQ(bob.xOffset, 0);
  EXPECT_EQ(bob.GetPixel(0, 0), 0);
  bob.Release();
  EXPECT_EQ(bob.pixels, nullptr);
  EXPECT_EQ(bob.width, 0);
}

}  // namespace
