#include "world/world.h"

#include "world/definitions/definitions.h"
#include "session/player_stats.h"
#include "world/commands/command_queue.h"
#include "world/game_random.h"
#include "world/groups/group_pool.h"
#include "world/houses/house_pool.h"
#include "world/map/hover_tile_rect.h"
#include "world/map/map_cursor.h"
#include "world/missiles/missile_pool.h"
#include "world/paths/path_pool.h"
#include "world/plans/plan_pool.h"
#include "world/terrain/terrain_editor.h"
#include "world/wares/job_pool.h"
#include "world/wares/stock.h"
#include "world/units/unit_pool.h"
#include "world/map/world_map.h"

WORLD_MAP* g_map = nullptr;
HOVER_TILE_RECT* g_hoverTile = nullptr;
UNIT_POOL* g_units = nullptr;
HOUSE_POOL* g_houses = nullptr;
PATH_POOL* g_paths = nullptr;
JOB_POOL* g_jobs = nullptr;
STOCK_POOL* g_stocks = nullptr;
PLAN_POOL* g_plans = nullptr;
MAP_CURSOR* g_mapCursor = nullptr;
TERRAIN_EDITOR* g_terrainEditor = nullptr;
GAME_RANDOM* g_random = nullptr;
GAME_PLAYER_STATS* g_stats = nullptr;
COMMAND_QUEUE* g_commands = nullptr;
GROUP_POOL* g_groups = nullptr;
MISSILE_POOL* g_missiles = nullptr;

void ResetWorldPointers() { ClearWorldPointers(); }

void ClearWorldPointers() {
  g_map = nullptr;
  g_hoverTile = nullptr;
  g_units = nullptr;
  g_houses = nullptr;
  g_paths = nullptr;
  g_jobs = nullptr;
  g_stocks = nullptr;
  g_plans = nullptr;
  g_mapCursor = nullptr;
  g_terrainEditor = nullptr;
  g_random = nullptr;
  g_stats = nullptr;
  g_commands = nullptr;
  g_groups = nullptr;
  g_missiles = nullptr;
}

// The managers in their fixed creation order: hovered tile, units, houses, paths, jobs,
// stores, plans, map cursor, terrain editor, random generator, statistics, command queue,
// groups, projectiles. Those the world does not have yet are left out of the order.
void CreateWorldManagers() {
  g_hoverTile = new HOVER_TILE_RECT;
  g_hoverTile->SetPosition(HOVER_TILE_START, HOVER_TILE_START);
  g_units = new UNIT_POOL;
  g_units->Init(UNIT_POOL::CAPACITY);
  g_houses = new HOUSE_POOL;
  g_houses->Init(HOUSE_POOL::CAPACITY);
  g_paths = new PATH_POOL;
  g_paths->Init(PATH_POOL::CAPACITY);
  g_jobs = new JOB_POOL;
  g_jobs->Init(JOB_POOL::CAPACITY);
  g_stocks = new STOCK_POOL;
  g_stocks->Init(STOCK_POOL::CAPACITY);
  g_plans = new PLAN_POOL;
  g_plans->Init(PLAN_POOL::CAPACITY);
  g_mapCursor = new MAP_CURSOR(g_map->Width(), g_map->Height(), 0, 0);
  g_terrainEditor = new TERRAIN_EDITOR;
  g_random = new GAME_RANDOM(GAME_RANDOM::WORLD_SEED);
  g_stats = new GAME_PLAYER_STATS;
  g_stats->Init(STATS_PLAYERS);
  g_commands = new COMMAND_QUEUE;
  g_groups = new GROUP_POOL;
  g_groups->Init(GROUP_POOL::CAPACITY);
  g_missiles = new MISSILE_POOL;
  g_missiles->Init(MISSILE_POOL::CAPACITY);
}

// The map of a new world: the named map file, or a blank map. A file that cannot be read
// leaves a blank map (so every manager has a map to work on) and makes CreateWorld report 0.
static int CreateWorldMap(const char* mapFile) {
  g_map = new WORLD_MAP;
  if (mapFile && g_map->LoadFile(mapFile)) return 1;
  g_map->Create(BLANK_MAP_SIZE, BLANK_MAP_SIZE, 0);
  return mapFile == nullptr;
}

int CreateWorld(const char* mapFile) {
  ResetWorldPointers();
  int ok = CreateWorldMap(mapFile);
  CreateWorldManagers();
  // A missing or short definition file keeps the tables as they were (the previous game's
  // or the start values); the game goes on either way.
  LoadUnitTypesFile(UNIT_FILE);
  LoadHouseTypesFile(HOUSES_FILE);
  BuildSineTable();
  return ok;
}

void DestroyWorld() {
  delete g_hoverTile;
  if (g_units) g_units->Free();
  delete g_units;
  if (g_houses) g_houses->Free();
  delete g_houses;
  if (g_paths) g_paths->Release();
  delete g_paths;
  if (g_jobs) g_jobs->Free();
  delete g_jobs;
  if (g_stocks) g_stocks->Free();
  delete g_stocks;
  if (g_plans) g_plans->Release();
  delete g_plans;
  delete g_mapCursor;
  delete g_terrainEditor;
  delete g_random;
  if (g_stats) g_stats->Free();
  delete g_stats;
  delete g_commands;
  if (g_groups) g_groups->Free();
  delete g_groups;
  if (g_missiles) g_missiles->Release();
  delete g_missiles;
  if (g_map) g_map->Destroy();
  delete g_map;
  ClearWorldPointers();
}

void ReleaseWorld() {
  DestroyWorld();
  ResetWorldPointers();
}
