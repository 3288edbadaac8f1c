// Turning the marks of a wave search into a path.
//
// From the target the walk goes, step by step, to the neighbour with the highest mark
// (the wave nearest the start) until it reaches the start. The order in which neighbours
// are compared decides the route among equally good ones, so every machine of a network
// game must use the same: north, east, south, west, then north-east, south-east,
// south-west, north-west; on equal marks the first wins. A diagonal is looked at only when
// the current tile has the matching diagonal exit bit. Each tile taken is unmarked, so the
// walk never returns to it.
//
// The walk is bounded like a map cursor of its own: it steps only within the usable range
// x 0..width - 2, y 0..height - 2 (a target on the last column or row may be left, never
// entered). It tests those bounds itself instead of stepping a MAP_CURSOR, as a long
// route takes thousands of steps of eight probes each.
#include <cstdint>

#include "world/map/map_cursor.h"
#include "world/paths/path.h"
#include "world/paths/path_search.h"
#include "world/world.h"
#include "world/map/world_map.h"

namespace {
struct BACKTRACK_DIRECTION {
  uint8_t direction;
  uint8_t exitBit;  // diagonal exit bit the current tile needs, 0 for orthogonal steps
  int8_t dx, dy;
};

constexpr BACKTRACK_DIRECTION BACKTRACK_ORDER[8] = {
    {DIR_N, 0, 0, -1},
    {DIR_E, 0, 1, 0},
    {DIR_S, 0, 0, 1},
    {DIR_W, 0, -1, 0},
    {DIR_NE, MOVE_DIAG_NE, 1, -1},
    {DIR_SE, MOVE_DIAG_SE, 1, 1},
    {DIR_SW, MOVE_DIAG_SW, -1, 1},
    {DIR_NW, MOVE_DIAG_NW, -1, -1},
};

struct BACKTRACK_WALK {
  const WORLD_MAP& map;
  int32_t maxX, maxY;  // the usable range, as a map cursor has it
  int32_t x, y;

  // The rule of MAP_CURSOR::Step: west needs x > 0, east x < maxX, north y > 0, south
  // y < maxY.
  bool CanStep(const BACKTRACK_DIRECTION& d) const {
    const bool xOk = d.dx < 0 ? x > 0 : d.dx > 0 ? x < maxX : true;
    const bool yOk = d.dy < 0 ? y > 0 : d.dy > 0 ? y < maxY : true;
    return xOk && yOk;
  }
  MAP_TILE& TileAt(int32_t tx, int32_t ty) const { return map.Tiles()[tx + ty * map.Width()]; }
};

struct BACKTRACK_STEP {
  const BACKTRACK_DIRECTION* way = nullptr;
  uint16_t mark = SEARCH_MARK_NONE;
};

// The neighbour to walk to from the walk's tile; no way when no neighbour carries a
// usable mark.
BACKTRACK_STEP ChooseStep(const BACKTRACK_WALK& walk) {
  const uint8_t exits = walk.TileAt(walk.x, walk.y).moveFlags;
  BACKTRACK_STEP best;
  for (const BACKTRACK_DIRECTION& candidate : BACKTRACK_ORDER) {
    if (candidate.exitBit && !(exits & candidate.exitBit)) continue;
    if (!walk.CanStep(candidate)) continue;
    const uint16_t mark = walk.TileAt(walk.x + candidate.dx, walk.y + candidate.dy).searchMark;
    if (mark != SEARCH_MARK_BLOCKED && mark > best.mark) best = {&candidate, mark};
  }
  return best;
}

uint8_t Opposite(uint8_t direction) { return static_cast<uint8_t>((direction + 4) & 7); }
}  // namespace

int PATH::Backtrack(uint8_t targetX, uint8_t targetY) {
  WORLD_MAP* map = g_map;
  if (!map || map->IsEmpty() || targetX >= map->Width() || targetY >= map->Height()) return 0;
  BACKTRACK_WALK walk{*map, map->Width() - 2, map->Height() - 2, targetX, targetY};
  // The runs as walked from the target; written reversed once the start is reached.
  uint8_t runDirections[PATH_MAX_RUNS];
  uint8_t runSteps[PATH_MAX_RUNS];
  uint16_t runs = 0;

  for (;;) {
    const BACKTRACK_STEP chosen = ChooseStep(walk);
    if (!chosen.way) return 0;
    walk.x += chosen.way->dx;
    walk.y += chosen.way->dy;
    walk.TileAt(walk.x, walk.y).searchMark = SEARCH_MARK_NONE;
    const uint8_t direction = chosen.way->direction;
    const bool extendsRun =
        runs > 0 && runDirections[runs - 1] == direction && runSteps[runs - 1] < PATH_MAX_RUN_STEPS;
    if (extendsRun) {
      ++runSteps[runs - 1];
    } else {
      if (runs == PATH_MAX_RUNS) return 0;
      runDirections[runs] = direction;
      runSteps[runs] = 1;
      ++runs;
    }
    if (chosen.mark == SEARCH_MARK_START) break;
  }

  for (uint16_t i = 0; i < runs; ++i) {
    directions[i] = Opposite(runDirections[runs - 1 - i]);
    steps[i] = runSteps[runs - 1 - i];
  }
  runCount = runs;
  return 1;
}
