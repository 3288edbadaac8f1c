// The terrain renderer's frame: the cached image, its scrolling and the blit.
#include "view/terrain_renderer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gfx/gfx_surface.h"
#include "view/terrain_uv_table.h"
#include "view/triangle_rasteriser.h"
#include "world/map/world_map.h"
#include "world/world.h"

GFX_TERRAIN_RENDERER* g_terrainRenderer = nullptr;

namespace {

// The tallest view the rasteriser's edge table allows: (rows + 10) x 40 <= 1600.
constexpr int kMaxViewRows = RASTER_MAX_ROWS / TERRAIN_TILE_PIXELS - 10;
constexpr int kMaxViewColumns = 64;

}  // namespace

void GFX_TERRAIN_RENDERER::Clear() {
  for (uint8_t*& page : pages_) page = nullptr;
  shade_ = nullptr;
  view_ = RECT{0, 0, 0, 0};
  last_ = RECT{0, 0, 0, 0};
  current_ = other_ = nullptr;
  imageWidth_ = imageHeight_ = blitHeight_ = fullViewHeight_ = 0;
  cols_ = rows_ = 0;
  firstFrame_ = 0;
  fixedHeight_ = 0;
  imageBytes_ = 0;
}

void GFX_TERRAIN_RENDERER::Free() {
  block_.clear();
  block_.shrink_to_fit();
  Clear();
}

void GFX_TERRAIN_RENDERER::Create(const RECT& view, uint8_t* const pages[4], const uint8_t* shadeTable) {
  Free();
  TERRAIN_TABLES::BuildUvTable();
  view_ = view;
  for (int n = 0; n < 4; ++n) pages_[n] = pages[n];
  shade_ = shadeTable;
  cols_ = static_cast<uint16_t>(std::clamp(view.right - view.left, 1, kMaxViewColumns));
  rows_ = static_cast<uint16_t>(std::clamp(view.bottom - view.top, 1, kMaxViewRows));
  imageWidth_ = cols_ * TERRAIN_TILE_PIXELS;
  imageHeight_ = (rows_ + 10) * TERRAIN_TILE_PIXELS;
  imageBytes_ = imageWidth_ * imageHeight_;
  block_.assign(static_cast<size_t>(imageBytes_) * 2, 0);
  current_ = block_.data();
  other_ = block_.data() + imageBytes_;
  fullViewHeight_ = rows_ * TERRAIN_TILE_PIXELS;
  blitHeight_ = fullViewHeight_;
  firstFrame_ = 1;
  fixedHeight_ = 0;
  g_triangle.shade = shade_;
  g_triangle.pitch = imageWidth_;
  g_triangle.height = imageHeight_;
  g_triangle.vertexCount = 3;
}

void GFX_TERRAIN_RENDERER::SetFixedHeight(bool on, int32_t height) {
  fixedHeight_ = on ? 1 : 0;
  blitHeight_ = on ? std::clamp(height, 0, fullViewHeight_) : fullViewHeight_;
}

int GFX_TERRAIN_RENDERER::Render(GFX_SURFACE* surface, int32_t col, int32_t row, uint8_t* counter) {
  if (!current_) return 0;
  uint8_t ignored = 0;
  if (!counter) counter = &ignored;
  bool moved = false;
  if (firstFrame_) {
    firstFrame_ = 0;
    RedrawBand(col, row);
    *counter = 1;
    moved = true;
  } else if (col != last_.left || row != last_.top) {
    const int32_t dx = col - last_.left, dy = row - last_.top;
    // A scroll up draws the new rows after the rows below them; where steep terrain folds
    // over, those rows must cover the new ones, so such a band is drawn whole instead.
    const bool scrolls = std::abs(dx) < cols_ && std::abs(dy) < rows_ + TERRAIN_EXTRA_ROWS;
    if (scrolls && !(dy < 0 && BandFoldsAt(col, row)))
      Scroll(col, row, dx, dy);
    else
      RedrawBand(col, row);
    *counter = 1;
    moved = true;
  }
  int32_t bandRows = rows_ + TERRAIN_EXTRA_ROWS;
  ClampRows(row, bandRows);
  const bool changed = DrawChangedTiles(col, row, 0, 0, cols_, bandRows);
  if (!changed && !moved) {
    if (*counter == 0) return 0;
    Blit(surface);
    --*counter;
    return 1;
  }
  last_ = RECT{col, row, col + cols_, row + rows_};
  Blit(surface);
  if (*counter) --*counter;
  return 1;
}

void GFX_TERRAIN_RENDERER::RedrawBand(int32_t col, int32_t row) {
  std::memset(current_, 0, imageBytes_);
  int32_t bandRows = rows_ + TERRAIN_EXTRA_ROWS;
  ClampRows(row, bandRows);
  DrawTiles(col, row, 0, 0, cols_, bandRows);
}

void GFX_TERRAIN_RENDERER::ClearImageColumns(uint8_t* image, int32_t x0, int32_t x1, int32_t y0, int32_t y1) const {
  if (x1 <= x0) return;
  for (int32_t y = y0; y < y1; ++y) std::memset(image + y * imageWidth_ + x0, 0, x1 - x0);
}

void GFX_TERRAIN_RENDERER::Scroll(int32_t col, int32_t row, int32_t dx, int32_t dy) {
  const int32_t tile = TERRAIN_TILE_PIXELS;
  RECT source{0, 0, imageWidth_, imageHeight_};
  int32_t colOffset = 0, rowOffset = 0;
  if (dx < 0) {
    source.right = (cols_ + dx) * tile;
    colOffset = -dx;
  } else if (dx > 0) {
    source.left = dx * tile;
  }
  if (dy < 0) {
    // The old image's first 40 margin rows are dropped; the top (|dy| + 1) x 40 rows of the
    // new one are left to the new strip and the margin.
    source.top = tile;
    source.bottom = (rows_ + 10 + dy) * tile;
    rowOffset = -dy + 1;
  } else if (dy > 0) {
    source.top = dy * tile;
  }
  CopyScrolled(source, colOffset, rowOffset);
  // What the copy did not reach is cleared, so the image holds only what a full redraw
  // would draw there (off-map tiles stay empty).
  const int32_t left = colOffset * tile, right = left + source.right - source.left;
  const int32_t top = rowOffset * tile, bottom = top + source.bottom - source.top;
  ClearImageColumns(other_, 0, imageWidth_, 0, top);
  ClearImageColumns(other_, 0, left, top, bottom);
  ClearImageColumns(other_, right, imageWidth_, top, bottom);
  ClearImageColumns(other_, 0, imageWidth_, bottom, imageHeight_);
  std::swap(current_, other_);

  if (dx != 0) {
    int32_t bandRows = rows_ + TERRAIN_EXTRA_ROWS;
    ClampRows(row, bandRows);
    if (dx < 0)
      DrawTiles(col, row, 0, 0, -dx, bandRows);
    else
      DrawTiles(col + cols_ - dx, row, cols_ - dx, 0, dx, bandRows);
  }
  if (dy < 0) {
    int32_t stripRows = -dy;
    ClampRows(row, stripRows);
    DrawTiles(col, row, 0, 0, cols_, stripRows);
  } else if (dy > 0) {
    const int32_t viewRow = rows_ + TERRAIN_EXTRA_ROWS - dy;
    int32_t stripRows = dy;
    ClampRows(row + viewRow, stripRows);
    DrawTiles(col, row + viewRow, 0, viewRow, cols_, stripRows);
  }
}

bool GFX_TERRAIN_RENDERER::BandFoldsAt(int32_t col, int32_t row) const {
  // A tile's triangles face away (and later rows overlap earlier ones) exactly where a
  // vertex's southern neighbour stands more than a tile's height above it.
  if (!MapUsable()) return false;
  const int32_t lastCol = std::min<int32_t>(col + cols_, g_map->Width() - 1);
  const int32_t lastRow = std::min<int32_t>(row + rows_ + TERRAIN_EXTRA_ROWS, g_map->Height() - 1);
  for (int32_t r = std::max(row, 0); r < lastRow; ++r)
    for (int32_t c = std::max(col, 0); c <= lastCol; ++c) {
      const int rise = std::min<int>(g_map->TileAt(c, r + 1)->height, MAX_TILE_HEIGHT) -
                       std::min<int>(g_map->TileAt(c, r)->height, MAX_TILE_HEIGHT);
      if (rise > TERRAIN_TILE_PIXELS) return true;
    }
  return false;
}

void GFX_TERRAIN_RENDERER::ClampRows(int32_t row, int32_t& rows) {
  const int32_t height = g_map && !g_map->IsEmpty() ? g_map->Height() : 0;
  if (row + rows > height - 2) rows = row >= height - 1 ? 0 : height - 1 - row;
}

void GFX_TERRAIN_RENDERER::CopyScrolled(const RECT& source, int32_t colOffset, int32_t rowOffset) {
  const int32_t width = source.right - source.left;
  const int32_t x = colOffset * TERRAIN_TILE_PIXELS;
  for (int32_t y = source.top; y < source.bottom; ++y) {
    const int32_t destinationRow = y - source.top + rowOffset * TERRAIN_TILE_PIXELS;
    if (destinationRow < 0 || destinationRow >= imageHeight_) continue;
    std::memcpy(other_ + destinationRow * imageWidth_ + x, current_ + y * imageWidth_ + source.left, width);
  }
}

void GFX_TERRAIN_RENDERER::Blit(GFX_SURFACE* surface) const {
  if (!surface || !surface->pixels || !current_) return;
  // Cut to the surface: the screen is the caller's, but a smaller one must not be overrun.
  const int32_t width = std::min(imageWidth_, surface->width - view_.left);
  const int32_t height = std::min(blitHeight_, surface->height - view_.top);
  if (width <= 0 || height <= 0 || view_.left < 0 || view_.top < 0) return;
  for (int32_t y = 0; y < height; ++y)
    std::memcpy(surface->Row(view_.top + y) + view_.left, current_ + (TERRAIN_TOP_MARGIN + y) * imageWidth_, width);
}

bool GFX_TERRAIN_RENDERER::MapUsable() const { return g_map && !g_map->IsEmpty(); }
