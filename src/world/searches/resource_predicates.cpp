// The tile predicates of the square-ring search.
#include "world/map/map_cursor.h"
#include "world/map/world_map.h"
#include "world/searches/resource_search.h"
#include "world/world.h"

namespace {

// Yes-or-no tests of a single map tile, gathered in SEARCH_KINDS so that each search kind pairs a
// test with its two numbers. They share one signature, and those whose answer does not depend on
// the player leave that parameter unnamed. None checks g_map or the coordinates first, so a map
// must be loaded and the tile must lie on it.
constexpr uint8_t ELEMENT_RIPE_CROP = 59;
constexpr uint8_t ELEMENT_RIPE_WINE = 57;
constexpr uint8_t TERRAIN_SOWN_A = 62;
constexpr uint8_t TERRAIN_SOWN_B = 63;
constexpr uint8_t TERRAIN_ROCK_FIRST = 128;
constexpr uint8_t TERRAIN_ROCK_LAST = 137;

const MAP_TILE& TileAt(uint8_t x, uint8_t y) { return *g_map->TileAt(x, y); }

bool IsRockTerrain(uint8_t terrain) { return terrain >= TERRAIN_ROCK_FIRST && terrain <= TERRAIN_ROCK_LAST; }

// A neighbour of a planting place: nothing that needs space around it, and on the four
// neighbours drawn over the plant (north, north-east, west, north-west) no house, road or field.
bool NeighbourLeavesRoomToPlant(uint8_t direction, const MAP_TILE& tile) {
  if (tile.ElementNeedsSpace() != 0) return false;
  const bool drawnOver = direction == DIR_N || direction == DIR_NE || direction == DIR_W || direction == DIR_NW;
  if (!drawnOver) return true;
  return !tile.IsFootprint() && !tile.HasRoad() && tile.FieldKind() == FIELD_NONE;
}

}  // namespace

bool IsFreeTile(uint8_t x, uint8_t y, uint8_t) {
  const MAP_TILE& tile = TileAt(x, y);
  return tile.IsWalkable() && tile.unit == NO_TILE_UNIT;
}

bool IsHarvestTile(uint8_t x, uint8_t y, uint8_t) {
  const MAP_TILE& tile = TileAt(x, y);
  return tile.ElementResource() != 0 && tile.IsWalkable() && tile.unit == NO_TILE_UNIT;
}

bool IsPlantTile(uint8_t x, uint8_t y, uint8_t) {
  const MAP_TILE& tile = TileAt(x, y);
  if (!tile.IsOpenGround() || tile.HasRoad()) return false;
  // Border tiles are refused, so all eight neighbours exist: with a width of 64, x may run from 1
  // to 62.
  if (x == 0 || y == 0 || x >= g_map->Width() - 1 || y >= g_map->Height() - 1) return false;
  // The cursor is shared, so its position is put back below; the loop ends through roomy rather
  // than a return, which would skip that.
  g_mapCursor->SavePosition();
  bool roomy = true;
  for (uint8_t direction = 0; direction < 8 && roomy; ++direction) {
    // Step moves the cursor, so each direction has to start from the centre again.
    g_mapCursor->SetPosition(x, y);
    if (!g_mapCursor->Step(direction)) continue;
    roomy = NeighbourLeavesRoomToPlant(direction, TileAt(g_mapCursor->X(), g_mapCursor->Y()));
  }
  g_mapCursor->RestorePosition();
  return roomy;
}

bool IsFieldWorkTile(uint8_t x, uint8_t y, uint8_t player) {
  const MAP_TILE& tile = TileAt(x, y);
  if (tile.FieldKind() != FIELD_CROP || tile.owner != player || !tile.IsWalkable()) return false;
  // A ripe crop is accepted whatever the terrain or road; only the sown terrains below also
  // require a tile without a road.
  if (tile.element == ELEMENT_RIPE_CROP) return true;
  return (tile.terrain == TERRAIN_SOWN_A || tile.terrain == TERRAIN_SOWN_B) && !tile.HasRoad();
}

bool IsWineWorkTile(uint8_t x, uint8_t y, uint8_t player) {
  const MAP_TILE& tile = TileAt(x, y);
  return tile.IsWalkable() && tile.owner == player && tile.element == ELEMENT_RIPE_WINE;
}

bool IsQuarryTile(uint8_t x, uint8_t y, uint8_t) {
  const MAP_TILE& tile = TileAt(x, y);
  // Row 0 has no tile to the north; without this test y - 1 would wrap to 255 below.
  if (!tile.IsWalkable() || tile.unit != NO_TILE_UNIT || y == 0) return false;
  return IsRockTerrain(TileAt(x, static_cast<uint8_t>(y - 1)).terrain);
}

bool IsFieldPlanTile(uint8_t x, uint8_t y, uint8_t player) {
  const MAP_TILE& tile = TileAt(x, y);
  // Only this player's own plan rules the tile out; another player's plan there does not.
  return (tile.moveFlags & MOVE_FIELD_OK) != 0 && tile.GetPlanKind(player) == 0;
}

// The last three rows share one test and differ only in their numbers.
const SEARCH_KIND_ROW SEARCH_KINDS[SEARCH_KIND_COUNT] = {
    {IsFreeTile, 20, 0},      {IsHarvestTile, 11, 6},   {IsPlantTile, 10, 4},
    {IsFieldWorkTile, 8, 3},  {IsWineWorkTile, 8, 4},   {IsQuarryTile, 14, 6},
    {IsFieldPlanTile, 8, 20}, {IsFieldPlanTile, 8, 15}, {IsFieldPlanTile, 12, 14},
};
