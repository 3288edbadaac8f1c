// Map elements: trees, stones and plants drawn once from the trees pack at the tile's
// top-left vertex; crops and vines (the element's drawing flag) as four plants spread
// over the tile, the back two before the tile's unit and the front two after it.
#include "view/object_renderer.h"
#include "world/definitions/map_element_type.h"
#include "world/map/world_map.h"
#include "world/world.h"

namespace {

// The element's looping frame; neighbouring tiles run out of step by their phase.
uint32_t ElementCounter(const MAP_TILE& tile, uint32_t tick) { return tick + tile.Phase(); }

const MAP_TILE& TileAt(int32_t tx, int32_t ty) { return *g_map->Tile(static_cast<uint8_t>(tx), static_cast<uint8_t>(ty)); }

}  // namespace

void GFX_MAP_RENDERER::DrawElement(int32_t tx, int32_t ty, int32_t x, int32_t y) {
  const MAP_TILE& tile = TileAt(tx, ty);
  // 255 is no element; 254 has no record in the definition file either.
  if (tile.element >= MAP_ELEMENT_TYPE_COUNT) return;
  const MAP_ELEMENT_TYPE& type = g_mapElementTypes[tile.element];
  if (type.drawFlag != 0) {
    DrawElementUpperPair(tx, ty, x, y);
    return;
  }
  DrawFrame(trees_, type.animation, ElementCounter(tile, tick_), x, y - tile.height, nullptr);
}

void GFX_MAP_RENDERER::DrawElementUpperPair(int32_t tx, int32_t ty, int32_t x, int32_t y) {
  const MAP_TILE& tile = TileAt(tx, ty);
  if (tile.element >= MAP_ELEMENT_TYPE_COUNT) return;
  const ANIMATION& animation = g_mapElementTypes[tile.element].animation;
  const int32_t half = tile.objectOffset / 2;
  const uint32_t counter = ElementCounter(tile, tick_);
  DrawFrame(trees_, animation, counter, x + 8, y + half - tile.height, nullptr);
  DrawFrame(trees_, animation, counter, x + 28, y + half - TileAt(tx + 1, ty).height, nullptr);
}

void GFX_MAP_RENDERER::DrawElementLowerPair(int32_t tx, int32_t ty, int32_t x, int32_t y) {
  const MAP_TILE& tile = TileAt(tx, ty);
  if (tile.element >= MAP_ELEMENT_TYPE_COUNT) return;
  const ANIMATION& animation = g_mapElementTypes[tile.element].animation;
  const int32_t half = tile.objectOffset / 2;
  const uint32_t counter = ElementCounter(tile, tick_);
  DrawFrame(trees_, animation, counter, x + 12, y + VIEW_TILE_PIXELS - TileAt(tx, ty + 1).height - half, nullptr);
  DrawFrame(trees_, animation, counter, x + 32, y + VIEW_TILE_PIXELS - TileAt(tx + 1, ty + 1).height - half, nullptr);
}
