#include "ingame/map_picking.h"

#include "gfx/gfx_bob.h"
#include "gfx/gfx_bob_list.h"
#include "view/minimap.h"
#include "view/object_renderer.h"
#include "view/terrain_renderer.h"
#include "world/map/map_cursor.h"
#include "world/map/world_map.h"
#include "world/units/unit.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace {

constexpr int32_t kTile = VIEW_TILE_PIXELS;
constexpr uint8_t kFirstAnimalType = 24;

bool MapUsable() { return g_map && !g_map->IsEmpty() && g_map->Width() >= 2 && g_map->Height() >= 2; }

int32_t HeightAt(int32_t x, int32_t y) {
  return g_map->HeightAt(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
}

// Units that stand on a tile without being seen there, and the dying, are not picked.
bool IsPickable(const UNIT& u) {
  if (u.type >= kFirstAnimalType) return false;
  return u.state != US_DOORWAY && u.state != US_DYING && u.state != US_LEAVING && u.state != US_INSIDE;
}

// Whether the unit's last drawn sprite, placed for the tile (tileX, tileY) whose base
// pixel position is (bx, by) relative to the picked tile (pickX, pickY), holds the point.
bool SpriteContains(const UNIT& u, const MAP_TILE& tile, int32_t tileX, int32_t tileY, int32_t pickX, int32_t pickY,
                    int32_t bx, int32_t by, int32_t px, int32_t py) {
  if (u.lastSprite == NO_LAST_SPRITE || !g_mapRenderer || !g_mapRenderer->UnitPack()) return false;
  const GFX_BOB* sprite = g_mapRenderer->UnitPack()->Get(u.lastSprite);
  if (!sprite) return false;
  int32_t left = (tileX - pickX) * kTile + bx + kTile / 2 + sprite->xOffset;
  int32_t top = (tileY - pickY) * kTile + by - tile.height + tile.objectOffset + sprite->yOffset;
  if (u.stepProgress != 0) {
    left += (u.offsetX * u.stepProgress) >> 8;
    top += (u.offsetY * u.stepProgress) >> 8;
  }
  return px >= left && px < left + sprite->width && py >= top && py < top + sprite->height;
}

}  // namespace

DRAWN_VIEW CurrentDrawnView() {
  DRAWN_VIEW view;
  if (g_terrainRenderer) {
    view.screenLeft = g_terrainRenderer->ScreenLeft();
    view.screenTop = g_terrainRenderer->ScreenTop();
    view.column = g_terrainRenderer->LastColumn();
    view.row = g_terrainRenderer->LastRow();
    return view;
  }
  view.screenLeft = MAIN_VIEW_LEFT;
  view.screenTop = MAIN_VIEW_TOP;
  if (g_minimap) {
    view.column = g_minimap->ViewX();
    view.row = g_minimap->ViewY();
  }
  return view;
}

int ScreenToTile(const DRAWN_VIEW& view, int32_t x, int32_t y, int32_t* tileX, int32_t* tileY) {
  const int32_t dx = x - view.screenLeft, dy = y - view.screenTop;
  if (dx < 0 || dy < 0 || !MapUsable()) return 0;
  // The column is cut to the map before any height is read from it.
  int32_t column = view.column + dx / kTile;
  if (column > g_map->Width() - 2) column = g_map->Width() - 2;
  if (column < 0) column = 0;
  int32_t row = view.row + dy / kTile;
  if (row < 0) row = 0;
  // A point lies on row r when it is between that row's lifted top edge and the next
  // row's lifted top edge; a lifted row further down may cover it.
  while (row <= g_map->Height() - 2) {
    const int32_t top = (row - view.row) * kTile;
    if (dy >= top - HeightAt(column, row) && dy < top + kTile - HeightAt(column, row + 1)) break;
    ++row;
  }
  *tileX = column;
  *tileY = row;
  return 1;
}

uint16_t FindUnitAt(const DRAWN_VIEW& view, int32_t x, int32_t y) {
  int32_t pickX = 0, pickY = 0;
  if (!ScreenToTile(view, x, y, &pickX, &pickY) || !g_units) return NO_PICKED_UNIT;
  if (pickY > g_map->Height() - 2) pickY = g_map->Height() - 2;  // units stand on usable rows only
  const int32_t bx = (pickX - view.column) * kTile + view.screenLeft;
  const int32_t by = (pickY - view.row) * kTile + view.screenTop;
  // A cursor of its own: the shared map cursor may be in use by the caller's walk.
  MAP_CURSOR cursor(g_map->Width(), g_map->Height(), static_cast<uint8_t>(pickX), static_cast<uint8_t>(pickY));
  for (int visit = -1; visit < 8; ++visit) {
    const uint8_t direction = static_cast<uint8_t>(visit);
    if (visit >= 0 && !cursor.Step(direction)) continue;
    const MAP_TILE& tile = *g_map->Tile(cursor.X(), cursor.Y());
    if (tile.unit != NO_TILE_UNIT && g_units->IsUnit(tile.unit)) {
      const UNIT& u = *g_units->Get(static_cast<uint16_t>(tile.unit));
      if (IsPickable(u) && SpriteContains(u, tile, cursor.X(), cursor.Y(), pickX, pickY, bx, by, x, y))
        return static_cast<uint16_t>(tile.unit);
    }
    if (visit >= 0) cursor.StepBack(direction);
  }
  return NO_PICKED_UNIT;
}

int PickAt(const DRAWN_VIEW& view, int32_t x, int32_t y, uint16_t* id, uint8_t* kind) {
  int32_t tileX = 0, tileY = 0;
  if (!ScreenToTile(view, x, y, &tileX, &tileY)) return 0;
  const uint16_t unit = FindUnitAt(view, x, y);
  if (unit != NO_PICKED_UNIT) {
    *id = unit;
    *kind = PICK_UNIT;
    return 1;
  }
  if (!g_map->IsInsideSigned(tileX, tileY)) return 0;
  if (!g_map->Tile(static_cast<uint8_t>(tileX), static_cast<uint8_t>(tileY))->IsFootprint()) return 0;
  const int house = g_map->FindHouseOfFootprint(static_cast<uint8_t>(tileX), static_cast<uint8_t>(tileY));
  if (house < 0) return 0;
  *id = static_cast<uint16_t>(house);
  *kind = PICK_HOUSE;
  return 1;
}
