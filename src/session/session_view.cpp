/*
 * Keeps the main view's top-left tile in g_session, clamped to the map and to a byte, and converts
 * between that corner and the view's centre.
 */
#include "session/session_view.h"

#include <algorithm>

#include "session/game_session.h"
#include "world/map/world_map.h"
#include "world/world.h"

void SetSessionViewPosition(int32_t x, int32_t y) {
  const int32_t maxX = g_map && !g_map->IsEmpty() ? std::max(0, g_map->Width() - 1) : 0;
  const int32_t maxY = g_map && !g_map->IsEmpty() ? std::max(0, g_map->Height() - 1) : 0;
  g_session.viewX = static_cast<uint8_t>(std::clamp(x, 0, std::min(maxX, 255)));
  g_session.viewY = static_cast<uint8_t>(std::clamp(y, 0, std::min(maxY, 255)));
}

void CentreSessionView(int32_t x, int32_t y) {
  // Half the view is 7 tiles: x = 50 stores 43, while x = 3 gives -4, stored as 0.
  SetSessionViewPosition(x - SESSION_VIEW_TILES / 2, y - SESSION_VIEW_TILES / 2);
}

int32_t SessionViewCentreX() { return g_session.viewX + SESSION_VIEW_TILES / 2; }
int32_t SessionViewCentreY() { return g_session.viewY + SESSION_VIEW_TILES / 2; }
