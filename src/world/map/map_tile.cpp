/*
 * Answers questions about a tile by using its element and terrain bytes as indices into the
 * definition tables. HasElement comes before each element lookup, because NO_ELEMENT is a marker,
 * not an index.
 */
#include "world/map/map_tile.h"

#include "world/definitions/map_element_type.h"
#include "world/definitions/pattern_table.h"

int32_t MAP_TILE::ElementResource() const { return HasElement() ? g_mapElementTypes[element].resource : 0; }

int32_t MAP_TILE::ElementNeedsSpace() const { return HasElement() ? g_mapElementTypes[element].keepClear : 0; }

uint8_t MAP_TILE::GroundKind() const { return g_terrainPatterns[terrain].groundKind; }

bool MAP_TILE::IsOpenGround() const {
  if (!IsWalkable()) return false;
  if (HasElement() && g_mapElementTypes[element].replaceable == 0) return false;
  return IsOpenGroundKind(GroundKind());
}
