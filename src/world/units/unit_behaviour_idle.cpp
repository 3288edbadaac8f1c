// Idle units (state 0): hunger and starving, builders looking for work, soldiers on
// guard, and the long-idle sign of citizens; and the errands that take a unit to eat or
// home.
#include "world/units/unit_pool.h"
#include "world/units/unit_world_links.h"
#include "world/world_events.h"

namespace {

// Hunger is looked at every fourth idle tick.
constexpr uint16_t HUNGER_CHECK_PERIOD = 4;
// After this many idle ticks a builder looks for work and a soldier for an enemy.
constexpr uint16_t IDLE_LOOK_AROUND_TICKS = 13;
// After this many idle ticks a citizen shows that it has nothing to do.
constexpr uint16_t LONG_IDLE_LIMIT = 120;
// A hungry soldier leader reports once while its condition is above this.
constexpr uint8_t HUNGRY_REPORT_CONDITION = 35;
constexpr uint16_t TEXT_SOLDIERS_HUNGRY = 290;
constexpr uint8_t MESSAGE_KIND_AT_TILE = 2;
constexpr uint16_t SOUND_HUNGRY_MESSAGE = 32;

// A hungry soldier waits for its food to be brought; its group's leader tells the local
// player, once per hungry spell (the timed action guards it).
void SoldierIsHungry(UNIT& unit) {
  if (unit.actionCode != NO_TIMED_ACTION) return;
  unit.StartTimedAction(TIMED_ACTION_HUNGRY, HUNGRY_SOLDIER_TICKS);
  bool reports = WorldIsLocalPlayer(unit.owner) && unit.t.soldier.leader == 1 && unit.t.soldier.foodRequest == 0 &&
                 unit.condition > HUNGRY_REPORT_CONDITION;
  if (reports && WorldShowPlayerMessage(unit.owner, TEXT_SOLDIERS_HUNGRY, MESSAGE_KIND_AT_TILE, unit.x, unit.y))
    WorldPlaySoundAt(SOUND_HUNGRY_MESSAGE, unit.x, unit.y);
}

}  // namespace

void UNIT_POOL::UpdateIdle(uint16_t index) {
  UNIT& unit = *Get(index);
  const uint16_t counter = unit.s.idle.idleTicks;
  if (counter % HUNGER_CHECK_PERIOD == 0 && unit.condition < HUNGRY_CONDITION) {
    if (unit.condition == 0) {
      unit.Die();
      WorldCountUnitLost(unit.owner);
      return;
    }
    if (unit.IsSoldier())
      SoldierIsHungry(unit);
    else if (unit.GoEat())
      return;
  }
  uint16_t next = static_cast<uint16_t>(counter + 1);
  if (counter > IDLE_LOOK_AROUND_TICKS) {
    if (unit.IsBuilder() && FindBuilderWork(index, unit)) return;
    if (!unit.IsSoldier()) {
      if (counter > LONG_IDLE_LIMIT) {
        if (unit.actionCode == NO_TIMED_ACTION) unit.StartTimedAction(TIMED_ACTION_LONG_IDLE, LONG_IDLE_TICKS);
        next = 0;
      }
      unit.s.idle.idleTicks = next;
      return;
    }
    if (!unit.IsRanged()) {
      uint16_t enemy = unit.FindAdjacentEnemy();
      if (enemy != NO_UNIT) {
        unit.AttackUnit(enemy);
        return;
      }
    }
    next = 1;  // a soldier on guard counts again from 0
  }
  unit.s.idle.idleTicks = next;
}

bool UNIT::GoEat() {
  if (!g_houses) return false;
  int16_t house = g_houses->FindGuestHouse(x, y, owner);
  if (house == NO_HOUSE || !RouteToHouse(house)) return false;
  SetSubState(USS_GOING_TO_EAT);
  StartTimedAction(TIMED_ACTION_HUNGRY, GOING_TO_EAT_TICKS);
  return true;
}

bool UNIT::GoHome() { return RouteHome(true); }

bool UNIT::GoHomeDirect() { return RouteHome(false); }

bool UNIT::RouteHome(bool roadsFirst) {
  if (home == NO_HOUSE_INDEX) return false;
  bool routed = roadsFirst ? RouteToHouse(home) : RouteToHouseDirect(home);
  if (!routed) {
    // The house needs someone who can reach it; a home that is gone asks for nobody.
    if (HouseOrNull(home) && g_jobs) g_jobs->AddWorkerRequest(home, type);
    home = NO_HOUSE_INDEX;
    return false;
  }
  StartTimedAction(TIMED_ACTION_GOING_HOME, GOING_HOME_TICKS);
  return true;
}
