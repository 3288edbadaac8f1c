/*
 * Keeps a second, separately owned set of world managers, so that a savegame can be read
 * completely before it replaces the running world. The order is Create, then LoadWorld, and
 * InstallWorldSet only when the load returned 1. During a load the code here changes just one
 * global, g_map, and puts it back at the end. Installing swaps the pointers, which leaves the
 * previous world in the set to be released with it. SaveWorld works on the running world instead
 * and writes the block order that LoadWorld expects.
 */
#include "world/world_set.h"

#include <utility>

#include "session/player_stats.h"
#include "sys/sys_file.h"
#include "world/commands/command_queue.h"
#include "world/game_random.h"
#include "world/groups/group_pool.h"
#include "world/houses/house_pool.h"
#include "world/map/map_cursor.h"
#include "world/map/world_map.h"
#include "world/missiles/missile_pool.h"
#include "world/paths/path_pool.h"
#include "world/plans/plan_pool.h"
#include "world/terrain/terrain_editor.h"
#include "world/units/unit_pool.h"
#include "world/wares/job_pool.h"
#include "world/wares/stock.h"
#include "world/world.h"

// Defined here, where the manager headers are included, because the unique_ptr members need
// complete types to delete what they own.
WORLD_SET::WORLD_SET() = default;

WORLD_SET::~WORLD_SET() { Destroy(); }

// Can be called again on a used set, since it first releases what the set holds. The Init chain
// stops at the first failure and leaves the later pools uninitialised, so a result of 0 must be
// heeded before loading. The map gets no size here; LoadWorld fills it.
int WORLD_SET::Create() {
  Destroy();
  map = std::make_unique<WORLD_MAP>();
  random = std::make_unique<GAME_RANDOM>(GAME_RANDOM::WORLD_SEED);
  units = std::make_unique<UNIT_POOL>();
  paths = std::make_unique<PATH_POOL>();
  jobs = std::make_unique<JOB_POOL>();
  stocks = std::make_unique<STOCK_POOL>();
  commands = std::make_unique<COMMAND_QUEUE>();
  plans = std::make_unique<PLAN_POOL>();
  groups = std::make_unique<GROUP_POOL>();
  missiles = std::make_unique<MISSILE_POOL>();
  houses = std::make_unique<HOUSE_POOL>();
  stats = std::make_unique<GAME_PLAYER_STATS>();
  return units->Init(UNIT_POOL::CAPACITY) && paths->Init(PATH_POOL::CAPACITY) && jobs->Init(JOB_POOL::CAPACITY) &&
         stocks->Init(STOCK_POOL::CAPACITY) && plans->Init(PLAN_POOL::CAPACITY) &&
         groups->Init(GROUP_POOL::CAPACITY) && missiles->Init(MISSILE_POOL::CAPACITY) &&
         houses->Init(HOUSE_POOL::CAPACITY) && stats->Init(STATS_PLAYERS);
}

// The same releases as DestroyWorld, on the set's own managers.
void WORLD_SET::Destroy() {
  // The null tests let this run on an empty set, so a second call does nothing. Each manager gives
  // up its contents before the first one is deleted.
  if (units) units->Free();
  if (houses) houses->Free();
  if (paths) paths->Release();
  if (jobs) jobs->Free();
  if (stocks) stocks->Free();
  if (plans) plans->Release();
  if (stats) stats->Free();
  if (groups) groups->Free();
  if (missiles) missiles->Release();
  if (map) map->Destroy();
  map.reset();
  random.reset();
  units.reset();
  paths.reset();
  jobs.reset();
  stocks.reset();
  commands.reset();
  plans.reset();
  groups.reset();
  missiles.reset();
  houses.reset();
  stats.reset();
}

namespace {

// One block of the world: 1 when it passed; otherwise the reason is stored and 0 returned.
int Block(int ok, const char* reason, const char** error) {
  // The reason is written only on failure; a block that passed leaves `error` untouched.
  if (!ok) *error = reason;
  return ok;
}

int Refuse(const char* reason, const char** error) {
  *error = reason;
  return 0;
}

// A manager's block read; a refusal takes the manager's own reason.
template <typename MANAGER>
int LoadChecked(MANAGER& manager, SYS_FILE& file, const char** error) {
  if (manager.Load(file)) return 1;
  return Refuse(manager.LoadError(), error);
}

}  // namespace

int SaveWorld(SYS_FILE& file, const char** error) {
  // Checked before the first write, so an incomplete world puts nothing into the file.
  if (!g_map || !g_random || !g_units || !g_paths || !g_jobs || !g_stocks || !g_commands || !g_plans || !g_groups ||
      !g_missiles || !g_houses || !g_stats) {
    *error = "there is no complete world to save";
    return 0;
  }
  constexpr const char* failed = "writing the file failed";
  // This sequence is the file's layout, and LoadWorld must read the blocks in the same order: a
  // block added or moved here has to be added or moved there. The chain stops at the first failed
  // block, so the file may then hold only the blocks before it.
  return Block(g_map->Save(file), failed, error) && Block(g_random->Save(file), failed, error) &&
         Block(g_units->Save(file), failed, error) && Block(g_paths->Save(file), failed, error) &&
         Block(g_jobs->Save(file), failed, error) && Block(g_stocks->Save(file), failed, error) &&
         Block(g_commands->Save(file), failed, error) && Block(g_plans->Save(file), failed, error) &&
         Block(g_groups->Save(file), failed, error) && Block(g_missiles->Save(file), failed, error) &&
         Block(g_houses->Save(file), failed, error) && Block(g_stats->Save(file), failed, error);
}

namespace {

// The pools check their records against the map (houses and units stand on it, tiles name
// them): while a staged world is read, the world's map pointer shows the staged map, and
// the running map again afterwards, whatever the outcome.
class STAGED_MAP_IN_VIEW {
 public:
  // The initialiser saves the running map before the body overwrites g_map.
  explicit STAGED_MAP_IN_VIEW(WORLD_MAP* staged) : running_(g_map) { g_map = staged; }
  ~STAGED_MAP_IN_VIEW() { g_map = running_; }
  // A copy would restore g_map a second time, at a moment of its own, so copying is ruled out.
  STAGED_MAP_IN_VIEW(const STAGED_MAP_IN_VIEW&) = delete;
  STAGED_MAP_IN_VIEW& operator=(const STAGED_MAP_IN_VIEW&) = delete;

 private:
  WORLD_MAP* running_;
};

}  // namespace

int LoadWorld(SYS_FILE& file, WORLD_SET& staged, const char** error) {
  // Create makes the map first and the statistics last, so these two stand for the whole set.
  if (!staged.map || !staged.stats) {
    *error = "no managers to load the world into";
    return 0;
  }
  WORLD_SET& s = staged;
  // The map comes first because the pools' records are checked against it. The guard after it
  // stays in force until the function returns, so each early return below also brings the running
  // map back.
  if (!s.map->Reload(file)) return Refuse(s.map->LoadError(), error);
  STAGED_MAP_IN_VIEW mapInView(s.map.get());
  if (!s.random->Load(file)) return Refuse("the random generator's block is truncated", error);
  if (!LoadChecked(*s.units, file, error)) return 0;
  if (!s.paths->Load(file)) return Refuse("the path block is truncated or malformed", error);
  // A failure here leaves the staged set partly filled; it must be destroyed or created anew, not
  // installed.
  return LoadChecked(*s.jobs, file, error) && LoadChecked(*s.stocks, file, error) &&
         LoadChecked(*s.commands, file, error) && LoadChecked(*s.plans, file, error) &&
         LoadChecked(*s.groups, file, error) && LoadChecked(*s.missiles, file, error) &&
         LoadChecked(*s.houses, file, error) && LoadChecked(*s.stats, file, error);
}

namespace {

// Exchanges a global manager pointer with the set's owned one.
template <typename MANAGER>
void SwapManager(MANAGER*& global, std::unique_ptr<MANAGER>& owned) {
  // Releasing first empties `owned`, so the reset takes over the old global manager without
  // deleting anything. With the global at A and the set owning B, the global ends at B and the set
  // owns A. A null on either side simply changes places.
  MANAGER* incoming = owned.release();
  owned.reset(global);
  global = incoming;
}

}  // namespace

// Needs a completely loaded set: an empty member would turn its global pointer null, and the map
// is used right after the swaps.
void InstallWorldSet(WORLD_SET& staged) {
  SwapManager(g_map, staged.map);
  SwapManager(g_random, staged.random);
  SwapManager(g_units, staged.units);
  SwapManager(g_paths, staged.paths);
  SwapManager(g_jobs, staged.jobs);
  SwapManager(g_stocks, staged.stocks);
  SwapManager(g_commands, staged.commands);
  SwapManager(g_plans, staged.plans);
  SwapManager(g_groups, staged.groups);
  SwapManager(g_missiles, staged.missiles);
  SwapManager(g_houses, staged.houses);
  SwapManager(g_stats, staged.stats);
  // The cursor was built for the previous map's width and height, so it is made anew once g_map
  // names the new map. Deleting a null cursor is harmless when no world ran before.
  delete g_mapCursor;
  g_mapCursor = new MAP_CURSOR(g_map->Width(), g_map->Height(), 0, 0);
  // The terrain editor holds no state of its own; a world loaded where none ran gets one.
  if (!g_terrainEditor) g_terrainEditor = new TERRAIN_EDITOR;
}
