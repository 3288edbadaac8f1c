// Lines: the Bresenham pattern in every octant, symmetry, outcodes and the clipped line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "canvas.h"

using Rows = std::vector<std::string>;

namespace {

// Swaps x and y, which turns the expected picture of a flat line into that of a steep one. It
// needs at least one row, and rows of equal length.
Rows Transposed(const Rows& rows) {
  Rows out(rows[0].size(), std::string(rows.size(), '.'));
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) out[x][y] = rows[y][x];
  return out;
}

// Turns the picture upside down, for lines that run the other way in y.
Rows Flipped(Rows rows) {
  std::reverse(rows.begin(), rows.end());
  return rows;
}

// Each call uses a fresh canvas, so the returned rows hold this one line and can be compared
// directly.
Rows DrawLine(int w, int h, int x0, int y0, int x1, int y1) {
  CANVAS c(w, h);
  c.surface.Line(x0, y0, x1, y1, 1);
  return c.Rows();
}

}  // namespace

TEST(Line, FollowsTheIntegerBresenhamWalkInEveryOctant) {
  // dx 6, dy 2: decision -2, 2, -6, -2, 2, -6 steps y after the second and fifth pixel.
  const Rows shallow{"11.....", "..111..", ".....11"};
  // The decision starts at 2 * 2 - 6 = -2, gains 4 on a flat step and loses 8 on a step in y,
  // which happens when it is positive. The other seven octants must give the same picture,
  // mirrored or with its axes swapped.
  EXPECT_EQ(DrawLine(7, 3, 0, 0, 6, 2), shallow);
  EXPECT_EQ(DrawLine(7, 3, 6, 2, 0, 0), shallow);
  EXPECT_EQ(DrawLine(7, 3, 0, 2, 6, 0), Flipped(shallow));
  EXPECT_EQ(DrawLine(7, 3, 6, 0, 0, 2), Flipped(shallow));
  EXPECT_EQ(DrawLine(3, 7, 0, 0, 2, 6), Transposed(shallow));
  EXPECT_EQ(DrawLine(3, 7, 2, 6, 0, 0), Transposed(shallow));
  EXPECT_EQ(DrawLine(3, 7, 2, 0, 0, 6), Flipped(Transposed(shallow)));
  EXPECT_EQ(DrawLine(3, 7, 0, 6, 2, 0), Flipped(Transposed(shallow)));
}

TEST(Line, DiagonalsAndAxisLinesIncludeBothEnds) {
  EXPECT_EQ(DrawLine(4, 4, 0, 0, 3, 3), (Rows{"1...", ".1..", "..1.", "...1"}));
  EXPECT_EQ(DrawLine(4, 4, 3, 0, 0, 3), (Rows{"...1", "..1.", ".1..", "1..."}));
  EXPECT_EQ(DrawLine(4, 2, 1, 1, 3, 1), (Rows{"....", ".111"}));
  EXPECT_EQ(DrawLine(2, 4, 1, 3, 1, 0), (Rows{".1", ".1", ".1", ".1"}));
  EXPECT_EQ(DrawLine(4, 4, 3, 3, 3, 3), (Rows{"....", "....", "....", "...1"}));
}

TEST(Line, ReversedEndPointsSetTheSamePixels) {
  // Direction matters when the decision is exactly 0: from (0, 0) to (2, 1) the middle pixel could
  // go to either row. All 2401 pairs of ends on a 7 by 7 grid are tried, so both directions must
  // settle ties alike.
  for (int x0 = 0; x0 < 7; ++x0)
    for (int y0 = 0; y0 < 7; ++y0)
      for (int x1 = 0; x1 < 7; ++x1)
        for (int y1 = 0; y1 < 7; ++y1)
          ASSERT_EQ(DrawLine(7, 7, x0, y0, x1, y1), DrawLine(7, 7, x1, y1, x0, y0))
              << x0 << "," << y0 << " " << x1 << "," << y1;
}

TEST(Line, PixelsOutsideTheSurfaceAreSkipped) {
  CANVAS c(4, 4);
  // The walk starts at the given end even when it is off the surface, so the visible pixels stay
  // where the whole line puts them.
  c.surface.Line(-3, -3, 5, 5, 1);
  EXPECT_EQ(c.Rows(), (Rows{"1...", ".1..", "..1.", "...1"}));
  EXPECT_TRUE(c.GuardsIntact());
}

TEST(OutCode, CountsTheEdgesAsInside) {
  // Left counts 1, right 2, above 4 and below 8, and a corner region adds two of them: (7, 9) is 2
  // + 8 = 10. Right and bottom belong to the inside here, unlike in the fills.
  const RECT r{2, 3, 6, 8};
  struct Case {
    int x, y, code;
  } cases[] = {{2, 3, 0}, {6, 8, 0}, {4, 5, 0}, {1, 5, 1}, {7, 5, 2}, {4, 2, 4},
               {4, 9, 8}, {1, 2, 5}, {7, 9, 10}, {1, 9, 9}, {7, 2, 6}};
  for (const Case& c : cases) EXPECT_EQ(GFX_SURFACE::OutCode(c.x, c.y, r), c.code) << c.x << "," << c.y;
}

TEST(LineClipped, CutsTheLineToTheRectangle) {
  CANVAS c(8, 6);
  const RECT r{1, 1, 5, 4};
  // The edges are inclusive, so this covers columns 1 to 5. The vertical line is drawn later and
  // owns the crossing at (3, 2).
  c.surface.LineClipped(-4, 2, 20, 2, 1, r);   // horizontal through both sides
  c.surface.LineClipped(3, -10, 3, 30, 2, r);  // vertical through top and bottom
  EXPECT_EQ(c.Rows(), (Rows{"........", "...2....", ".11211..", "...2....", "...2....", "........"}));
  // Identical end points draw nothing, even inside.
  CANVAS d(8, 6);
  d.surface.LineClipped(2, 2, 2, 2, 1, r);
  EXPECT_EQ(d.Rows(), CANVAS(8, 6).Rows());
}

TEST(LineClipped, InsideTheRectangleItIsThePlainLine) {
  const RECT r{0, 0, 9, 9};
  for (int i = 0; i < 200; ++i) {
    const int x0 = i % 10, y0 = (i * 7) % 10, x1 = (i * 3) % 10, y1 = (i / 10) % 10;
    CANVAS a(10, 10), b(10, 10);
    a.surface.LineClipped(x0, y0, x1, y1, 1, r);
    // Line sets one pixel when both ends coincide, while LineClipped sets none, so those cases
    // must skip the plain line.
    if (x0 != x1 || y0 != y1) b.surface.Line(x0, y0, x1, y1, 1);
    ASSERT_EQ(a.Rows(), b.Rows()) << x0 << "," << y0 << " " << x1 << "," << y1;
  }
}

TEST(LineClipped, LinesPassingACornerOutsideDrawNothing) {
  const RECT r{0, 0, 9, 9};
  // Each line's ends lie beyond two different edges, and the line misses the corner
  // between them: only a test after clipping one end can see that.
  const int lines[][4] = {{-10, 5, 5, -10}, {19, 5, 4, -10}, {-10, 4, 5, 19}, {19, 4, 4, 19}, {-3, 1, 1, -3}};
  // The first line has codes 1 and 4, which share no bit, so it cannot be rejected at once.
  // Cutting it at x = 0 gives y = -5, and now both ends are above the rectangle.
  for (const auto& l : lines) {
    CANVAS c(12, 12);
    c.surface.LineClipped(l[0], l[1], l[2], l[3], 1, r);
    EXPECT_EQ(c.Rows(), CANVAS(12, 12).Rows()) << l[0] << "," << l[1] << " " << l[2] << "," << l[3];
  }
}

TEST(LineClipped, EndsOnEveryInputAndStaysInsideTheRectangle) {
  const RECT r{3, 2, 12, 9};
  // The fixed seed makes a failing case repeatable. A clipping loop that stopped making progress
  // would hang in this test.
  std::srand(7);
  for (int i = 0; i < 20000; ++i) {
    // The first half stays within 20 of the origin and often meets the rectangle. The second
    // reaches 2,000,000 either way, where a product of two differences can outgrow 32 bits.
    const int range = i < 10000 ? 40 : 4000000;
    const int x0 = std::rand() % range - range / 2, y0 = std::rand() % range - range / 2;
    const int x1 = std::rand() % range - range / 2, y1 = std::rand() % range - range / 2;
    // The canvas is larger than the rectangle on every side, so a stray pixel next to it is
    // visible to the scan below.
    CANVAS c(16, 12);
    c.surface.LineClipped(x0, y0, x1, y1, 1, r);
    const Rows rows = c.Rows();
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 16; ++x)
        if (rows[y][x] != '.') {
          ASSERT_NE(RectContains(r, x, y), 0) << x0 << "," << y0 << " " << x1 << "," << y1;
        }
  }
}
