#pragma once
// A small world for the harnesses that need one: an open map (every usable tile walkable,
// every diagonal exit open), the map cursor, the path pool, the random generator and the
// unit pool, installed as the world's globals. Every run builds a fresh one and tears it
// down again, so no run sees what an earlier one left in the tiles or pools.
//
// Unit types get the speeds and hit points the unit code needs to move (the definition
// tables start empty); the tables are put back when the world goes.
#include <cstdint>
#include <vector>

#include "world/definitions/unit_type.h"
#include "world/game_random.h"
#include "world/map/map_cursor.h"
#include "world/map/world_map.h"
#include "world/paths/path_pool.h"
#include "world/units/unit_pool.h"

class FUZZ_WORLD {
 public:
  static constexpr int32_t SIZE = 40;

  FUZZ_WORLD();
  ~FUZZ_WORLD();
  FUZZ_WORLD(const FUZZ_WORLD&) = delete;
  FUZZ_WORLD& operator=(const FUZZ_WORLD&) = delete;

  WORLD_MAP map;
  MAP_CURSOR cursor;
  PATH_POOL paths;
  GAME_RANDOM random{GAME_RANDOM::WORLD_SEED};
  UNIT_POOL units;

 private:
  std::vector<UNIT_TYPE> savedTypes_;
};
