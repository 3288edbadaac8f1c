#pragma once
// What the mouse command mode reads of the world and the session: the local player, the
// hovered tile, walkability, units by index and what lies under the mouse. Private to the
// command mode's files.
#include <cstdint>

#include "ingame/map_picking.h"
#include "session/game_session.h"
#include "session/session_resources.h"
#include "sys/sys_devices.h"
#include "sys/sys_input.h"
#include "world/map/hover_tile_rect.h"
#include "world/map/world_map.h"
#include "world/units/unit.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace command_cursor_detail {

inline SYS_MOUSE* Mouse() { return g_input ? g_input->Mouse() : nullptr; }

inline uint8_t LocalPlayer() { return g_session.ownPlayer; }

// Cursor sprite 0 of the session's cursor table: the default arrow.
inline const GFX_BOB* DefaultCursor() { return g_guiPictures[0]; }

inline int32_t HoverX() { return g_hoverTile ? g_hoverTile->X() : 0; }
inline int32_t HoverY() { return g_hoverTile ? g_hoverTile->Y() : 0; }

inline bool TileWalkable(int32_t x, int32_t y) {
  if (!g_map || g_map->IsEmpty() || !g_map->IsInsideSigned(x, y)) return false;
  return g_map->Tile(static_cast<uint8_t>(x), static_cast<uint8_t>(y))->IsWalkable();
}

inline const UNIT* UnitAt(uint16_t index) {
  return g_units && g_units->IsUnit(index) ? g_units->Get(index) : nullptr;
}

// What the mouse points at on the map, measured against the drawn view.
struct PICK {
  bool found = false;
  uint16_t id = 0;
  uint8_t kind = 0;
};

inline PICK PickUnderMouse() {
  PICK pick;
  SYS_MOUSE* mouse = Mouse();
  if (mouse) pick.found = PickAt(CurrentDrawnView(), mouse->X(), mouse->Y(), &pick.id, &pick.kind) != 0;
  return pick;
}

inline int Sign(int32_t v) { return (v > 0) - (v < 0); }

}  // namespace command_cursor_detail
