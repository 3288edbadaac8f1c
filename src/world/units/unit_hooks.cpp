#include "world/units/unit_hooks.h"

#include "session/player_stats.h"
#include "world/searches/resource_search.h"
#include "world/units/unit_pool.h"
#include "world/definitions/unit_type.h"
#include "world/world.h"

// Each default below says which subsystem attaches there. Until it does, the default keeps
// the unit code sound: queries answer "none", notices are dropped.

void UNIT_HOOKS::OnUnitCreated(uint8_t owner, uint8_t type) {
  if (g_stats) g_stats->OnUnitCreated(owner, type);
}
void UNIT_HOOKS::OnUnitLost(uint8_t owner, uint8_t type) {
  if (g_stats) g_stats->OnUnitLost(owner, type);
}

// The group pool attaches here. Without it soldiers stay ungrouped (group field -1).
int16_t UNIT_HOOKS::CreateGroupForUnit(uint16_t) { return NO_GROUP_INDEX; }
bool UNIT_HOOKS::JoinGroupWithRoom(uint16_t) { return false; }
void UNIT_HOOKS::RemoveFromGroup(int16_t, uint16_t) {}
void UNIT_HOOKS::GroupsForgetUnit(uint16_t) {}
void UNIT_HOOKS::JoinNearbyGroup(uint16_t) {}

// The plan pool attaches here.
void UNIT_HOOKS::ClearPlanBuilderMark(int16_t) {}

bool UNIT_HOOKS::FindFreeTile(uint8_t kind, uint8_t x, uint8_t y, uint8_t player, uint8_t& foundX,
                              uint8_t& foundY) {
  uint8_t hits[SEARCH_MAX_HITS * 2];
  if (FindResourceTiles(kind, x, y, hits, player) == 0) return false;
  foundX = hits[0];
  foundY = hits[1];
  return true;
}

// The builders' work attaches here. Until it does, a builder finds no work, one that
// arrives at a plan or a house stops there, and one set to work stands at it.
bool UNIT_HOOKS::FindBuilderWork(uint16_t) { return false; }
void UNIT_HOOKS::BuilderArriveAtPlan(uint16_t unit) { g_units->Get(unit)->StopAndIdle(); }
void UNIT_HOOKS::BuilderDoWork(uint16_t unit) { g_units->Get(unit)->StopAndIdle(); }
void UNIT_HOOKS::StartHouseWork(uint16_t, int16_t) {}
void UNIT_HOOKS::UpdateBuilderWork(uint16_t) {}

// Fighting, storming and animals attach here. Until they do, units in these states stand
// where they are.
void UNIT_HOOKS::UpdateAttackHouse(uint16_t) {}
void UNIT_HOOKS::UpdateStorm(uint16_t) {}
void UNIT_HOOKS::UpdateFight(uint16_t) {}
void UNIT_HOOKS::UpdateAnimal(uint16_t) {}
uint16_t UNIT_HOOKS::FindAdjacentEnemy(uint16_t) { return NO_UNIT; }
bool UNIT_HOOKS::AttackUnit(uint16_t, uint16_t) { return false; }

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
