// A soldier stepping out of a house joins a group of its kind standing nearby.
#include "world/groups/group_pool.h"
#include "world/map/world_map.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace {

constexpr int JOIN_RINGS = 3;
// Ring sides walked in this order, each 2r steps: north, east, south, west.
constexpr int SIDE_DX[4] = {0, 1, 0, -1};
constexpr int SIDE_DY[4] = {-1, 0, 1, 0};

// A soldier standing on (x, y) whose group may take `soldier` in: the same owner and
// soldier class, out in the open (below state 8, not in a doorway), in another group.
GROUP* JoinableGroupAt(int x, int y, uint16_t index, const UNIT& soldier) {
  if (!g_map->IsInsideSigned(x, y)) return nullptr;
  const MAP_TILE& tile = *g_map->TileAt(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
  if (!tile.IsWalkable()) return nullptr;
  const uint16_t other = g_units->UnitOnTile(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
  if (other == NO_UNIT || other == index) return nullptr;
  const UNIT& unit = *g_units->Get(other);
  if (!unit.IsSoldier() || unit.state >= US_WORKING || unit.state == US_DOORWAY) return nullptr;
  if (unit.owner != soldier.owner || unit.SoldierClass() != soldier.SoldierClass()) return nullptr;
  if (unit.GroupIndex() == soldier.GroupIndex()) return nullptr;
  return g_groups->GroupOf(unit);
}

}  // namespace

bool UNIT_POOL::JoinNearbyGroup(uint16_t index) {
  if (!g_groups || !IsUnit(index)) return false;
  const UNIT& soldier = *Get(index);
  if (!soldier.IsSoldier() || !g_groups->IsGroup(soldier.GroupIndex())) return false;
  // Each ring starts one step south-west of the previous ring's start.
  int x = soldier.x, y = soldier.y;
  for (int ring = 1; ring <= JOIN_RINGS; ++ring) {
    --x;
    ++y;
    for (int side = 0; side < 4; ++side) {
      for (int step = 0; step < 2 * ring; ++step) {
        x += SIDE_DX[side];
        y += SIDE_DY[side];
        GROUP* group = JoinableGroupAt(x, y, index, soldier);
        if (group && group->Link(static_cast<uint16_t>(soldier.GroupIndex()))) return true;
      }
    }
  }
  return false;
}
