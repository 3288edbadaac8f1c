// Routes: a walking unit (state 1) follows a path from the path search to its target.
#include "world/map/map_cursor.h"
#include "world/paths/path.h"
#include "world/paths/path_pool.h"
#include "world/units/unit.h"
#include "world/units/unit_world_links.h"
#include "world/world.h"
#include "world/map/world_map.h"

namespace {

constexpr uint8_t TARGET_RINGS = 5;
// Work steps of a builder on a plan's tile.
constexpr uint8_t PLAN_WORK_COUNTDOWN = 25;

}  // namespace

void UNIT::FreePath() {
  int16_t path = s.walk.path;
  if (path != NO_PATH_INDEX) g_paths->Free(path);
  s.walk.path = NO_PATH_INDEX;
}

bool UNIT::RouteTo(uint8_t targetX, uint8_t targetY, bool targetCheck, bool roadsFirst) {
  if (!g_map->IsInside(targetX, targetY)) return false;
  int16_t index = g_paths->Alloc();
  if (index == NO_PATH) return false;
  PATH& path = *g_paths->Get(index);
  // Roads are tried first when both ends lie on a road, or when the caller asks for it.
  bool roads = roadsFirst || (g_map->TileAt(targetX, targetY)->HasRoad() && g_map->TileAt(x, y)->HasRoad());
  bool found = roads && path.Search(x, y, targetX, targetY, PATH_MODE_ROAD, targetCheck, PATH_WALK_LIMIT);
  if (!found) found = path.Search(x, y, targetX, targetY, PATH_MODE_ANY, targetCheck, PATH_WALK_LIMIT);
  if (!found) {
    g_paths->Free(index);
    return false;
  }
  if (IsWalking()) FreePath();
  // Only the walking fields are set; whatever else the old state left stays as it was.
  state = US_WALKING;
  ClearStateTargets();
  s.walk.targetX = targetX;
  s.walk.targetY = targetY;
  s.walk.path = index;
  return true;
}

// Houses are reached at their front tile, the tile below the door.
bool UNIT::RouteToHouse(int16_t house) {
  const HOUSE* target = HouseOrNull(house);
  if (!target) return false;
  uint8_t ex, ey;
  target->FrontTile(ex, ey);
  return RouteTo(ex, ey, true, true);
}

bool UNIT::RouteToHouseDirect(int16_t house) {
  const HOUSE* target = HouseOrNull(house);
  if (!target) return false;
  uint8_t ex, ey;
  target->FrontTile(ex, ey);
  return RouteTo(ex, ey, true, false);
}

bool UNIT::RouteForHouseWork(uint8_t targetX, uint8_t targetY, uint8_t houseType) {
  SetSubState(USS_BUILDER_HOUSE_WORK);
  t.builder.houseType = houseType;
  t.builder.workKind = 0;
  return RouteTo(targetX, targetY, true, false);
}

bool UNIT::RouteForPlanWork(uint8_t targetX, uint8_t targetY) {
  if (!RouteTo(targetX, targetY, true, false)) return false;
  SetSubState(USS_BUILDER_PLAN_WORK);
  t.builder.workCountdown = PLAN_WORK_COUNTDOWN;
  return true;
}

bool UNIT::Reroute() {
  int16_t index = g_paths->Alloc();
  if (index == NO_PATH) return false;
  PATH& path = *g_paths->Get(index);
  // Around the units in the way: on free road tiles first, then on any free tiles.
  uint8_t tx = s.walk.targetX, ty = s.walk.targetY;
  if (path.Search(x, y, tx, ty, PATH_MODE_FREE_ROAD, true, PATH_WALK_LIMIT) ||
      path.Search(x, y, tx, ty, PATH_MODE_FREE, true, PATH_WALK_LIMIT)) {
    FreePath();
    s.walk.path = index;
    s.walk.mode = WALK_FOLLOW_PATH;
    return true;
  }
  g_paths->Free(index);
  // A soldier whose target cannot be reached makes do with a walkable tile next to it.
  if (!IsSoldier()) return false;
  if (!MoveTargetToWalkable(&s.walk.targetX, &s.walk.targetY)) return false;
  return RouteTo(s.walk.targetX, s.walk.targetY, false, false);
}

bool UNIT::MoveTargetToWalkable(uint8_t* targetX, uint8_t* targetY) const {
  // A cursor of its own: callers may be in the middle of a walk of the global one.
  MAP_CURSOR cursor = *g_mapCursor;
  uint8_t startX = *targetX, startY = *targetY;
  static constexpr uint8_t SIDES[4] = {DIR_N, DIR_E, DIR_S, DIR_W};
  for (uint8_t ring = 1; ring <= TARGET_RINGS; ++ring) {
    cursor.SetPosition(startX, startY);
    cursor.Step(DIR_SW);
    startX = cursor.X();
    startY = cursor.Y();
    for (uint8_t side : SIDES) {
      for (int step = 0; step < 2 * ring; ++step) {
        if (!cursor.Step(side)) continue;
        if (g_map->TileAt(cursor.X(), cursor.Y())->IsWalkable()) {
          *targetX = cursor.X();
          *targetY = cursor.Y();
          return true;
        }
      }
    }
  }
  return false;
}
