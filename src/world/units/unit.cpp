/*
 * Resets a unit's record when its activity, job or type changes. The fields to clear are picked by
 * the current state and type, because the same bytes serve other meanings in other states and
 * types, so both must be set before their reset runs.
 */
#include "world/units/unit.h"

#include "world/definitions/unit_type.h"
#include "world/plans/plan_pool.h"
#include "world/world.h"

void UNIT::CountDownTimedAction() {
  // The code outlives the last tick by one call: started with 40 ticks, it ends on the 41st.
  if (actionTicks > 0)
    --actionTicks;
  else
    actionCode = NO_TIMED_ACTION;
}

void UNIT::ClearStateTargets() {
  switch (state) {
    case US_IDLE:
      s.idle.idleTicks = 0;
      break;
    case US_WALKING:
      s.walk.path = NO_PATH_INDEX;
      s.walk.targetX = 0;
      s.walk.targetY = 0;
      s.walk.mode = WALK_FOLLOW_PATH;
      break;
    case US_LEAVING:
      s.leaving.nextVisitor = NO_CHAIN_LINK;
      s.leaving.house = NO_HOUSE_INDEX;
      break;
    case US_INSIDE:
      s.inside.house = NO_HOUSE_INDEX;
      s.inside.nextOccupant = NO_CHAIN_LINK;
      s.inside.entered = 0;
      break;
    default:
      break;
  }
}

void UNIT::ResetJobByType() {
  if (IsSerf()) {
    t.serf.ware = NO_CARRIED_WARE;
    t.serf.job = NO_JOB_INDEX;
  } else if (IsBuilder()) {
    t.builder.target = NO_JOB_INDEX;
  }
}

void UNIT::ResetHitPoints() {
  if (type < UNIT_TYPE_COUNT) hitPoints = g_unitTypes[type].maxHitPoints;
}

void UNIT::StopAndIdle() {
  // A builder that stops on its way to a plan gives the plan back for another to take.
  if (IsBuilder() && subState == USS_BUILDER_TO_PLAN && g_plans) g_plans->ClearBuilderMark(t.builder.target);
  state = US_IDLE;
  subState = USS_NONE;
  home = NO_HOUSE_INDEX;
  // The starving mark stays: it shows until the unit has eaten.
  if (actionCode != TIMED_ACTION_STARVING) actionCode = NO_TIMED_ACTION;
  // With the state already idle, this zeroes idleTicks only; a walker's path is not released.
  ClearStateTargets();
  // Has to follow ClearBuilderMark, which needs the target overwritten here.
  ResetJobByType();
}

void UNIT::ChangeType(uint8_t newType) {
  // Set first, so that the new type's job fields are emptied.
  type = newType;
  ResetJobByType();
}

uint8_t UNIT::SoldierClass() const {
  switch (type) {
    case 14:
    case 15:
    case 16:
    case 23:
      return 0;
    case 19:
    case 20:
      return 1;
    case 17:
    case 18:
      return SOLDIER_CLASS_RANGED;
    case 21:
    case 22:
      return SOLDIER_CLASS_MOUNTED;
    // Types 14 to 23 all have a case, so only non-soldiers get here.
    default:
      return SOLDIER_CLASS_NONE;
  }
}
