// Getting past another unit: shoving an idle unit aside, swapping places with a unit that
// waits the other way, side-stepping past a blocked diagonal, a detour over a third tile,
// and the swap-around. Every manoeuvre looks only at the eight neighbours.
#include "world/game_random.h"
#include "world/map/map_cursor.h"
#include "world/paths/path.h"
#include "world/paths/path_pool.h"
#include "world/units/unit_pool.h"
#include "world/world.h"
#include "world/map/world_map.h"

namespace {

constexpr uint8_t WAIT_AFTER_SHOVE = 1;
constexpr uint8_t WAIT_BEHIND_MANOEUVRE = 25;

bool Adjacent(uint8_t ax, uint8_t ay, uint8_t bx, uint8_t by) {
  int dx = ax - bx, dy = ay - by;
  return dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1 && (dx != 0 || dy != 0);
}

uint8_t DirectionFrom(uint8_t x, uint8_t y, uint8_t toX, uint8_t toY) {
  MAP_CURSOR cursor = *g_mapCursor;
  cursor.SetPosition(x, y);
  return cursor.DirectionTo(toX, toY);
}

// Restores the global cursor when a manoeuvre that walks it returns.
class CURSOR_KEEPER {
 public:
  CURSOR_KEEPER() : x_(g_mapCursor->X()), y_(g_mapCursor->Y()) {}
  ~CURSOR_KEEPER() { g_mapCursor->SetPosition(x_, y_); }
  CURSOR_KEEPER(const CURSOR_KEEPER&) = delete;
  CURSOR_KEEPER& operator=(const CURSOR_KEEPER&) = delete;

 private:
  uint8_t x_, y_;
};

// O's walk after it was swapped back onto the walker's tile.
void AdjustSwappedWalk(UNIT& other) {
  if (other.state != US_WALKING) return;
  UNIT_WALK_DATA& walk = other.s.walk;
  if (walk.mode == WALK_WAITING) {
    walk.mode = WALK_FOLLOW_PATH;
  } else if (walk.mode == WALK_DETOUR && walk.detourFacing != NO_DIRECTION) {
    if (walk.detourOut != NO_DIRECTION && walk.detourBack == NO_DIRECTION)
      walk.detourBack = static_cast<uint8_t>((walk.detourOut + 4) & 7);
    else if (walk.detourOut != NO_DIRECTION)
      walk.detourOut = NO_DIRECTION;
  } else if (walk.mode == WALK_AFTER_SIDE_STEP && walk.turnTo == other.facing) {
    walk.mode = WALK_FOLLOW_PATH;
  }
}

// O may trade places with a walker coming from `back`: O idles, or it waits, detours or
// side-steps towards the walker.
bool AcceptsSwap(const UNIT& other, uint8_t back) {
  if (other.state == US_IDLE) return true;
  if (other.state != US_WALKING) return false;
  const UNIT_WALK_DATA& walk = other.s.walk;
  switch (walk.mode) {
    case WALK_WAITING: return other.facing == back;
    case WALK_DETOUR:
      return walk.detourFacing != NO_DIRECTION && walk.detourOut != NO_DIRECTION && walk.detourBack == back;
    case WALK_AFTER_SIDE_STEP: return other.facing == back;
    default: return false;
  }
}

}  // namespace

bool UNIT_POOL::StepAside(uint16_t index) {
  CURSOR_KEEPER keeper;
  UNIT& unit = *Get(index);
  // Marked first, so that a chain of pushes never pushes this unit a second time.
  unit.state = US_SHOVED;
  uint8_t directions[8];
  uint16_t pushees[8];
  uint16_t count = 0;
  MAP_CURSOR& cursor = *g_mapCursor;
  for (uint8_t d = 0; d < 8; ++d) {
    cursor.SetPosition(unit.x, unit.y);
    if (!cursor.Step(d)) continue;
    const MAP_TILE& tile = *g_map->TileAt(cursor.X(), cursor.Y());
    if (!tile.IsWalkable()) continue;
    uint16_t other = UnitOnTile(cursor.X(), cursor.Y());
    if (tile.unit == NO_TILE_UNIT) {
      directions[count] = d;
      pushees[count++] = NO_UNIT;
    } else if (other != NO_UNIT && Get(other)->CanBeShoved()) {
      directions[count] = d;
      pushees[count++] = other;
    }
  }
  if (count == 0) {
    unit.state = US_IDLE;
    return false;
  }
  uint16_t pick = g_random->Next(count);
  if (pushees[pick] != NO_UNIT && !StepAside(pushees[pick])) {
    unit.state = US_IDLE;
    return false;
  }
  if (!StepUnit(index, directions[pick])) {
    unit.state = US_IDLE;
    return false;
  }
  unit.AdvanceStep();
  return true;
}

bool UNIT_POOL::TrySwapWith(uint16_t index, uint8_t direction) {
  CURSOR_KEEPER keeper;
  UNIT& unit = *Get(index);
  if (unit.s.walk.flags & MOVED_SWAP) return false;
  MAP_CURSOR& cursor = *g_mapCursor;
  cursor.SetPosition(unit.x, unit.y);
  if (!cursor.Step(direction)) return false;
  uint16_t otherIndex = UnitOnTile(cursor.X(), cursor.Y());
  if (otherIndex == NO_UNIT || otherIndex == index) return false;
  UNIT& other = *Get(otherIndex);
  if (other.stepProgress != 0) return false;
  const uint8_t back = static_cast<uint8_t>((direction + 4) & 7);
  if (!AcceptsSwap(other, back)) return false;

  // Both steps or neither: a swap that fails half way puts both units and both tiles
  // back, so two units never end up sharing a tile or standing on none.
  const UNIT unitBefore = unit, otherBefore = other;
  MAP_TILE& unitTile = *g_map->TileAt(unit.x, unit.y);
  MAP_TILE& otherTile = *g_map->TileAt(other.x, other.y);
  const int16_t unitTileBefore = unitTile.unit, otherTileBefore = otherTile.unit;
  auto undo = [&]() {
    unit = unitBefore;
    other = otherBefore;
    unitTile.unit = unitTileBefore;
    otherTile.unit = otherTileBefore;
  };
  unitTile.unit = NO_TILE_UNIT;
  otherTile.unit = NO_TILE_UNIT;
  if (!StepUnit(otherIndex, back)) {
    undo();
    return false;
  }
  other.AdvanceStep();
  other.swapFlag = 1;
  AdjustSwappedWalk(other);
  if (!StepUnit(index, direction)) {
    undo();
    return false;
  }
  unit.s.walk.flags |= MOVED_SWAP;
  unit.swapFlag = 1;
  unit.AdvanceStep();
  return true;
}

bool UNIT_POOL::TryGetPast(uint16_t index, bool allowDetour) {
  UNIT& unit = *Get(index);
  uint16_t otherIndex = NO_UNIT;
  {
    MAP_CURSOR& cursor = *g_mapCursor;
    cursor.SetPosition(unit.x, unit.y);
    if (cursor.Step(unit.facing)) otherIndex = UnitOnTile(cursor.X(), cursor.Y());
  }
  const UNIT* other = otherIndex != NO_UNIT ? Get(otherIndex) : nullptr;
  if (other && other->CanBeShoved() && StepAside(otherIndex)) {
    unit.SetWaitDirection(unit.facing, WAIT_AFTER_SHOVE);
    return true;
  }
  // A builder at work is never walked round by a side step.
  bool workingBuilder = other && other->IsBuilder() && other->state == US_WORKING;
  if (!workingBuilder && TrySideStep(index)) return true;
  if (TrySwapWith(index, unit.facing)) {
    unit.s.walk.mode = WALK_FOLLOW_PATH;
    return true;
  }
  // Wait for a unit that is itself in the middle of a manoeuvre to finish it.
  bool otherBusy = other && other->state == US_WALKING && other->s.walk.mode != WALK_FOLLOW_PATH &&
                   other->s.walk.mode != WALK_WAITING &&
                   !(other->s.walk.mode == WALK_DETOUR && other->s.walk.detourBack != NO_DIRECTION);
  PATH* path = unit.s.walk.path == NO_PATH_INDEX ? nullptr : g_paths->Get(unit.s.walk.path);
  if (otherBusy || !path) {
    unit.SetWaitDirection(unit.facing, WAIT_BEHIND_MANOEUVRE);
    return false;
  }
  if (TryDiagonalDetour(index, unit.facing, path->PeekDirection(1))) {
    path->PopDirection();  // the detour ends on the tile after the blocked one
    return true;
  }
  if (!allowDetour) return false;
  unit.s.walk.mode = WALK_DETOUR;
  unit.s.walk.detourFacing = NO_DIRECTION;
  return HandleBlockedStep(index);
}

bool UNIT_POOL::TrySideStep(uint16_t index) {
  UNIT& unit = *Get(index);
  if (!(unit.facing & 1) || (unit.s.walk.flags & MOVED_SIDE_STEP)) return false;
  const uint8_t facing = unit.facing;
  static constexpr int SIDES[2] = {-1, 1};
  for (int side : SIDES) {
    const uint8_t a = static_cast<uint8_t>((facing + side) & 7);
    // From the orthogonal tile beside the blocked diagonal the unit turns towards it.
    const uint8_t turn = static_cast<uint8_t>((facing - side) & 7);
    bool stepped = false;
    if (IsSteppable(unit, a)) {
      const uint8_t cx = g_mapCursor->X(), cy = g_mapCursor->Y();
      const MAP_TILE& tile = *g_map->TileAt(cx, cy);
      uint16_t other = UnitOnTile(cx, cy);
      if (tile.IsWalkable() &&
          (tile.unit == NO_TILE_UNIT || (other != NO_UNIT && Get(other)->CanBeShoved() && StepAside(other))) &&
          StepUnit(index, a)) {
        unit.AdvanceStep();
        stepped = true;
      }
    }
    if (!stepped && !TrySwapWith(index, a)) continue;
    unit.s.walk.turnTo = turn;
    unit.s.walk.mode = WALK_AFTER_SIDE_STEP;
    unit.s.walk.tries = 0;
    unit.s.walk.detourBack = 0;
    unit.s.walk.flags |= MOVED_SIDE_STEP;
    return true;
  }
  return false;
}

bool UNIT_POOL::TryDiagonalDetour(uint16_t index, uint8_t blocked, uint8_t next) {
  UNIT& unit = *Get(index);
  if ((unit.s.walk.flags & MOVED_DIAGONAL_DETOUR) || blocked > 7 || next > 7) return false;
  if (blocked == next && (blocked & 1)) return false;
  MAP_CURSOR& cursor = *g_mapCursor;
  cursor.SetPosition(unit.x, unit.y);
  if (!cursor.Step(blocked)) return false;
  const uint8_t bx = cursor.X(), by = cursor.Y();
  if (!cursor.Step(next)) return false;
  const uint8_t tx = cursor.X(), ty = cursor.Y();

  // A third tile N next to both the unit and T (the tile after the blocked one); the last
  // one found wins, a road tile at once.
  bool chosen = false;
  uint8_t nx = 0, ny = 0;
  const uint8_t unitExits = g_map->TileAt(unit.x, unit.y)->moveFlags;
  for (uint8_t n = 0; n < 8; ++n) {
    cursor.SetPosition(bx, by);
    if (!cursor.Step(n)) continue;
    const uint8_t cx = cursor.X(), cy = cursor.Y();
    if (!Adjacent(cx, cy, unit.x, unit.y) || !Adjacent(cx, cy, tx, ty)) continue;
    const MAP_TILE& tile = *g_map->TileAt(cx, cy);
    if (!tile.IsWalkable()) continue;
    uint16_t other = UnitOnTile(cx, cy);
    if (tile.unit != NO_TILE_UNIT && !(other != NO_UNIT && Get(other)->CanBeShoved() && StepAside(other))) continue;
    uint8_t toN = DirectionFrom(unit.x, unit.y, cx, cy);
    if (!AllowsExit(unitExits, toN)) continue;
    chosen = true;
    nx = cx;
    ny = cy;
    if (tile.HasRoad()) break;
  }
  if (!chosen) return false;
  const uint8_t startX = unit.x;
  if (!StepUnit(index, DirectionFrom(unit.x, unit.y, nx, ny))) return false;
  unit.s.walk.turnTo = DirectionFrom(nx, ny, tx, ty);
  unit.s.walk.mode = WALK_AFTER_DIAGONAL;
  unit.s.walk.tries = static_cast<uint8_t>(startX & 3);
  unit.s.walk.detourBack = static_cast<uint8_t>(startX & 3);
  unit.s.walk.flags |= MOVED_DIAGONAL_DETOUR;
  unit.AdvanceStep();
  return true;
}

bool UNIT_POOL::TrySwapAround(uint16_t index) {
  UNIT& unit = *Get(index);
  if (unit.s.walk.flags & MOVED_SWAP_SEARCH) return false;
  const uint8_t facingBefore = unit.facing;
  for (uint8_t d = 0; d < 8; ++d) {
    if (!TrySwapWith(index, d)) continue;
    UNIT_WALK_DATA& walk = unit.s.walk;
    walk.mode = WALK_DETOUR;
    walk.detourFacing = facingBefore;
    walk.detourOut = d;
    walk.detourBack = static_cast<uint8_t>((d + 4) & 7);
    walk.flags |= MOVED_SWAP_SEARCH;
    return true;
  }
  return false;
}
