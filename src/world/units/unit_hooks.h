#pragma once
// UNIT_HOOKS: every place where the unit code reaches records or behaviour that belong to
// other parts of the world: houses and their resident chains, delivery jobs, construction
// plans, stores, military groups, player statistics, the terrain editor's fog of war, the
// game session, and the behaviour states of the unit dispatcher (idling, doorways,
// fighting, working, dying, animals).
//
// The unit code calls these exactly where its rules make the call. The default bodies
// (unit_hooks.cpp) do what can be done with the world as it stands; each one is the attach
// point of the subsystem named above it, which fills it in when it lands. g_unitHooks is
// never null: it points at the defaults unless a test or the session installs its own
// subclass (tests do so to watch the calls).
//
// House, job, plan, group and store indices handed to a hook come from unit records and
// may be stale or come from a savegame: every hook checks the index it is given.
#include <cstdint>

// The two chains in which a house keeps units: those waiting at the door to step out,
// and those inside.
enum class HOUSE_CHAIN { VISITORS, OCCUPANTS };

// What the unit code reads of a house.
struct UNIT_HOUSE_VIEW {
  uint8_t type;
  uint8_t owner;
  uint8_t state;  // 0 site, 1 under construction, 2 and above built
  uint8_t x;      // house position
  uint8_t y;
};

// What the unit code reads of a delivery job.
struct UNIT_JOB_VIEW {
  uint8_t state;   // 0 ware carried, 1 waiting at the supplier, 2 a serf on its way to fetch it
  uint8_t player;
  uint8_t ware;
  int16_t holder;  // the supplier house, -1 none
};

class UNIT_HOOKS {
 public:
  virtual ~UNIT_HOOKS() = default;

  // --- Player statistics.
  virtual void OnUnitCreated(uint8_t owner, uint8_t type);
  virtual void OnUnitLost(uint8_t owner, uint8_t type);

  // --- Game session.
  // A unit of `owner` starved; the session counts it when `owner` is the local player.
  virtual void CountStarvedUnit(uint8_t owner);
  // Players whose idle units take jobs: indices below PlayerCount whose record is active.
  virtual int PlayerCount();
  virtual bool IsPlayerActive(uint8_t player);

  // --- Terrain editor: the unit's owner explores the tiles within its sight radius.
  virtual void RevealAroundUnit(uint16_t unit);

  // --- Military groups. The group code writes the unit's group field itself.
  // A new group of one for the soldier; its index, or -1 when no group record is free.
  virtual int16_t CreateGroupForUnit(uint16_t unit);
  // The soldier joins the first used group of its owner and soldier class that has room.
  virtual bool JoinGroupWithRoom(uint16_t unit);
  // A member died: it leaves its group.
  virtual void RemoveFromGroup(int16_t group, uint16_t unit);
  // A unit is removed: every used group whose current order attacks it halts.
  virtual void GroupsForgetUnit(uint16_t unit);

  // --- Delivery jobs and worker requests.
  virtual void AddWorkerRequest(int16_t house, uint8_t unitType, bool restartAge);
  virtual void ReopenJob(int16_t job);
  virtual void RemoveJob(int16_t job);
  virtual void CancelFoodOfUnit(uint16_t unit);
  // False when there is no such job.
  virtual bool GetJob(int16_t job, UNIT_JOB_VIEW& view);

  // --- Construction plans: the plan no longer has a builder on its way.
  virtual void ClearPlanBuilderMark(int16_t plan);

  // --- Stores: the house position of store record `store` when it is used and belongs
  // to `player`; false otherwise.
  virtual bool GetStorePosition(uint16_t store, uint8_t player, uint8_t& x, uint8_t& y);

  // --- Houses.
  // False when there is no such house.
  virtual bool GetHouse(int16_t house, UNIT_HOUSE_VIEW& view);
  virtual bool GetHouseEntrance(int16_t house, uint8_t& x, uint8_t& y);
  // The heads of the house's two unit chains (HOUSE_CHAIN); reading gives false when
  // there is no such house, writing then does nothing.
  virtual bool ReadChainHead(int16_t house, HOUSE_CHAIN chain, int16_t& head);
  virtual void WriteChainHead(int16_t house, HOUSE_CHAIN chain, int16_t head);
  // The worker died: the house waits for a new one (state 2, worker byte 40 cleared).
  virtual void HouseAwaitWorker(int16_t house);
  // The worker came in: both worker-present bytes set.
  virtual void HouseWorkerPresent(int16_t house);
  // A barracks counts one more recruit.
  virtual void HouseCountRecruit(int16_t house);
  virtual void UnpromiseOutputWare(int16_t house, uint8_t ware);
  virtual void DemolishHouse(int16_t house);
  // A unit is removed: towers forget it as their target.
  virtual void HousesForgetUnit(uint16_t unit);

  // --- Map searches: the first tile of search `kind` around (x, y) for `player`.
  virtual bool FindFreeTile(uint8_t kind, uint8_t x, uint8_t y, uint8_t player, uint8_t& foundX,
                            uint8_t& foundY);

  // --- Behaviour of the dispatcher's states other than walking.
  virtual void UpdateIdle(uint16_t unit);
  virtual void UpdateDoorway(uint16_t unit);
  virtual void UpdateAttackHouse(uint16_t unit);
  virtual void UpdateStorm(uint16_t unit);
  virtual void UpdateFight(uint16_t unit);
  virtual void UpdateWork(uint16_t unit);
  virtual void UpdateDying(uint16_t unit);
  virtual void UpdateLeaving(uint16_t unit);
  virtual void UpdateAnimal(uint16_t unit);
  virtual void AssignJobs(uint8_t player);
  // A walking unit stands on its target.
  virtual void ArriveAtTarget(uint16_t unit);
  // A serf's job ends where it stands (it hands the ware over); true when it did.
  virtual bool ArriveForJob(uint16_t unit);
  virtual bool CarryToDestination(uint16_t unit);
  virtual void PickUpOrDeliver(uint16_t unit, int16_t house);
  // Walks home (by road first unless `direct`); false without a home or a way there.
  virtual bool GoHome(uint16_t unit, bool direct);
  // The first hostile unit on a neighbour tile, or NO_UNIT.
  virtual uint16_t FindAdjacentEnemy(uint16_t unit);
  virtual bool AttackUnit(uint16_t unit, uint16_t enemy);
  // Starts dying.
  virtual void Die(uint16_t unit);
};

extern UNIT_HOOKS* g_unitHooks;
// The default hooks, for restoring them after a replacement.
UNIT_HOOKS* DefaultUnitHooks();
