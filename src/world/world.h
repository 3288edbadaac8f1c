#pragma once
// The world: one map and fourteen managers, each a single global object behind one global
// pointer (null while no world exists). They are created together by CreateWorld,
// destroyed together by DestroyWorld, and saved and loaded together in one fixed order.

class WORLD_MAP;
class HOVER_TILE_RECT;
class UNIT_POOL;
class HOUSE_POOL;
class PATH_POOL;
class JOB_POOL;
class STOCK_POOL;
class PLAN_POOL;
class MAP_CURSOR;
class TERRAIN_EDITOR;
class GAME_RANDOM;
class GAME_PLAYER_STATS;
class COMMAND_QUEUE;
class GROUP_POOL;
class MISSILE_POOL;

extern WORLD_MAP* g_map;
extern HOVER_TILE_RECT* g_hoverTile;
extern UNIT_POOL* g_units;
extern HOUSE_POOL* g_houses;
extern PATH_POOL* g_paths;
extern JOB_POOL* g_jobs;
extern STOCK_POOL* g_stocks;
extern PLAN_POOL* g_plans;
extern MAP_CURSOR* g_mapCursor;
extern TERRAIN_EDITOR* g_terrainEditor;
extern GAME_RANDOM* g_random;
extern GAME_PLAYER_STATS* g_stats;
extern COMMAND_QUEUE* g_commands;
extern GROUP_POOL* g_groups;
extern MISSILE_POOL* g_missiles;

// Builds a world: the map from `mapFile` (a blank 96 x 96 map when null or unreadable),
// then every manager, then the unit and house definitions. 1 on success.
int CreateWorld(const char* mapFile);
void CreateWorldManagers();
void DestroyWorld();
// End of a game: DestroyWorld, then every pointer null.
void ReleaseWorld();
void ResetWorldPointers();
void ClearWorldPointers();
