#include "view/view_session.h"

#include "gfx/gfx_surface.h"
#include "session/game_session.h"
#include "session/session_view.h"
#include "view/gfx_tables.h"
#include "view/minimap.h"
#include "view/object_renderer.h"
#include "view/terrain_renderer.h"
#include "world/houses/house.h"
#include "world/houses/house_pool.h"
#include "world/world.h"
#include "world/world_sprites.h"

namespace {

// The remaps live in the graphics tables, which may be made after the renderer.
void LinkRemaps(GFX_MAP_RENDERER& renderer) {
  for (int p = 0; p < PLAYER_REMAPS; ++p) {
    renderer.playerRemaps[p] = g_gfxTables ? g_gfxTables->playerRemaps[p] : nullptr;
    for (int v = 0; v < 2; ++v) renderer.shiftedRemaps[p][v] = g_gfxTables ? g_gfxTables->shiftedRemaps[p][v] : nullptr;
  }
}

// The position of the local player's storehouse of the lowest index, or false.
bool FirstStore(int32_t& x, int32_t& y) {
  if (!g_houses) return false;
  const uint32_t highest = g_houses->Highest();
  for (uint32_t i = 0; i <= highest && i < HOUSE_POOL::CAPACITY; ++i) {
    const HOUSE& h = *g_houses->Get(static_cast<int16_t>(i));
    if (h.IsUsed() && h.type == HT_STOREHOUSE && h.owner == g_session.ownPlayer) {
      x = h.x;
      y = h.y;
      return true;
    }
  }
  return false;
}

}  // namespace

void CreateViewResources() {
  ReleaseViewResources();
  g_mapRenderer = new GFX_MAP_RENDERER();
  g_mapRenderer->Create(RECT{MAIN_VIEW_LEFT, MAIN_VIEW_TOP, MAIN_VIEW_LEFT + MAIN_VIEW_TILES, MAIN_VIEW_TOP + MAIN_VIEW_TILES});
  // The packs stay with the renderer; the world reads the house pack's pictures for the
  // build-up of houses under construction.
  SetWorldSpritePacks(g_mapRenderer->HousePack(), nullptr);
  g_minimap = new GFX_MINIMAP();
  g_minimap->Rebuild();
}

void PlaceMainView(bool onFirstStore) {
  if (!g_minimap) return;
  // Read before the rebuild, which starts the minimap's view (and so the session's) at 0.
  int32_t x = g_session.viewX, y = g_session.viewY;
  g_minimap->Rebuild();
  g_minimap->SetViewSize(MAIN_VIEW_TILES, MAIN_VIEW_TILES);
  if (onFirstStore && FirstStore(x, y)) {
    x -= MAIN_VIEW_TILES / 2;
    y -= MAIN_VIEW_TILES / 2;
  }
  g_minimap->SetViewPosition(x, y);
  g_minimap->RestartRows();
  // A script's map or a loaded game brings a new world: the cached terrain image is stale.
  if (g_terrainRenderer) g_terrainRenderer->RequestFullRedraw();
}

void ReleaseViewResources() {
  if (g_mapRenderer) SetWorldSpritePacks(nullptr, nullptr);
  delete g_mapRenderer;
  g_mapRenderer = nullptr;
  delete g_minimap;
  g_minimap = nullptr;
}

bool DrawMinimapRow(GFX_SURFACE* surface) {
  const bool marked = g_minimap && g_session.minimapRowMark;
  if (marked) g_minimap->Draw(surface);
  g_session.minimapRowMark = 0;
  return marked;
}

bool DrawMapView(GFX_SURFACE* surface) {
  if (!g_minimap || !g_mapRenderer || !g_terrainRenderer) return false;
  const int32_t col = g_minimap->ViewX(), row = g_minimap->ViewY();
  // The objects move every 100 ms: the mark set then puts the terrain on the screen again
  // (lowered by the blit), and the objects are drawn over it.
  if (g_terrainRenderer->Render(surface, col, row, &g_session.desktopRedraw) == 0) return false;
  LinkRemaps(*g_mapRenderer);
  g_mapRenderer->Draw(surface, col, row);
  return true;
}
