#pragma once
// PATH: the route of one walking unit, a run-length list of step directions from a start
// tile to a target tile. Paths live in the PATH_POOL (path_pool.h) and are referred to by
// their index from the unit that walks them. The record is stored raw in the savegame's
// path block, so its layout is part of that format.
//
// A path is filled by Search (a breadth-first wave search over the tile map) and consumed
// one step at a time by PopDirection; PeekDirection looks ahead without consuming, which
// lets a walker see a blocked tile before it steps.
#include <cstddef>
#include <cstdint>

// Direction of no step: the end of a path, and every unused run slot after allocation.
constexpr uint8_t PATH_NO_DIRECTION = 255;
constexpr uint16_t PATH_MAX_RUNS = 120;
// A run is full at this many steps; the next step in the same direction opens a new run.
constexpr uint8_t PATH_MAX_RUN_STEPS = 255;

// Passability modes of the search. A tile is passable when it is walkable and passes the
// mode's test (path_search.h).
constexpr uint8_t PATH_MODE_ROAD = 0;       // on roads
constexpr uint8_t PATH_MODE_ANY = 1;        // anywhere walkable
constexpr uint8_t PATH_MODE_FREE_ROAD = 2;  // on roads without units (rerouting)
constexpr uint8_t PATH_MODE_FREE = 3;       // without units (rerouting, group attacks)
constexpr uint8_t PATH_MODE_COUNT = 4;

// The wave limit of ordinary walking routes.
constexpr uint16_t PATH_WALK_LIMIT = 0xFFFD;

#pragma pack(push, 1)
struct PATH {
  uint8_t directions[PATH_MAX_RUNS];  // direction 0..7 of each run, PATH_NO_DIRECTION none
  uint8_t steps[PATH_MAX_RUNS];       // steps still to go in each run
  uint16_t runCount;                  // 0 marks a free record
  uint16_t cursor;                    // index of the current run

  // Searches a route from (fromX, fromY) to (toX, toY) in `mode` with at most `limit`
  // waves and writes it into the path: 1 when found. When `checkTarget` is set the target
  // tile itself must be passable for the mode (a road for mode 0, walkable otherwise);
  // without it the target is reached whatever it holds. Start = target succeeds at once
  // and leaves the path as it is. Limits 0, 0xFFFE and 0xFFFF are refused (they would
  // collide with the search marks). The marks are left in the tiles. (path_search.cpp)
  int Search(uint8_t fromX, uint8_t fromY, uint8_t toX, uint8_t toY, uint8_t mode, bool checkTarget,
             uint16_t limit);
  // Follows the search marks from the target back to the start and writes the runs, from
  // the start, into the path: 1 on success, 0 (path unchanged) when the marks lead nowhere
  // or the route needs more than PATH_MAX_RUNS runs. (path_backtrack.cpp)
  int Backtrack(uint8_t targetX, uint8_t targetY);

  // The next step's direction, counted off the path; PATH_NO_DIRECTION once the path is
  // used up (and for the empty path, one run of PATH_NO_DIRECTION), however often asked.
  uint8_t PopDirection();
  // The direction the n-th next PopDirection would return (n from 1), without changing
  // the path; PATH_NO_DIRECTION when that lies beyond the end.
  uint8_t PeekDirection(uint8_t n) const;
  // True when no step is left to pop.
  bool IsUsedUp() const { return PeekDirection(1) == PATH_NO_DIRECTION; }
};
#pragma pack(pop)

static_assert(sizeof(PATH) == 244);
static_assert(offsetof(PATH, directions) == 0);
static_assert(offsetof(PATH, steps) == 120);
static_assert(offsetof(PATH, runCount) == 240);
static_assert(offsetof(PATH, cursor) == 242);
