/*
 * Builds the map and pools, then points the world's globals at them; the destructor undoes this
 * and restores the saved unit types. Two live worlds would fight over the same globals.
 */
#include "fuzz_world.h"

#include <cstdlib>
#include <cstring>

#include "world/world.h"

FUZZ_WORLD::FUZZ_WORLD() : savedTypes_(g_unitTypes, g_unitTypes + UNIT_TYPE_COUNT) {
  for (int t = 0; t < UNIT_TYPE_COUNT; ++t) {
    g_unitTypes[t].stepSpeed = 12;
    g_unitTypes[t].stormSpeed = 6;
    g_unitTypes[t].maxHitPoints = 10;
    g_unitTypes[t].animalKind = t >= 24 && t <= 27 ? 2 : 1;
  }
  if (!map.Create(SIZE, SIZE, 0) || !paths.Init() || !units.Init()) std::abort();
  // With SIZE 40 both loops cover 0 to 38, so the last row and column keep the flags Create gave
  // them.
  for (int32_t y = 0; y < SIZE - 1; ++y)
    for (int32_t x = 0; x < SIZE - 1; ++x)
      map.TileAt(static_cast<uint8_t>(x), static_cast<uint8_t>(y))->moveFlags =
          MOVE_WALKABLE | MOVE_DIAG_NE | MOVE_DIAG_SE | MOVE_DIAG_SW | MOVE_DIAG_NW;
  cursor.Init(SIZE, SIZE, 0, 0);
  g_map = &map;
  g_mapCursor = &cursor;
  g_paths = &paths;
  g_random = &random;
  g_units = &units;
}

FUZZ_WORLD::~FUZZ_WORLD() {
  ClearWorldPointers();
  std::memcpy(g_unitTypes, savedTypes_.data(), sizeof g_unitTypes);
}
