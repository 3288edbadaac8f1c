#include "world/wares/job_pool.h"

#include <cstring>

#include "world/houses/house_pool.h"
#include "world/record_pool.h"
#include "world/units/unit.h"
#include "world/units/unit_pool.h"
#include "world/record_pool_check.h"
#include "world/world.h"

namespace {

constexpr uint8_t PLAYER_LIMIT = 8;
constexpr uint8_t SOLDIER_FOOD_WARE = 10;
constexpr uint16_t SITE_DEMAND_START_AGE = 20;

bool HouseIndexOrNone(int16_t index) {
  return index == NO_HOUSE || (index >= 0 && index < static_cast<int16_t>(HOUSE_POOL::CAPACITY));
}
bool HouseIndex(int16_t index) { return index != NO_HOUSE && HouseIndexOrNone(index); }

bool IsKnownState(uint8_t state) {
  return state == JS_CARRIED || state == JS_WAITING || state == JS_FETCHING || state == JS_OPEN;
}

// Every field of a stored job that indexes another pool or a table must lie inside it.
// Whether the houses named are in use cannot be told yet (houses load after jobs); the
// job code checks that where it follows an index.
const char* CheckRecord(const JOB& job) {
  if (job.kind > JK_SOLDIER_FOOD) return "a job is of an unknown kind";
  if (!IsKnownState(job.state)) return "a job is in an unknown state";
  if (job.player >= PLAYER_LIMIT) return "a job belongs to no player";
  if (!HouseIndexOrNone(job.holder)) return "a job's supplier is no house";
  switch (job.kind) {
    case JK_DELIVERY:
    case JK_WORKER_REQUEST:
      if (!HouseIndex(job.owner)) return "a job's house is no house";
      break;
    case JK_SOLDIER_FOOD:
      if (job.owner < 0 || static_cast<uint32_t>(job.owner) >= UNIT_POOL::CAPACITY) return "a food job's soldier is no unit";
      break;
    default:
      break;  // kind 2: the target tile, any pair of bytes
  }
  if (job.kind == JK_WORKER_REQUEST ? job.ware >= JOB_POOL::UNIT_TYPES : job.ware >= WARE_KINDS)
    return "a job names an unknown ware or unit type";
  return nullptr;
}

HOUSE* HouseOrNull(int16_t index) { return g_houses && g_houses->IsHouse(index) ? g_houses->Get(index) : nullptr; }

// A job holds a promise of its supplier's ware from the offer until the ware is picked up
// (states 1 and 2); a carried ware holds none, even where the job still names its supplier.
void WithdrawPromise(const JOB& job) {
  if (job.state != JS_WAITING && job.state != JS_FETCHING) return;
  if (HOUSE* supplier = HouseOrNull(job.holder)) supplier->UnpromiseOutputWare(job.ware);
}

// The serf walking to fetch the ware, or carrying it, drops the job.
void ReleaseCarrier(const JOB& job, int16_t index) {
  if ((job.state == JS_CARRIED || job.state == JS_FETCHING) && g_units) g_units->CancelDeliveryOfSerf(index, job.player);
}

}  // namespace

// --- Pool.

JOB_POOL::JOB_POOL() : records_(new RECORD_POOL) {}

JOB_POOL::~JOB_POOL() { delete records_; }

int JOB_POOL::Init(uint32_t capacity) {
  if (capacity == 0 || capacity > INT16_MAX) return 0;  // records are named by int16 indices
  ResetExtra();
  const int ok = records_->Init(capacity, RECORD_SIZE, IsUsed, ClearRecord);
  RecountDemands();
  return ok;
}

void JOB_POOL::Free() {
  records_->Free();
  ResetExtra();
  RecountDemands();
}

JOB* JOB_POOL::Get(int16_t index) const { return static_cast<JOB*>(records_->Get(static_cast<uint32_t>(index))); }

bool JOB_POOL::IsJob(int32_t index) const { return index >= 0 && records_->IsUsed(static_cast<uint32_t>(index)); }

uint32_t JOB_POOL::Highest() const { return records_->Highest(); }

int JOB_POOL::IsUsed(const void* record) { return static_cast<const JOB*>(record)->IsUsed(); }

void JOB_POOL::ClearRecord(void* record) { static_cast<JOB*>(record)->kind = JK_FREE; }

void JOB_POOL::Release(int16_t& index) {
  if (IsJob(index)) {
    CountDemand(*Get(index), -1);
    records_->Release(static_cast<uint32_t>(index));
  }
  index = NO_JOB;
}

static_assert(PLAYER_LIMIT == 8 && WARE_KINDS == 27, "the demand counts are sized for 8 players and 27 wares");

void JOB_POOL::CountDemand(const JOB& job, int change) {
  if (job.player >= PLAYER_LIMIT) return;
  if (job.kind == JK_SITE_DEMAND && job.ware < WARE_KINDS)
    siteDemands_[job.player][job.ware] = static_cast<uint16_t>(siteDemands_[job.player][job.ware] + change);
  if (job.kind == JK_SOLDIER_FOOD) foodDemands_[job.player] = static_cast<uint16_t>(foodDemands_[job.player] + change);
}

void JOB_POOL::RecountDemands() {
  std::memset(siteDemands_, 0, sizeof siteDemands_);
  std::memset(foodDemands_, 0, sizeof foodDemands_);
  if (!records_->Data()) return;
  for (uint32_t i = 0; i < records_->Capacity(); ++i)
    if (IsJob(static_cast<int32_t>(i))) CountDemand(*Get(static_cast<int16_t>(i)), 1);
}

bool JOB_POOL::HasDemandsFor(uint8_t player, uint8_t ware, bool foodWare) const {
  if (player >= PLAYER_LIMIT || ware >= WARE_KINDS) return false;
  return siteDemands_[player][ware] > 0 || (foodWare && foodDemands_[player] > 0);
}

int JOB_POOL::Save(SYS_FILE& file) const { return records_->Save(file); }

// The block replaces the pool only when every used record in it is sound.
int JOB_POOL::Load(SYS_FILE& file) {
  const char* reason = LoadCheckedPool<JOB>(file, CAPACITY, records_, IsUsed, ClearRecord, CheckRecord,
                                            "the job block is truncated or its header does not fit the job pool");
  loadError_ = reason ? reason : "";
  if (reason == nullptr) RecountDemands();
  return reason == nullptr;
}

// --- Creation.

int16_t JOB_POOL::CreateRecord(int16_t holder, int16_t ownerHouse) {
  const HOUSE* owner = HouseOrNull(ownerHouse);
  if (!owner) return NO_JOB;
  uint32_t slot = records_->Allocate();
  if (slot == RECORD_POOL::NONE) return NO_JOB;
  JOB& job = *Get(static_cast<int16_t>(slot));
  std::memset(&job, 0, sizeof job);
  job.state = JS_WAITING;
  job.holder = holder;
  job.owner = ownerHouse;
  job.player = owner->owner;
  job.age = 0;
  return static_cast<int16_t>(slot);
}

// The ware is counted as on its way at the destination and as promised at the supplier.
int16_t JOB_POOL::AddDelivery(int16_t supplier, int16_t destination, uint8_t ware) {
  HOUSE* from = HouseOrNull(supplier);
  if (!from || ware >= WARE_KINDS) return NO_JOB;
  const int16_t index = CreateRecord(supplier, destination);
  if (index == NO_JOB) return NO_JOB;
  JOB& job = *Get(index);
  HOUSE& to = *g_houses->Get(destination);
  job.kind = JK_DELIVERY;
  job.ware = ware;
  // Meals for the guest house go before every ordinary delivery.
  if (to.type == HT_GUEST_HOUSE) job.age = JOB_AGE_URGENT;
  to.AddIncoming(ware);
  from->PromiseOutputWare(ware);
  return index;
}

int16_t JOB_POOL::AddWorkerRequest(int16_t house, uint8_t unitType) {
  if (unitType >= UNIT_TYPES) return NO_JOB;
  const int16_t index = CreateRecord(NO_HOUSE, house);
  if (index == NO_JOB) return NO_JOB;
  JOB& job = *Get(index);
  job.kind = JK_WORKER_REQUEST;
  job.ware = unitType;
  job.age = JOB_AGE_URGENT;
  return index;
}

int16_t JOB_POOL::AddSiteDemand(uint8_t x, uint8_t y, uint8_t player, uint8_t ware) {
  if (player >= PLAYER_LIMIT || ware >= WARE_KINDS) return NO_JOB;
  uint32_t slot = records_->Allocate();
  if (slot == RECORD_POOL::NONE) return NO_JOB;
  JOB& job = *Get(static_cast<int16_t>(slot));
  job.state = JS_OPEN;
  job.holder = NO_HOUSE;
  job.owner = static_cast<int16_t>(x | (y << 8));
  job.player = player;
  job.kind = JK_SITE_DEMAND;
  job.ware = ware;
  job.age = SITE_DEMAND_START_AGE;
  CountDemand(job, 1);
  return static_cast<int16_t>(slot);
}

// The soldier index comes from a unit record; a free slot would give the job no player.
int16_t JOB_POOL::AddFoodDemand(uint16_t soldier) {
  if (!g_units || !g_units->IsUnit(soldier)) return NO_JOB;
  uint32_t slot = records_->Allocate();
  if (slot == RECORD_POOL::NONE) return NO_JOB;
  JOB& job = *Get(static_cast<int16_t>(slot));
  job.state = JS_OPEN;
  job.holder = NO_HOUSE;
  job.owner = static_cast<int16_t>(soldier);
  job.player = g_units->Get(soldier)->owner;
  job.kind = JK_SOLDIER_FOOD;
  job.ware = SOLDIER_FOOD_WARE;
  job.age = JOB_AGE_URGENT;
  CountDemand(job, 1);
  return static_cast<int16_t>(slot);
}

// --- Ending.

void JOB_POOL::Remove(int16_t& index) {
  if (!IsJob(index)) {
    index = NO_JOB;
    return;
  }
  const JOB& job = *Get(index);
  if (job.kind == JK_DELIVERY)
    if (HOUSE* destination = HouseOrNull(job.owner)) destination->SubIncoming(job.ware);
  Release(index);
}

void JOB_POOL::Reopen(int16_t index) {
  if (!IsJob(index)) return;
  JOB& job = *Get(index);
  switch (job.kind) {
    case JK_DELIVERY:
      if (job.state == JS_CARRIED) {
        // The ware is lost with its carrier; nothing is left to deliver.
        Remove(index);
        return;
      }
      job.state = JS_WAITING;
      break;
    case JK_WORKER_REQUEST:
      break;
    default:
      // A demand whose ware was on its way, or that never had a supplier, is open again;
      // one whose carrier had not picked the ware up waits at its supplier again.
      if (job.state == JS_CARRIED || job.holder == NO_HOUSE) {
        job.state = JS_OPEN;
        job.holder = NO_HOUSE;
      } else {
        job.state = JS_WAITING;
      }
      break;
  }
  job.age = 0;
}

void JOB_POOL::CancelForHouse(int16_t index, int16_t house) {
  if (!IsJob(index)) return;
  JOB& job = *Get(index);
  switch (job.kind) {
    case JK_DELIVERY:
      if (job.holder == house) {
        ReleaseCarrier(job, index);
        Remove(index);
      } else if (job.owner == house) {
        WithdrawPromise(job);
        ReleaseCarrier(job, index);
        Remove(index);
      }
      break;
    case JK_WORKER_REQUEST:
      if (job.owner != house) break;
      if (job.state == JS_CARRIED) ReleaseCarrier(job, index);
      Remove(index);
      break;
    default:
      if (job.holder != house) break;
      ReleaseCarrier(job, index);
      job.holder = NO_HOUSE;
      job.state = JS_OPEN;
      break;
  }
}

// A soldier is removed: its food demands go. An open demand has no supplier (holder -1),
// so only a claimed one withdraws a promise.
void JOB_POOL::CancelFoodOfUnit(uint16_t soldier) {
  const bool known = g_units && g_units->IsUnit(soldier);
  const uint8_t player = known ? g_units->Get(soldier)->owner : 0;
  for (uint32_t i = 0; i <= Highest(); ++i) {
    int16_t index = static_cast<int16_t>(i);
    if (!IsJob(index)) continue;
    const JOB& job = *Get(index);
    if (job.kind != JK_SOLDIER_FOOD || job.owner != static_cast<int16_t>(soldier)) continue;
    if (known && job.player != player) continue;
    WithdrawPromise(job);
    ReleaseCarrier(job, index);
    Remove(index);
  }
}
