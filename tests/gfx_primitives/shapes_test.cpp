// Flood fill and ellipse outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <queue>
#include <set>
#include <utility>

#include "canvas.h"

using Rows = std::vector<std::string>;

namespace {

// The reference: every pixel 4-connected to the seed through pixels of the seed's colour,
// inside the inclusive clip rectangle.
void ReferenceFill(CANVAS& c, int sx, int sy, const RECT& clip, uint8_t colour) {
  // The old colour has to be read before the seed is painted, since it decides which pixels belong
  // to the region. The caller must pass a different fill colour: with the same one, painted pixels
  // would still match and be queued again without end.
  const uint8_t old = c.surface.GetPixel(sx, sy);
  std::queue<std::pair<int, int>> open;
  open.push({sx, sy});
  // Pixels are painted when they are queued, not when they are taken out. The new colour doubles
  // as the visited mark, so each pixel enters the queue at most once.
  c.surface.PutPixel(sx, sy, colour);
  while (!open.empty()) {
    auto [x, y] = open.front();
    open.pop();
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : steps) {
      const int nx = x + s[0], ny = y + s[1];
      // The clip test comes first, so GetPixel is not asked about a neighbour outside the
      // rectangle.
      if (!RectContains(clip, nx, ny) || c.surface.GetPixel(nx, ny) != old) continue;
      c.surface.PutPixel(nx, ny, colour);
      open.push({nx, ny});
    }
  }
}

}  // namespace

// The open pixels form one closed corridor around the inner walls. From (5, 1) the fill has to go
// down, left and up again to reach (3, 1), then around the outside to (7, 1), so a fill that only
// sweeps away from the seed would leave gaps.
TEST(FloodFill, FillsAWindingRegionIncludingPocketsBehindTheSeed) {
  CANVAS c(9, 7);
  Paint(c, {"#########",  //
            "#...#...#",  //
            "#.#.#.#.#",  //
            "#.#...#.#",  //
            "#.#####.#",  //
            "#.......#",  //
            "#########"});
  // The arguments are the seed, the inclusive left, top, right and bottom, then the colour. For a
  // 9 x 7 surface the last column and row are 8 and 6.
  EXPECT_EQ(c.surface.FloodFill(5, 1, 0, 0, 8, 6, 2), 1);
  EXPECT_EQ(c.Rows(), (Rows{"111111111",  //
                            "122212221",  //
                            "121212121",  //
                            "121222121",  //
                            "121111121",  //
                            "122222221",  //
                            "111111111"}));
  EXPECT_TRUE(c.GuardsIntact());
}

TEST(FloodFill, StaysInsideTheInclusiveClipRectangle) {
  CANVAS c(6, 4);
  // The whole surface is one colour, so only the clip can stop the fill: columns 1 to 3 and rows 1
  // to 2 give a 3 x 2 block.
  EXPECT_EQ(c.surface.FloodFill(2, 1, 1, 1, 3, 2, 4), 1);
  EXPECT_EQ(c.Rows(), (Rows{"......", ".444..", ".444..", "......"}));
}

TEST(FloodFill, RefusesASeedOfTheNewColourOrOutsideTheClip) {
  CANVAS c(5, 5, 3);
  EXPECT_EQ(c.surface.FloodFill(2, 2, 0, 0, 4, 4, 3), 0);
  // This seed is a valid surface pixel, but it lies left of and above a clip that starts at (1,
  // 1).
  EXPECT_EQ(c.surface.FloodFill(0, 0, 1, 1, 4, 4, 7), 0);
  EXPECT_EQ(c.surface.FloodFill(5, 2, 0, 0, 9, 9, 7), 0);  // clip cut to the surface
  EXPECT_EQ(c.Rows(), (Rows{"33333", "33333", "33333", "33333", "33333"}));
}

TEST(FloodFill, AClipRectangleBeyondTheSurfaceIsCutToIt) {
  CANVAS c(5, 3);
  EXPECT_EQ(c.surface.FloodFill(0, 0, -10, -10, 100, 100, 6), 1);
  EXPECT_EQ(c.Rows(), (Rows{"66666", "66666", "66666"}));
  EXPECT_TRUE(c.GuardsIntact());
}

TEST(FloodFill, MatchesAFourConnectedRegionFillOnNoisyPictures) {
  // A fixed seed repeats the same pictures on each run with the same C library, so a reported
  // round number can be reproduced.
  std::srand(11);
  for (int round = 0; round < 300; ++round) {
    CANVAS a(23, 17), b(23, 17);
    for (int y = 0; y < 17; ++y)
      for (int x = 0; x < 23; ++x) {
        const uint8_t p = (std::rand() % 100) < 38 ? 1 : 0;
        a.surface.PutPixel(x, y, p);
        b.surface.PutPixel(x, y, p);
      }
    const int sx = std::rand() % 23, sy = std::rand() % 17;
    // Left runs over 0 to 2, top over 0 to 3, right over 18 to 22 and bottom over 15 to 16. The
    // clip therefore stays within the 23 x 17 surface, which ReferenceFill relies on because it
    // does not cut the clip itself.
    const RECT clip{round % 3, round % 4, 22 - round % 5, 16 - round % 2};
    // ReferenceFill paints its seed without checking it against the clip, so rounds with the seed
    // outside are skipped.
    if (!RectContains(clip, sx, sy)) continue;
    a.surface.FloodFill(sx, sy, clip.left, clip.top, clip.right, clip.bottom, 5);
    ReferenceFill(b, sx, sy, clip, 5);
    ASSERT_EQ(a.Rows(), b.Rows()) << "round " << round;
  }
}

TEST(Ellipse, OutlineIsSymmetricClosedAndOnTheCurve) {
  struct Case {
    int rx, ry;
  } cases[] = {{1, 1}, {3, 3}, {7, 7}, {12, 5}, {4, 11}, {20, 2}, {1, 9}};
  for (const Case& e : cases) {
    CANVAS c(64, 64);
    // The largest radii used are 20 across and 11 down, so outlines stay within columns 11 to 51
    // and rows 19 to 41. No case is clipped, which would break the symmetry check.
    const int cx = 31, cy = 30;
    c.surface.Ellipse(cx, cy, e.rx, e.ry, 1);
    std::set<std::pair<int, int>> outline;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (c.surface.GetPixel(x, y)) outline.insert({x - cx, y - cy});
    // The four extreme points are set.
    for (auto p : {std::pair{e.rx, 0}, {-e.rx, 0}, {0, e.ry}, {0, -e.ry}})
      EXPECT_TRUE(outline.count(p)) << e.rx << "x" << e.ry << " at " << p.first << "," << p.second;
    for (auto [x, y] : outline) {
      // Mirrored in both axes.
      EXPECT_TRUE(outline.count({-x, y}) && outline.count({x, -y})) << e.rx << "x" << e.ry;
      // Within about a pixel of the true curve.
      const double t = std::sqrt(double(x) * x / (double(e.rx) * e.rx) + double(y) * y / (double(e.ry) * e.ry));
      // On the exact curve t is 1, and multiplying by the smaller radius turns the deviation into
      // roughly pixels. For radii 12 and 5 the pixel (12, 1) gives t of about 1.02, or 5.1 against
      // 5.
      EXPECT_NEAR(t * std::min(e.rx, e.ry), std::min(e.rx, e.ry), 1.0) << e.rx << "x" << e.ry << " " << x << "," << y;
      // Closed: every pixel touches another one.
      int neighbours = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) neighbours += (dx || dy) && outline.count({x + dx, y + dy});
      EXPECT_GE(neighbours, 1) << e.rx << "x" << e.ry << " " << x << "," << y;
    }
  }
}

TEST(Circle, IsTheRoundEllipseAndClipsAtTheEdges) {
  CANVAS c(7, 7), e(7, 7);
  c.surface.Circle(3, 3, 2, 1);
  e.surface.Ellipse(3, 3, 2, 2, 1);
  EXPECT_EQ(c.Rows(), e.Rows());
  EXPECT_EQ(c.Rows(), (Rows{".......", "..111..", ".1...1.", ".1...1.", ".1...1.", "..111..", "......."}));
  CANVAS clipped(5, 5);
  // With the centre on the corner pixel only the lower right quarter is visible, and the other
  // three must be dropped without touching the guards.
  clipped.surface.Circle(0, 0, 3, 1);
  EXPECT_EQ(clipped.Rows(), (Rows{"...1.", "...1.", "..1..", "11...", "....."}));
  EXPECT_TRUE(clipped.GuardsIntact());
}
