/*
 * Keeps the units in a pool of equal-sized records and keeps each map tile's unit index in step
 * with it. Init sizes the pool before use. CreateUnit takes a slot and writes its index on the
 * tile, RemoveUnit clears the tile and gives the slot back, and KillUnit first cuts the links that
 * houses, jobs, groups and opponents have to the unit. Links between records are plain indices, so
 * a slot released too early would pass its old links to the next unit in it. Load puts the stored
 * records through CheckRecord.
 */
#include "world/units/unit_pool.h"

#include <cstring>

#include "world/definitions/house_type.h"
#include "world/groups/group_pool.h"
#include "world/map/map_cursor.h"
#include "world/plans/plan_pool.h"
#include "session/player_stats.h"
#include "world/record_pool.h"
#include "world/record_pool_check.h"
#include "world/terrain/terrain_editor.h"
#include "world/units/unit_world_links.h"
#include "world/wares/stock.h"
#include "world/definitions/unit_type.h"
#include "world/world.h"
#include "world/map/world_map.h"

namespace {

// Sizes of the pools whose indices a unit record holds; a loaded record naming an index
// beyond them is refused.
constexpr int32_t HOUSE_LIMIT = 500;
constexpr int32_t PATH_LIMIT = 1000;
constexpr int32_t JOB_LIMIT = 3000;
constexpr int32_t GROUP_LIMIT = 100;
constexpr uint8_t PLAYER_LIMIT = 8;
// Animals of kinds 2 and 3 belong to player 6, all others to player 7.
constexpr uint8_t WILD_OWNER_GROUND = 6;
constexpr uint8_t WILD_OWNER_OTHER = 7;
constexpr uint8_t PERSON_START_CONDITION = 150;
constexpr uint8_t STORE_RING_COUNT = 14;

// With a limit of 500, -1 (no link) and 0 to 499 pass, while -2 and 500 fail.
bool IndexOrNone(int32_t value, int32_t limit) { return value == -1 || (value >= 0 && value < limit); }
bool DirectionOrNone(uint8_t d) { return d < 8 || d == NO_DIRECTION; }

}  // namespace

UNIT_POOL::UNIT_POOL() : records_(new RECORD_POOL) {}

UNIT_POOL::~UNIT_POOL() { delete records_; }

int UNIT_POOL::Init(uint32_t capacity) {
  // The capacity stays below NO_UNIT so that no real index can equal the "no unit" value.
  if (capacity == 0 || capacity >= NO_UNIT) return 0;
  SetWorkingBuilderTest(IsBuilderAtWork);  // the house types' work-cell choice
  return records_->Init(capacity, RECORD_SIZE, IsUsed, ClearRecord);
}

void UNIT_POOL::Free() { records_->Free(); }

UNIT* UNIT_POOL::Get(uint16_t index) const { return static_cast<UNIT*>(records_->Get(index)); }

// The parameter is signed and wide so that a tile's int16_t can be passed as it is. A negative
// value is turned down before the cast would make it a huge index.
bool UNIT_POOL::IsUnit(int32_t index) const {
  return index >= 0 && records_->IsUsed(static_cast<uint32_t>(index));
}

uint32_t UNIT_POOL::Highest() const { return records_->Highest(); }
uint32_t UNIT_POOL::UsedCount() const { return records_->Used(); }
uint32_t UNIT_POOL::Capacity() const { return records_->Capacity(); }

int UNIT_POOL::IsUsed(const void* record) { return static_cast<const UNIT*>(record)->IsUsed(); }

// Only the type is overwritten; the other fields keep their old values until CreateUnit zeroes the
// record.
void UNIT_POOL::ClearRecord(void* record) { static_cast<UNIT*>(record)->type = UNIT_SLOT_FREE; }

// NO_UNIT means only that the tile's value names no unit in use. Code that needs a free tile must
// compare the tile's own field with NO_TILE_UNIT, as the step code does. The coordinates are not
// checked here, so they must lie on the map.
uint16_t UNIT_POOL::UnitOnTile(uint8_t x, uint8_t y) const {
  int16_t id = g_map->TileAt(x, y)->unit;
  return IsUnit(id) ? static_cast<uint16_t>(id) : NO_UNIT;
}

void UNIT_POOL::ForgetTile(uint16_t index) {
  const UNIT& unit = *Get(index);
  // Units inside or leaving a house may carry coordinates off the map; CheckRecord accepts that.
  if (!g_map->IsInside(unit.x, unit.y)) return;
  MAP_TILE& tile = *g_map->TileAt(unit.x, unit.y);
  // The tile may name another unit, because CreateUnit leaves an occupied tile to its occupant.
  // Without this comparison, removing one unit would wipe out the other's entry.
  if (tile.unit == static_cast<int16_t>(index)) tile.unit = NO_TILE_UNIT;
}

int UNIT_POOL::Save(SYS_FILE& file) const { return records_->Save(file); }

int UNIT_POOL::Load(SYS_FILE& file) {
  const char* reason =
      LoadCheckedPool<UNIT>(file, CAPACITY, records_, IsUsed, ClearRecord,
                            [this](const UNIT& unit) { return CheckRecord(unit); },
                            "the unit block is truncated or its header does not fit the unit pool");
  loadError_ = reason ? reason : "";
  return reason == nullptr;
}

// Every field that indexes a table or another pool must lie inside it; anything else in
// a stored unit is just a value.
const char* UNIT_POOL::CheckRecord(const UNIT& unit) const {
  // The first failed check supplies the reason, and null means the record is accepted. Index
  // checks cover the range only, not whether the slot they name is in use.
  if (unit.type >= UNIT_TYPE_COUNT) return "a unit has an unknown type";
  if (unit.owner >= PLAYER_LIMIT) return "a unit belongs to no player";
  if (unit.facing >= 8 || !DirectionOrNone(unit.wantedFacing)) return "a unit faces no direction";
  if (unit.state >= US_STATE_COUNT) return "a unit is in an unknown state";
  if (unit.stepProgress > STEP_PROGRESS_FULL) return "a unit is further than one step from its tile";
  bool offMap = unit.state == US_LEAVING || unit.state == US_INSIDE;
  if (!offMap && g_map && !g_map->IsInside(unit.x, unit.y)) return "a unit stands outside the map";
  if (!IndexOrNone(unit.home, HOUSE_LIMIT)) return "a unit's home is no house";
  const UNIT_STATE_DATA& s = unit.s;
  // Only the part of s that belongs to the current state is checked; the parts of other states
  // mean nothing now.
  switch (unit.state) {
    case US_WALKING: {
      const UNIT_WALK_DATA& w = s.walk;
      if (!IndexOrNone(w.path, PATH_LIMIT)) return "a walking unit's path is no path";
      if (w.mode > WALK_AFTER_SIDE_STEP || w.mode == 4) return "a walking unit has an unknown walk mode";
      // A detour may lack directions: TryGetPast starts one with detourFacing at NO_DIRECTION.
      if (w.mode == WALK_DETOUR &&
          (!DirectionOrNone(w.detourFacing) || !DirectionOrNone(w.detourOut) || !DirectionOrNone(w.detourBack)))
        return "a unit's detour has no direction";
      // Both manoeuvres store a real direction for the turn that follows, so here "none" is
      // refused as well.
      if ((w.mode == WALK_AFTER_DIAGONAL || w.mode == WALK_AFTER_SIDE_STEP) && w.turnTo >= 8)
        return "a unit turns to no direction";
      break;
    }
    case US_DOORWAY:
      if (s.doorway.house < 0 || s.doorway.house >= HOUSE_LIMIT) return "a unit's doorway is no house's";
      break;
    case US_ATTACK_HOUSE:
      if (s.houseAttack.house < 0 || s.houseAttack.house >= HOUSE_LIMIT) return "a unit attacks no house";
      break;
    case US_FIGHTING:
      if (s.fight.enemy >= CAPACITY) return "a unit fights no unit";
      break;
    case US_LEAVING:
      if (s.leaving.house < 0 || s.leaving.house >= HOUSE_LIMIT) return "a leaving unit's house is no house";
      if (!IndexOrNone(s.leaving.nextVisitor, CAPACITY)) return "a visitor list leads to no unit";
      break;
    case US_INSIDE:
      if (s.inside.house < 0 || s.inside.house >= HOUSE_LIMIT) return "a resident's house is no house";
      if (!IndexOrNone(s.inside.nextOccupant, CAPACITY)) return "an occupant list leads to no unit";
      break;
    default:
      break;
  }
  if (unit.IsSerf() && !IndexOrNone(unit.t.serf.job, JOB_LIMIT)) return "a serf's job is no job";
  // Depending on the builder's work, target is a plan, job or house index, as CleanUpBuilder
  // shows. It is held to the job limit whichever it is.
  if (unit.IsBuilder() && !IndexOrNone(unit.t.builder.target, JOB_LIMIT)) return "a builder's work is no record";
  if (unit.IsSoldier() && !IndexOrNone(unit.t.soldier.group, GROUP_LIMIT)) return "a soldier's group is no group";
  return nullptr;
}

uint16_t UNIT_POOL::CreateUnit(uint8_t type, uint8_t owner, uint8_t x, uint8_t y) {
  // Mission scripts and other callers pass values read from files; a unit off the map or
  // of an unknown type would index past the tiles and the type table.
  if (type >= UNIT_TYPE_COUNT || owner >= PLAYER_LIMIT || !g_map->IsInside(x, y)) return NO_UNIT;
  // Nothing in the world has changed yet, so a full pool can return without undoing anything.
  uint32_t slot = records_->Allocate();
  if (slot == RECORD_POOL::NONE) return NO_UNIT;
  uint16_t index = static_cast<uint16_t>(slot);
  UNIT& unit = *Get(index);
  // A new unit starts from a clean record, not from what the slot's last unit left.
  std::memset(&unit, 0, sizeof unit);
  MAP_TILE& tile = *g_map->TileAt(x, y);
  if (tile.unit == NO_TILE_UNIT) tile.unit = static_cast<int16_t>(index);
  unit.x = x;
  unit.y = y;
  unit.facing = 5;
  unit.type = type;
  const UNIT_TYPE& def = g_unitTypes[type];

  // Animals leave early, without a home, group or entry in the statistics. The owner argument is
  // replaced by 6 or 7 according to the animal kind, yet it must still have passed the range check
  // above.
  if (unit.IsAnimal()) {
    unit.ClearStateTargets();
    unit.ResetJobByType();
    unit.wantedFacing = NO_FACING;
    unit.state = US_WALKING;
    unit.s.walk.path = NO_PATH_INDEX;  // animals roam without paths
    unit.subState = USS_NONE;
    unit.workAnimation = NO_ANIMATION_ROW;
    unit.carriedAnimation = NO_ANIMATION_ROW;
    unit.lastSprite = NO_LAST_SPRITE;
    unit.actionCode = NO_TIMED_ACTION;
    unit.owner = (def.animalKind == 2 || def.animalKind == 3) ? WILD_OWNER_GROUND : WILD_OWNER_OTHER;
    return index;
  }

  unit.owner = owner;
  unit.wantedFacing = NO_FACING;
  unit.lastSprite = NO_LAST_SPRITE;
  // Zero is a valid house index, so the zeroed record would otherwise claim house 0 as its home.
  unit.home = NO_HOUSE_INDEX;
  unit.condition = PERSON_START_CONDITION;
  unit.state = US_IDLE;
  unit.subState = USS_NONE;
  unit.workAnimation = NO_ANIMATION_ROW;
  unit.carriedAnimation = NO_ANIMATION_ROW;
  unit.actionCode = NO_TIMED_ACTION;
  unit.hitPoints = def.maxHitPoints;
  unit.ClearStateTargets();
  unit.ResetJobByType();
  if (g_stats) g_stats->OnUnitCreated(owner, type);

  if (unit.IsSoldier()) {
    // Without a group record the soldier's group field says so.
    unit.t.soldier.group = NO_GROUP_INDEX;
    // Joining an existing group is tried only when no new one could be made. The soldier is kept
    // even if neither gives it a group.
    if (g_groups && g_groups->CreateForUnit(index) == NO_GROUP_INDEX) g_groups->JoinGroupWithRoom(index);
  }
  if (g_terrainEditor) g_terrainEditor->RevealAroundUnit(index);
  return index;
}

// Stores are tried in index order, and the first free walkable tile found wins. The search moves
// the global cursor and does not put it back.
uint16_t UNIT_POOL::CreateUnitNearStore(uint8_t type, uint8_t player) {
  MAP_CURSOR& cursor = *g_mapCursor;
  if (!g_stocks) return NO_UNIT;
  // Highest is an index, not a count, so the loop includes it; unused slots in between are
  // skipped.
  for (uint32_t store = 0; store <= g_stocks->Highest(); ++store) {
    if (!g_stocks->IsStock(static_cast<int32_t>(store))) continue;
    const STOCK& stock = *g_stocks->Get(static_cast<int16_t>(store));
    const HOUSE* house = HouseOrNull(stock.house);
    if (stock.owner != player || !house || !g_map->IsInside(house->x, house->y)) continue;
    uint8_t startX = house->x, startY = house->y;
    // The start corner moves one tile north-west per ring, and each side takes 2 * ring + 1 steps.
    // For a house at (20,20), ring 1 starts at (19,19), which is not tested itself, then tests x
    // 20 to 22 on row 19, y 20 to 22 in column 22, and x 21 down to 19 on row 22.
    for (uint8_t ring = 1; ring <= STORE_RING_COUNT; ++ring) {
      cursor.SetPosition(startX, startY);
      // The corner has not moved, so the later rings fail on the same step and this store yields
      // nothing more.
      if (!cursor.Step(DIR_NW)) continue;  // this ring would leave the map
      startX = cursor.X();
      startY = cursor.Y();
      // East along the top, south down the east side, west along the bottom; the west
      // column is not walked.
      const uint8_t sides[3] = {DIR_E, DIR_S, DIR_W};
      for (uint8_t side : sides) {
        for (int step = 0; step < 2 * ring + 1; ++step) {
          // A step off the map still uses up one of the side's steps, but no tile is tested for
          // it.
          if (!cursor.Step(side)) continue;
          const MAP_TILE& tile = *g_map->TileAt(cursor.X(), cursor.Y());
          if (tile.IsWalkable() && tile.unit == NO_TILE_UNIT)
            return CreateUnit(type, player, cursor.X(), cursor.Y());
        }
      }
    }
  }
  return NO_UNIT;
}

// Bare removal: links held by other records are not touched, so a unit that others may refer to
// goes through KillUnit. The caller's index ends as NO_UNIT either way.
void UNIT_POOL::RemoveUnit(uint16_t& index) {
  if (!IsUnit(index)) {
    index = NO_UNIT;
    return;
  }
  UNIT& unit = *Get(index);
  // The tile and the statistics need the record's position, owner and type, so both come before
  // the release.
  ForgetTile(index);
  // Animals were never counted, so they are not counted off either.
  if (unit.IsPerson() && g_stats) g_stats->OnUnitLost(unit.owner, unit.type);
  records_->Release(index);
  index = NO_UNIT;
}

void UNIT_POOL::KillUnit(uint16_t& index) {
  if (!IsUnit(index)) return;
  UNIT& unit = *Get(index);
  // A unit in a house's chain must leave it, or the chain would lead to a freed slot.
  UnlinkFromHouse(index, unit);
  // The path is a record of another pool and must be given back while the unit still names it.
  if (unit.IsWalking()) unit.FreePath();
  if (HOUSE* home = HouseOrNull(unit.home)) {
    // The house asks for a replacement and waits for it (a raw write of the state byte,
    // which keeps the house's unit lists).
    if (g_jobs) g_jobs->AddWorkerRequest(unit.home, unit.type);
    if (home->type != HOUSE_TYPE_BARRACKS) {
      home->state = HS_AWAIT_WORKER;
      home->cleared40 = 0;
    }
  }
  unit.home = NO_HOUSE_INDEX;
  if (unit.IsSerf() && unit.t.serf.job != NO_JOB_INDEX) {
    // The job may be gone already; the serf's link to it is cut in either case.
    if (JobOrNull(unit.t.serf.job)) g_jobs->Reopen(unit.t.serf.job);
    unit.t.serf.job = NO_JOB_INDEX;
  }
  // The clean-up reads the state and substate to tell what target means, so both must still be as
  // they were at death.
  if (unit.IsBuilder()) CleanUpBuilder(unit);
  if (unit.IsSoldier()) {
    int16_t group = unit.GroupIndex();
    if (group != NO_GROUP_INDEX && g_groups) g_groups->RemoveFromGroup(group, index);
    if (g_jobs) g_jobs->CancelFoodOfUnit(index);
  }
  // Fighters hold their enemy by index. Left alone, they would go on to fight whichever unit next
  // gets this slot.
  for (uint32_t i = 0; i <= Highest(); ++i) {
    if (!IsUnit(i)) continue;
    UNIT& other = *Get(static_cast<uint16_t>(i));
    if (other.IsSoldier() && other.state == US_FIGHTING && other.s.fight.enemy == index) other.StopAndIdle();
  }
  if (g_groups) g_groups->OnUnitRemoved(index);
  if (g_houses) g_houses->OnUnitRemoved(index);
  // This comes last because it sets index to NO_UNIT, and the calls above still need the real
  // number.
  RemoveUnit(index);
}

// A dying builder gives up what it was on: the plan it walked to, the job whose ware it
// waited for, or the site it levelled.
void UNIT_POOL::CleanUpBuilder(UNIT& unit) {
  const int16_t target = unit.t.builder.target;
  if (target == NO_JOB_INDEX) return;
  // Here target is a plan index. The early return keeps it from being read as a job or house index
  // below.
  if (unit.state == US_WALKING && unit.subState == USS_BUILDER_TO_PLAN) {
    if (g_plans) g_plans->ClearBuilderMark(target);
    unit.t.builder.target = NO_JOB_INDEX;
    return;
  }
  uint8_t kind = unit.t.builder.workKind;
  bool waitsForWare = kind == 2 || kind == 5 || kind == 6 || kind == 8;
  if (waitsForWare && unit.state == US_WORKING) {
    if (JOB* job = JobOrNull(target)) {
      // Whoever serves the job lets go before its record is removed: a delivery under way is
      // cancelled, while for a waiting job the supplying house takes back its promised ware.
      if (job->state == JS_CARRIED || job->state == JS_FETCHING) {
        CancelDeliveryOfSerf(target, job->player);
      } else if (job->state == JS_WAITING) {
        if (HOUSE* supplier = HouseOrNull(job->holder)) supplier->UnpromiseOutputWare(job->ware);
      }
      int16_t done = target;
      g_jobs->Remove(done);
    }
  } else if (kind == 9) {
    // For this kind of work target is a house index, and the house may no longer exist.
    if (HouseOrNull(target)) g_houses->Demolish(target);
  }
}

bool UNIT_POOL::IsOwnSoldier(uint16_t unit, uint8_t player) const {
  if (!IsUnit(unit)) return false;
  const UNIT& u = *Get(unit);
  return u.owner == player && u.IsSoldier();
}

// A free function, so that Init can hand it over as a callback. It reads g_units and answers false
// while there is no pool or the id names no unit.
bool IsBuilderAtWork(int16_t unitId) {
  if (!g_units || !g_units->IsUnit(unitId)) return false;
  const UNIT& unit = *g_units->Get(static_cast<uint16_t>(unitId));
  return unit.IsBuilder() && unit.state == US_WORKING;
}
