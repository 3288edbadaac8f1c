// The unit pool's passes of the game tick: every unit's turn, the slow hunger-and-healing
// pass, and the job assignment.
#include "world/units/unit_pool.h"
#include "world/definitions/unit_type.h"
#include "world/world_events.h"

void UNIT_POOL::Update() {
  // Units created during the pass (and units shoved or swapped by an earlier one) get
  // their turn in the same pass when their index lies ahead.
  for (uint32_t i = 0; i <= Highest(); ++i) {
    if (!IsUnit(i)) continue;
    uint16_t index = static_cast<uint16_t>(i);
    UNIT& unit = *Get(index);
    if (unit.IsAnimal())
      UpdateAnimalTurn(index, unit);
    else
      UpdatePerson(index, unit);
  }
}

void UNIT_POOL::UpdateAnimalTurn(uint16_t index, UNIT& unit) {
  if (unit.stepProgress > 0) {
    unit.AdvanceStep();
  } else if (unit.IsTurning()) {
    if (unit.TurnStep() && StepUnit(index, unit.facing)) unit.AdvanceStep();
  } else {
    UpdateAnimal(index);
  }
}

void UNIT_POOL::UpdatePerson(uint16_t index, UNIT& unit) {
  if (unit.actionCode != NO_TIMED_ACTION) unit.CountDownTimedAction();
  if (unit.state == US_DYING) {
    UpdateDying(index);
    return;
  }
  if (unit.stepProgress > 0) {
    unit.AdvanceStep();
    return;
  }
  if (unit.IsTurning() && !unit.TurnStep()) return;
  switch (unit.state) {
    case US_IDLE: UpdateIdle(index); break;
    case US_WALKING: UpdateWalk(index); break;
    case US_SHOVED: unit.StopAndIdle(); break;
    case US_DOORWAY: UpdateDoorway(index); break;
    case US_ATTACK_HOUSE: UpdateAttackHouse(index); break;
    case US_STORMING: UpdateStorm(index); break;
    case US_FIGHTING: UpdateFight(index); break;
    case US_RESERVED: UpdateReserved(index); break;
    case US_WORKING: UpdateWork(index); break;
    case US_LEAVING: UpdateLeaving(index); break;
    case US_INSIDE: ++unit.animStep; break;
    default: break;
  }
}

void UNIT_POOL::UpdateConditions() {
  for (uint32_t i = 0; i <= Highest(); ++i) {
    if (!IsUnit(i)) continue;
    UNIT& unit = *Get(static_cast<uint16_t>(i));
    if (!unit.IsPerson()) continue;
    if (unit.condition > 0) --unit.condition;
    if (unit.state != US_DYING && unit.hitPoints < g_unitTypes[unit.type].maxHitPoints) ++unit.hitPoints;
  }
}

void UNIT_POOL::AssignJobsAllPlayers() {
  int players = WorldPlayerCount();
  for (int p = 0; p < players; ++p)
    if (WorldIsPlayerActive(static_cast<uint8_t>(p))) AssignJobs(static_cast<uint8_t>(p));
}
