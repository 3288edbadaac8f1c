// What the object layer draws regardless of the fog: projectiles in flight and the
// placement preview of the build tools (a house's plan grid with the site check's verdict
// per cell, or one tile's outline or refusal marker).
#include "gfx/gfx_bob.h"
#include "gfx/gfx_bob_list.h"
#include "view/object_renderer.h"
#include "world/definitions/house_type.h"
#include "world/definitions/unit_type.h"
#include "world/map/world_map.h"
#include "world/missiles/missile_pool.h"
#include "world/plans/plan_pool.h"
#include "world/searches/house_site_check.h"
#include "world/world.h"

namespace {

constexpr int ACTION_MISSILE = 2;
constexpr uint8_t BUILD_MODE = 1;
// The verdict markers for site-check results 1-4.
constexpr uint16_t VERDICT_SPRITES[5] = {0, GUI_VERDICT_BLOCKED, GUI_VERDICT_BLOCKED + 3, GUI_VERDICT_BLOCKED + 2,
                                         GUI_VERDICT_BLOCKED + 1};

}  // namespace

// Walks the pool by index, skipping slots that hold no missile. Missile positions are in map
// pixels, so taking off the view's top-left tile times VIEW_TILE_PIXELS turns them into view
// pixels.
void GFX_MAP_RENDERER::DrawMissiles(int32_t col, int32_t row) {
  if (!g_missiles || !units_) return;
  const uint32_t highest = g_missiles->Highest();
  // Highest() is itself a slot to visit, hence <=; a result of 0 still tests slot 0.
  for (uint32_t i = 0; i <= highest; ++i) {
    if (!g_missiles->IsMissile(static_cast<int32_t>(i))) continue;
    const MISSILE& m = *g_missiles->Get(static_cast<int32_t>(i));
    // The kind indexes g_unitTypes below, so this test has to come first.
    if (m.kind >= UNIT_TYPE_COUNT) continue;
    // The frame byte picks the picture directly; one beyond the frame array shows nothing.
    const ANIMATION& flight = g_unitTypes[m.kind].Animation(ACTION_MISSILE, m.heading & 7);
    // The limit is tested before the array is read; swapping the two would read past the sprites.
    if (m.frame >= ANIMATION_MAX_FRAMES || flight.sprites[m.frame] == NO_SPRITE) continue;
    if (const GFX_BOB* sprite = units_->Get(flight.sprites[m.frame]))
      sprite->Draw(&clip_, m.x - VIEW_TILE_PIXELS * col, m.y - VIEW_TILE_PIXELS * row);
  }
}

void GFX_MAP_RENDERER::DrawPreview(int32_t col, int32_t row) {
  if (preview.mode != BUILD_MODE || !g_map->IsInsideSigned(preview.tileX, preview.tileY)) return;
  if (preview.buildKind == PK_HOUSE_SITE) {
    DrawHouseGhost(preview.houseType, col, row);
    return;
  }
  // Without a plan pool nothing can be placed, so the refusal marker is shown.
  const bool ok = g_plans && g_plans->CanPlace(localPlayer_, preview.buildKind, preview.tileX, preview.tileY, 0);
  DrawPlacementMarker(col, row, ok);
}

void GFX_MAP_RENDERER::DrawHouseGhost(uint8_t type, int32_t col, int32_t row) {
  // Besides rejecting a bad table index, this keeps the tile on the map, which the narrowing to
  // bytes below relies on.
  if (type >= HOUSE_TYPE_COUNT || !g_map->IsInsideSigned(preview.tileX, preview.tileY)) return;
  uint8_t verdicts[SITE_MARKER_CELLS];
  CheckHouseSite(static_cast<uint8_t>(preview.tileX), static_cast<uint8_t>(preview.tileY), type, localPlayer_, verdicts);
  const HOUSE_TYPE& houseType = g_houseTypes[type];
  // Puts the house's entrance, not the grid's centre, on the pointed tile: with tileX 20 and
  // entranceX 1, grid column PLAN_GRID_CENTRE falls on map column 19 and the next one on 20.
  const int32_t originX = preview.tileX - houseType.entranceX - PLAN_GRID_CENTRE;
  const int32_t originY = preview.tileY - houseType.entranceY - PLAN_GRID_CENTRE;
  for (int j = 0; j < PLAN_GRID_SIZE; ++j)
    for (int k = 0; k < PLAN_GRID_SIZE; ++k) {
      const int32_t tx = originX + k, ty = originY + j;
      const uint8_t verdict = verdicts[j * PLAN_GRID_SIZE + k];
      // The grid can overhang the map edge even when the entrance tile is inside, so each cell is
      // tested before its tile is fetched.
      if (verdict == SITE_CELL_NOT_TESTED || verdict > SITE_MINE_OFF_GROUND || !g_map->IsInsideSigned(tx, ty)) continue;
      const int32_t x = VIEW_TILE_PIXELS * (tx - col), y = VIEW_TILE_PIXELS * (ty - row);
      if (verdict == SITE_CELL_FINE) {
        DrawTileOutline(tx, ty, x, y);
        continue;
      }
      const MAP_TILE* tile = g_map->Tile(static_cast<uint8_t>(tx), static_cast<uint8_t>(ty));
      // The table is not in sprite order: result 2 draws GUI_VERDICT_BLOCKED + 3. Subtracting the
      // height lifts the marker with the ground: offset 10 and height 30 put it 20 pixels above y.
      if (const GFX_BOB* marker = Gui(VERDICT_SPRITES[verdict])) marker->Draw(&clip_, x + 20, y + tile->objectOffset - tile->height);
    }
}

// Shows one tile's verdict with the same outline, marker and offsets as a house cell, a refusal
// looking like site-check result 1.
void GFX_MAP_RENDERER::DrawPlacementMarker(int32_t col, int32_t row, bool ok) {
  if (!g_map->IsInsideSigned(preview.tileX, preview.tileY)) return;
  const int32_t x = VIEW_TILE_PIXELS * (preview.tileX - col), y = VIEW_TILE_PIXELS * (preview.tileY - row);
  if (ok) {
    DrawTileOutline(preview.tileX, preview.tileY, x, y);
    return;
  }
  const MAP_TILE* tile = g_map->Tile(static_cast<uint8_t>(preview.tileX), static_cast<uint8_t>(preview.tileY));
  if (const GFX_BOB* marker = Gui(GUI_VERDICT_BLOCKED)) marker->Draw(&clip_, x + 20, y + tile->objectOffset - tile->height);
}
