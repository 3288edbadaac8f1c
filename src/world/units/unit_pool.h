#pragma once
// UNIT_POOL: every person and animal of the world, 2000 UNIT records in a RECORD_POOL,
// addressed by index (NO_UNIT = none). A world singleton behind g_units (world.h).
//
// Tiles know their units through MAP_TILE::unit; a unit inside a house or waiting in a
// house's visitor list stands on no tile. Houses chain their units: the occupant list
// (units inside, linked through UNIT_INSIDE_DATA::nextOccupant) and the visitor list
// (units waiting to step out, linked through UNIT_LEAVING_DATA::nextVisitor); both end
// with -1 and new units are appended.
//
// Every loop over units visits the indices 0 to the pool's highest used index in order,
// skipping free slots: that order is part of what keeps network games and loaded games
// identical.
#include <cstdint>

#include "world/map/map_tile.h"
#include "world/units/unit.h"

struct HOUSE;
class RECORD_POOL;
class SYS_FILE;

class UNIT_POOL {
 public:
  static constexpr uint32_t CAPACITY = 2000;
  static constexpr uint32_t RECORD_SIZE = sizeof(UNIT);

  UNIT_POOL();
  ~UNIT_POOL();
  UNIT_POOL(const UNIT_POOL&) = delete;
  UNIT_POOL& operator=(const UNIT_POOL&) = delete;

  // --- Pool (unit_pool.cpp).
  int Init(uint32_t capacity = CAPACITY);
  void Free();
  // The record at `index`; no check (callers hold indices of used records).
  UNIT* Get(uint16_t index) const;
  // True for an index of a used record.
  bool IsUnit(int32_t index) const;
  uint32_t Highest() const;
  uint32_t UsedCount() const;
  uint32_t Capacity() const;
  const RECORD_POOL& Records() const { return *records_; }
  // The pool's stream block: header and all records, raw.
  int Save(SYS_FILE& file) const;
  // Reads a stream block and checks every used record (type, owner, position, state and
  // the indices it holds). A bad block is refused with 0, LoadError() says why, and the
  // pool keeps its records.
  int Load(SYS_FILE& file);
  const char* LoadError() const { return loadError_; }
  static int IsUsed(const void* record);
  static void ClearRecord(void* record);
  // The unit standing on the tile, or NO_UNIT (also for a tile naming no used unit).
  uint16_t UnitOnTile(uint8_t x, uint8_t y) const;

  // --- Creation and removal (unit_pool.cpp).
  // A new unit of `type` for `owner` at (x, y); NO_UNIT when the pool is full or the
  // arguments are out of range. On a tile that already holds a unit the tile keeps it.
  uint16_t CreateUnit(uint8_t type, uint8_t owner, uint8_t x, uint8_t y);
  // A new unit on the first free walkable tile in the rings around one of the player's
  // stores; NO_UNIT when there is none.
  uint16_t CreateUnitNearStore(uint8_t type, uint8_t player);
  // Frees the slot and sets `index` to NO_UNIT.
  void RemoveUnit(uint16_t& index);
  // The death clean-up (home, job, plan, group, fights, towers), then RemoveUnit.
  void KillUnit(uint16_t& index);
  // A used soldier of `player` (the command executor's ownership check).
  bool IsOwnSoldier(uint16_t unit, uint8_t player) const;

  // --- House chains and house removal (unit_residents.cpp).
  void AddResident(int16_t house, uint16_t unit);
  void RemoveResident(int16_t house, uint16_t unit);
  void StartLeaving(int16_t house, uint16_t unit);
  // Replaces the visitor-list link that points to `unit` by `next`.
  void UnlinkLeaving(int16_t house, uint16_t unit, int16_t next);
  void ForgetHome(int16_t house);
  // Puts a unit of a removed house out on the first tile of search `searchKind`; a unit
  // for which there is none gets the full death clean-up and false is returned.
  bool PlaceEvictedUnit(uint16_t unit, uint8_t searchKind);
  void ReleaseDoorwayUnits(int16_t house);
  void RecallEaters(int16_t house);
  void CancelBuildersOfHouse(int16_t house);
  void CancelDeliveryOfSerf(int16_t job, uint8_t player);
  void ForgetJobOfSerf(uint8_t player, int16_t job);
  // A serf sets out with its job's ware; when there is no way, the job is given back
  // and the serf stops.
  void CarryOnOrDropJob(UNIT& serf);

  // --- The game tick (unit_pool_tick.cpp).
  // Every unit's turn of this tick, in index order.
  void Update();
  // Every 100 ticks: condition - 1, one hit point healed.
  void UpdateConditions();
  // Every 10 ticks: idle units of every active player take jobs.
  void AssignJobsAllPlayers();

  // --- Behaviour states (unit_behaviour_*.cpp, unit_job_assignment.cpp).
  // State 0: hunger, builders looking for work, soldiers attacking neighbours.
  void UpdateIdle(uint16_t unit);
  // A walking unit stands on its target: what it came for, by sub-state.
  void ArriveAtTarget(uint16_t unit);
  // State 3, once the step through the door has ended.
  void UpdateDoorway(uint16_t unit);
  // State 10: waits for the door to be free, then steps out.
  void UpdateLeaving(uint16_t unit);
  // A house worker sent out (sub-state 6) stands on its walk's target.
  void ArriveAtWorkplace(uint16_t unit);
  // State 8: the outside work of house workers; builders' work is their own.
  void UpdateWork(uint16_t unit);
  // A builder is sent to work on the house whose footprint holds (x, y), if there is one.
  void StartWorkAtFootprint(uint16_t unit, uint8_t x, uint8_t y);
  // State 7: nothing sets it and nothing happens in it.
  void UpdateReserved(uint16_t) {}
  // Idle units of `player` take worker requests, idle serfs take deliveries.
  void AssignJobs(uint8_t player);

  // --- Builders (unit_builder_plans.cpp, unit_builder_work.cpp).
  // An idle builder sets out for the nearest plan nobody has taken, or else starts on the
  // nearest house that needs building or repair; true when it found work.
  bool FindBuilderWork(uint16_t unit, UNIT& builder);
  // The builder stands on the plan it walked to: the plan becomes its work.
  void ArriveAtPlan(uint16_t unit, UNIT& builder);
  // The builder stands on the cell it walked to for its work (sub-states 4 and 5).
  void ArriveAtWorkCell(uint16_t unit, UNIT& builder);
  // The builder takes on a house of its owner that needs builder work; false otherwise.
  bool StartHouseWork(uint16_t unit, int16_t house);
  // One tick of a builder's work (state 8, sub-states 4 and 5).
  void DoWork(uint16_t unit, UNIT& builder);

  // --- Fighting, dying and animals (unit_combat_*.cpp, unit_dying.cpp, unit_animals.cpp):
  // the handlers of states 4, 5, 6 and 9 and of an animal's turn.
  void UpdateAttackHouse(uint16_t unit);
  void UpdateStorm(uint16_t unit);
  void UpdateFight(uint16_t unit);
  void UpdateDying(uint16_t unit);
  void UpdateAnimal(uint16_t unit);
  // A soldier that has just stepped out of a house joins a group of its owner and soldier
  // class standing within 3 tiles; true when a group took it in.
  bool JoinNearbyGroup(uint16_t unit);

  // --- Steps and doors (unit_movement.cpp).
  // Starts one step in `direction`: the unit's tile changes at once. False (only the
  // facing changed) when the tile ahead is taken or, for persons, not walkable.
  bool StepUnit(uint16_t unit, uint8_t direction);
  // A step through a house door, whatever the tile ahead holds.
  void StepThroughDoor(uint16_t unit, uint8_t direction, uint8_t doorY, uint8_t doorX);
  void EnterHouse(uint16_t unit, int16_t house);
  bool StepOutOfHouse(uint16_t unit, int16_t house);
  // True when the unit can step in `direction` as far as the map bounds and its own
  // tile's diagonal exits go; the cursor then stands on the tile ahead.
  bool IsSteppable(const UNIT& unit, uint8_t direction) const;
  // Orthogonal steps may always leave a tile, diagonal ones only through its diagonal exit.
  static bool AllowsExit(uint8_t moveFlags, uint8_t direction) {
    static constexpr uint8_t EXIT[8] = {0, MOVE_DIAG_NE, 0, MOVE_DIAG_SE, 0, MOVE_DIAG_SW, 0, MOVE_DIAG_NW};
    return direction < 8 && (EXIT[direction] == 0 || (moveFlags & EXIT[direction]) != 0);
  }

  // --- Walking (unit_walk.cpp): state 1, when the unit stands and does not turn.
  void UpdateWalk(uint16_t unit);
  bool HandleBlockedStep(uint16_t unit);
  void FinishDiagonalDetour(uint16_t unit);
  void FinishSideStep(uint16_t unit);

  // --- Getting past other units (unit_manoeuvres.cpp).
  bool StepAside(uint16_t unit);
  bool TrySwapWith(uint16_t unit, uint8_t direction);
  bool TryGetPast(uint16_t unit, bool allowDetour);
  bool TrySideStep(uint16_t unit);
  bool TryDiagonalDetour(uint16_t unit, uint8_t blocked, uint8_t next);
  bool TrySwapAround(uint16_t unit);

 private:
  const char* CheckRecord(const UNIT& unit) const;
  // The unit's tile forgets it (when it is on the map and the tile names it).
  void ForgetTile(uint16_t index);
  void UpdatePerson(uint16_t index, UNIT& unit);
  void UpdateAnimalTurn(uint16_t index, UNIT& unit);
  void FollowPath(uint16_t index, UNIT& unit);
  void WaitAtBlockedTile(uint16_t index, UNIT& unit);
  void LeaveUnwalkableWay(uint16_t index, UNIT& unit);
  bool AttackNeighbourIfSoldier(UNIT& unit);
  void ShootAtEnemy(UNIT& unit, uint16_t frame);
  void StrikeEnemy(UNIT& unit, uint16_t frame);
  void ShootAtHouse(UNIT& unit, HOUSE& house, uint16_t frame);
  void StrikeHouse(UNIT& unit, HOUSE& house, uint16_t frame);
  void CleanUpBuilder(UNIT& unit);
  void UnlinkFromHouse(uint16_t index, UNIT& unit);
  bool HandleWayOut(uint16_t index, UNIT& unit);
  bool HandleWayBack(uint16_t index, UNIT& unit);
  void ArriveWithJob(uint16_t index, UNIT& unit);
  void SendWorkerHome(UNIT& unit);
  bool StartOutsideWork(UNIT& unit, uint16_t& countdown, uint8_t& animation);
  void WorkStep(uint16_t index, UNIT& unit);
  void FinishOutsideWork(UNIT& unit);
  void LeaveDoorway(uint16_t index, UNIT& unit);
  void EnterThroughDoorway(uint16_t index, UNIT& unit);
  void TakeJobAtDoor(UNIT& unit, int16_t house);
  void AssignWorkerRequests(uint8_t player);
  void AssignDeliveries(uint8_t player);
  void DoTileWork(UNIT& builder);
  void DoHouseWork(uint16_t index, UNIT& builder);
  void LevelSite(UNIT& builder, HOUSE& house);
  void BuildHouse(uint16_t index, UNIT& builder, HOUSE& house);

  RECORD_POOL* records_;
  const char* loadError_ = "";
};

// Whether `unitId` is a builder at work (on its site or a tile's work); false for no unit.
bool IsBuilderAtWork(int16_t unitId);
