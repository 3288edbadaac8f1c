// Going through house doors: a unit in the doorway (state 3) goes on when its step through
// the door has ended, and a unit waiting to leave (state 10) steps out once the door is
// free. A serf leaving a house may take a job there on its way out.
#include "world/definitions/house_type.h"
#include "world/units/unit_pool.h"
#include "world/units/unit_world_links.h"

namespace {

// Ticks before a unit that found the door blocked tries again.
constexpr uint16_t LEAVE_RETRY_WAIT = 5;

}  // namespace

void UNIT_POOL::UpdateDoorway(uint16_t index) {
  UNIT& unit = *Get(index);
  if (unit.s.doorway.entering)
    EnterThroughDoorway(index, unit);
  else
    LeaveDoorway(index, unit);
}

// Out of the door: on to what the unit came out for.
void UNIT_POOL::LeaveDoorway(uint16_t index, UNIT& unit) {
  if (unit.IsSoldier()) {
    JoinNearbyGroup(index);
    if (unit.state != US_DOORWAY) return;  // the group took it along
  }
  const HOUSE* house = HouseOrNull(unit.s.doorway.house);
  bool goesOn = false;
  switch (unit.subState) {
    case USS_GOING_TO_EAT:
      goesOn = unit.GoEat() || unit.GoHome();
      break;
    case USS_GOING_HOME:
      goesOn = unit.GoHome();
      break;
    case USS_WORKER_OUTSIDE:
      goesOn = (house && unit.RouteTo(house->a.gatherer.targetX, house->a.gatherer.targetY, true, false)) ||
               unit.GoHome();
      break;
    default:
      if (unit.IsSerf()) {
        CarryOnOrDropJob(unit);
        return;
      }
      break;
  }
  if (!goesOn) unit.StopAndIdle();
}

// Into the house: a worker back from outside reports, a serf fetches or delivers, and the
// unit stays (its home, or a meal) or leaves again at once.
void UNIT_POOL::EnterThroughDoorway(uint16_t index, UNIT& unit) {
  const int16_t houseIndex = unit.s.doorway.house;
  HOUSE* house = HouseOrNull(houseIndex);
  if (!house) {
    unit.StopAndIdle();  // the house went while the unit stepped in
    return;
  }
  if (unit.subState == USS_WORKER_OUTSIDE) {
    if (unit.t.worker.workResult == 0) {
      // Nothing brought home: the house waits for its next cycle. A raw write of the
      // state byte, which keeps the occupant list and the worker.
      house->state = HS_IDLE;
      house->workTimer = static_cast<int16_t>(house->Type().workTime);
      house->animStep = 0;
    } else {
      house->GathererReturned();
    }
  }
  if (unit.IsSerf()) unit.PickUpOrDeliver(houseIndex);
  if (unit.home == houseIndex || unit.subState == USS_GOING_TO_EAT)
    AddResident(houseIndex, index);
  else
    StartLeaving(houseIndex, index);
}

void UNIT_POOL::UpdateLeaving(uint16_t index) {
  UNIT& unit = *Get(index);
  UNIT_LEAVING_DATA& leaving = unit.s.leaving;
  if (leaving.waitTicks > 0) {
    --leaving.waitTicks;
    return;
  }
  const int16_t house = leaving.house;
  const int16_t next = leaving.nextVisitor;  // the doorway's fields overwrite it below
  if (!StepOutOfHouse(index, house)) {
    unit.s.leaving.waitTicks = LEAVE_RETRY_WAIT;
    return;
  }
  if (unit.IsSerf() && unit.t.serf.job == NO_JOB_INDEX && unit.condition >= HUNGRY_CONDITION)
    TakeJobAtDoor(unit, house);
  UnlinkLeaving(house, index, next);
}

// A free serf coming out of a house takes the house's most urgent job with it. A job whose
// ware the house no longer holds cannot be carried: the house withdraws its promise, a
// delivery is removed (its destination stops waiting for it) and a ware wanted at a tile is
// open again for another supplier, so every count of promised and incoming wares stays
// equal to the jobs that will really bring them.
void UNIT_POOL::TakeJobAtDoor(UNIT& serf, int16_t houseIndex) {
  HOUSE* house = HouseOrNull(houseIndex);
  if (!house || !g_jobs) return;
  int16_t jobIndex = g_jobs->PickJobAtHouse(houseIndex);
  JOB* job = JobOrNull(jobIndex);
  if (!job) return;
  if (job->state == JS_FETCHING) ForgetJobOfSerf(job->player, jobIndex);
  if (!house->TakeOutputWare(job->ware)) {
    DropJobWithoutWare(*house, jobIndex);
    return;
  }
  house->UnpromiseOutputWare(job->ware);
  serf.t.serf.job = jobIndex;
  job->state = JS_CARRIED;
  serf.t.serf.ware = job->ware;
}
