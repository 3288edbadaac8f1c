#pragma once
// WORLD_SET: a complete set of the saved world managers (map, random generator, units,
// paths, jobs, stores, command queue, plans, groups, projectiles, houses, statistics) that
// is owned by the set, not linked to the world's global pointers. A savegame's world is
// read into such a set first; only when every block was good does the set change places
// with the running world, so a bad file never touches the running game.
#include <memory>

class SYS_FILE;
class WORLD_MAP;
class GAME_RANDOM;
class UNIT_POOL;
class PATH_POOL;
class JOB_POOL;
class STOCK_POOL;
class COMMAND_QUEUE;
class PLAN_POOL;
class GROUP_POOL;
class MISSILE_POOL;
class HOUSE_POOL;
class GAME_PLAYER_STATS;

struct WORLD_SET {
  WORLD_SET();
  ~WORLD_SET();
  WORLD_SET(const WORLD_SET&) = delete;
  WORLD_SET& operator=(const WORLD_SET&) = delete;

  // Fresh, empty managers as a new world has them (the map stays empty until loaded).
  // 0 when memory for a pool cannot be had.
  int Create();
  // Frees every manager the set holds; the set is empty afterwards.
  void Destroy();

  std::unique_ptr<WORLD_MAP> map;
  std::unique_ptr<GAME_RANDOM> random;
  std::unique_ptr<UNIT_POOL> units;
  std::unique_ptr<PATH_POOL> paths;
  std::unique_ptr<JOB_POOL> jobs;
  std::unique_ptr<STOCK_POOL> stocks;
  std::unique_ptr<COMMAND_QUEUE> commands;
  std::unique_ptr<PLAN_POOL> plans;
  std::unique_ptr<GROUP_POOL> groups;
  std::unique_ptr<MISSILE_POOL> missiles;
  std::unique_ptr<HOUSE_POOL> houses;
  std::unique_ptr<GAME_PLAYER_STATS> stats;
};

// Writes the running world (the managers behind the global pointers) in the savegame's
// order: map, random generator, units, paths, jobs, stores, command queue, plans, groups,
// projectiles, houses, statistics. 1 when every write succeeded; 0 with a reason in
// `error` otherwise (also when the world is incomplete).
int SaveWorld(SYS_FILE& file, const char** error);
// Reads the world blocks in the same order into `staged`, a set made with Create. 1 when
// every block was good; 0 with the refusing block's reason in `error`. The running world is
// never touched.
int LoadWorld(SYS_FILE& file, WORLD_SET& staged, const char** error);
// Makes the staged managers the running world; the set then holds the previous world's
// managers (freed with the set). The map cursor is made anew for the loaded map's size at
// (0, 0); the terrain editor is kept (and made when no world ran).
void InstallWorldSet(WORLD_SET& staged);
