// Steps, turns and house doors. A step changes the unit's tile at once; the step progress
// (256 down to 0) and the pixel offsets then let the renderer draw the unit between the
// two tiles while the dispatcher plays the step out over several ticks.
#include <cstdlib>

#include "world/definitions/house_type.h"
#include "world/map/map_cursor.h"
#include "world/terrain/terrain_editor.h"
#include "world/units/unit_pool.h"
#include "world/units/unit_world_links.h"
#include "world/definitions/unit_type.h"
#include "world/world.h"
#include "world/map/world_map.h"

namespace {

bool IsDiagonal(uint8_t direction) { return (direction & 1) != 0; }

// A diagonal step covers more ground, so it lasts one and a half times as long.
uint16_t DiagonalSpeed(uint16_t speed, uint8_t direction) {
  return IsDiagonal(direction) ? static_cast<uint16_t>(speed * 2 / 3) : speed;
}

int16_t Signed8(int value) { return static_cast<int8_t>(static_cast<uint8_t>(value)); }

}  // namespace

void UNIT::AdvanceStep() {
  stepProgress = stepProgress < stepSpeed ? 0 : static_cast<uint16_t>(stepProgress - stepSpeed);
  ++animStep;
}

bool UNIT::TurnTo(uint8_t direction) {
  if (facing == direction) return true;
  wantedFacing = direction;
  return TurnStep();
}

bool UNIT::TurnStep() {
  int wanted = wantedFacing, now = facing;
  int a = std::abs(wanted - now);
  if (a == 0) {
    wantedFacing = NO_FACING;
    return true;
  }
  if (a != 1) a = std::abs((wanted < now ? wanted : now) + 8 - (wanted > now ? wanted : now));
  if (a == 1) {
    facing = wantedFacing;
    wantedFacing = NO_FACING;
    return true;
  }
  // One eighth towards the wanted facing, the shorter way round; a half turn goes
  // clockwise from a lower facing and counter-clockwise from a higher one.
  bool back;
  if (now < wanted)
    back = std::abs(now + 8 - wanted) < std::abs(now - wanted);
  else
    back = !(std::abs(wanted + 8 - now) < std::abs(wanted - now));
  facing = static_cast<uint8_t>((now + (back ? 7 : 9)) & 7);
  return false;
}

void UNIT::SetWaitDirection(uint8_t direction, uint8_t waitTicks) {
  s.walk.mode = WALK_WAITING;
  s.walk.waitTicks = waitTicks;
  facing = direction;
}

bool UNIT_POOL::IsSteppable(const UNIT& unit, uint8_t direction) const {
  if (direction > 7) return false;
  MAP_CURSOR& cursor = *g_mapCursor;
  cursor.SetPosition(unit.x, unit.y);
  if (!cursor.Step(direction)) return false;
  return AllowsExit(g_map->TileAt(unit.x, unit.y)->moveFlags, direction);
}

bool UNIT_POOL::StepUnit(uint16_t index, uint8_t direction) {
  if (direction > 7) return false;
  UNIT& unit = *Get(index);
  unit.facing = direction;
  MAP_CURSOR& cursor = *g_mapCursor;
  cursor.SetPosition(unit.x, unit.y);
  // At the map's edge the tile ahead is the unit's own, which it occupies itself.
  if (!cursor.Step(direction)) return false;
  MAP_TILE& from = *g_map->TileAt(unit.x, unit.y);
  MAP_TILE& to = *g_map->TileAt(cursor.X(), cursor.Y());
  if (to.unit != NO_TILE_UNIT) return false;
  if (unit.IsPerson() && !to.IsWalkable()) return false;

  if (from.unit == static_cast<int16_t>(index)) from.unit = NO_TILE_UNIT;
  int h = Signed8((from.height - from.objectOffset) - (to.height - to.objectOffset));
  unit.x = cursor.X();
  unit.y = cursor.Y();
  to.unit = static_cast<int16_t>(index);
  unit.swapFlag = 0;
  unit.stepProgress = STEP_PROGRESS_FULL;
  const UNIT_TYPE& def = g_unitTypes[unit.type];
  uint16_t speed = def.stepSpeed;
  if (unit.state == US_STORMING && unit.s.storm.charging) speed = static_cast<uint16_t>(speed + def.stormSpeed);
  unit.stepSpeed = DiagonalSpeed(speed, direction);

  // Where the unit came from, relative to the new tile; the height term keeps it on the
  // ground of the tile it left.
  static constexpr int8_t DX[8] = {0, -40, -40, -40, 0, 40, 40, 40};
  static constexpr int8_t DY[8] = {40, 40, 0, -40, -40, -40, 0, 40};
  unit.offsetX = DX[direction];
  unit.offsetY = Signed8(DY[direction] - h);
  if (unit.IsPerson() && g_terrainEditor) g_terrainEditor->RevealAroundUnit(index);
  return true;
}

void UNIT_POOL::StepThroughDoor(uint16_t index, uint8_t direction, uint8_t doorY, uint8_t doorX) {
  if (direction > 7) return;
  UNIT& unit = *Get(index);
  unit.facing = direction;
  ForgetTile(index);
  MAP_CURSOR& cursor = *g_mapCursor;
  cursor.SetPosition(unit.x, unit.y);
  cursor.Step(direction);
  unit.x = cursor.X();
  unit.y = cursor.Y();
  // The door cell belongs to the house: whoever stands in the door takes the tile.
  g_map->TileAt(unit.x, unit.y)->unit = static_cast<int16_t>(index);
  unit.stepProgress = STEP_PROGRESS_FULL;
  unit.stepSpeed = DiagonalSpeed(static_cast<uint16_t>(g_unitTypes[unit.type].stepSpeed + doorY), direction);
  unit.swapFlag = 0;

  // The unit walks from or to the door's pixel position inside the entrance tile.
  int dx = doorX, dy = doorY, u = dx - 20;
  int ox = 0, oy = 0;
  switch (direction) {
    case 0: oy = 40 - dy, ox = -u; break;
    case 1: oy = 40 - dy, ox = -u - 40; break;
    case 2: ox = -40, oy = 0; break;
    case 3: oy = dy - 40, ox = dx - 60; break;
    case 4: oy = dy - 40, ox = u; break;
    case 5: oy = dy - 40, ox = dx + 20; break;
    case 6: ox = 40, oy = 0; break;
    default: oy = 40 - dy, ox = 40 - u; break;
  }
  unit.offsetX = static_cast<int16_t>(ox);
  unit.offsetY = static_cast<int16_t>(oy);
  unit.AdvanceStep();
}

void UNIT_POOL::EnterHouse(uint16_t index, int16_t house) {
  UNIT& unit = *Get(index);
  const HOUSE* target = HouseOrNull(house);
  if (!target || target->type >= HOUSE_TYPE_COUNT) {
    unit.StopAndIdle();  // the house is gone
    return;
  }
  if (!target->IsBuilt()) {
    // A site or a house under construction has no inside: wares change hands at the door.
    unit.PickUpOrDeliver(house);
    unit.StopAndIdle();
    return;
  }
  // The door is stepped through from the front tile only: from anywhere else the step
  // would land on a tile that may hold another unit.
  uint8_t frontX, frontY;
  target->FrontTile(frontX, frontY);
  if (unit.x != frontX || unit.y != frontY) {
    unit.StopAndIdle();
    return;
  }
  const HOUSE_TYPE& def = g_houseTypes[target->type];
  unit.state = US_DOORWAY;
  unit.s.doorway.house = house;
  unit.s.doorway.entering = 1;
  unit.s.doorway.doorY = def.doorY;
  unit.s.doorway.doorX = static_cast<int8_t>(def.doorX - 20);
  StepThroughDoor(index, DIR_N, def.doorY, def.doorX);
}

bool UNIT_POOL::StepOutOfHouse(uint16_t index, int16_t house) {
  UNIT& unit = *Get(index);
  const HOUSE* source = HouseOrNull(house);
  if (!source || source->type >= HOUSE_TYPE_COUNT) return false;
  uint8_t ex, ey;
  source->FrontTile(ex, ey);
  if (!g_map->IsInside(ex, ey)) return false;
  MAP_CURSOR& cursor = *g_mapCursor;
  cursor.SetPosition(ex, ey);
  cursor.Step(DIR_N);
  const uint8_t doorX = cursor.X(), doorY = cursor.Y();
  int16_t inDoor = g_map->TileAt(doorX, doorY)->unit;
  if (inDoor != NO_TILE_UNIT && inDoor != static_cast<int16_t>(index)) return false;

  static constexpr uint8_t OUT_DIRECTIONS[3] = {DIR_S, DIR_SE, DIR_SW};
  uint8_t way = NO_DIRECTION;
  for (uint8_t d : OUT_DIRECTIONS) {
    cursor.SetPosition(doorX, doorY);
    if (!cursor.Step(d)) continue;
    const MAP_TILE& tile = *g_map->TileAt(cursor.X(), cursor.Y());
    uint16_t other = UnitOnTile(cursor.X(), cursor.Y());
    bool open = tile.IsWalkable() && tile.unit == NO_TILE_UNIT;
    if (open || (other != NO_UNIT && Get(other)->CanBeShoved() && StepAside(other))) {
      way = d;
      break;
    }
  }
  if (way == NO_DIRECTION) return false;
  const HOUSE_TYPE& def = g_houseTypes[source->type];
  unit.state = US_DOORWAY;
  unit.s.doorway.house = house;
  unit.s.doorway.entering = 0;
  unit.s.doorway.doorY = 0;
  unit.s.doorway.doorX = 0;
  // The step starts from the door cell the way out was chosen from.
  unit.x = doorX;
  unit.y = doorY;
  StepThroughDoor(index, way, def.doorY, def.doorX);
  return true;
}
