#include "world/wares/stock.h"

#include <cstring>

#include "world/houses/house_pool.h"
#include "world/record_pool.h"
#include "world/wares/job_pool.h"
#include "world/record_pool_check.h"
#include "world/world.h"

namespace {

constexpr uint8_t PLAYER_LIMIT = 8;
// A storehouse keeps at most this many jobs promised per ware, and starts at most this
// many jobs per house tick.
constexpr uint16_t MAX_PROMISED_PER_WARE = 3;
constexpr int MAX_OFFERS_PER_TICK = 5;

// A stored record that names a house outside the pool or a player that does not exist
// would index past the house pool or the player table later.
const char* CheckRecord(const STOCK& stock) {
  if (stock.house < 0 || stock.house >= static_cast<int16_t>(HOUSE_POOL::CAPACITY))
    return "a store belongs to no house";
  if (stock.owner >= PLAYER_LIMIT) return "a store belongs to no player";
  return nullptr;
}

}  // namespace

// --- The record. Counts are 16 bits wide; they stop at their ceiling rather than wrap
// around to an empty store (or, for the promised count, into the accept bit).

void STOCK::AddWare(uint8_t ware) {
  if (ware < WARE_KINDS && count[ware] < 0xFFFF) ++count[ware];
}

bool STOCK::TakeWare(uint8_t ware) {
  if (ware >= WARE_KINDS || count[ware] == 0) return false;
  --count[ware];
  return true;
}

void STOCK::PromiseWare(uint8_t ware) {
  if (ware < WARE_KINDS && Promised(ware) < STOCK_PROMISED_MASK) ++promised[ware];
}

void STOCK::UnpromiseWare(uint8_t ware) {
  if (ware < WARE_KINDS && Promised(ware) > 0) --promised[ware];
}

// --- The pool.

STOCK_POOL::STOCK_POOL() : records_(new RECORD_POOL) {}

STOCK_POOL::~STOCK_POOL() { delete records_; }

int STOCK_POOL::Init(uint32_t capacity) {
  if (capacity == 0 || capacity > INT16_MAX) return 0;  // records are named by int16 indices
  ClearOwnFields();
  return records_->Init(capacity, RECORD_SIZE, IsUsed, ClearRecord);
}

void STOCK_POOL::Free() {
  records_->Free();
  ClearOwnFields();
}

STOCK* STOCK_POOL::Get(int16_t index) const {
  return static_cast<STOCK*>(records_->Get(static_cast<uint32_t>(index)));
}

bool STOCK_POOL::IsStock(int32_t index) const {
  return index >= 0 && records_->IsUsed(static_cast<uint32_t>(index));
}

uint32_t STOCK_POOL::Highest() const { return records_->Highest(); }

int STOCK_POOL::IsUsed(const void* record) { return static_cast<const STOCK*>(record)->IsUsed(); }

void STOCK_POOL::ClearRecord(void* record) { static_cast<STOCK*>(record)->house = NO_STOCK; }

int16_t STOCK_POOL::Create(int16_t house) {
  if (!g_houses || !g_houses->IsHouse(house)) return NO_STOCK;
  uint32_t slot = records_->Allocate();
  if (slot == RECORD_POOL::NONE) return NO_STOCK;
  STOCK& stock = *Get(static_cast<int16_t>(slot));
  std::memset(&stock, 0, sizeof stock);
  stock.house = house;
  stock.owner = g_houses->Get(house)->owner;
  for (int ware = 0; ware < WARE_KINDS; ++ware) stock.promised[ware] = STOCK_ACCEPTS;  // packed: no references
  return static_cast<int16_t>(slot);
}

void STOCK_POOL::Remove(int16_t& index) {
  if (index == NO_STOCK) return;
  if (IsStock(index)) records_->Release(static_cast<uint32_t>(index));
  index = NO_STOCK;
}

// Each ware gets one chance per call: the storehouse first serves an open demand for it,
// else sends it to the best house that takes it. Never more than three wares of one kind
// are promised at once, so one full store does not tie up every serf.
bool STOCK_POOL::OfferWares(int16_t index) {
  if (!IsStock(index) || !g_jobs || !g_houses) return false;
  const int16_t house = Get(index)->house;
  if (!g_houses->IsHouse(house)) return false;
  int offers = 0;
  for (uint8_t ware = 0; ware < WARE_KINDS && offers < MAX_OFFERS_PER_TICK; ++ware) {
    // Re-read the record each time: a claim or delivery changes the promised counts.
    const STOCK& stock = *Get(index);
    const uint16_t promised = stock.Promised(ware);
    if (promised >= stock.count[ware] || promised >= MAX_PROMISED_PER_WARE) continue;
    if (g_jobs->ClaimNearestDemand(house, ware)) {
      ++offers;
      continue;
    }
    const int16_t destination = g_houses->ChooseDestination(house, ware);
    if (destination != NO_HOUSE && g_jobs->AddDelivery(house, destination, ware) != NO_JOB) ++offers;
  }
  return offers > 0;
}

void STOCK_POOL::AddWareToNth(uint8_t player, uint8_t ware, uint16_t count, int n) {
  if (ware >= WARE_KINDS || n < 1) return;
  int seen = 0;
  for (uint32_t i = 0; i <= Highest(); ++i) {
    if (!IsStock(static_cast<int32_t>(i))) continue;
    STOCK& stock = *Get(static_cast<int16_t>(i));
    if (stock.owner != player || ++seen < n) continue;
    for (uint16_t k = 0; k < count; ++k) stock.AddWare(ware);
    return;
  }
}

int STOCK_POOL::Save(SYS_FILE& file) const { return records_->Save(file); }

// The block replaces the pool only when every used record in it is sound.
int STOCK_POOL::Load(SYS_FILE& file) {
  const char* reason = LoadCheckedPool<STOCK>(file, CAPACITY, records_, IsUsed, ClearRecord, CheckRecord,
                                              "the store block is truncated or its header does not fit the store pool");
  loadError_ = reason ? reason : "";
  return reason == nullptr;
}
