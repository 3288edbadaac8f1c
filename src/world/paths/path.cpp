// Consuming a path: popping and peeking steps.
//
// Only runs below the run count belong to the path. A path of the full 120 runs has no
// spare slot after its last run to mark the end, and a loaded record may hold any cursor,
// so both operations treat every position at or past the run count as the end and never
// touch the arrays there.
#include "world/paths/path.h"

namespace {
// The run count as far as the arrays reach.
uint16_t RunLimit(const PATH& path) { return path.runCount < PATH_MAX_RUNS ? path.runCount : PATH_MAX_RUNS; }
}  // namespace

uint8_t PATH::PopDirection() {
  const uint16_t runs = RunLimit(*this);
  if (cursor >= runs) return PATH_NO_DIRECTION;
  if (steps[cursor] == 0) {
    ++cursor;  // the current run is done: the step comes from the next one
    if (cursor >= runs) return PATH_NO_DIRECTION;
  }
  if (steps[cursor] > 0) --steps[cursor];
  return directions[cursor];
}

uint8_t PATH::PeekDirection(uint8_t n) const {
  // Replays n pops on a copy of the cursor and the current run's remaining steps.
  const uint16_t runs = RunLimit(*this);
  uint16_t run = cursor;
  if (run >= runs) return PATH_NO_DIRECTION;
  uint8_t left = steps[run];
  uint8_t direction = PATH_NO_DIRECTION;
  for (unsigned i = 0; i < n; ++i) {
    if (left == 0) {
      if (++run >= runs) return PATH_NO_DIRECTION;
      left = steps[run];
    }
    if (left > 0) --left;
    direction = directions[run];
  }
  return direction;
}
