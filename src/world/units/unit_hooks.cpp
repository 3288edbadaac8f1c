#include "world/units/unit_hooks.h"

#include "world/units/unit_pool.h"
#include "world/definitions/unit_type.h"
#include "world/world.h"

// Each default below says which subsystem attaches there. Until it does, the default keeps
// the unit code sound: queries answer "none", notices are dropped.

// Player statistics attach here (counts per unit type and player).
void UNIT_HOOKS::OnUnitCreated(uint8_t, uint8_t) {}
void UNIT_HOOKS::OnUnitLost(uint8_t, uint8_t) {}

// The game session attaches here (its lost-units count and its player records).
void UNIT_HOOKS::CountStarvedUnit(uint8_t) {}
int UNIT_HOOKS::PlayerCount() { return 0; }
bool UNIT_HOOKS::IsPlayerActive(uint8_t) { return false; }

// The terrain editor's fog of war attaches here.
void UNIT_HOOKS::RevealAroundUnit(uint16_t) {}

// The group pool attaches here. Without it soldiers stay ungrouped (group field -1).
int16_t UNIT_HOOKS::CreateGroupForUnit(uint16_t) { return NO_GROUP_INDEX; }
bool UNIT_HOOKS::JoinGroupWithRoom(uint16_t) { return false; }
void UNIT_HOOKS::RemoveFromGroup(int16_t, uint16_t) {}
void UNIT_HOOKS::GroupsForgetUnit(uint16_t) {}

// The job pool attaches here.
void UNIT_HOOKS::AddWorkerRequest(int16_t, uint8_t, bool) {}
void UNIT_HOOKS::ReopenJob(int16_t) {}
void UNIT_HOOKS::RemoveJob(int16_t) {}
void UNIT_HOOKS::CancelFoodOfUnit(uint16_t) {}
bool UNIT_HOOKS::GetJob(int16_t, UNIT_JOB_VIEW&) { return false; }

// The plan pool attaches here.
void UNIT_HOOKS::ClearPlanBuilderMark(int16_t) {}

// The store pool attaches here.
bool UNIT_HOOKS::GetStorePosition(uint16_t, uint8_t, uint8_t&, uint8_t&) { return false; }

// The house pool attaches here.
bool UNIT_HOOKS::GetHouse(int16_t, UNIT_HOUSE_VIEW&) { return false; }
bool UNIT_HOOKS::GetHouseEntrance(int16_t, uint8_t&, uint8_t&) { return false; }
bool UNIT_HOOKS::ReadChainHead(int16_t, HOUSE_CHAIN, int16_t&) { return false; }
void UNIT_HOOKS::WriteChainHead(int16_t, HOUSE_CHAIN, int16_t) {}
void UNIT_HOOKS::HouseAwaitWorker(int16_t) {}
void UNIT_HOOKS::HouseWorkerPresent(int16_t) {}
void UNIT_HOOKS::HouseCountRecruit(int16_t) {}
void UNIT_HOOKS::UnpromiseOutputWare(int16_t, uint8_t) {}
void UNIT_HOOKS::DemolishHouse(int16_t) {}
void UNIT_HOOKS::HousesForgetUnit(uint16_t) {}

// The map searches attach here.
bool UNIT_HOOKS::FindFreeTile(uint8_t, uint8_t, uint8_t, uint8_t, uint8_t&, uint8_t&) { return false; }

// The citizen, builder and soldier behaviours attach here. Until they do, units in these
// states stand where they are.
void UNIT_HOOKS::UpdateIdle(uint16_t) {}
void UNIT_HOOKS::UpdateDoorway(uint16_t) {}
void UNIT_HOOKS::UpdateAttackHouse(uint16_t) {}
void UNIT_HOOKS::UpdateStorm(uint16_t) {}
void UNIT_HOOKS::UpdateFight(uint16_t) {}
void UNIT_HOOKS::UpdateWork(uint16_t) {}
void UNIT_HOOKS::UpdateLeaving(uint16_t) {}
void UNIT_HOOKS::UpdateAnimal(uint16_t) {}
void UNIT_HOOKS::AssignJobs(uint8_t) {}
bool UNIT_HOOKS::ArriveForJob(uint16_t) { return false; }
bool UNIT_HOOKS::CarryToDestination(uint16_t) { return false; }
void UNIT_HOOKS::PickUpOrDeliver(uint16_t, int16_t) {}
uint16_t UNIT_HOOKS::FindAdjacentEnemy(uint16_t) { return NO_UNIT; }
bool UNIT_HOOKS::AttackUnit(uint16_t, uint16_t) { return false; }

// A unit without an errand of its own stops on its target.
void UNIT_HOOKS::ArriveAtTarget(uint16_t unit) { g_units->Get(unit)->StopAndIdle(); }

// Home by road (or directly); a home it cannot reach asks for a new worker and is dropped.
bool UNIT_HOOKS::GoHome(uint16_t index, bool direct) {
  UNIT& unit = *g_units->Get(index);
  if (unit.home == NO_HOUSE_INDEX) return false;
  bool routed = direct ? unit.RouteToHouseDirect(unit.home) : unit.RouteToHouse(unit.home);
  if (!routed) {
    g_unitHooks->AddWorkerRequest(unit.home, unit.type, false);
    unit.home = NO_HOUSE_INDEX;
    return false;
  }
  unit.StartTimedAction(1, 200);
  return true;
}

// Dying plays the type's dying animation (row 3) once; the unit keeps its tile until the
// count-down ends and the clean-up removes it. The death speech attaches with the sound
// manager.
constexpr int DYING_ANIMATION_ROW = 3;

void UNIT_HOOKS::Die(uint16_t index) {
  UNIT& unit = *g_units->Get(index);
  if (unit.IsWalking()) unit.FreePath();
  unit.state = US_DYING;
  uint16_t frames = unit.type < UNIT_TYPE_COUNT && unit.facing < UNIT_DIRECTION_COUNT
                        ? g_unitTypes[unit.type].Animation(DYING_ANIMATION_ROW, unit.facing).frameCount
                        : 0;
  // A type without a dying animation is removed at its next turn.
  unit.s.dying.ticksLeft = frames > 0 ? static_cast<uint16_t>(frames - 1) : 0;
  unit.animStep = 0;
}

void UNIT_HOOKS::UpdateDying(uint16_t index) {
  UNIT& unit = *g_units->Get(index);
  if (unit.s.dying.ticksLeft > 0) {
    --unit.s.dying.ticksLeft;
    ++unit.animStep;
    return;
  }
  g_units->KillUnit(index);
}

static UNIT_HOOKS s_defaultHooks;
UNIT_HOOKS* g_unitHooks = &s_defaultHooks;

UNIT_HOOKS* DefaultUnitHooks() { return &s_defaultHooks; }
