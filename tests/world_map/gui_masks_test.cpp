// The tile masks of the generated GUI sprite pack: the nine sector masks and the sixteen
// reveal discs, placed as the simulation places them.
#include <gtest/gtest.h>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_bob_list.h"
#include "map_fixture.h"
#include "world/terrain/terrain_editor.h"
#include "world/world_sprites.h"

namespace {

// Sector masks take sprites 411..419, one for each of eight orientations and a ninth for all
// round. The disc of radius r is sprite 420 + r - 1, so radius 16 is 435.
constexpr int SECTOR_FIRST = 411, REVEAL_FIRST = 420;

class GuiMasksTest : public ::testing::Test {
 public:
  void SetUp() override { ASSERT_EQ(pack.LoadFile("data\\gfx\\res\\gui.rx"), 1); }
  GFX_BOB_LIST pack;
};

TEST_F(GuiMasksTest, RevealMasksAreDiscsOfTheirRadius) {
  for (int radius = 1; radius <= 16; ++radius) {
    const GFX_BOB* mask = pack.Get(REVEAL_FIRST + radius - 1);
    ASSERT_NE(mask, nullptr) << radius;
    // The size is asserted first because the pixel positions below are derived from it. The odd
    // width gives a true centre: for radius 3 it is 7, and 7 / 2 = 3.
    ASSERT_EQ(mask->width, 2 * radius + 1);
    ASSERT_EQ(mask->height, 2 * radius + 1);
    // Placed at (x - w/2, y - h/2): pixel (r, r) is the tile itself.
    EXPECT_NE(mask->GetPixel(radius, radius), 0);
    EXPECT_NE(mask->GetPixel(0, radius), 0) << "the radius reaches west";
    EXPECT_NE(mask->GetPixel(radius, 2 * radius), 0) << "and south";
    EXPECT_EQ(mask->GetPixel(0, 0), 0) << "a disc, not a square";
  }
}

TEST_F(GuiMasksTest, SectorMasksLookAheadOfTheWatcher) {
  // Orientation: the top-left tile's offset from the watcher as the scan places a w x h
  // mask, and the tile straight ahead at distance 5.
  struct CASE {
    int orientation;
    int aheadX, aheadY;
  } cases[] = {{0, 0, -5}, {1, 4, -4}, {2, 5, 0}, {3, 4, 4}, {4, 0, 5}, {5, -4, 4}, {6, -5, 0}, {7, -4, -4}};
  for (const CASE& c : cases) {
    const GFX_BOB* mask = pack.Get(SECTOR_FIRST + c.orientation);
    ASSERT_NE(mask, nullptr) << c.orientation;
    const int w = mask->width, h = mask->height;
    // Placement per axis: 0 starts the mask at the watcher's column or row, 1 centres it there, 2
    // ends it just before. Orientation 0 is centred in x and has top = -h, so the tile (0, -5)
    // reads row h - 5.
    static constexpr int COLUMN[8] = {1, 0, 0, 0, 1, 2, 2, 2}, ROW[8] = {2, 2, 1, 0, 0, 0, 1, 2};
    const int left = COLUMN[c.orientation] == 0 ? 0 : COLUMN[c.orientation] == 1 ? -(w / 2) : -w;
    const int top = ROW[c.orientation] == 0 ? 0 : ROW[c.orientation] == 1 ? -(h / 2) : -h;
    const auto in = [&](int dx, int dy) {
      const int column = dx - left, row = dy - top;
      // The bounds are tested before the pixel is read, and a tile outside the mask counts as not
      // seen.
      return column >= 0 && row >= 0 && column < w && row < h && mask->GetPixel(column, row) != 0;
    };
    EXPECT_TRUE(in(c.aheadX, c.aheadY)) << c.orientation;
    EXPECT_FALSE(in(-c.aheadX, -c.aheadY)) << "nothing behind, orientation " << c.orientation;
    // For orientations 2, 3 and 4 the watcher's tile lies inside the mask's rectangle, so the
    // pixel itself has to be empty.
    EXPECT_FALSE(in(0, 0)) << "not the watcher's own tile, orientation " << c.orientation;
  }
  const GFX_BOB* around = pack.Get(SECTOR_FIRST + 8);
  ASSERT_NE(around, nullptr);
  EXPECT_EQ(around->width, around->height);
  EXPECT_NE(around->GetPixel(around->width / 2, around->height / 2), 0) << "centred on the watcher";
  EXPECT_NE(around->GetPixel(0, around->height / 2), 0);
}

class RevealWithGuiMasksTest : public map_test::MapTest {
 public:
  void SetUp() override {
    MapTest::SetUp();
    ASSERT_EQ(pack.LoadFile("data\\gfx\\res\\gui.rx"), 1);
    SetWorldSpritePacks(nullptr, &pack);
  }
  void TearDown() override {
    // The registered pointer refers to a member of this fixture, so it is withdrawn before the
    // pack is destroyed.
    SetWorldSpritePacks(nullptr, nullptr);
    MapTest::TearDown();
  }
  int Explored(uint8_t player) {
    int count = 0;
    for (int32_t i = 0; i < map.TileCount(); ++i) count += map.Tiles()[i].IsExplored(player);
    return count;
  }
  GFX_BOB_LIST pack;
  TERRAIN_EDITOR editor;
};

TEST_F(RevealWithGuiMasksTest, RadiiBeyondTheMasksUseTheNearestOne) {
  editor.Reveal(8, 8, 0, 0);
  // The radius 1 disc is a 3 x 3 plus: the centre and its four straight neighbours, without
  // corners such as (7, 7).
  EXPECT_EQ(Explored(0), 5) << "radius 0 reveals with the mask of radius 1";
  EXPECT_TRUE(At(8, 7).IsExplored(0));
  EXPECT_FALSE(At(7, 7).IsExplored(0));
  // Separate players keep the counts apart, since explored tiles of one player would add up over
  // both calls.
  editor.Reveal(8, 8, 20, 1);
  editor.Reveal(8, 8, 16, 2);
  EXPECT_EQ(Explored(1), Explored(2)) << "radius 20 reveals with the mask of radius 16";
  EXPECT_EQ(Explored(1), (SIZE - 1) * (SIZE - 1)) << "the whole usable map of 16 x 16";
}

}  // namespace
