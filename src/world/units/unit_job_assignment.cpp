// Handing jobs to idle units, every tenth tick per player: first the houses waiting for a
// worker get one idle unit of the type they asked for, then the oldest deliveries get the
// nearest idle serfs.
#include "world/definitions/unit_type.h"
#include "world/map/tile_distance.h"
#include "world/units/unit_pool.h"
#include "world/units/unit_world_links.h"

namespace {

// At most this many idle serfs of a player take deliveries in one pass.
constexpr int MAX_IDLE_SERFS = 59;

}  // namespace

void UNIT_POOL::AssignJobs(uint8_t player) {
  if (!g_jobs) return;
  AssignWorkerRequests(player);
  AssignDeliveries(player);
}

void UNIT_POOL::AssignWorkerRequests(uint8_t player) {
  int16_t idle[JOB_POOL::UNIT_TYPES];
  for (int16_t& unit : idle) unit = NO_UNIT_INDEX;
  bool any = false;
  for (uint32_t i = 0; i <= Highest(); ++i) {
    if (!IsUnit(i)) continue;
    const UNIT& unit = *Get(static_cast<uint16_t>(i));
    if (unit.owner != player || unit.state != US_IDLE || unit.type >= JOB_POOL::UNIT_TYPES) continue;
    if (idle[unit.type] == NO_UNIT_INDEX) {
      idle[unit.type] = static_cast<int16_t>(i);
      any = true;
    }
  }
  if (!any) return;
  int16_t requests[JOB_POOL::UNIT_TYPES];
  g_jobs->OldestWorkerRequests(player, idle, requests);
  for (int type = 0; type < JOB_POOL::UNIT_TYPES; ++type) {
    JOB* job = JobOrNull(requests[type]);
    if (idle[type] == NO_UNIT_INDEX || !job) continue;
    job->age = 0;
    const int16_t house = job->owner;
    UNIT& unit = *Get(static_cast<uint16_t>(idle[type]));
    if (!unit.RouteToHouse(house)) continue;
    unit.SetSubState(USS_GOING_HOME);
    unit.StartTimedAction(TIMED_ACTION_GOING_HOME, GOING_HOME_TICKS);
    unit.home = house;
    int16_t done = requests[type];
    g_jobs->Remove(done);
  }
}

void UNIT_POOL::AssignDeliveries(uint8_t player) {
  uint16_t serfs[MAX_IDLE_SERFS];
  int count = 0;
  for (uint32_t i = 0; i <= Highest() && count < MAX_IDLE_SERFS; ++i) {
    if (!IsUnit(i)) continue;
    const UNIT& unit = *Get(static_cast<uint16_t>(i));
    if (unit.IsSerf() && unit.owner == player && unit.state == US_IDLE) serfs[count++] = static_cast<uint16_t>(i);
  }
  if (count == 0) return;
  JOB_LIST_ENTRY list[MAX_IDLE_SERFS];
  int filled = g_jobs->ListOldestDeliveries(count, player, list);
  if (filled > count) filled = count;
  bool taken[MAX_IDLE_SERFS] = {};
  for (int e = 0; e < filled; ++e) {
    JOB* job = JobOrNull(list[e].job);
    if (!job) continue;
    // The nearest serf still free; the earlier one in the list on equal distances.
    int best = -1;
    int32_t bestDistance = 0;
    for (int s = 0; s < count; ++s) {
      if (taken[s]) continue;
      const UNIT& serf = *Get(serfs[s]);
      int32_t distance = TileDistance(serf.x, serf.y, list[e].x, list[e].y);
      if (best < 0 || distance < bestDistance) {
        best = s;
        bestDistance = distance;
      }
    }
    if (best < 0) break;
    job->age = 0;
    UNIT& serf = *Get(serfs[best]);
    if (!serf.RouteToHouse(job->holder)) continue;
    job->state = JS_FETCHING;
    serf.t.serf.job = list[e].job;
    serf.actionCode = NO_TIMED_ACTION;
    taken[best] = true;
  }
}
