// Rectangle fills, remaps, spans and frames: pixel tables on small surfaces.
#include <gtest/gtest.h>

#include <numeric>
#include <utility>

#include "canvas.h"

using Rows = std::vector<std::string>;

TEST(FillRect, ClipsRightAndBottomAndWritesTheClippedRectangleBack) {
  CANVAS c(6, 4);
  // FillRect changes the rectangle it is given, so it has to be a variable. Right 20 becomes 6 and
  // bottom 9 becomes 4, the surface's own size.
  RECT r{3, 2, 20, 9};
  c.surface.FillRect(r, 5);
  EXPECT_EQ(c.Rows(), (Rows{"......", "......", "...555", "...555"}));
  EXPECT_EQ(r.right, 6);
  EXPECT_EQ(r.bottom, 4);
  // The pitch is 9 for a width of 6, so a write past the last column would land in guard bytes and
  // not in the next row.
  EXPECT_TRUE(c.GuardsIntact());
}

TEST(FillRect, EmptyOrOffSurfaceRectanglesDrawNothing) {
  // Only the right and bottom edges are cut. A negative left or top rejects the whole rectangle,
  // even when part of it lies on the surface, as in the last two cases.
  const RECT cases[] = {
      {2, 1, 2, 3},     // zero width
      {1, 2, 4, 2},     // zero height
      {4, 1, 2, 3},     // right before left
      {1, 3, 4, 1},     // bottom above top
      {6, 0, 9, 2},     // right of the surface
      {0, 4, 3, 8},     // below the surface
      {-2, 0, 3, 2},    // left outside
      {0, -1, 3, 2},    // top outside
  };
  for (const RECT& rect : cases) {
    CANVAS c(6, 4);
    // A copy is needed because FillRect may write to its argument and the cases are const.
    RECT r = rect;
    c.surface.FillRect(r, 7);
    EXPECT_EQ(c.Rows(), (Rows{"......", "......", "......", "......"})) << rect.left << "," << rect.top;
    EXPECT_TRUE(c.GuardsIntact());
  }
}

TEST(RemapRect, MapsEveryPixelOfTheRectangleThroughTheTable) {
  CANVAS c(5, 3);
  Paint(c, {"12345", "12345", "12345"});
  uint8_t table[256];
  // The table starts as the identity, so only pixels 2 and 3 can change. The rectangle is
  // half-open and covers columns 1 and 2 of rows 1 and 2.
  std::iota(table, table + 256, 0);
  table[2] = 9;
  table[3] = 8;
  c.surface.RemapRect(RECT{1, 1, 3, 3}, table);
  EXPECT_EQ(c.Rows(), (Rows{"12345", "19845", "19845"}));
}

TEST(RemapRect, EmptyOrOffSurfaceRectanglesChangeNothingAndEdgesAreCut) {
  uint8_t table[256];
  // Every value maps to a different one, with 255 wrapping to 0, so a single touched pixel on the
  // blank canvas would show.
  for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(i + 1);
  for (const RECT& rect : {RECT{2, 0, 2, 3}, RECT{3, 2, 1, 1}, RECT{5, 0, 9, 3}, RECT{-1, 0, 2, 2}}) {
    CANVAS c(5, 3);
    c.surface.RemapRect(rect, table);
    EXPECT_EQ(c.Rows(), (Rows{".....", ".....", "....."}));
  }
  CANVAS c(5, 3);
  c.surface.RemapRect(RECT{3, 1, 50, 50}, table);
  EXPECT_EQ(c.Rows(), (Rows{".....", "...11", "...11"}));
  EXPECT_TRUE(c.GuardsIntact());
}

TEST(Spans, AreHalfOpen) {
  CANVAS c(12, 6);
  // HLine takes the two x bounds and then the row, VLine the two y bounds and then the column; the
  // colour comes last. The second bound is excluded, so 4 to 12 fills columns 4 to 11.
  c.surface.HLine(10, 10, 0, 1);  // empty
  c.surface.HLine(7, 3, 0, 1);    // reversed: empty
  c.surface.HLine(0, 1, 1, 2);    // exactly one pixel
  c.surface.HLine(4, 12, 2, 3);   // up to the last column
  c.surface.VLine(5, 5, 0, 4);    // empty
  c.surface.VLine(3, 6, 11, 5);   // down to the last row
  EXPECT_EQ(c.Rows(), (Rows{"............", "2...........", "....33333333", "...........5", "...........5",
                            "...........5"}));
  EXPECT_TRUE(c.GuardsIntact());
}

TEST(Spans, RemapSpansUseTheSameBounds) {
  CANVAS c(5, 4, 1);
  // Everything except 1 maps to 0, so a pixel remapped twice would go from 1 to 2 to 0 and appear
  // as a dot.
  uint8_t table[256] = {};
  table[1] = 2;
  c.surface.RemapHSpan(1, 4, 0, table);
  c.surface.RemapVSpan(1, 4, 0, table);
  c.surface.RemapVSpan(2, 2, 4, table);
  EXPECT_EQ(c.Rows(), (Rows{"12221", "21111", "21111", "21111"}));
}

TEST(PutPixelChecked, WritesOnlyInsideTheSurface) {
  CANVAS c(4, 3);
  // These include the first column and row past the surface as well as negative positions; (4, 0)
  // would fall in the guard gap right of row 0.
  const std::pair<int, int> outside[] = {{4, 0}, {0, 3}, {-1, 0}, {0, -1}, {70000, 1}};
  for (auto [x, y] : outside) c.surface.PutPixelChecked(x, y, 9);
  c.surface.PutPixelChecked(3, 2, 9);
  EXPECT_EQ(c.Rows(), (Rows{"....", "....", "...9"}));
  EXPECT_TRUE(c.GuardsIntact());
}

TEST(Frame, OutlinesTheInsideOfTheRectangle) {
  CANVAS c(7, 5);
  // Right and bottom are exclusive, so the outline runs along column 5 and row 3, the last ones
  // inside.
  c.surface.Frame(RECT{1, 0, 6, 4}, 3);
  EXPECT_EQ(c.Rows(), (Rows{".33333.", ".3...3.", ".3...3.", ".33333.", "......."}));
}

TEST(BevelFrame, DarkLinesOwnTheTwoMixedCorners) {
  CANVAS c(10, 10);
  // The bevel is two pixels thick, with colour 1 at the top and left and colour 2 at the bottom
  // and right. Where they meet, colour 2 wins in both rings: the outer top line stops at column 8
  // and the inner one at column 7, which makes the diagonal step in the corners.
  c.surface.BevelFrame(RECT{0, 0, 10, 10}, 1, 2);
  EXPECT_EQ(c.Rows(), (Rows{"1111111112",  //
                            "1111111122",  //
                            "11......22",  //
                            "11......22",  //
                            "11......22",  //
                            "11......22",  //
                            "11......22",  //
                            "11......22",  //
                            "1222222222",  //
                            "2222222222"}));
  EXPECT_EQ(c.surface.GetPixel(0, 9), 2);
  EXPECT_EQ(c.surface.GetPixel(9, 0), 2);
  EXPECT_TRUE(c.GuardsIntact());
}

TEST(Frames, RectanglesTooSmallForTheirLinesDrawNothing) {
  for (const RECT& rect : {RECT{0, 0, 0, 3}, RECT{2, 2, 2, 2}, RECT{1, 1, 4, 1}}) {
    CANVAS c(5, 4);
    c.surface.Frame(rect, 1);
    c.surface.BevelFrame(rect, 1, 2);
    EXPECT_EQ(c.Rows(), CANVAS(5, 4).Rows());
    EXPECT_TRUE(c.GuardsIntact());
  }
  CANVAS c(5, 4);
  // Two-pixel lines do not fit in one column, so nothing is drawn, not even a part. Frame needs
  // just one pixel each way, as the next call shows.
  c.surface.BevelFrame(RECT{1, 1, 2, 4}, 1, 2);  // one column wide
  EXPECT_EQ(c.Rows(), CANVAS(5, 4).Rows());
  c.surface.Frame(RECT{1, 1, 2, 2}, 3);  // a single pixel
  EXPECT_EQ(c.Rows(), (Rows{".....", ".3...", ".....", "....."}));
}
