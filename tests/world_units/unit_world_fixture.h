#pragma once
// A small world for unit tests: a map drawn as text, the map cursor, paths, the random
// generator, the unit pool, and the house, job and store pools with the terrain editor and
// the statistics, installed as the world's globals for the fixture's life.
//
//   '.' walkable ground, every diagonal exit open     '#' not walkable
//   'x' walkable, but no diagonal exit leaves it
//
// The last column and row of a map are never walkable (the map's usable range ends before
// them), whatever the text says. Every unit type walks at speed 12 and has 10 hit points;
// animals 24-27 are of kind 2 (player 6), the other animals of kind 1 (player 7).
//
// Houses are made up here too: every type's footprint is the house's own tile, which is
// also its door tile (entrance offset 0, 0), so units step in and out at the tile below it.
// Type FIXTURE_PRODUCER makes ware FIXTURE_WARE (output slot 0), type FIXTURE_CONSUMER takes
// it (input slot 0), the guest house (27) takes the food wares 8, 10 and 13. Every type
// works for 7 house ticks and waits 3.
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "session/player_stats.h"
#include "world/definitions/house_type.h"
#include "world/definitions/pattern_table.h"
#include "world/game_random.h"
#include "world/houses/house_pool.h"
#include "world/map/map_cursor.h"
#include "world/paths/path_pool.h"
#include "world/terrain/terrain_editor.h"
#include "world/units/unit_pool.h"
#include "world/definitions/unit_type.h"
#include "world/wares/job_pool.h"
#include "world/wares/stock.h"
#include "world/world.h"
#include "world/map/world_map.h"

constexpr uint8_t FIXTURE_PRODUCER = 1;
constexpr uint8_t FIXTURE_CONSUMER = 7;
constexpr uint8_t FIXTURE_WARE = 3;
constexpr uint16_t FIXTURE_WORK_TIME = 7;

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
    savedHouseTypes_.assign(g_houseTypes, g_houseTypes + HOUSE_TYPE_COUNT);
    SetUpHouseTypes();
    // Every terrain code is walkable open ground, so tiles recomputed by the terrain
    // editor stay walkable unless an element or a footprint stands there.
    std::memcpy(savedPatterns_, g_terrainPatterns, sizeof savedPatterns_);
    for (TERRAIN_PATTERN& pattern : g_terrainPatterns) {
      pattern.walkable = 1;
      pattern.building = 1;
      pattern.groundKind = 0;
    }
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
    if (!houses.Init() || !jobs.Init() || !stocks.Init() || !stats.Init()) throw std::runtime_error("a pool was refused");
    g_houses = &houses;
    g_jobs = &jobs;
    g_stocks = &stocks;
    g_stats = &stats;
    g_terrainEditor = &editor;
  }
  // An open map of the given size.
  UNIT_WORLD(int width, int height) : UNIT_WORLD(std::vector<std::string>(height, std::string(width, '.'))) {}

  ~UNIT_WORLD() {
    ClearWorldPointers();
    std::memcpy(g_unitTypes, savedTypes_.data(), sizeof g_unitTypes);
    std::memcpy(g_houseTypes, savedHouseTypes_.data(), sizeof g_houseTypes);
    std::memcpy(g_terrainPatterns, savedPatterns_, sizeof savedPatterns_);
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
  HOUSE& H(int16_t index) { return *houses.Get(index); }
  JOB& J(int16_t index) { return *jobs.Get(index); }

  // A house of `type` at (x, y) whose one footprint tile (its door) is not walkable. A built
  // house (state 2 and above) is set up as a finished one and counted by the statistics.
  int16_t House(uint8_t type, int x, int y, uint8_t state = HS_IDLE, uint8_t owner = 0) {
    const int16_t index = houses.CreateHouse(static_cast<uint8_t>(x), static_cast<uint8_t>(y), type, owner);
    if (index == NO_HOUSE) throw std::runtime_error("house not created");
    MAP_TILE& door = Tile(x, y);
    door.SetHouseFootprint(true);
    door.moveFlags = 0;
    HOUSE& house = H(index);
    if (state >= HS_AWAIT_WORKER) {
      house.SetState(state);
      if (!house.InitTypeState()) throw std::runtime_error("house type state refused");
      stats.OnHouseBuilt(owner, type);
    } else {
      house.state = state;
    }
    return index;
  }
  // The house's footprint takes the tile north of its door as well (the door tile is then
  // no longer its only footprint cell).
  void ExtendFootprintNorth(int16_t house) {
    MAP_TILE& cell = Tile(H(house).x, H(house).y - 1);
    cell.SetHouseFootprint(true);
    cell.moveFlags = 0;
  }
  // A serf carrying the ware of delivery `job` (state 0) at (x, y).
  uint16_t Carrier(int16_t job, int x, int y) {
    uint16_t serf = Create(0, x, y, J(job).player);
    U(serf).t.serf.job = job;
    U(serf).t.serf.ware = J(job).ware;
    J(job).state = JS_CARRIED;
    J(job).holder = NO_HOUSE;
    return serf;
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
  HOUSE_POOL houses;
  JOB_POOL jobs;
  STOCK_POOL stocks;
  GAME_PLAYER_STATS stats;
  TERRAIN_EDITOR editor;

 private:
  static void SetWares(int8_t* slots, std::vector<int> wares) {
    for (int k = 0; k < HOUSE_WARE_SLOTS; ++k)
      slots[k] = k < static_cast<int>(wares.size()) ? static_cast<int8_t>(wares[k]) : NO_WARE;
  }
  static void SetUpHouseTypes() {
    for (int t = 0; t < HOUSE_TYPE_COUNT; ++t) {
      HOUSE_TYPE& type = g_houseTypes[t];
      type.entranceX = 0;
      type.entranceY = 0;
      type.doorX = 20;
      type.doorY = 10;
      std::memset(type.planGrid, 0, sizeof type.planGrid);
      type.planGrid[PLAN_GRID_CENTRE][PLAN_GRID_CENTRE] = PLAN_FOOTPRINT;
      type.constructionWares[0] = 4;
      type.constructionWares[1] = 3;
      type.maxHitPoints = 100;
      type.workTime = FIXTURE_WORK_TIME;
      type.timer = 3;
      type.workerType = NO_WORKER_TYPE;
      SetWares(type.inputWares, {});
      SetWares(type.outputWares, {});
    }
    SetWares(g_houseTypes[FIXTURE_PRODUCER].outputWares, {FIXTURE_WARE});
    SetWares(g_houseTypes[FIXTURE_CONSUMER].inputWares, {FIXTURE_WARE});
    SetWares(g_houseTypes[HT_GUEST_HOUSE].inputWares, {8, 10, 13});
  }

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
  std::vector<HOUSE_TYPE> savedHouseTypes_;
  TERRAIN_PATTERN savedPatterns_[TERRAIN_PATTERN_COUNT];
};
