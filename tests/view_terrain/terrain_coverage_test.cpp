// Which pixels the terrain's triangles cover: a flat tile exactly its 40 x 40 pixels, and a
// rough map's tiles meeting without gaps or overdraw.
#include "terrain_fixture.h"

#include <algorithm>
#include <array>

#include "view/triangle_rasteriser.h"

namespace terrain_test {
namespace {

using TerrainCoverage = TerrainFixture;

int Image(const GFX_TERRAIN_RENDERER& r, int x, int y) { return r.CurrentImage()[x + y * r.ImageWidth()]; }

TEST_F(TerrainCoverage, AFlatTileCoversExactlyItsFortyByFortyPixels) {
  for (const uint8_t height : {0, 37}) {
    MakeMap(24, height);
    GFX_TERRAIN_RENDERER renderer;
    Create(renderer);
    renderer.DrawTiles(5, 6, 3, 2, 1, 1);  // map tile (5, 6) at view tile (3, 2)
    const int left = 3 * 40, top = 200 + 2 * 40 - height;
    for (int y = 0; y < renderer.ImageHeight(); ++y)
      for (int x = 0; x < renderer.ImageWidth(); ++x) {
        const bool inside = x >= left && x < left + 40 && y >= top && y < top + 40;
        ASSERT_EQ(Image(renderer, x, y) != 0, inside) << "height " << +height << " pixel " << x << "," << y;
      }
  }
}

// Draws every tile of the band on its own and counts how often each image pixel is written.
std::vector<int> CoverageCounts(GFX_TERRAIN_RENDERER& renderer, int cols, int rows) {
  std::vector<int> counts(renderer.ImageWidth() * renderer.ImageHeight(), 0);
  const size_t bytes = counts.size();
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      std::memset(renderer.CurrentImage(), 0, bytes);
      renderer.DrawTiles(c, r, c, r, 1, 1);
      for (size_t i = 0; i < bytes; ++i) counts[i] += renderer.CurrentImage()[i] != 0;
    }
  return counts;
}

TEST_F(TerrainCoverage, TilesOfARandomHeightMapMeetWithoutGapsOrOverdraw) {
  // Heights within a tile's height of each other: no slope folds over.
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    MakeMap(24, 0);
    Roughen(seed, 40, true);
    GFX_TERRAIN_RENDERER renderer;
    Create(renderer);
    const int cols = 15, rows = 20;
    const std::vector<int> counts = CoverageCounts(renderer, cols, rows);
    const int width = renderer.ImageWidth();
    for (int x = 0; x < width; ++x) {
      // In each pixel column the band is one unbroken run, each pixel written once.
      int first = -1, last = -1;
      for (int y = 0; y < renderer.ImageHeight(); ++y) {
        const int n = counts[x + y * width];
        ASSERT_LE(n, 1) << "seed " << seed << " overdraw at " << x << "," << y;
        if (n) {
          if (first < 0) first = y;
          last = y;
        }
      }
      ASSERT_GE(first, 200 - 40) << "x " << x;
      for (int y = first; y <= last; ++y) ASSERT_EQ(counts[x + y * width], 1) << "seed " << seed << " gap at " << x << "," << y;
      // It reaches from the top row's vertices down to the band's bottom row.
      ASSERT_LE(first, 200);
      ASSERT_GE(last, 200 + rows * 40 - 41);
    }
  }
}

TEST_F(TerrainCoverage, TwoTrianglesSharingAnEdgeNeitherOverlapNorLeaveAGap) {
  std::mt19937 random(7);
  std::vector<uint8_t> target(256 * 256), counts(256 * 256);
  std::vector<uint8_t> texture(65536, 1);
  g_triangle.target = target.data();
  g_triangle.pitch = 256;
  g_triangle.height = 256;
  g_triangle.texture = texture.data();
  g_triangle.shade = shade_.data();
  for (int round = 0; round < 200; ++round) {
    // A quad a, b, c, d (clockwise) split along a-c into (a, b, c) and (a, c, d).
    auto point = [&](int x0, int y0) {
      return GFX_TRIANGLE_VERTEX{(x0 + static_cast<int>(random() % 64)) * 16 + static_cast<int>(random() % 16),
                                 (y0 + static_cast<int>(random() % 64)) * 16 + static_cast<int>(random() % 16), 16 * 256};
    };
    const GFX_TRIANGLE_VERTEX a = point(0, 0), b = point(128, 0), c = point(128, 128), d = point(0, 128);
    std::fill(counts.begin(), counts.end(), 0);
    for (const auto& tri : {std::array<GFX_TRIANGLE_VERTEX, 3>{a, b, c}, std::array<GFX_TRIANGLE_VERTEX, 3>{a, c, d}}) {
      std::fill(target.begin(), target.end(), 0);
      for (int i = 0; i < 3; ++i) g_triangle.vertices[i] = tri[i];
      RasteriseTriangle();
      for (size_t i = 0; i < target.size(); ++i) counts[i] += target[i] != 0;
    }
    // Along every row crossing the shared edge the two spans touch: one run, no pixel twice.
    for (int y = 0; y < 256; ++y) {
      int first = -1, last = -1;
      for (int x = 0; x < 256; ++x) {
        ASSERT_LE(counts[x + y * 256], 1) << "round " << round;
        if (counts[x + y * 256]) {
          if (first < 0) first = x;
          last = x;
        }
      }
      for (int x = first; first >= 0 && x <= last; ++x) ASSERT_EQ(counts[x + y * 256], 1) << "round " << round << " row " << y;
    }
  }
}

TEST_F(TerrainCoverage, ATriangleOutsideTheTargetOrGivenCounterClockwiseDrawsNothing) {
  std::vector<uint8_t> target(64 * 64, 0), texture(65536, 5);
  g_triangle.target = target.data();
  g_triangle.pitch = 64;
  g_triangle.height = 64;
  g_triangle.texture = texture.data();
  g_triangle.shade = shade_.data();
  const GFX_TRIANGLE_VERTEX cases[][3] = {
      {{0, 0, 0}, {64 * 16, 64 * 16, 0}, {0, 64 * 16, 0}},           // clockwise, inside: drawn
      {{0, 0, 0}, {0, 64 * 16, 0}, {64 * 16, 64 * 16, 0}},           // counter-clockwise
      {{0, -16, 0}, {64 * 16, 64 * 16, 0}, {0, 64 * 16, 0}},         // above the target
      {{0, 0, 0}, {65 * 16, 64 * 16, 0}, {0, 64 * 16, 0}},           // right of it
      {{0, 0, 0}, {64 * 16, 5000 * 16, 0}, {0, 64 * 16, 0}},         // far below (past the edge table)
      {{0, 0, 0}, {64 * 16, 64 * 16, 40 * 256}, {0, 64 * 16, 0}},    // light beyond the shade table
  };
  for (size_t k = 0; k < std::size(cases); ++k) {
    std::fill(target.begin(), target.end(), 0);
    for (int i = 0; i < 3; ++i) g_triangle.vertices[i] = cases[k][i];
    RasteriseTriangle();
    const bool drawn = std::count(target.begin(), target.end(), 5) > 0;
    EXPECT_EQ(drawn, k == 0) << "case " << k;
  }
}

TEST_F(TerrainCoverage, HeightsAndLightFromTheMapAreCutToWhatTheImageAndShadeTableHold) {
  MakeMap(24, 0);
  // Bytes a damaged map could carry: light far above 32, heights far above 100.
  for (int i = 0; i < map_.TileCount(); ++i) {
    map_.Tiles()[i].light = 200;
    map_.Tiles()[i].height = 255;
  }
  for (int t = 0; t < 256; ++t) shade_[32 * 256 + t] = kMarker;  // the brightest row
  GFX_TERRAIN_RENDERER renderer;
  Create(renderer);
  renderer.DrawTiles(0, 0, 0, 0, 15, 1);
  // Drawn lifted by 100 pixels (the margin's limit) at the brightest level.
  EXPECT_EQ(Image(renderer, 20, 100), kMarker);
  EXPECT_EQ(Image(renderer, 20, 139), kMarker);
  EXPECT_EQ(Image(renderer, 20, 140), 0);
  EXPECT_EQ(Image(renderer, 20, 99), 0);
}

TEST_F(TerrainCoverage, UnexploredCornersAreDrawnWithShadeRowZero) {
  MakeMap(24, 0);
  for (int t = 0; t < 256; ++t) shade_[t] = kMarker;  // row 0
  for (int i = 0; i < map_.TileCount(); ++i) map_.Tiles()[i].explored = 0x02;  // player 1 only
  GFX_TERRAIN_RENDERER renderer;
  Create(renderer);
  renderer.DrawTiles(4, 4, 0, 0, 1, 1);
  for (int y = 200; y < 240; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(Image(renderer, x, y), kMarker);
}

}  // namespace
}  // namespace terrain_test
