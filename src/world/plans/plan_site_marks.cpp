// The tile marks of a planned house site.
#include "world/definitions/house_type.h"
#include "world/map/world_map.h"
#include "world/plans/plan_pool.h"
#include "world/world.h"
#include "world/world_events.h"

// Lays the house type's plan grid over the map and sets or clears one player's plan kind under
// each footprint cell, the kind CheckHouseSite tests before it accepts a site.
void PLAN_POOL::MarkHouseSite(uint8_t entranceX, uint8_t entranceY, uint8_t houseType, uint8_t player, bool set) {
  if (!g_map || g_map->IsEmpty() || houseType >= HOUSE_TYPE_COUNT || player >= 8) return;
  const HOUSE_TYPE& type = g_houseTypes[houseType];
  // Grid cell centre + type.entranceX falls on entranceX, the same alignment CheckHouseSite uses.
  const int left = entranceX - type.entranceX - PLAN_GRID_CENTRE;
  const int top = entranceY - type.entranceY - PLAN_GRID_CENTRE;
  const bool local = WorldIsLocalPlayer(player);
  for (int row = 0; row < PLAN_GRID_SIZE; ++row)
    for (int column = 0; column < PLAN_GRID_SIZE; ++column) {
      if (!(type.PlanCell(column, row) & PLAN_FOOTPRINT)) continue;
      const int x = left + column, y = top + row;
      // Must come before the casts below: a column of -1 would become 255 and name another tile.
      if (!g_map->IsInsideSigned(x, y)) continue;
      MAP_TILE* tile = g_map->TileAt(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
      if (!set) {
        tile->ClearPlanKind(player);
        continue;
      }
      tile->SetPlanKind(player, PLAN_KIND_HOUSE_SITE);
      if (local) tile->planMarker = NO_PLAN_MARKER;
    }
}
