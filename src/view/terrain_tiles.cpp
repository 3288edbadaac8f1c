// The terrain renderer's tiles: each map tile is split along its top-left to bottom-right
// diagonal into two clockwise triangles, lit by the light of its four corners and textured
// from its cell of a texture page, or from the scratch cell where a road or work overlay
// has been composed over its ground.
#include <algorithm>
#include <cstring>

#include "session/game_session.h"
#include "view/terrain_renderer.h"
#include "view/terrain_uv_table.h"
#include "view/triangle_rasteriser.h"
#include "world/map/world_map.h"
#include "world/world.h"

namespace {

constexpr int kCellTexels = 32;
constexpr int kPageSize = 256;
constexpr int kOverlayPieces = 8;  // the cells of page 3's last cell row
constexpr int kOverlayRowV = 224;

uint8_t LocalPlayerBit() { return static_cast<uint8_t>(1u << (g_session.ownPlayer & 7)); }

// A corner of the tile: its screen position and light. Heights and light come from maps
// and savegames; they are cut to the ranges the image's margin and the shade table hold.
GFX_TRIANGLE_VERTEX Corner(int32_t mapCol, int32_t mapRow, int32_t x, int32_t y, uint8_t playerBit) {
  const MAP_TILE& tile = *g_map->TileAt(static_cast<uint8_t>(mapCol), static_cast<uint8_t>(mapRow));
  const int32_t height = std::min<int32_t>(tile.height, MAX_TILE_HEIGHT);
  const int32_t light = (tile.explored & playerBit) ? std::min<int32_t>(tile.light, MAX_TILE_LIGHT) * 256 : 0;
  return GFX_TRIANGLE_VERTEX{x, y - height * 16, light};
}

}  // namespace

void GFX_TERRAIN_RENDERER::DrawTile(int32_t c, int32_t r, int32_t x, int32_t y) {
  MAP_TILE& tile = *g_map->TileAt(static_cast<uint8_t>(c), static_cast<uint8_t>(r));
  tile.redraw = 0;
  const uint8_t bit = LocalPlayerBit();
  const int32_t step = TERRAIN_TILE_UNITS;
  const GFX_TRIANGLE_VERTEX tl = Corner(c, r, x, y, bit);
  const GFX_TRIANGLE_VERTEX tr = Corner(c + 1, r, x + step, y, bit);
  const GFX_TRIANGLE_VERTEX bl = Corner(c, r + 1, x, y + step, bit);
  const GFX_TRIANGLE_VERTEX br = Corner(c + 1, r + 1, x + step, y + step, bit);

  const int rotation = tile.Rotation();
  const TERRAIN_UV* uv;
  if (tile.overlay & 0x0F) {
    ComposeOverlay(tile);
    g_triangle.texture = pages_[TERRAIN_OVERLAY_PAGE];
    uv = TERRAIN_UV_TABLE[TERRAIN_OVERLAY_CELL][rotation];
  } else {
    g_triangle.texture = pages_[tile.terrain / 64];
    uv = TERRAIN_UV_TABLE[tile.terrain % 64][rotation];
  }
  auto setUv = [&](int i, const TERRAIN_UV& corner) { g_triangle.uv[i] = GFX_TRIANGLE_UV{corner.u, corner.v}; };

  g_triangle.vertices[0] = tl;
  g_triangle.vertices[1] = br;
  g_triangle.vertices[2] = bl;
  setUv(0, uv[CORNER_TL]);
  setUv(1, uv[CORNER_BR]);
  setUv(2, uv[CORNER_BL]);
  RasteriseTriangle();

  g_triangle.vertices[0] = tl;
  g_triangle.vertices[1] = tr;
  g_triangle.vertices[2] = br;
  setUv(0, uv[CORNER_TL]);
  setUv(1, uv[CORNER_TR]);
  setUv(2, uv[CORNER_BR]);
  RasteriseTriangle();
}

void GFX_TERRAIN_RENDERER::DrawTiles(int32_t mapCol, int32_t mapRow, int32_t viewCol, int32_t viewRow, int32_t cols,
                                     int32_t rows) {
  if (!MapUsable() || !current_) return;
  g_triangle.target = current_;
  g_triangle.pitch = imageWidth_;
  g_triangle.height = imageHeight_;
  g_triangle.shade = shade_;
  // Only tiles with all four corners on the map are drawn (a view wider than the map
  // leaves the rest empty).
  const int32_t lastCol = g_map->Width() - 2, lastRow = g_map->Height() - 2;
  for (int32_t j = 0; j < rows; ++j) {
    const int32_t r = mapRow + j;
    if (r < 0 || r > lastRow) continue;
    for (int32_t i = 0; i < cols; ++i) {
      const int32_t c = mapCol + i;
      if (c < 0 || c > lastCol) continue;
      DrawTile(c, r, (viewCol + i) * TERRAIN_TILE_UNITS, (viewRow + j) * TERRAIN_TILE_UNITS + TERRAIN_TOP_MARGIN * 16);
    }
  }
}

bool GFX_TERRAIN_RENDERER::DrawChangedTiles(int32_t mapCol, int32_t mapRow, int32_t viewCol, int32_t viewRow,
                                            int32_t cols, int32_t rows) {
  if (!MapUsable() || !current_) return false;
  g_triangle.target = current_;
  g_triangle.pitch = imageWidth_;
  g_triangle.height = imageHeight_;
  g_triangle.shade = shade_;
  const uint8_t bit = LocalPlayerBit();
  const int32_t lastCol = g_map->Width() - 2, lastRow = g_map->Height() - 2;
  bool drawn = false;
  for (int32_t j = 0; j < rows; ++j) {
    const int32_t r = mapRow + j;
    if (r < 0 || r > lastRow) continue;
    for (int32_t i = 0; i < cols; ++i) {
      const int32_t c = mapCol + i;
      if (c < 0 || c > lastCol) continue;
      if (!(g_map->TileAt(static_cast<uint8_t>(c), static_cast<uint8_t>(r))->redraw & bit)) continue;
      DrawTile(c, r, (viewCol + i) * TERRAIN_TILE_UNITS, (viewRow + j) * TERRAIN_TILE_UNITS + TERRAIN_TOP_MARGIN * 16);
      drawn = true;
    }
  }
  return drawn;
}

void GFX_TERRAIN_RENDERER::ComposeOverlay(const MAP_TILE& tile) {
  uint8_t* scratchPage = pages_[TERRAIN_OVERLAY_PAGE];
  if (!scratchPage) return;
  const int scratchU = (TERRAIN_OVERLAY_CELL % 8) * kCellTexels, scratchV = (TERRAIN_OVERLAY_CELL / 8) * kCellTexels;
  uint8_t* scratch = scratchPage + scratchV * kPageSize + scratchU;
  // 1: the tile's own ground, unrotated.
  const uint8_t* groundPage = pages_[tile.terrain / 64];
  if (groundPage) {
    const uint8_t* ground = groundPage + ((tile.terrain / 8) % 8) * kCellTexels * kPageSize + (tile.terrain % 8) * kCellTexels;
    for (int y = 0; y < kCellTexels; ++y) std::memmove(scratch + y * kPageSize, ground + y * kPageSize, kCellTexels);
  }
  // 2: the piece over it, turned so that the tile's own rotation, applied when the cell is
  // drawn, gives the overlay's rotation. A piece number beyond the row of pieces (a bad
  // map byte) leaves the ground alone.
  const int piece = (tile.overlay & 0x0F) - 1;
  if (piece >= kOverlayPieces) return;
  const int turn = ((tile.overlay >> 4) - tile.Rotation()) & 3;
  const uint8_t* pieceCell = scratchPage + kOverlayRowV * kPageSize + piece * kCellTexels;
  auto pieceTexel = [&](int x, int y) { return pieceCell[y * kPageSize + x]; };
  const int last = kCellTexels - 1;
  for (int y = 0; y < kCellTexels; ++y)
    for (int x = 0; x < kCellTexels; ++x) {
      uint8_t texel;
      switch (turn) {
        case 0: texel = pieceTexel(x, y); break;
        case 1: texel = pieceTexel(y, last - x); break;
        case 2: texel = pieceTexel(last - x, last - y); break;
        default: texel = pieceTexel(last - y, x); break;
      }
      if (texel) scratch[y * kPageSize + x] = texel;  // 0 is see-through
    }
}
