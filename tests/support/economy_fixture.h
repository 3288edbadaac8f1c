#pragma once
// A small economy world for tests: a flat, open, buildable map and every world manager the
// economy uses (units, houses, paths, jobs, stores, terrain editor, random generator,
// statistics), installed as the world's globals for the fixture's life, with made-up house
// types so the tests do not depend on the sample data.
//
// Every house type has a 2 x 2 footprint: the tiles (x - 1 .. x, y - 1 .. y) around the
// house position (x, y), which is also the door tile; the front tile is (x, y + 1), and the
// two tiles of the row y + 1 are its work cells. Construction takes 4 build steps per stage
// with no pause, 2 wares of ware 2 for stage 0 and 2 of ware 1 for stage 1; 300 hit points;
// idle interval 5, work duration 3; worker unit type 1, except:
//   ECONOMY_NO_WORKER (6) has no worker; 21 is the barracks, 11 the storehouse.
//
// ECONOMY_EVENTS records sounds, messages and the local player's counters.
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_bob_list.h"
#include "session/player_stats.h"
#include "world/definitions/house_type.h"
#include "world/definitions/map_element_type.h"
#include "world/definitions/pattern_table.h"
#include "world/definitions/unit_type.h"
#include "world/game_random.h"
#include "world/houses/house_pool.h"
#include "world/map/map_cursor.h"
#include "world/map/world_map.h"
#include "world/paths/path_pool.h"
#include "world/terrain/terrain_editor.h"
#include "world/units/unit_pool.h"
#include "world/wares/job_pool.h"
#include "world/wares/stock.h"
#include "world/world.h"
#include "world/world_events.h"
#include "world/world_sprites.h"

// Fields of packed records cannot be bound to the references the test macros take.
template <typename T>
T Copy(T field) {
  return field;
}

constexpr uint8_t ECONOMY_PLAIN = 1;      // a producer with a worker
constexpr uint8_t ECONOMY_NO_WORKER = 6;  // no worker type
constexpr uint8_t ECONOMY_WORKER_TYPE = 1;
constexpr uint16_t ECONOMY_MAX_HP = 300;
constexpr uint16_t ECONOMY_IDLE_INTERVAL = 5;

// Sprite ids of the house pack the fixture installs (every type uses the same pictures).
constexpr uint16_t ECONOMY_FINISHED_SPRITE = 1;
constexpr uint16_t ECONOMY_STAGE0_SPRITE = 2;
constexpr uint16_t ECONOMY_MASK0_SPRITE = 3;
constexpr uint16_t ECONOMY_MASK1_SPRITE = 4;

class ECONOMY_EVENTS : public WORLD_EVENTS {
 public:
  struct MESSAGE {
    uint8_t player;
    uint16_t text;
    uint8_t kind, x, y;
  };
  struct SOUND {
    uint16_t sound;
    uint8_t x, y;
  };

  ECONOMY_EVENTS() : previous_(g_worldEvents) { g_worldEvents = this; }
  ~ECONOMY_EVENTS() override { g_worldEvents = previous_; }
  ECONOMY_EVENTS(const ECONOMY_EVENTS&) = delete;
  ECONOMY_EVENTS& operator=(const ECONOMY_EVENTS&) = delete;

  void PlaySoundAt(uint16_t sound, uint8_t x, uint8_t y) override { sounds.push_back({sound, x, y}); }
  int ShowPlayerMessage(uint8_t player, uint16_t text, uint8_t kind, uint8_t x, uint8_t y) override {
    messages.push_back({player, text, kind, x, y});
    return acceptMessages ? 1 : 0;
  }
  void NotifyAttack(uint8_t, uint16_t, uint8_t, uint8_t, uint8_t) override {}
  void NotifyGroupRemoved(uint16_t) override {}
  bool IsLocalPlayer(uint8_t player) override { return player == localPlayer; }
  bool IsComputerPlayer(uint8_t player) override { return player == computerPlayer; }
  bool IsAllied(uint8_t player, uint8_t other) override { return alliances[player & 7][other & 7]; }
  void CountHouseBuilt() override { ++housesBuilt; }
  void RefreshMessageIcons() override { ++iconRefreshes; }
  void PlayEffect(uint16_t sound) override { effects.push_back(sound); }
  void ComputerSiteRemoved(uint8_t, int16_t house) override { restartedSites.push_back(house); }

  uint8_t localPlayer = 0;
  uint8_t computerPlayer = 255;
  bool acceptMessages = true;
  bool alliances[8][8] = {};
  int housesBuilt = 0;
  int iconRefreshes = 0;
  std::vector<MESSAGE> messages;
  std::vector<SOUND> sounds;
  std::vector<uint16_t> effects;
  std::vector<int16_t> restartedSites;

 private:
  WORLD_EVENTS* previous_;
};

class ECONOMY_WORLD {
 public:
  explicit ECONOMY_WORLD(int width = 40, int height = 40) {
    std::memcpy(savedHouseTypes_, g_houseTypes, sizeof savedHouseTypes_);
    std::memcpy(savedPatterns_, g_terrainPatterns, sizeof savedPatterns_);
    std::memcpy(savedUnitTypes_.data(), g_unitTypes, sizeof g_unitTypes);
    SetUpTables();
    if (!map.Create(width, height, 0)) throw std::runtime_error("fixture map size refused");
    g_map = &map;
    map.RecomputeAll();
    cursor.Init(width, height, 0, 0);
    g_mapCursor = &cursor;
    if (!paths.Init() || !units.Init() || !houses.Init() || !jobs.Init() || !stocks.Init() || !stats.Init())
      throw std::runtime_error("a pool was refused");
    g_paths = &paths;
    g_random = &random;
    g_units = &units;
    g_houses = &houses;
    g_jobs = &jobs;
    g_stocks = &stocks;
    g_terrainEditor = &terrain;
    g_stats = &stats;
    BuildSprites();
    SetWorldSpritePacks(&houseSprites, nullptr);
  }
  ~ECONOMY_WORLD() {
    SetWorldSpritePacks(nullptr, nullptr);
    houses.Free();  // its pictures and store links go before the other pools
    ClearWorldPointers();
    std::memcpy(g_houseTypes, savedHouseTypes_, sizeof savedHouseTypes_);
    std::memcpy(g_terrainPatterns, savedPatterns_, sizeof savedPatterns_);
    std::memcpy(g_unitTypes, savedUnitTypes_.data(), sizeof g_unitTypes);
  }
  ECONOMY_WORLD(const ECONOMY_WORLD&) = delete;
  ECONOMY_WORLD& operator=(const ECONOMY_WORLD&) = delete;

  MAP_TILE& Tile(int x, int y) { return *map.TileAt(static_cast<uint8_t>(x), static_cast<uint8_t>(y)); }
  HOUSE& H(int16_t index) { return *houses.Get(index); }
  UNIT& U(uint16_t index) { return *units.Get(index); }
  const PLAYER_STATS& Stats(uint8_t player) { return *stats.Player(player); }

  // A site that a builder has levelled: created and under construction.
  int16_t Site(uint8_t type, int x, int y, uint8_t owner = 0) {
    const int16_t index = houses.CreateHouse(static_cast<uint8_t>(x), static_cast<uint8_t>(y), type, owner);
    if (index == NO_HOUSE) throw std::runtime_error("site not created");
    H(index).StartConstruction();
    return index;
  }
  // Delivers every construction ware and works the site like a builder until it is done.
  // Returns the number of builder work calls.
  int Build(int16_t index) {
    HOUSE& house = H(index);
    for (int stage = 0; stage < 2; ++stage)
      for (int k = 0; k < house.Type().constructionWares[stage]; ++k) house.AddWare(CONSTRUCTION_WARE[stage]);
    int calls = 0;
    while (!house.IsBuilt() && calls < 1000) {
      if (house.NeedsBuildWork()) house.BuildStep();
      ++calls;
    }
    if (!house.IsBuilt()) throw std::runtime_error("construction did not finish");
    return calls;
  }
  int16_t Built(uint8_t type, int x, int y, uint8_t owner = 0) {
    const int16_t index = Site(type, x, y, owner);
    Build(index);
    return index;
  }
  // Worker requests that house `index` has open.
  int WorkerRequests(int16_t index) const {
    int count = 0;
    for (uint32_t i = 0; i <= jobs.Highest(); ++i) {
      if (!jobs.IsJob(static_cast<int32_t>(i))) continue;
      const JOB& job = *jobs.Get(static_cast<int16_t>(i));
      if (job.kind == JK_WORKER_REQUEST && job.owner == index) ++count;
    }
    return count;
  }
  uint16_t Unit(uint8_t type, int x, int y, uint8_t owner = 0) {
    const uint16_t index = units.CreateUnit(type, owner, static_cast<uint8_t>(x), static_cast<uint8_t>(y));
    if (index == NO_UNIT) throw std::runtime_error("unit not created");
    return index;
  }

  WORLD_MAP map;
  MAP_CURSOR cursor;
  PATH_POOL paths;
  GAME_RANDOM random{GAME_RANDOM::WORLD_SEED};
  UNIT_POOL units;
  HOUSE_POOL houses;
  JOB_POOL jobs;
  STOCK_POOL stocks;
  TERRAIN_EDITOR terrain;
  GAME_PLAYER_STATS stats;
  GFX_BOB_LIST houseSprites;

 private:
  static void SetUpTables() {
    std::memset(g_terrainPatterns, 0, sizeof g_terrainPatterns);
    for (TERRAIN_PATTERN& pattern : g_terrainPatterns) pattern.walkable = pattern.building = 1;
    for (int t = 0; t < UNIT_TYPE_COUNT; ++t) {
      g_unitTypes[t].stepSpeed = 12;
      g_unitTypes[t].maxHitPoints = 10;
      g_unitTypes[t].sightRadius = 2;
    }
    for (int t = 0; t < HOUSE_TYPE_COUNT; ++t) {
      HOUSE_TYPE& type = g_houseTypes[t];
      type.Reset();
      type.finishedSprite = ECONOMY_FINISHED_SPRITE;
      type.stage0Sprite = ECONOMY_STAGE0_SPRITE;
      type.buildMaskSprites[0] = ECONOMY_MASK0_SPRITE;
      type.buildMaskSprites[1] = ECONOMY_MASK1_SPRITE;
      type.constructionSteps[0] = type.constructionSteps[1] = 4;
      type.constructionPause = 0;
      type.constructionWares[0] = type.constructionWares[1] = 2;
      type.entranceX = type.entranceY = 0;
      std::memset(type.planGrid, 0, sizeof type.planGrid);
      for (int row = 4; row <= 5; ++row)
        for (int column = 4; column <= 5; ++column) type.planGrid[row][column] = PLAN_FOOTPRINT | PLAN_LEVEL;
      type.planGrid[6][4] = type.planGrid[6][5] = PLAN_WORK;
      type.DeriveCellCounts();
      type.workTime = 3;
      type.timer = ECONOMY_IDLE_INTERVAL;
      for (int k = 0; k < HOUSE_WARE_SLOTS; ++k) type.inputWares[k] = type.outputWares[k] = NO_WARE;
      type.outputAmount = 1;
      type.maxHitPoints = ECONOMY_MAX_HP;
      type.sightRadius = 3;
      type.workerType = ECONOMY_WORKER_TYPE;
    }
    g_houseTypes[ECONOMY_NO_WORKER].workerType = NO_WORKER_TYPE;
    g_houseTypes[HT_BARRACKS].workerType = 13;
    g_houseTypes[HT_STOREHOUSE].workerType = NO_WORKER_TYPE;
  }

  // A 6 x 4 finished picture at offsets (-3, -4) with pixel 10 + row x 6 + column; the
  // stage-0 picture is its lower half at (-3, -2) in pixels 100 + ...; the stage-0 mask
  // covers the stage-0 picture; the stage-1 mask covers the finished picture's rows 1-3
  // only (offset -3), so its pixels land one row below the canvas top. Mask pixels hold
  // the build step (1-3) at which they appear, by column: 1, 1, 2, 2, 3, 3.
  void BuildSprites() {
    houseSprites.Allocate(8);
    auto put = [this](uint16_t id, uint16_t w, uint16_t h, int32_t ox, int32_t oy, auto pixel) {
      GFX_BOB sprite;
      sprite.Create(w, h, nullptr);
      sprite.xOffset = ox;
      sprite.yOffset = oy;
      for (int row = 0; row < h; ++row)
        for (int column = 0; column < w; ++column) sprite.pixels[row * w + column] = pixel(row, column);
      houseSprites.Put(id, &sprite);
    };
    put(ECONOMY_FINISHED_SPRITE, 6, 4, -3, -4,
        [](int row, int column) { return static_cast<uint8_t>(10 + row * 6 + column); });
    put(ECONOMY_STAGE0_SPRITE, 6, 2, -3, -2,
        [](int row, int column) { return static_cast<uint8_t>(100 + row * 6 + column); });
    put(ECONOMY_MASK0_SPRITE, 6, 2, -3, -2, [](int, int column) { return static_cast<uint8_t>(column / 2 + 1); });
    put(ECONOMY_MASK1_SPRITE, 6, 3, -3, -3, [](int, int column) { return static_cast<uint8_t>(column / 2 + 1); });
  }

  HOUSE_TYPE savedHouseTypes_[HOUSE_TYPE_COUNT];
  TERRAIN_PATTERN savedPatterns_[TERRAIN_PATTERN_COUNT];
  std::vector<UNIT_TYPE> savedUnitTypes_ = std::vector<UNIT_TYPE>(UNIT_TYPE_COUNT);
};
