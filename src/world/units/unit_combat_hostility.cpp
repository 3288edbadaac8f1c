// Who may be attacked: the hostility test and the search for a hostile neighbour.
#include "world/map/map_cursor.h"
#include "world/map/world_map.h"
#include "world/units/unit_pool.h"
#include "world/world.h"
#include "world/world_events.h"

namespace {

// Neighbours in the order they are looked at: N, E, S, W, then NE, SE, SW, NW.
constexpr uint8_t NEIGHBOUR_ORDER[8] = {DIR_N, DIR_E, DIR_S, DIR_W, DIR_NE, DIR_SE, DIR_SW, DIR_NW};

bool IsOutOfReach(uint8_t state) {
  return state == US_DOORWAY || state == US_DYING || state == US_LEAVING || state == US_INSIDE;
}

}  // namespace

bool UNIT::IsHostileTo(uint8_t player) const {
  if (!IsUsed() || IsAnimal() || IsOutOfReach(state)) return false;
  return owner != player && !WorldIsAllied(player, owner);
}

uint16_t UNIT::FindAdjacentEnemy() const {
  if (!g_map || !g_mapCursor || !g_units) return NO_UNIT;
  MAP_CURSOR cursor = *g_mapCursor;  // the caller may be walking the global cursor
  for (uint8_t direction : NEIGHBOUR_ORDER) {
    cursor.SetPosition(x, y);
    if (!cursor.Step(direction)) continue;
    const uint16_t other = g_units->UnitOnTile(cursor.X(), cursor.Y());
    if (other != NO_UNIT && g_units->Get(other)->IsHostileTo(owner)) return other;
  }
  return NO_UNIT;
}
