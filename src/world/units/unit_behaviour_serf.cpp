// The steps of a serf's delivery job: fetching the ware at the supplier's door, carrying it
// to where it goes, and handing it over there, at a site's door, to a builder waiting on
// its tile, or to a hungry soldier.
#include <cstdlib>

#include "world/map/world_map.h"
#include "world/units/unit_pool.h"
#include "world/units/unit_world_links.h"

namespace {

// Construction wares handed over at a site's door without going in.
constexpr uint8_t SITE_WARE_A = 1;
constexpr uint8_t SITE_WARE_B = 2;

bool IsNextTo(const UNIT& unit, uint8_t x, uint8_t y) {
  int dx = std::abs(unit.x - x), dy = std::abs(unit.y - y);
  return dx <= 1 && dy <= 1 && (dx | dy) != 0;
}

// Done with the job: the record is released (a delivery also stops counting as incoming
// at its destination) and the serf no longer holds it.
void RemoveJobOf(UNIT& serf) {
  int16_t job = serf.t.serf.job;
  g_jobs->Remove(job);
  serf.t.serf.job = NO_JOB_INDEX;
}

}  // namespace

void DropJobWithoutWare(HOUSE& supplier, int16_t jobIndex) {
  JOB& job = *g_jobs->Get(jobIndex);
  supplier.UnpromiseOutputWare(job.ware);
  job.holder = NO_HOUSE;
  job.state = JS_CARRIED;  // Reopen then removes a delivery and opens a demand again
  g_jobs->Reopen(jobIndex);
}

void UNIT_POOL::CarryOnOrDropJob(UNIT& serf) {
  if (serf.CarryToDestination()) return;
  // No way to where the ware goes: the job is given back (a carried delivery is removed
  // with its incoming count, a ware wanted on a tile is open again), never left behind
  // without a carrier.
  if (JobOrNull(serf.t.serf.job)) g_jobs->Reopen(serf.t.serf.job);
  serf.StopAndIdle();
}

void UNIT::PickUpOrDeliver(int16_t houseIndex) {
  JOB* job = JobOrNull(t.serf.job);
  HOUSE* house = HouseOrNull(houseIndex);
  if (!IsSerf() || !job || job->kind == JK_WORKER_REQUEST || !house) return;
  if (houseIndex == job->holder) {
    if (!house->TakeOutputWare(job->ware)) {
      // The supplier has lost the ware: the job goes, and with it the promise.
      DropJobWithoutWare(*house, t.serf.job);
      t.serf.job = NO_JOB_INDEX;
      return;
    }
    house->UnpromiseOutputWare(job->ware);
    t.serf.ware = job->ware;
    job->holder = NO_HOUSE;
    job->state = JS_CARRIED;
    return;
  }
  // Only a ware the serf really carries goes into the destination.
  if (t.serf.ware != NO_CARRIED_WARE) house->AddWare(job->ware);
  t.serf.ware = NO_CARRIED_WARE;
  RemoveJobOf(*this);
}

bool UNIT::ArriveForJob() {
  if (!IsSerf()) return false;
  JOB* job = JobOrNull(t.serf.job);
  if (!job || job->state != JS_CARRIED) return false;
  switch (job->kind) {
    case JK_DELIVERY: {
      const HOUSE* site = HouseOrNull(job->owner);
      if (!site || site->IsBuilt() || (job->ware != SITE_WARE_A && job->ware != SITE_WARE_B)) return false;
      uint8_t doorX, doorY;
      site->DoorTile(doorX, doorY);
      if (!IsNextTo(*this, doorX, doorY)) return false;
      PickUpOrDeliver(job->owner);
      return true;
    }
    case JK_SITE_DEMAND: {
      const uint8_t tx = job->TargetX(), ty = job->TargetY();
      if (!IsNextTo(*this, tx, ty)) return false;
      uint16_t waiting = g_map->IsInside(tx, ty) ? g_units->UnitOnTile(tx, ty) : NO_UNIT;
      UNIT* builder = waiting == NO_UNIT ? nullptr : g_units->Get(waiting);
      if (builder && builder->IsBuilder() && builder->t.builder.target == t.serf.job) {
        builder->DropBuilderJob();
        t.serf.job = NO_JOB_INDEX;
      } else {
        RemoveJobOf(*this);
      }
      return true;
    }
    case JK_SOLDIER_FOOD: {
      const int16_t soldier = job->owner;
      if (!g_units->IsUnit(soldier)) return false;
      UNIT& eater = *g_units->Get(static_cast<uint16_t>(soldier));
      if (!IsNextTo(*this, eater.x, eater.y)) return false;
      eater.Feed(job->ware);
      RemoveJobOf(*this);
      return true;
    }
    default:
      return false;
  }
}

bool UNIT::CarryToDestination() {
  if (!IsSerf()) return false;
  JOB* job = JobOrNull(t.serf.job);
  if (!job) return false;
  job->state = JS_CARRIED;
  switch (job->kind) {
    case JK_DELIVERY:
      if (!RouteToHouse(job->owner)) return false;
      job->holder = NO_HOUSE;
      return true;
    case JK_SITE_DEMAND:
      if (!RouteTo(job->TargetX(), job->TargetY(), false, false)) return false;
      break;
    case JK_SOLDIER_FOOD: {
      const int16_t soldier = job->owner;
      UNIT* eater = g_units->IsUnit(soldier) ? g_units->Get(static_cast<uint16_t>(soldier)) : nullptr;
      if (!eater || !RouteTo(eater->x, eater->y, false, false)) {
        if (eater && eater->IsSoldier()) eater->t.soldier.foodRequest = 0;
        RemoveJobOf(*this);
        return false;
      }
      break;
    }
    default:
      return false;
  }
  // Already next to where the ware goes: handed over without a step.
  if (ArriveForJob()) {
    FreePath();
    StopAndIdle();
  }
  return true;
}

void UNIT::Feed(uint8_t) {
  if (IsSoldier()) t.soldier.foodRequest = 0;
  condition = FED_CONDITION;
  actionCode = NO_TIMED_ACTION;
}

void UNIT::DropBuilderJob() {
  if (!IsBuilder()) return;
  int16_t job = t.builder.target;
  if (JobOrNull(job)) g_jobs->Remove(job);
  t.builder.target = NO_JOB_INDEX;
}
