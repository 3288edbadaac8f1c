// The storm (state 5): a soldier runs straight ahead for its steps, faster than it walks,
// and falls on the first enemy it meets.
#include "world/map/map_cursor.h"
#include "world/map/world_map.h"
#include "world/units/unit_combat_rules.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace {

// The tile ahead can be stormed onto: on the map, walkable, free, and reachable (an
// orthogonal step, or a diagonal one through the own tile's diagonal exit).
bool CanStormAhead(const UNIT& unit) {
  MAP_CURSOR cursor = *g_mapCursor;
  cursor.SetPosition(unit.x, unit.y);
  if (!cursor.Step(unit.facing)) return false;
  const MAP_TILE& ahead = *g_map->TileAt(cursor.X(), cursor.Y());
  if (!ahead.IsWalkable() || ahead.unit != NO_TILE_UNIT) return false;
  return UNIT_POOL::AllowsExit(g_map->TileAt(unit.x, unit.y)->moveFlags, unit.facing);
}

}  // namespace

void UNIT_POOL::UpdateStorm(uint16_t index) {
  UNIT& unit = *Get(index);
  UNIT_STORM_DATA& storm = unit.s.storm;
  if (storm.stepsLeft == 0) {
    unit.StopAndIdle();
    return;
  }
  const uint16_t enemy = unit.FindAdjacentEnemy();
  if (enemy != NO_UNIT && unit.AttackUnit(enemy)) return;
  if (!CanStormAhead(unit)) {
    unit.StopAndIdle();
    return;
  }
  // The last step is made at walking speed, standing up.
  const bool last = storm.stepsLeft == 1;
  storm.charging = last ? 0 : 1;
  unit.workAnimation = last ? STANDING_ANIMATION_ROW : STORM_ANIMATION_ROW;
  unit.carriedAnimation = NO_ANIMATION_ROW;
  if (!StepUnit(index, unit.facing)) {
    unit.StopAndIdle();
    return;
  }
  unit.AdvanceStep();
  --storm.stepsLeft;
}
