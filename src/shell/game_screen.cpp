#include "shell/game_screen.h"

#include "gui/gui_virtual_button.h"
#include "ingame/command_cursor.h"
#include "ingame/ggui_desktop.h"
#include "ingame/map_view_element.h"
#include "ingame/minimap_element.h"
#include "ingame/side_panel.h"
#include "session/game_session.h"
#include "session/session_world_events.h"
#include "shell/shell_state.h"
#include "sys/sys_keyboard_keys.h"
#include "view/minimap.h"
#include "view/terrain_renderer.h"
#include "world/map/hover_tile_rect.h"
#include "world/map/world_map.h"
#include "world/world.h"

G_MAP* g_mapElement = nullptr;
G_MAPOVERVIEW* g_minimapElement = nullptr;

namespace {

struct ZONE {
  uint16_t id;
  int32_t x, y, width, height;
};

// The screen-edge zones (W and H the zone width and height), and last the map area, whose
// hover brings the command mode's cursor back.
void AddScrollZones(GGUI_DESKTOP& desktop) {
  const int32_t w = g_scrollZoneWidth, h = g_scrollZoneHeight;
  const ZONE zones[] = {
      {19, 0, 1, 1, 599 - h},           {20, 800 - w, 1, w - 1, 598 - h}, {21, 1, 0, 799 - w, 1},
      {22, 1, 600 - h, 799 - w, h - 1}, {23, 0, 0, 1, 1},                 {24, 800 - w, 0, w, 1},
      {25, 0, 600 - h, 1, h},           {26, 800 - w, 600 - h, w, h},     {18, 1, 1, 799 - w, 599 - h},
  };
  for (const ZONE& zone : zones) {
    auto* button = new GUI_VIRTUAL_BUTTON();
    button->Init(RECT{zone.x, zone.y, zone.x + zone.width, zone.y + zone.height}, zone.id, 0);
    button->SetFlags(GUI_FLAG_HOVER_EVENTS);
    desktop.AddElement(button);
  }
}

void RefreshDesktopMessageWindow() {
  if (g_gameDesktop) g_gameDesktop->UpdateMessageWindow();
}

}  // namespace

void CreateGameDesktop() {
  DestroyGameScreen();
  g_gameDesktop = new GGUI_DESKTOP();
  g_gameDesktop->Init(0, 0, 800, 600);
  g_gameDesktop->SetPauseFlag(&g_paused);
  SetMessageWindowRefreshHook(RefreshDesktopMessageWindow);
  g_commandCursor = new G_COMMAND_CURSOR();
}

void BuildGameScreen() {
  if (!g_gameDesktop) return;
  // The side panel below the minimap (x 0, y 200 down to the screen's bottom edge).
  g_sidePanel = new G_MULTI_WINDOW();
  g_gameDesktop->AddWindow(g_sidePanel);
  g_sidePanel->Create(g_session.ownPlayer);
  if (g_commandCursor) g_commandCursor->SetPanel(g_sidePanel);
  g_minimapElement = new G_MAPOVERVIEW();
  g_minimapElement->Init(GID_MINIMAP);
  g_gameDesktop->AddElement(g_minimapElement);
  g_mapElement = new G_MAP();
  g_mapElement->Init(GID_MAP);
  g_gameDesktop->AddElement(g_mapElement);
  g_gameDesktop->SetMapElement(g_mapElement);

  auto* space = new GUI_VIRTUAL_BUTTON();
  space->Init(RECT{0, 0, 0, 0}, GID_SPACE_KEY, SCAN_SPACE);
  g_gameDesktop->AddElement(space);
  if (g_map) g_map->ComputeAllLight();
  if (g_minimap) g_minimap->RestartRows();
  if (g_terrainRenderer) g_terrainRenderer->RequestFullRedraw();
  AddScrollZones(*g_gameDesktop);
}

void PlaceGameScreen() {
  if (g_minimapElement) g_minimapElement->UpdateRect();
  // A script's map or a loaded game may have another size than the world the hovered tile
  // was kept in.
  if (g_hoverTile) g_hoverTile->SetPosition(HOVER_TILE_START, HOVER_TILE_START);
  if (g_commandCursor) g_commandCursor->Clear();
  // The mission or the savegame named the own player and the tactic flag: the panel's
  // tabs follow them.
  if (g_sidePanel) {
    g_sidePanel->SetPlayer(g_session.ownPlayer);
    g_sidePanel->SetPage(SP_PAGE_TABS, 0);
  }
  if (g_gameDesktop) {
    g_gameDesktop->RefreshMessageIcons();
    g_gameDesktop->Invalidate();
  }
}

void DestroyGameScreen() {
  // The root window owns the elements; the pointers to them go with it.
  g_mapElement = nullptr;
  g_minimapElement = nullptr;
  if (g_commandCursor) g_commandCursor->SetPanel(nullptr);  // the panel is the desktop's
  SetMessageWindowRefreshHook(nullptr);
  delete g_gameDesktop;
  g_gameDesktop = nullptr;
  delete g_commandCursor;
  g_commandCursor = nullptr;
}
