// The minimap's picture: the colour of every tile (fog, units, owners, lit terrain), one
// row refreshed per drawn frame, and its drawing with the main view's frame.
#include <algorithm>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_surface.h"
#include "session/game_session.h"
#include "view/gfx_tables.h"
#include "view/minimap.h"
#include "world/definitions/pattern_table.h"
#include "world/map/world_map.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

uint8_t GFX_MINIMAP::TileColour(int32_t x, int32_t y) const {
  const MAP_TILE& tile = *g_map->Tile(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
  if (!tile.IsExplored(g_session.ownPlayer)) return MINIMAP_UNEXPLORED;
  if (tile.unit != NO_TILE_UNIT && g_units && g_units->IsUnit(tile.unit))
    return static_cast<uint8_t>(MINIMAP_PLAYER_COLOURS + (g_units->Get(static_cast<uint16_t>(tile.unit))->owner & 7));
  if (tile.owner != NO_OWNER) return static_cast<uint8_t>(MINIMAP_PLAYER_COLOURS + (tile.owner & 7));
  const uint8_t colour = g_terrainPatterns[tile.terrain].minimapColour;
  if (!g_gfxTables || !g_gfxTables->shadeTable) return colour;
  // Light comes from maps and saves: above 32 it is the brightest level.
  const int level = lightRamp_[std::min<int>(tile.light, MINIMAP_LIGHT_LEVELS - 1)] / 256;
  return g_gfxTables->shadeTable[level * 256 + colour];
}

void GFX_MINIMAP::RenderRow(int32_t y) {
  if (!image_ || !image_->pixels || !g_map || y < 0 || y >= image_->height || image_->width > g_map->Width() ||
      image_->height > g_map->Height())
    return;
  uint8_t* row = image_->pixels + static_cast<size_t>(y) * image_->width;
  for (int32_t x = 0; x < image_->width; ++x) row[x] = TileColour(x, y);
}

void GFX_MINIMAP::RestartRows() {
  if (image_)
    for (int32_t y = 0; y < image_->height; ++y) RenderRow(y);
  currentRow_ = 0;
}

void GFX_MINIMAP::Draw(GFX_SURFACE* surface) {
  if (!enabled_ || !image_) return;
  RenderRow(currentRow_);
  if (++currentRow_ >= image_->height) currentRow_ = 0;
  image_->DrawOpaque(surface, rectangle_.left, rectangle_.top);
  // The frame is an unchecked primitive: it is drawn only where it lies on the screen.
  RECT frame = viewFrame_;
  frame.left = std::max(frame.left, 0);
  frame.top = std::max(frame.top, 0);
  frame.right = std::min<int32_t>(frame.right, surface->width);
  frame.bottom = std::min<int32_t>(frame.bottom, surface->height);
  if (frame.right > frame.left && frame.bottom > frame.top) surface->Frame(frame, MINIMAP_FRAME_COLOUR);
}
