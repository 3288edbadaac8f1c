// Walking (state 1): following the path, waiting in front of an occupied tile, and the
// turns and waits that end each manoeuvre. The dispatcher calls UpdateWalk once per tick
// while the unit stands on its tile and does not turn.
#include "world/map/map_cursor.h"
#include "world/paths/path.h"
#include "world/paths/path_pool.h"
#include "world/plans/plan_pool.h"
#include "world/units/unit_pool.h"
#include "world/units/unit_world_links.h"
#include "world/world_events.h"
#include "world/world.h"
#include "world/map/world_map.h"

namespace {

constexpr uint8_t STARVING_CONDITION = 25;
constexpr uint16_t DETOUR_GIVE_UP_TICKS = 140;

// The tile in `direction` from the unit; false at the map's edge.
bool TileAhead(const UNIT& unit, uint8_t direction, uint8_t& x, uint8_t& y) {
  MAP_CURSOR& cursor = *g_mapCursor;
  cursor.SetPosition(unit.x, unit.y);
  if (!cursor.Step(direction)) return false;
  x = cursor.X();
  y = cursor.Y();
  return true;
}

uint8_t Opposite(uint8_t direction) { return static_cast<uint8_t>((direction + 4) & 7); }

}  // namespace

void UNIT_POOL::UpdateWalk(uint16_t index) {
  UNIT& unit = *Get(index);
  switch (unit.s.walk.mode) {
    case WALK_FOLLOW_PATH: FollowPath(index, unit); break;
    case WALK_WAITING: WaitAtBlockedTile(index, unit); break;
    case WALK_DETOUR: HandleBlockedStep(index); break;
    case WALK_AFTER_DIAGONAL: FinishDiagonalDetour(index); break;
    case WALK_AFTER_SIDE_STEP: FinishSideStep(index); break;
    default: break;
  }
}

// A hand-to-hand soldier meeting a hostile unit on a neighbour tile drops its way and
// fights. True when it did.
bool UNIT_POOL::AttackNeighbourIfSoldier(UNIT& unit) {
  if (!unit.IsMeleeSoldier()) return false;
  uint16_t enemy = unit.FindAdjacentEnemy();
  if (enemy == NO_UNIT) return false;
  unit.FreePath();
  unit.AttackUnit(enemy);
  return true;
}

void UNIT_POOL::FollowPath(uint16_t index, UNIT& unit) {
  if (AttackNeighbourIfSoldier(unit)) return;
  if (unit.condition < STARVING_CONDITION) {
    if (unit.actionCode == NO_TIMED_ACTION) unit.StartTimedAction(TIMED_ACTION_STARVING, STARVING_TICKS);
    if (unit.condition == 0) {
      unit.Die();
      WorldCountUnitLost(unit.owner);
      return;
    }
  }
  UNIT_WALK_DATA& walk = unit.s.walk;
  if (unit.x == walk.targetX && unit.y == walk.targetY) {
    unit.FreePath();
    ArriveAtTarget(index);
    return;
  }
  PATH* path = walk.path == NO_PATH_INDEX ? nullptr : g_paths->Get(walk.path);
  if (!path) {
    unit.StopAndIdle();
    return;
  }
  uint8_t d = path->PeekDirection(1);
  if (d > 7) {
    // The path ran out short of the target (or names no direction): look for a new one.
    unit.FreePath();
    if (!unit.RouteTo(walk.targetX, walk.targetY, true, false)) unit.StopAndIdle();
    return;
  }
  if (!unit.TurnTo(d)) return;
  if (unit.IsSerf() && unit.ArriveForJob()) {
    unit.FreePath();
    unit.StopAndIdle();
    return;
  }
  if (unit.IsSoldier() && !AllowsExit(g_map->TileAt(unit.x, unit.y)->moveFlags, d)) {
    // No way round: the soldier stops, as a unit does whose way can no longer be walked,
    // rather than searching the map again on every tick.
    if (!unit.Reroute()) {
      unit.FreePath();
      unit.StopAndIdle();
    }
    return;
  }
  d = path->PopDirection();
  if (StepUnit(index, d)) {
    unit.AdvanceStep();
    return;
  }
  // The tile ahead is taken or no longer walkable.
  uint8_t ax = 0, ay = 0;
  uint16_t ahead = TileAhead(unit, unit.facing, ax, ay) ? UnitOnTile(ax, ay) : NO_UNIT;
  if (ahead != NO_UNIT) {
    const UNIT& other = *Get(ahead);
    // A builder at work will not move for a long while: go round at once.
    if (other.state == US_WORKING && unit.Reroute()) return;
    if (unit.IsSoldier() && other.IsSoldier() && other.state == US_ATTACK_HOUSE) {
      if (ax == walk.targetX && ay == walk.targetY) {
        unit.FreePath();
        unit.StopAndIdle();
        return;
      }
      if (unit.Reroute()) return;
    }
  }
  unit.SetWaitDirection(unit.facing, static_cast<uint8_t>((unit.x & 3) + 5));
  walk.flags = 0;
  walk.tries = 0;
}

void UNIT_POOL::WaitAtBlockedTile(uint16_t index, UNIT& unit) {
  UNIT_WALK_DATA& walk = unit.s.walk;
  uint8_t ax = 0, ay = 0;
  if (!TileAhead(unit, unit.facing, ax, ay)) {
    LeaveUnwalkableWay(index, unit);
    return;
  }
  const MAP_TILE& tile = *g_map->TileAt(ax, ay);
  if (tile.unit == NO_TILE_UNIT) {
    if (!tile.IsWalkable()) {
      LeaveUnwalkableWay(index, unit);
      return;
    }
    walk.mode = WALK_FOLLOW_PATH;
    if (StepUnit(index, unit.facing)) unit.AdvanceStep();
    return;
  }
  if (walk.waitTicks > 0) {
    --walk.waitTicks;
    return;
  }
  if (TryGetPast(index, false)) return;
  ++walk.tries;
  unit.SetWaitDirection(unit.facing, 5);
  if (walk.tries < 6) return;
  if (TrySwapAround(index)) return;
  walk.tries = static_cast<uint8_t>(walk.tries + 2);
  if (walk.tries < 16) return;
  walk.tries = 0;
  if (unit.Reroute()) return;
  unit.SetWaitDirection(unit.facing, 10);
  walk.flags = 0;
}

// The way ahead is free but can no longer be walked (a house or a field took it): each
// kind of unit gives up its errand its own way.
void UNIT_POOL::LeaveUnwalkableWay(uint16_t, UNIT& unit) {
  if (unit.subState == USS_WORKER_OUTSIDE) {
    if (unit.GoHomeDirect()) return;
  } else if (unit.IsSerf() && unit.t.serf.job != NO_JOB_INDEX) {
    if (JobOrNull(unit.t.serf.job)) g_jobs->Reopen(unit.t.serf.job);
    unit.t.serf.job = NO_JOB_INDEX;
  } else {
    if (unit.Reroute()) return;
    if (unit.IsBuilder() && unit.subState == USS_BUILDER_TO_PLAN && unit.t.builder.target != NO_JOB_INDEX) {
      if (g_plans) g_plans->ClearBuilderMark(unit.t.builder.target);
      unit.t.builder.target = NO_JOB_INDEX;
    }
  }
  unit.FreePath();
  unit.StopAndIdle();
}

bool UNIT_POOL::HandleBlockedStep(uint16_t index) {
  UNIT& unit = *Get(index);
  if (AttackNeighbourIfSoldier(unit)) return true;
  if (unit.IsSerf() && unit.ArriveForJob()) {
    unit.FreePath();
    unit.StopAndIdle();
    return true;
  }
  UNIT_WALK_DATA& walk = unit.s.walk;
  if (walk.detourFacing == NO_DIRECTION) {
    // A fresh detour: find a side tile to step out to.
    walk.detourOut = NO_DIRECTION;
    walk.detourBack = NO_DIRECTION;
    walk.detourTicks = 0;
    walk.detourFacing = unit.facing;
    for (uint8_t i = 1; i <= 7; ++i) {
      uint8_t a = static_cast<uint8_t>((unit.facing + i) & 7);
      if (!IsSteppable(unit, a)) continue;
      const uint8_t cx = g_mapCursor->X(), cy = g_mapCursor->Y();
      const MAP_TILE& tile = *g_map->TileAt(cx, cy);
      if (tile.unit == NO_TILE_UNIT && tile.IsWalkable()) {
        walk.detourOut = a;
        return true;
      }
      uint16_t other = UnitOnTile(cx, cy);
      if (other != NO_UNIT && Get(other)->CanBeShoved()) {
        StepAside(other);
        walk.detourOut = a;
        return true;
      }
    }
    return false;
  }
  if (++walk.detourTicks > DETOUR_GIVE_UP_TICKS) {
    MAP_CURSOR& cursor = *g_mapCursor;
    cursor.SetPosition(unit.x, unit.y);
    if (cursor.IsAdjacentTo(walk.targetX, walk.targetY)) {
      uint8_t toTarget = cursor.DirectionTo(walk.targetX, walk.targetY);
      if (unit.TurnTo(toTarget)) unit.SetWaitDirection(toTarget, 10);
      return true;
    }
    walk.detourTicks = 0;
    return unit.Reroute() || unit.RouteTo(walk.targetX, walk.targetY, false, true);
  }
  if (walk.detourOut != NO_DIRECTION && walk.detourBack == NO_DIRECTION) return HandleWayOut(index, unit);
  if (walk.detourOut == NO_DIRECTION) {
    if (unit.TurnTo(walk.detourFacing)) unit.SetWaitDirection(unit.facing, 2);
    return true;
  }
  return HandleWayBack(index, unit);
}

// Out of the way to the side tile (or to one of its two neighbours beside it).
bool UNIT_POOL::HandleWayOut(uint16_t index, UNIT& unit) {
  UNIT_WALK_DATA& walk = unit.s.walk;
  if (!unit.TurnTo(walk.detourOut)) return true;
  uint8_t ax = 0, ay = 0;
  if (TileAhead(unit, walk.detourOut, ax, ay)) {
    const MAP_TILE& tile = *g_map->TileAt(ax, ay);
    if (tile.unit == NO_TILE_UNIT && tile.IsWalkable()) {
      if (StepUnit(index, walk.detourOut)) unit.AdvanceStep();
      walk.detourBack = Opposite(walk.detourOut);
      return true;
    }
    uint16_t other = UnitOnTile(ax, ay);
    if (other != NO_UNIT && Get(other)->CanBeShoved() && StepAside(other)) return true;
  }
  if (TrySwapWith(index, walk.detourOut)) {
    walk.detourBack = Opposite(walk.detourOut);
    return true;
  }
  static constexpr int SIDES[2] = {-1, 1};
  for (int side : SIDES) {
    uint8_t a = static_cast<uint8_t>((unit.facing + side) & 7);
    if (!IsSteppable(unit, a)) continue;
    const uint8_t cx = g_mapCursor->X(), cy = g_mapCursor->Y();
    const MAP_TILE& tile = *g_map->TileAt(cx, cy);
    uint16_t other = UnitOnTile(cx, cy);
    if (tile.IsWalkable() &&
        (tile.unit == NO_TILE_UNIT || (other != NO_UNIT && Get(other)->CanBeShoved() && StepAside(other)))) {
      walk.detourOut = a;
      if (StepUnit(index, a)) unit.AdvanceStep();
      walk.detourBack = Opposite(a);
      return true;
    }
    if (TrySwapWith(index, a)) {
      walk.detourOut = a;
      walk.detourBack = Opposite(a);
      return true;
    }
  }
  return false;
}

// Back from the side tile to where the detour started.
bool UNIT_POOL::HandleWayBack(uint16_t index, UNIT& unit) {
  UNIT_WALK_DATA& walk = unit.s.walk;
  if (!unit.TurnTo(walk.detourBack)) return true;
  uint8_t ax = 0, ay = 0;
  if (!TileAhead(unit, walk.detourBack, ax, ay)) return false;
  if (g_map->TileAt(ax, ay)->unit == NO_TILE_UNIT) {
    walk.detourOut = NO_DIRECTION;
    if (StepUnit(index, walk.detourBack)) unit.AdvanceStep();
    return true;
  }
  uint16_t other = UnitOnTile(ax, ay);
  if (other != NO_UNIT && Get(other)->CanBeShoved() && StepAside(other)) return true;
  if (TrySwapWith(index, walk.detourBack)) {
    walk.detourOut = NO_DIRECTION;
    return true;
  }
  return false;
}

void UNIT_POOL::FinishDiagonalDetour(uint16_t index) {
  UNIT& unit = *Get(index);
  if (AttackNeighbourIfSoldier(unit)) return;
  if (!unit.TurnTo(unit.s.walk.turnTo)) return;
  unit.SetWaitDirection(unit.s.walk.turnTo, 2);
  unit.s.walk.flags = 0;
}

void UNIT_POOL::FinishSideStep(uint16_t index) {
  UNIT& unit = *Get(index);
  if (AttackNeighbourIfSoldier(unit)) return;
  if (!unit.TurnTo(unit.s.walk.turnTo)) return;
  unit.SetWaitDirection(unit.s.walk.turnTo, 8);
}
