#pragma once
// A small world for unit tests: a map drawn as text, the map cursor, paths, the random
// generator and the unit pool, installed as the world's globals for the fixture's life.
//
//   '.' walkable ground, every diagonal exit open     '#' not walkable
//   'x' walkable, but no diagonal exit leaves it
//
// The last column and row of a map are never walkable (the map's usable range ends before
// them), whatever the text says. Every unit type walks at speed 12 and has 10 hit points;
// animals 24-27 are of kind 2 (player 6), the other animals of kind 1 (player 7).
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "world/game_random.h"
#include "world/map/map_cursor.h"
#include "world/paths/path_pool.h"
#include "world/units/unit_hooks.h"
#include "world/units/unit_pool.h"
#include "world/definitions/unit_type.h"
#include "world/world.h"
#include "world/map/world_map.h"

// Fields of the packed records cannot be bound to the references the test macros take;
// Value() hands over a copy.
template <typename T>
T Value(T field) {
  return field;
}

class UNIT_WORLD {
 public:
  explicit UNIT_WORLD(const std::vector<std::string>& rows) {
    savedTypes_.assign(g_unitTypes, g_unitTypes + UNIT_TYPE_COUNT);
    for (int t = 0; t < UNIT_TYPE_COUNT; ++t) {
      g_unitTypes[t].stepSpeed = 12;
      g_unitTypes[t].stormSpeed = 6;
      g_unitTypes[t].maxHitPoints = 10;
      g_unitTypes[t].animalKind = t >= 24 && t <= 27 ? 2 : 1;
    }
    const int32_t height = static_cast<int32_t>(rows.size());
    const int32_t width = height ? static_cast<int32_t>(rows[0].size()) : 0;
    if (!map.Create(width, height, 0)) throw std::runtime_error("fixture map size refused");
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x) Place(x, y, rows[y].at(x), width, height);
    g_map = &map;
    cursor.Init(width, height, 0, 0);
    g_mapCursor = &cursor;
    if (!paths.Init()) throw std::runtime_error("path pool refused");
    g_paths = &paths;
    g_random = &random;
    if (!units.Init()) throw std::runtime_error("unit pool refused");
    g_units = &units;
  }
  // An open map of the given size.
  UNIT_WORLD(int width, int height) : UNIT_WORLD(std::vector<std::string>(height, std::string(width, '.'))) {}

  ~UNIT_WORLD() {
    g_unitHooks = DefaultUnitHooks();
    g_units = nullptr;
    g_paths = nullptr;
    g_random = nullptr;
    g_mapCursor = nullptr;
    g_map = nullptr;
    std::memcpy(g_unitTypes, savedTypes_.data(), sizeof g_unitTypes);
  }
  UNIT_WORLD(const UNIT_WORLD&) = delete;
  UNIT_WORLD& operator=(const UNIT_WORLD&) = delete;

  MAP_TILE& Tile(int x, int y) { return *map.TileAt(static_cast<uint8_t>(x), static_cast<uint8_t>(y)); }
  UNIT& U(uint16_t index) { return *units.Get(index); }

  uint16_t Create(uint8_t type, int x, int y, uint8_t owner = 0) {
    uint16_t index = units.CreateUnit(type, owner, static_cast<uint8_t>(x), static_cast<uint8_t>(y));
    if (index == NO_UNIT) throw std::runtime_error("unit not created");
    return index;
  }
  // A unit that walks to (tx, ty) along a path from the path search.
  uint16_t Walker(int x, int y, int tx, int ty, uint8_t type = 1) {
    uint16_t index = Create(type, x, y);
    if (!U(index).RouteTo(static_cast<uint8_t>(tx), static_cast<uint8_t>(ty), true, false))
      throw std::runtime_error("no route");
    return index;
  }
  void Tick(int count = 1) {
    for (int i = 0; i < count; ++i) units.Update();
  }

  // Every unit on the map is the one its tile names, and every tile names a unit that
  // stands on it. Returns "" or what is wrong.
  std::string CheckTiles() {
    int onMap = 0;
    for (uint32_t i = 0; i <= units.Highest(); ++i) {
      if (!units.IsUnit(i)) continue;
      const UNIT& unit = *units.Get(static_cast<uint16_t>(i));
      if (unit.state == US_LEAVING || unit.state == US_INSIDE) continue;
      ++onMap;
      if (Tile(unit.x, unit.y).unit != static_cast<int16_t>(i))
        return "unit " + std::to_string(i) + " is not on its tile";
    }
    int named = 0;
    for (int32_t t = 0; t < map.TileCount(); ++t)
      if (map.Tiles()[t].unit != NO_TILE_UNIT) ++named;
    if (named != onMap) return std::to_string(named) + " tiles name units, " + std::to_string(onMap) + " stand";
    return "";
  }

  WORLD_MAP map;
  MAP_CURSOR cursor;
  PATH_POOL paths;
  GAME_RANDOM random{GAME_RANDOM::WORLD_SEED};
  UNIT_POOL units;

 private:
  void Place(int32_t x, int32_t y, char c, int32_t width, int32_t height) {
    MAP_TILE& tile = Tile(x, y);
    bool usable = x < width - 1 && y < height - 1;
    if (!usable || c == '#') {
      tile.moveFlags = 0;
      return;
    }
    tile.moveFlags = MOVE_WALKABLE;
    if (c != 'x') tile.moveFlags |= MOVE_DIAG_NE | MOVE_DIAG_SE | MOVE_DIAG_SW | MOVE_DIAG_NW;
  }

  std::vector<UNIT_TYPE> savedTypes_;  // the tables as they were, put back at the end
};
