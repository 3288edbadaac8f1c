// The lists from which houses claim demands and the unit code hands jobs to idle serfs and
// workers. Every walk goes over the jobs in index order, so equal candidates always fall
// to the same job on every machine.
#include <cstdlib>

#include "world/houses/house_pool.h"
#include "world/map/tile_distance.h"
#include "world/units/unit.h"
#include "world/units/unit_pool.h"
#include "world/record_pool.h"
#include "world/wares/job_pool.h"
#include "world/world.h"

namespace {

bool IsFoodWare(uint8_t ware) { return ware == 8 || ware == 10 || ware == 13; }

HOUSE* HouseOrNull(int16_t index) { return g_houses && g_houses->IsHouse(index) ? g_houses->Get(index) : nullptr; }

bool IsStorehouse(int16_t index) {
  const HOUSE* house = HouseOrNull(index);
  return house && house->type == HT_STOREHOUSE;
}

// Whether the job is a demand the house may claim for this ware: open ones, and those a
// storehouse holds but has not handed to a carrier (an ordinary producer comes first).
bool IsClaimable(const JOB& job, uint8_t player, uint8_t ware, bool claimerIsStorehouse) {
  if (job.player != player) return false;
  if (job.kind == JK_SOLDIER_FOOD) {
    if (!IsFoodWare(ware)) return false;
  } else if (job.kind != JK_SITE_DEMAND || job.ware != ware) {
    return false;
  }
  if (job.state == JS_OPEN) return true;
  return job.state == JS_WAITING && !claimerIsStorehouse && IsStorehouse(job.holder);
}

// The tile the demand's ware goes to: the job's tile, or the soldier's. False for a food
// job whose soldier is gone.
bool DemandTarget(const JOB& job, uint8_t& x, uint8_t& y) {
  if (job.kind == JK_SITE_DEMAND) {
    x = job.TargetX();
    y = job.TargetY();
    return true;
  }
  if (!g_units || job.owner < 0 || !g_units->IsUnit(job.owner)) return false;
  const UNIT& soldier = *g_units->Get(static_cast<uint16_t>(job.owner));
  x = soldier.x;
  y = soldier.y;
  return true;
}

// Inserts at `position`, moving the later entries down one place; the last falls out.
void InsertEntry(JOB_LIST_ENTRY* list, int n, int position, const JOB_LIST_ENTRY& entry) {
  for (int k = n - 1; k > position; --k) list[k] = list[k - 1];
  list[position] = entry;
}

}  // namespace

// A house holding a ware serves the waiting demand nearest to it; a demand's age counts
// against its distance, and food demands start so old that the first one always wins.
bool JOB_POOL::ClaimNearestDemand(int16_t houseIndex, uint8_t ware) {
  HOUSE* house = HouseOrNull(houseIndex);
  if (!house || ware >= WARE_KINDS) return false;
  const bool claimerIsStorehouse = house->type == HT_STOREHOUSE;
  if (!HasDemandsFor(house->owner, ware, IsFoodWare(ware))) return false;
  int16_t best = NO_JOB;
  int32_t bestScore = 0;
  // Storehouses ask for every ware they hold each house tick, so this walk runs thousands
  // of times a second over the whole pool: it reads the records in place and rejects most
  // by their kind alone (a free record's kind is none of the two).
  JOB* jobs = reinterpret_cast<JOB*>(records_->Data());
  const uint32_t highest = Highest();
  for (uint32_t i = 0; i <= highest; ++i) {
    JOB& job = jobs[i];
    if (job.kind != JK_SITE_DEMAND && job.kind != JK_SOLDIER_FOOD) continue;
    const int16_t index = static_cast<int16_t>(i);
    if (!IsClaimable(job, house->owner, ware, claimerIsStorehouse)) continue;
    uint8_t x, y;
    if (!DemandTarget(job, x, y)) continue;
    const int32_t distance = TileDistance(x, y, house->x, house->y);
    const int32_t score = distance < job.age ? 0 : distance - job.age;
    job.Age();
    if (best == NO_JOB || score < bestScore) {
      best = index;
      bestScore = score;
    }
  }
  if (best == NO_JOB) return false;
  JOB& job = *Get(best);
  if (job.state == JS_WAITING)
    if (HOUSE* storehouse = HouseOrNull(job.holder)) storehouse->UnpromiseOutputWare(job.ware);
  if (job.kind == JK_SOLDIER_FOOD) job.ware = ware;
  house->PromiseOutputWare(ware);
  job.state = JS_WAITING;
  job.holder = houseIndex;
  return true;
}

// The oldest waiting jobs of the player, oldest first; each waiting job ages by one.
int JOB_POOL::ListOldestDeliveries(int n, uint8_t player, JOB_LIST_ENTRY* list) {
  if (n <= 0 || !list) return 0;
  for (int k = 0; k < n; ++k) list[k] = {NO_JOB, 0, 0, 0};
  for (uint32_t i = 0; i <= Highest(); ++i) {
    const int16_t index = static_cast<int16_t>(i);
    if (!IsJob(index)) continue;
    JOB& job = *Get(index);
    if (job.player != player || job.state != JS_WAITING || job.kind == JK_WORKER_REQUEST) continue;
    job.Age();
    const HOUSE* supplier = HouseOrNull(job.holder);
    if (!supplier) continue;  // a waiting job always has a supplier; a stale one is not handed out
    int position = 0;
    while (position < n && list[position].job != NO_JOB && list[position].age >= job.age) ++position;
    if (position == n) continue;
    JOB_LIST_ENTRY entry = {index, job.age, 0, 0};
    supplier->FrontTile(entry.x, entry.y);
    InsertEntry(list, n, position, entry);
  }
  int filled = 0;
  while (filled < n && list[filled].job != NO_JOB) ++filled;
  return filled;
}

// Per unit type with an idle unit: the oldest worker request; on equal ages the first.
int JOB_POOL::OldestWorkerRequests(uint8_t player, const int16_t idleUnit[UNIT_TYPES], int16_t out[UNIT_TYPES]) {
  for (int type = 0; type < UNIT_TYPES; ++type) out[type] = NO_JOB;
  for (uint32_t i = 0; i <= Highest(); ++i) {
    const int16_t index = static_cast<int16_t>(i);
    if (!IsJob(index)) continue;
    JOB& job = *Get(index);
    if (job.player != player || job.kind != JK_WORKER_REQUEST || job.state != JS_WAITING) continue;
    if (job.ware >= UNIT_TYPES || idleUnit[job.ware] == -1) continue;
    int16_t& taken = out[job.ware];
    if (taken == NO_JOB || Get(taken)->age < job.age)
      taken = index;
    else
      job.Age();
  }
  return 1;
}

// The job a serf leaving the house should take along: the oldest waiting one, unless a
// serf is already on its way to fetch one (that one is taken from it: the ware is here).
int16_t JOB_POOL::PickJobAtHouse(int16_t house) {
  int16_t picked = NO_JOB;
  int32_t bar = 0;
  for (uint32_t i = 0; i <= Highest(); ++i) {
    const int16_t index = static_cast<int16_t>(i);
    if (!IsJob(index)) continue;
    const JOB& job = *Get(index);
    if ((job.kind != JK_DELIVERY && job.kind != JK_SITE_DEMAND) || job.holder != house) continue;
    const bool take = (job.state == JS_WAITING && bar <= job.age + 1) || (job.state == JS_FETCHING && bar == 0);
    if (!take) continue;
    picked = index;
    bar = job.age;
  }
  return picked;
}
