// The plan pool: records, counters, the builders' choice of a plan, and the save block.
#include "world/plans/plan_pool.h"

#include <cstdlib>
#include <cstring>

#include "sys/sys_file.h"
#include "world/definitions/house_type.h"
#include "world/map/world_map.h"
#include "world/record_pool.h"
#include "world/record_pool_check.h"
#include "world/world.h"

namespace {

// Plans are compared by their tile distance divided by the square root of two, truncated:
// a builder weighs a plan across country as a diagonal walk.
constexpr double DIAGONAL_FACTOR = 1.414213562373;

bool IsPlanKind(uint8_t kind) { return kind >= PK_ROAD && kind <= PLAN_KIND_LAST; }

// The fields of a stored plan must name a player, a kind a builder can carry out, a tile of
// the map and, for a house site, a house type.
const char* CheckRecord(const PLAN& plan) {
  if (plan.player >= PLAN_PLAYERS) return "a plan belongs to no player";
  if (!IsPlanKind(plan.kind)) return "a plan is of an unknown kind";
  if ((plan.builder & ~PLAN_BUILDER_BIT) != 0) return "a plan's builder mark is malformed";
  if (plan.kind == PK_HOUSE_SITE && plan.houseType >= HOUSE_TYPE_COUNT) return "a house site names no house type";
  if (g_map && !g_map->IsEmpty() && !g_map->IsInside(plan.x, plan.y)) return "a plan lies outside the map";
  return nullptr;
}

// The stored counters must be what the records say, or the builders' and computer
// players' walks over the pool would stop early or run on.
const char* CheckCounters(const RECORD_POOL& pool, const int32_t plans[PLAN_PLAYERS], const int32_t sites[PLAN_PLAYERS]) {
  int32_t countedPlans[PLAN_PLAYERS] = {};
  int32_t countedSites[PLAN_PLAYERS] = {};
  for (uint32_t i = 0; i < pool.Capacity(); ++i) {
    const PLAN& plan = *static_cast<const PLAN*>(pool.Get(i));
    if (!plan.IsUsed()) continue;
    ++countedPlans[plan.player];
    if (plan.kind == PK_HOUSE_SITE) ++countedSites[plan.player];
  }
  for (int p = 0; p < PLAN_PLAYERS; ++p) {
    if (plans[p] != countedPlans[p]) return "a player's plan count does not match the plans";
    if (sites[p] != countedSites[p]) return "a player's house-site count does not match the plans";
  }
  return nullptr;
}

}  // namespace

// --- Pool.

PLAN_POOL::PLAN_POOL() : records_(new RECORD_POOL) {}

PLAN_POOL::~PLAN_POOL() { delete records_; }

int PLAN_POOL::Init(uint32_t capacity) {
  // Plans are named by int16 indices in unit records and by 0xFFFF for "none".
  if (capacity == 0 || capacity > static_cast<uint32_t>(INT16_MAX)) return 0;
  ClearCounters();
  return records_->Init(capacity, RECORD_SIZE, IsUsed, ClearRecord);
}

void PLAN_POOL::Release() {
  records_->Free();
  ClearCounters();
}

void PLAN_POOL::ClearCounters() {
  std::memset(planCount_, 0, sizeof planCount_);
  std::memset(siteCount_, 0, sizeof siteCount_);
}

PLAN* PLAN_POOL::Get(int32_t index) const {
  if (index < 0 || static_cast<uint32_t>(index) >= records_->Capacity()) return nullptr;
  return static_cast<PLAN*>(records_->Get(static_cast<uint32_t>(index)));
}

bool PLAN_POOL::IsPlan(int32_t index) const { return index >= 0 && records_->IsUsed(static_cast<uint32_t>(index)); }

int PLAN_POOL::IsUsed(const void* record) { return static_cast<const PLAN*>(record)->IsUsed(); }

void PLAN_POOL::ClearRecord(void* record) { static_cast<PLAN*>(record)->player = PLAN_FREE_PLAYER; }

// --- Builders.

uint16_t PLAN_POOL::NearestFreePlan(uint8_t player, uint8_t x, uint8_t y) const {
  if (player >= PLAN_PLAYERS || records_->Used() == 0) return NO_FREE_PLAN;
  int32_t left = planCount_[player];
  uint16_t best = NO_FREE_PLAN;
  int32_t bestDistance = 0;
  for (uint32_t i = 0; left > 0 && i <= records_->Highest(); ++i) {
    const PLAN& plan = *static_cast<const PLAN*>(records_->Get(i));
    if (plan.player != player) continue;
    --left;
    if (plan.HasBuilder()) continue;
    const int sum = std::abs(plan.x - x) + std::abs(plan.y - y);
    const int32_t distance = static_cast<int32_t>(sum / DIAGONAL_FACTOR);
    if (best == NO_FREE_PLAN || distance < bestDistance) {
      best = static_cast<uint16_t>(i);
      bestDistance = distance;
    }
  }
  return best;
}

void PLAN_POOL::SetBuilderMark(int16_t index) {
  if (IsPlan(index)) Get(index)->builder |= PLAN_BUILDER_BIT;
}

void PLAN_POOL::ClearBuilderMark(int16_t index) {
  if (IsPlan(index)) Get(index)->builder &= static_cast<uint8_t>(~PLAN_BUILDER_BIT);
}

// --- Save block.

int PLAN_POOL::Save(SYS_FILE& file) const {
  return file.Write(planCount_, sizeof planCount_) && file.Write(siteCount_, sizeof siteCount_) &&
         records_->Save(file);
}

int PLAN_POOL::Load(SYS_FILE& file) {
  int32_t plans[PLAN_PLAYERS], sites[PLAN_PLAYERS];
  if (!file.Read(plans, sizeof plans) || !file.Read(sites, sizeof sites)) {
    loadError_ = "the plan block's counters are truncated";
    return 0;
  }
  RECORD_POOL* loaded = new RECORD_POOL;
  auto refuse = [&](const char* reason) {
    delete loaded;
    loadError_ = reason;
    return 0;
  };
  if (!loaded->Read(file, CAPACITY, RECORD_SIZE))
    return refuse("the plan block is truncated or its header does not fit the plan pool");
  if (const char* reason = CheckLoadedRecords<PLAN>(*loaded, CheckRecord)) return refuse(reason);
  if (const char* reason = CheckCounters(*loaded, plans, sites)) return refuse(reason);
  loaded->SetCallbacks(IsUsed, ClearRecord);
  delete records_;
  records_ = loaded;
  std::memcpy(planCount_, plans, sizeof planCount_);
  std::memcpy(siteCount_, sites, sizeof siteCount_);
  loadError_ = "";
  return 1;
}
