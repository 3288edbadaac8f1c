/*
 * Lays the map's input element over the terrain view and passes mouse points to the picking code;
 * Init must run before SetReducedHeight, which derives each rectangle from the full one stored
 * there.
 */
#include "ingame/map_view_element.h"

#include "ingame/map_picking.h"
#include "view/terrain_renderer.h"
#include "world/map/hover_tile_rect.h"
#include "world/world.h"

namespace {

// The main view's screen rectangle in pixels.
RECT MainViewRect() {
  if (g_terrainRenderer) {
    const RECT& view = g_terrainRenderer->View();
    return RECT{view.left, view.top, view.left + g_terrainRenderer->Columns() * TERRAIN_TILE_PIXELS,
                view.top + g_terrainRenderer->Rows() * TERRAIN_TILE_PIXELS};
  }
  return RECT{MAIN_VIEW_LEFT, MAIN_VIEW_TOP, MAIN_VIEW_LEFT + MAIN_VIEW_TILES * TERRAIN_TILE_PIXELS,
              MAIN_VIEW_TOP + MAIN_VIEW_TILES * TERRAIN_TILE_PIXELS};
}

}  // namespace

void G_MAP::Init(uint16_t id) {
  GUI_ELEMENT::Init(MainViewRect(), id, 0, GUI_NO_HELP);
  SetFlags(GUI_FLAG_HOVER_EVENTS | GUI_FLAG_LEFT_ON_PRESS | GUI_FLAG_RIGHT_ON_PRESS | GUI_FLAG_KEY_ON_PRESS);
  fullRect_ = Rect();
  reduced_ = 0;
}

void G_MAP::Draw(GFX_SURFACE*) {}

void G_MAP::SetReducedHeight(int flag, int32_t height) {
  // Starting from the stored full rectangle keeps a second cut from adding to the first; flag 0
  // restores it whatever height is passed.
  RECT rect = fullRect_;
  reduced_ = flag;
  if (flag) rect.bottom = rect.top + height;
  SetRect(rect);
}

void G_MAP::SetCursorTile(int32_t mouseX, int32_t mouseY) {
  int32_t tileX = 0, tileY = 0;
  // A point left of or above the view leaves the hovered tile where it was.
  if (g_hoverTile && ScreenToTile(mouseX, mouseY, &tileX, &tileY)) g_hoverTile->SetPosition(tileX, tileY);
}

int G_MAP::ScreenToTile(int32_t x, int32_t y, int32_t* tileX, int32_t* tileY) {
  // Without the leading :: the name would find this four-parameter member instead of the picking
  // function.
  return ::ScreenToTile(CurrentDrawnView(), x, y, tileX, tileY);
}
