#pragma once
// A small world for the ware tests: an open map of walkable ground without roads, the map
// cursor, paths, units, houses, jobs and stores, installed as the world's globals for the
// fixture's life. House types are made up here so the tests do not depend on the sample
// data: the door is on the house's own tile, so the front tile (where routes start and
// end) is the tile just below the house.
//
//   type 1  PRODUCER   makes ware 3 (outputs 3, 4)
//   type 7  CONSUMER   takes wares 3 and 4
//   type 10 CONSUMER_B takes ware 3, another type with its own distribution limit
//   type 15 BAKER      makes the food wares 8 and 10 and ware 13
//   type 11 storehouse, type 21 barracks, type 27 guest house (inputs 8, 10, 13)
// Houses under construction need 4 of ware 2 for stage 0 (8 build steps) and 3 of ware 1
// for stage 1 (6 steps).
#include <cstring>
#include <stdexcept>
#include <vector>

#include "world/definitions/house_type.h"
#include "world/game_random.h"
#include "world/houses/house_pool.h"
#include "world/map/map_cursor.h"
#include "world/map/world_map.h"
#include "world/paths/path_pool.h"
#include "world/units/unit_pool.h"
#include "world/wares/job_pool.h"
#include "world/wares/stock.h"
#include "world/world.h"

template <typename T>
T Value(T field) {
  return field;
}

constexpr uint8_t PRODUCER = 1;
constexpr uint8_t CONSUMER = 7;
constexpr uint8_t CONSUMER_B = 10;
constexpr uint8_t BAKER = 15;
constexpr uint8_t WARE = 3;
constexpr uint8_t SOLDIER_TYPE = 14;

class WARES_WORLD {
 public:
  explicit WARES_WORLD(int width = 64, int height = 64) {
    std::memcpy(savedTypes_, g_houseTypes, sizeof savedTypes_);
    SetUpTypes();
    if (!map.Create(width, height, 0)) throw std::runtime_error("fixture map size refused");
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        MAP_TILE& tile = Tile(x, y);
        tile.moveFlags = MOVE_WALKABLE | MOVE_DIAG_NE | MOVE_DIAG_SE | MOVE_DIAG_SW | MOVE_DIAG_NW;
        tile.overlay = 0;
      }
    g_map = &map;
    cursor.Init(width, height, 0, 0);
    g_mapCursor = &cursor;
    if (!paths.Init() || !units.Init() || !houses.Init() || !jobs.Init() || !stocks.Init())
      throw std::runtime_error("a pool was refused");
    g_paths = &paths;
    g_random = &random;
    g_units = &units;
    g_houses = &houses;
    g_jobs = &jobs;
    g_stocks = &stocks;
  }
  ~WARES_WORLD() {
    ClearWorldPointers();
    std::memcpy(g_houseTypes, savedTypes_, sizeof savedTypes_);
  }
  WARES_WORLD(const WARES_WORLD&) = delete;
  WARES_WORLD& operator=(const WARES_WORLD&) = delete;

  MAP_TILE& Tile(int x, int y) { return *map.TileAt(static_cast<uint8_t>(x), static_cast<uint8_t>(y)); }
  HOUSE& H(int16_t index) { return *houses.Get(index); }
  JOB& J(int16_t index) { return *jobs.Get(index); }

  // A house at (x, y); built houses (state 2 and above) are set up as when finished.
  int16_t House(uint8_t type, int x, int y, uint8_t state = HS_IDLE, uint8_t owner = 0) {
    const int16_t index = houses.CreateHouse(static_cast<uint8_t>(x), static_cast<uint8_t>(y), type, owner);
    if (index == NO_HOUSE) throw std::runtime_error("house not created");
    HOUSE& house = H(index);
    if (state >= HS_AWAIT_WORKER) {
      house.SetState(state);
      if (!house.InitTypeState()) throw std::runtime_error("house type state refused");
    } else {
      house.state = state;
      house.p.construction.stepsDone = 1;  // no build step done yet
    }
    return index;
  }
  // Road on every tile of the row y from x0 to x1 and of the column x from y0 to y1.
  void RoadRow(int y, int x0, int x1) {
    for (int x = x0; x <= x1; ++x) Tile(x, y).SetOverlay(1, 0);
  }
  void RoadColumn(int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y) Tile(x, y).SetOverlay(1, 0);
  }
  // A built house of `type` on the row above a road at y + 1 (its front tile is on it).
  int16_t HouseOnRoad(uint8_t type, int x, int roadY, uint8_t state = HS_IDLE, uint8_t owner = 0) {
    return House(type, x, roadY - 1, state, owner);
  }
  // A producer holding `count` of WARE for offering.
  int16_t Producer(int x, int y, uint8_t count = 5) {
    const int16_t index = House(PRODUCER, x, y);
    H(index).p.stocks.output[0] = count;
    return index;
  }
  uint16_t Soldier(int x, int y, uint8_t owner = 0) {
    const uint16_t index = units.CreateUnit(SOLDIER_TYPE, owner, static_cast<uint8_t>(x), static_cast<uint8_t>(y));
    if (index == NO_UNIT) throw std::runtime_error("unit not created");
    return index;
  }
  STOCK& Store(int16_t house) { return *H(house).GetStore(); }

  WORLD_MAP map;
  MAP_CURSOR cursor;
  PATH_POOL paths;
  GAME_RANDOM random{GAME_RANDOM::WORLD_SEED};
  UNIT_POOL units;
  HOUSE_POOL houses;
  JOB_POOL jobs;
  STOCK_POOL stocks;

 private:
  static void SetWares(int8_t* slots, std::vector<int> wares) {
    for (int k = 0; k < HOUSE_WARE_SLOTS; ++k) slots[k] = k < static_cast<int>(wares.size()) ? static_cast<int8_t>(wares[k]) : NO_WARE;
  }
  void SetUpTypes() {
    for (int t = 0; t < HOUSE_TYPE_COUNT; ++t) {
      HOUSE_TYPE& type = g_houseTypes[t];
      type.entranceX = 0;
      type.entranceY = 0;
      type.constructionWares[0] = 4;
      type.constructionWares[1] = 3;
      type.constructionSteps[0] = 8;
      type.constructionSteps[1] = 6;
      type.maxHitPoints = 500;
      std::memset(type.planGrid, 0, sizeof type.planGrid);
      SetWares(type.inputWares, {});
      SetWares(type.outputWares, {});
    }
    SetWares(g_houseTypes[PRODUCER].outputWares, {WARE, 4});
    SetWares(g_houseTypes[CONSUMER].inputWares, {WARE, 4});
    SetWares(g_houseTypes[CONSUMER_B].inputWares, {WARE});
    SetWares(g_houseTypes[BAKER].outputWares, {8, 10, 13});
    SetWares(g_houseTypes[HT_GUEST_HOUSE].inputWares, {8, 10, 13});
  }

  HOUSE_TYPE savedTypes_[HOUSE_TYPE_COUNT];
};
