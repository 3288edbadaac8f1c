// The derived tile bytes (light, object offset, movement flags) and the height and terrain
// changes that keep them current.
#include <cstdlib>

#include "world/definitions/map_element_type.h"
#include "world/definitions/pattern_table.h"
#include "world/map/world_map.h"

namespace {
// Whether a diagonal step may pass the element of this tile.
bool LetsDiagonalPass(const MAP_TILE& tile) {
  // Asking for an element first keeps the type table from being indexed on a tile that has none.
  return !tile.HasElement() || g_mapElementTypes[tile.element].blocksDiagonals == 0;
}

// A height feeds the slope and object offset of the tiles to its west, north and north-west, and
// the light of those to its east and north, so the 3 x 3 square holds every tile that a change can
// affect. At x or y 0 the left or top is -1, which ClampRect cuts to 0.
RECT AroundTile(uint8_t x, uint8_t y) { return RECT{x - 1, y - 1, x + 2, y + 2}; }
}  // namespace

// With height 10 here and 30, 5 and 12 to the east, south and south-east, the differences are 20,
// 5 and 2, so the slope is 20: still walkable, too steep for a house.
int WORLD_MAP::MaxSlope(uint8_t x, uint8_t y) const {
  const int h = HeightAt(x, y);
  int east = std::abs(h - HeightAt(x + 1, y));
  int south = std::abs(h - HeightAt(x, y + 1));
  int southEast = std::abs(h - HeightAt(x + 1, y + 1));
  int slope = east > south ? east : south;
  return slope > southEast ? slope : southEast;
}

void WORLD_MAP::ComputeTileLight(uint8_t x, uint8_t y) {
  if (x == 0 || x >= width_ - 1 || y == 0 || y >= height_ - 1) return;
  const int h = HeightAt(x, y);
  const int a = h - HeightAt(x - 1, y);
  const int b = h - HeightAt(x, y + 1);
  int f = (a + b) / 2;
  if (f > 20) f = 20;
  if (f < -20) f = -20;
  // The cut to -20..20 keeps the result within 0..32, with level ground at 16. A tile 10 higher
  // than its west and south neighbours gets 10 * 100 / 125 + 16 = 24.
  TileAt(x, y)->light = static_cast<uint8_t>(f * 100 / 125 + 16);
}

void WORLD_MAP::ComputeAllLight() {
  for (int32_t y = 1; y < height_ - 1; ++y)
    for (int32_t x = 1; x < width_ - 1; ++x) ComputeTileLight(x, y);
  for (int32_t y = 0; y < height_; ++y) TileAt(0, y)->light = TileAt(width_ - 1, y)->light = 0;
  for (int32_t x = 0; x < width_; ++x) TileAt(x, 0)->light = TileAt(x, height_ - 1)->light = 0;
}

void WORLD_MAP::ComputeObjectOffset(uint8_t x, uint8_t y) {
  const int h00 = HeightAt(x, y), h01 = HeightAt(x, y + 1);
  const int h10 = HeightAt(x + 1, y), h11 = HeightAt(x + 1, y + 1);
  const int a = (40 - h01 + h00) / 2;
  const int b = (40 - h11 + h10) / 2;
  // Level ground gives 20. With 10 at h00 and 0 at the other corners, a is 25 and b is 20, so the
  // offset is 22 + 5 = 27.
  TileAt(x, y)->objectOffset = static_cast<int8_t>((std::abs(a) + std::abs(b)) / 2 + (h00 - h10) / 2);
}

uint8_t WORLD_MAP::ComputeMoveFlags(uint8_t x, uint8_t y) const {
  const MAP_TILE& tile = *TileAt(x, y);
  if (tile.IsFootprint()) return 0;
  const TERRAIN_PATTERN& pattern = g_terrainPatterns[tile.terrain];
  const int slope = MaxSlope(x, y);
  uint8_t flags = 0;
  if (pattern.walkable && slope < WALK_SLOPE_LIMIT) {
    flags |= MOVE_WALKABLE;
    if (!tile.HasElement()) {
      flags |= MOVE_DIAG_NW;
    } else {
      const MAP_ELEMENT_TYPE& element = g_mapElementTypes[tile.element];
      // Only the walkable bit goes; the diagonal bits are still decided on their own. Without it
      // the block below is skipped, so the tile also takes no road, house or field.
      if (element.blocksWalking) flags &= ~MOVE_WALKABLE;
      if (!element.blocksDiagonals) flags |= MOVE_DIAG_NW;
    }
    if (LetsDiagonalPass(*TileAt(x + 1, y))) flags |= MOVE_DIAG_NE;
    if (LetsDiagonalPass(*TileAt(x + 1, y + 1))) flags |= MOVE_DIAG_SE;
    if (LetsDiagonalPass(*TileAt(x, y + 1))) flags |= MOVE_DIAG_SW;
  }
  if (pattern.building && (flags & MOVE_WALKABLE)) {
    if (!tile.HasRoad()) flags |= MOVE_ROAD_OK;
    if (tile.FieldKind() == FIELD_NONE) {
      if (slope < BUILD_SLOPE_LIMIT) flags |= MOVE_HOUSE_OK;
      if (!tile.HasRoad() && IsOpenGroundKind(pattern.groundKind)) flags |= MOVE_FIELD_OK;
    }
  }
  return flags;
}

void WORLD_MAP::RecomputeMoveFlags(RECT rect) {
  // The cut keeps x and y off the last column and row, so the east and south neighbours read for
  // each tile exist.
  if (!ClampRect(rect)) return;
  for (int32_t y = rect.top; y < rect.bottom; ++y)
    for (int32_t x = rect.left; x < rect.right; ++x) TileAt(x, y)->moveFlags = ComputeMoveFlags(x, y);
}

void WORLD_MAP::RecomputeRect(RECT rect, uint8_t player) {
  if (!ClampRect(rect)) return;
  for (int32_t y = rect.top; y < rect.bottom; ++y)
    for (int32_t x = rect.left; x < rect.right; ++x) {
      ComputeTileLight(x, y);
      ComputeObjectOffset(x, y);
    }
  RecomputeMoveFlags(rect);
  ClampRect(rect);
  MarkRedraw(rect.left, rect.top, rect.right, rect.bottom, player);
}

void WORLD_MAP::RecomputeAll() { RecomputeRect(RECT{1, 1, width_ - 1, height_ - 1}, ALL_PLAYERS); }

void WORLD_MAP::RecomputeAroundTile(uint8_t x, uint8_t y) { RecomputeRect(AroundTile(x, y), ALL_PLAYERS); }

void WORLD_MAP::SetHeight(uint8_t x, uint8_t y, uint8_t value) {
  TileAt(x, y)->height = value;
  RecomputeAroundTile(x, y);
}

void WORLD_MAP::SetTerrain(uint8_t x, uint8_t y, uint8_t page, uint8_t index) {
  MAP_TILE* tile = TileAt(x, y);
  tile->SetTexturePage(page);
  tile->SetTextureIndex(index);
  RecomputeAroundTile(x, y);
}

void WORLD_MAP::RaiseHeight(uint8_t x, uint8_t y) {
  MAP_TILE* tile = TileAt(x, y);
  // Light, offset and flags stay stale until the caller recomputes the surrounding tiles.
  if (tile->height < MAX_TILE_HEIGHT) ++tile->height;
}

void WORLD_MAP::LowerHeight(uint8_t x, uint8_t y) {
  MAP_TILE* tile = TileAt(x, y);
  if (tile->height > 0) --tile->height;
}

void WORLD_MAP::SmoothRect(RECT& rect) {
  if (!ClampRect(rect)) return;
  uint16_t sum = 0;  // 16 bits, as the levelling has always summed
  int count = 0;
  for (int32_t y = rect.top; y < rect.bottom; ++y)
    for (int32_t x = rect.left; x < rect.right; ++x) {
      sum = static_cast<uint16_t>(sum + HeightAt(x, y));
      ++count;
    }
  if (sum != 0 && count > 0) {
    const int mean = sum / count;
    for (int32_t y = rect.top; y < rect.bottom; ++y)
      for (int32_t x = rect.left; x < rect.right; ++x) {
        MAP_TILE* tile = TileAt(x, y);
        // Both divisions truncate: heights 10 and 20 have mean 15 and become 12 and 17.
        tile->height = static_cast<uint8_t>((tile->height + mean) / 2);
      }
  }
  RectInflate(rect, 3, 3);
  // RecomputeRect clamps only its own copy, so this call is what hands the caller a clamped
  // rectangle.
  ClampRect(rect);
  RecomputeRect(rect, ALL_PLAYERS);
}
