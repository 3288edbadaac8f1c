#include "world/world.h"

#include "world/game_random.h"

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

void CreateWorldManagers() { g_random = new GAME_RANDOM(GAME_RANDOM::WORLD_SEED); }

int CreateWorld(const char*) {
  ResetWorldPointers();
  CreateWorldManagers();
  return 1;
}

void DestroyWorld() {
  delete g_random;
  ClearWorldPointers();
}

void ReleaseWorld() {
  DestroyWorld();
  ResetWorldPointers();
}
