// A walking unit stands on its target: what happens there depends on what it walked for
// (its sub-state). Units that come to a house turn north to its door and go in.
#include "world/map/map_cursor.h"
#include "world/map/world_map.h"
#include "world/units/unit_pool.h"
#include "world/units/unit_world_links.h"

void UNIT_POOL::ArriveAtTarget(uint16_t index) {
  UNIT& unit = *Get(index);
  switch (unit.subState) {
    case USS_GOING_TO_EAT: {
      if (!unit.TurnTo(DIR_N)) return;
      int house = unit.y > 0 ? g_map->FindHouseOfFootprint(unit.x, static_cast<uint8_t>(unit.y - 1)) : NO_HOUSE;
      if (HouseOrNull(house)) {
        EnterHouse(index, static_cast<int16_t>(house));
      } else if (!unit.GoHome()) {
        unit.StopAndIdle();
      }
      return;
    }
    case USS_GOING_HOME:
      if (unit.home == NO_HOUSE_INDEX)
        unit.StopAndIdle();
      else if (unit.TurnTo(DIR_N))
        EnterHouse(index, unit.home);
      return;
    case USS_BUILDER_TO_PLAN:
      ArriveAtPlan(index, unit);
      return;
    case USS_BUILDER_PLAN_WORK:
    case USS_BUILDER_HOUSE_WORK:
      ArriveAtWorkCell(index, unit);
      return;
    case USS_WORKER_OUTSIDE:
      if (unit.home == NO_HOUSE_INDEX)
        unit.StopAndIdle();
      else
        ArriveAtWorkplace(index);
      return;
    default:
      if (unit.IsSerf() && JobOrNull(unit.t.serf.job))
        ArriveWithJob(index, unit);
      else
        unit.StopAndIdle();
      return;
  }
}

void UNIT_POOL::StartWorkAtFootprint(uint16_t index, uint8_t x, uint8_t y) {
  int house = g_map->IsInside(x, y) ? g_map->FindHouseOfFootprint(x, y) : NO_HOUSE;
  if (HouseOrNull(house)) StartHouseWork(index, static_cast<int16_t>(house));
}

// A serf at the end of a walk for its job: at the supplier's door to fetch the ware, or
// wherever the carried ware goes.
void UNIT_POOL::ArriveWithJob(uint16_t index, UNIT& unit) {
  const int16_t jobIndex = unit.t.serf.job;
  JOB& job = *g_jobs->Get(jobIndex);
  const HOUSE* supplier = HouseOrNull(job.holder);
  if (supplier && unit.y > 0 && supplier->IsDoorTile(unit.x, static_cast<uint8_t>(unit.y - 1))) {
    if (unit.TurnTo(DIR_N)) EnterHouse(index, job.holder);
    return;
  }
  switch (job.kind) {
    case JK_SOLDIER_FOOD:
      if (unit.ArriveForJob())
        unit.StopAndIdle();
      else
        CarryOnOrDropJob(unit);  // the soldier has moved on: after it
      return;
    case JK_SITE_DEMAND: {
      int16_t done = jobIndex;
      g_jobs->Remove(done);
      unit.StopAndIdle();
      return;
    }
    default: {
      const HOUSE* destination = HouseOrNull(job.owner);
      if (destination && unit.y > 0 && destination->IsDoorTile(unit.x, static_cast<uint8_t>(unit.y - 1))) {
        if (unit.TurnTo(DIR_N)) EnterHouse(index, job.owner);
      } else {
        CarryOnOrDropJob(unit);  // not at the destination's door: on to it
      }
      return;
    }
  }
}
