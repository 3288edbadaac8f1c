#pragma once
// UNIT_HOOKS: the places where the unit code reaches behaviour that belongs to parts of the
// world still to come: military groups, construction plans, builders, fighting, storming,
// dying and animals. Houses, delivery jobs, stores, the terrain editor, the map searches and
// the statistics are called directly (g_houses, g_jobs, g_stocks, g_terrainEditor, g_stats),
// and what leaves the world (session, sounds, messages) goes through WORLD_EVENTS.
//
// The unit code calls these exactly where its rules make the call. The default bodies
// (unit_hooks.cpp) do what can be done with the world as it stands; each one is the attach
// point of the subsystem named above it, which fills it in when it lands. g_unitHooks is
// never null: it points at the defaults unless a test or the session installs its own
// subclass (tests do so to watch the calls).
//
// Group and plan indices handed to a hook come from unit records and may be stale or come
// from a savegame: every hook checks the index it is given.
#include <cstdint>

class UNIT_HOOKS {
 public:
  virtual ~UNIT_HOOKS() = default;

  // --- Player statistics, for callers outside the unit pool that still count through
  // here; the defaults count in g_stats, as the unit pool itself does directly.
  virtual void OnUnitCreated(uint8_t owner, uint8_t type);
  virtual void OnUnitLost(uint8_t owner, uint8_t type);

  // --- Military groups. The group code writes the unit's group field itself.
  // A new group of one for the soldier; its index, or -1 when no group record is free.
  virtual int16_t CreateGroupForUnit(uint16_t unit);
  // The soldier joins the first used group of its owner and soldier class that has room.
  virtual bool JoinGroupWithRoom(uint16_t unit);
  // A member died: it leaves its group.
  virtual void RemoveFromGroup(int16_t group, uint16_t unit);
  // A unit is removed: every used group whose current order attacks it halts.
  virtual void GroupsForgetUnit(uint16_t unit);
  // A soldier stepping out of a house joins a group standing nearby.
  virtual void JoinNearbyGroup(uint16_t unit);

  // --- Map searches: the first tile of search `kind` around (x, y) for `player`. The
  // default runs the resource-tile search.
  virtual bool FindFreeTile(uint8_t kind, uint8_t x, uint8_t y, uint8_t player, uint8_t& foundX,
                            uint8_t& foundY);

  // --- Construction plans: the plan no longer has a builder on its way.
  virtual void ClearPlanBuilderMark(int16_t plan);

  // --- Builders.
  // An idle builder looks for a plan or a house to work on; true when it set out.
  virtual bool FindBuilderWork(uint16_t unit);
  // A builder stands on the plan it walked to (sub-state 3).
  virtual void BuilderArriveAtPlan(uint16_t unit);
  // A builder stands where its work on a plan tile or a house is (sub-states 4 and 5).
  virtual void BuilderDoWork(uint16_t unit);
  // A builder is given the house to work on.
  virtual void StartHouseWork(uint16_t unit, int16_t house);
  // A builder at work (state 8, sub-states 4 and 5).
  virtual void UpdateBuilderWork(uint16_t unit);

  // --- Fighting, storming, dying and animals.
  virtual void UpdateAttackHouse(uint16_t unit);
  virtual void UpdateStorm(uint16_t unit);
  virtual void UpdateFight(uint16_t unit);
  virtual void UpdateDying(uint16_t unit);
  virtual void UpdateAnimal(uint16_t unit);
  // The first hostile unit on a neighbour tile, or NO_UNIT.
  virtual uint16_t FindAdjacentEnemy(uint16_t unit);
  virtual bool AttackUnit(uint16_t unit, uint16_t enemy);
  // Starts dying.
  virtual void Die(uint16_t unit);
};

extern UNIT_HOOKS* g_unitHooks;
// The default hooks, for restoring them after a replacement.
UNIT_HOOKS* DefaultUnitHooks();
