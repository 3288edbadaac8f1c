// Road and work overlays composed over a tile's ground in page 3's scratch cell.
#include "terrain_fixture.h"

namespace terrain_test {
namespace {

using TerrainOverlay = TerrainFixture;

constexpr int kScratch = 192;  // the scratch cell's first texel column and row

uint8_t PageTexel(const uint8_t* page, int u, int v) { return page[v * 256 + u]; }

class OverlayPieces : public TerrainOverlay {
 public:
  void SetUp() override {
    TerrainOverlay::SetUp();
    MakeMap(16, 0);
    uint8_t* page3 = pages_[3];
    // Piece 2 (texels u 64-95, v 224-255): see-through except a marker texel at (3, 1) of
    // its cell and an L of 40s along its top row.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) page3[(224 + y) * 256 + 64 + x] = 0;
    page3[(224 + 1) * 256 + 64 + 3] = kMarker;
    for (int x = 0; x < 32; ++x) page3[224 * 256 + 64 + x] = 40;
  }
};

TEST_F(OverlayPieces, APieceTurnedLikeTheTileIsComposedUnrotatedOverTheGround) {
  MAP_TILE& tile = *map_.TileAt(3, 3);
  tile.terrain = 9;  // page 0, cell 9: texels from (32, 32)
  tile.SetRotation(1);
  tile.overlay = 0x13;  // piece 2, rotation 1: b = 0
  GFX_TERRAIN_RENDERER renderer;
  Create(renderer);
  renderer.ComposeOverlay(tile);
  const uint8_t* page3 = pages_[3];
  EXPECT_EQ(PageTexel(page3, kScratch + 3, kScratch + 1), kMarker);
  EXPECT_EQ(PageTexel(page3, kScratch + 10, kScratch), 40);
  // Where the piece is see-through, the ground shows.
  EXPECT_EQ(PageTexel(page3, kScratch + 5, kScratch + 9), PageTexel(pages_[0], 32 + 5, 32 + 9));
}

TEST_F(OverlayPieces, EachRelativeTurnMovesThePieceAQuarterTurn) {
  MAP_TILE& tile = *map_.TileAt(3, 3);
  tile.terrain = 0;
  tile.SetRotation(0);
  GFX_TERRAIN_RENDERER renderer;
  Create(renderer);
  // O(3, 1) lands where S(x, y) reads it: b = 1 S(x, y) = O(y, 31 - x) -> (30, 3); b = 2 -> (28, 30);
  // b = 3 -> (1, 28).
  const int expected[4][2] = {{3, 1}, {30, 3}, {28, 30}, {1, 28}};
  for (int b = 0; b < 4; ++b) {
    tile.overlay = static_cast<uint8_t>(b << 4 | 3);
    renderer.ComposeOverlay(tile);
    EXPECT_EQ(PageTexel(pages_[3], kScratch + expected[b][0], kScratch + expected[b][1]), kMarker) << "turn " << b;
  }
}

TEST_F(OverlayPieces, APieceNumberBeyondTheRowOfPiecesLeavesJustTheGround) {
  MAP_TILE& tile = *map_.TileAt(3, 3);
  tile.terrain = 9;
  tile.overlay = 0x0F;  // piece 14: no such cell
  GFX_TERRAIN_RENDERER renderer;
  Create(renderer);
  renderer.ComposeOverlay(tile);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      ASSERT_EQ(PageTexel(pages_[3], kScratch + x, kScratch + y), PageTexel(pages_[0], 32 + x, 32 + y));
}

TEST_F(OverlayPieces, ATileWithAnOverlayIsDrawnFromTheScratchCell) {
  for (int i = 0; i < map_.TileCount(); ++i) map_.Tiles()[i].terrain = 0;
  MAP_TILE& tile = *map_.TileAt(3, 3);
  tile.overlay = 0x03;
  // Make the piece solid so the whole tile shows it.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) pages_[3][(224 + y) * 256 + 64 + x] = kMarker;
  GFX_TERRAIN_RENDERER renderer;
  Create(renderer);
  renderer.DrawTiles(3, 3, 0, 0, 1, 1);
  for (int y = 200; y < 240; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(renderer.CurrentImage()[y * renderer.ImageWidth() + x], kMarker);
}

}  // namespace
}  // namespace terrain_test
