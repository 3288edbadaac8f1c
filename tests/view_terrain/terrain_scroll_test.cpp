// The cached terrain image: scrolls equal full redraws, which moves scroll and which
// redraw, the redraw counter and the changed tiles.
#include "terrain_fixture.h"

namespace terrain_test {
namespace {

using TerrainScroll = TerrainFixture;

// The view as a renderer made afresh draws it at (col, row).
std::vector<uint8_t> FullRedraw(TerrainFixture& f, int col, int row) {
  GFX_TERRAIN_RENDERER fresh;
  f.Create(fresh);
  GFX_SURFACE screen = f.Screen();
  uint8_t counter = 0;
  fresh.Render(&screen, col, row, &counter);
  return f.ViewPixels();
}

void CheckScrollsEqualRedraws(TerrainFixture& f, uint32_t seed, int mapSize, int maxStep) {
  std::mt19937 random(seed);
  GFX_TERRAIN_RENDERER scrolling;
  f.Create(scrolling);
  GFX_SURFACE screen = f.Screen();
  uint8_t counter = 0;
  int col = 0, row = 0;
  const int maxCol = mapSize - 16, maxRow = mapSize - 16;
  for (int step = 0; step < 60; ++step) {
    const int span = 2 * maxStep + 1;
    col = std::clamp(col + static_cast<int>(random() % span) - maxStep, 0, maxCol);
    row = std::clamp(row + static_cast<int>(random() % span) - maxStep, 0, maxRow);
    scrolling.Render(&screen, col, row, &counter);
    const std::vector<uint8_t> scrolled = f.ViewPixels();
    ASSERT_EQ(scrolled, FullRedraw(f, col, row)) << "seed " << seed << " step " << step << " at " << col << "," << row;
  }
}

TEST_F(TerrainScroll, AnySequenceOfSmallScrollsEqualsAFullRedraw) {
  for (uint32_t seed = 1; seed <= 3; ++seed) {
    MakeMap(64, 0);
    Roughen(seed, 40, true);
    CheckScrollsEqualRedraws(*this, seed, 64, 3);
  }
}

TEST_F(TerrainScroll, ScrollsOverSteepFoldedTerrainAndLargeStepsStillEqualAFullRedraw) {
  // Heights up to 100 fold slopes over (a later row covers an earlier one); steps up to
  // a whole view mix scrolls and jumps.
  for (uint32_t seed = 11; seed <= 12; ++seed) {
    MakeMap(64, 0);
    Roughen(seed, 100, true);
    CheckScrollsEqualRedraws(*this, seed, 64, 3);
    CheckScrollsEqualRedraws(*this, seed + 100, 64, 18);
  }
}

TEST_F(TerrainScroll, AViewReachingPastTheMapsEdgeLeavesTheOffMapPartEmpty) {
  MakeMap(12, 0);  // narrower and shorter than the view
  Roughen(5, 30, false);
  GFX_TERRAIN_RENDERER renderer;
  Create(renderer);
  GFX_SURFACE screen = Screen();
  uint8_t counter = 0;
  for (const auto& [col, row] : std::vector<std::pair<int, int>>{{0, 0}, {3, 2}, {9, 10}, {1, 0}, {0, 1}}) {
    renderer.Render(&screen, col, row, &counter);
    ASSERT_EQ(ViewPixels(), FullRedraw(*this, col, row));
    // Tile columns beyond the map's last usable one stay black.
    const int firstOff = 11 - col;
    for (int y = 250; y < 600; y += 37)
      for (int x = firstOff * 40; x < 600; x += 13) ASSERT_EQ(screen_[y * kScreenWidth + 200 + x], 0);
  }
}

// After a first frame at (20, 20), a marker is put into the image where a move by (dx, dy)
// copies it to view pixel (x, y): it survives a scroll and is gone after a redraw.
bool MarkerSurvives(TerrainFixture& f, int dx, int dy, int oldX, int oldImageY, int x, int y) {
  GFX_TERRAIN_RENDERER renderer;
  f.Create(renderer);
  GFX_SURFACE screen = f.Screen();
  uint8_t counter = 0;
  renderer.Render(&screen, 20, 20, &counter);
  renderer.CurrentImage()[oldX + oldImageY * renderer.ImageWidth()] = kMarker;
  renderer.Render(&screen, 20 + dx, 20 + dy, &counter);
  return f.screen_[y * kScreenWidth + MAIN_VIEW_LEFT + x] == kMarker;
}

TEST_F(TerrainScroll, MovesOf14ColumnsAnd19RowsScrollWhile15And20Redraw) {
  MakeMap(80, 0);
  EXPECT_TRUE(MarkerSurvives(*this, 14, 0, 14 * 40 + 5, 300, 5, 100));
  EXPECT_FALSE(MarkerSurvives(*this, 15, 0, 14 * 40 + 5, 300, 5, 100));
  EXPECT_TRUE(MarkerSurvives(*this, 0, 19, 20, 970, 20, 10));
  EXPECT_FALSE(MarkerSurvives(*this, 0, 20, 20, 970, 20, 10));
  // Moving left and up shifts the old image right and down.
  EXPECT_TRUE(MarkerSurvives(*this, -14, 0, 20, 300, 14 * 40 + 20, 100));
  EXPECT_FALSE(MarkerSurvives(*this, -15, 0, 20, 300, 14 * 40 + 20, 100));
  EXPECT_TRUE(MarkerSurvives(*this, -3, -2, 20, 300, 3 * 40 + 20, 180));
  EXPECT_TRUE(MarkerSurvives(*this, 0, -13, 20, 250, 20, 13 * 40 + 50));
}

TEST_F(TerrainScroll, WithoutChangesTheCounterDecidesWhetherTheScreenIsUpdated) {
  MakeMap(32, 0);
  GFX_TERRAIN_RENDERER renderer;
  Create(renderer);
  GFX_SURFACE screen = Screen();
  uint8_t counter = 0;
  EXPECT_EQ(renderer.Render(&screen, 2, 3, &counter), 1);  // the first frame draws everything
  EXPECT_EQ(counter, 0);
  std::fill(screen_.begin(), screen_.end(), kMarker);
  EXPECT_EQ(renderer.Render(&screen, 2, 3, &counter), 0);
  EXPECT_EQ(screen_[100 * kScreenWidth + 300], kMarker) << "nothing changed: the screen is left alone";
  counter = 2;
  EXPECT_EQ(renderer.Render(&screen, 2, 3, &counter), 1);
  EXPECT_EQ(counter, 1);
  EXPECT_NE(screen_[100 * kScreenWidth + 300], kMarker);
  // A move redraws, sets the counter and lowers it again at the blit.
  EXPECT_EQ(renderer.Render(&screen, 3, 3, &counter), 1);
  EXPECT_EQ(counter, 0);
  EXPECT_EQ(renderer.LastColumn(), 3);
}

TEST_F(TerrainScroll, TilesMarkedForTheLocalPlayerAreRedrawnAndTheirMarkCleared) {
  MakeMap(32, 0);
  GFX_TERRAIN_RENDERER renderer;
  Create(renderer);
  GFX_SURFACE screen = Screen();
  uint8_t counter = 0;
  renderer.Render(&screen, 0, 0, &counter);
  map_.TileAt(4, 5)->height = 20;  // changed after the first frame
  map_.TileAt(4, 5)->redraw = 0x02;  // marked for player 1 only: not drawn
  EXPECT_EQ(renderer.Render(&screen, 0, 0, &counter), 0);
  map_.TileAt(4, 5)->redraw = 0x01;
  EXPECT_EQ(renderer.Render(&screen, 0, 0, &counter), 1);
  EXPECT_EQ(map_.TileAt(4, 5)->redraw, 0);
  // The tile's top-left corner is lifted by 20 pixels now.
  EXPECT_NE(screen_[(5 * 40 - 10) * kScreenWidth + 200 + 4 * 40 + 1], 0);
}

TEST_F(TerrainScroll, TheCutHeightShortensTheBlit) {
  MakeMap(32, 0);
  GFX_TERRAIN_RENDERER renderer;
  Create(renderer);
  renderer.SetFixedHeight(true, 430);
  GFX_SURFACE screen = Screen();
  uint8_t counter = 0;
  renderer.Render(&screen, 0, 0, &counter);
  EXPECT_NE(screen_[429 * kScreenWidth + 300], 0);
  EXPECT_EQ(screen_[430 * kScreenWidth + 300], 0);
  renderer.SetFixedHeight(false, 0);
  EXPECT_EQ(renderer.BlitHeight(), 600);
}

}  // namespace
}  // namespace terrain_test
