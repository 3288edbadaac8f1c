#pragma once
// The bookkeeping invariant of wares on their way, for any test that runs the economy:
//   - a house's incoming count of an input ware (on-the-way count of a construction ware)
//     equals the number of live deliveries of that ware to it;
//   - a house's promised count of an output ware (a store's promised count) equals the
//     number of its live jobs of that ware in state 1 or 2 (a ware being carried holds no
//     promise any more).
// Storehouses and barracks keep no incoming count. CheckWareInvariants returns an empty
// text when everything agrees, else one line per disagreement.
#include <map>
#include <string>
#include <utility>

#include "world/definitions/house_type.h"
#include "world/houses/house.h"
#include "world/houses/house_pool.h"
#include "world/wares/job_pool.h"
#include "world/wares/stock.h"
#include "world/world.h"

namespace ware_invariants {

using HOUSE_WARE = std::pair<int16_t, uint8_t>;

struct JOB_COUNTS {
  std::map<HOUSE_WARE, int> deliveries;  // live deliveries by destination and ware
  std::map<HOUSE_WARE, int> promises;    // live jobs in state 1 or 2 by supplier and ware
};

inline JOB_COUNTS CountJobs() {
  JOB_COUNTS counts;
  for (uint32_t i = 0; i <= g_jobs->Highest(); ++i) {
    if (!g_jobs->IsJob(static_cast<int32_t>(i))) continue;
    const JOB& job = *g_jobs->Get(static_cast<int16_t>(i));
    if (job.kind == JK_WORKER_REQUEST) continue;
    // Copies: the record is packed, so its fields cannot be bound to references.
    const int16_t owner = job.owner, holder = job.holder;
    const uint8_t ware = job.ware;
    if (job.kind == JK_DELIVERY) ++counts.deliveries[{owner, ware}];
    if ((job.state == JS_WAITING || job.state == JS_FETCHING) && holder != NO_HOUSE) ++counts.promises[{holder, ware}];
  }
  return counts;
}

inline int Lookup(const std::map<HOUSE_WARE, int>& map, int16_t house, uint8_t ware) {
  auto found = map.find({house, ware});
  return found == map.end() ? 0 : found->second;
}

inline void Expect(std::string& report, int16_t house, const char* what, int ware, int counted, int jobs) {
  if (counted == jobs) return;
  report += "house " + std::to_string(house) + " " + what + " of ware " + std::to_string(ware) + ": counted " +
            std::to_string(counted) + ", jobs " + std::to_string(jobs) + "\n";
}

// The first slot of each ware in a type's list is the one its counters use.
inline bool IsFirstSlot(const int8_t* wares, int slot) {
  for (int k = 0; k < slot; ++k)
    if (wares[k] == wares[slot]) return false;
  return wares[slot] != NO_WARE;
}

inline void CheckHouse(std::string& report, int16_t index, const JOB_COUNTS& counts) {
  const HOUSE& house = *g_houses->Get(index);
  const HOUSE_TYPE& type = house.Type();
  if (!house.IsBuilt()) {
    for (int stage = 0; stage < 2; ++stage) {
      const uint8_t ware = CONSTRUCTION_WARE[stage];
      Expect(report, index, "on the way", ware, house.p.construction.onTheWay[stage],
             Lookup(counts.deliveries, index, ware));
    }
    return;
  }
  if (house.type == HT_STOREHOUSE) {
    const STOCK* stock = house.GetStore();
    for (uint8_t ware = 0; stock && ware < WARE_KINDS; ++ware)
      Expect(report, index, "promised (store)", ware, stock->Promised(ware), Lookup(counts.promises, index, ware));
    return;
  }
  if (house.type != HT_BARRACKS)
    for (int slot = 0; slot < HOUSE_WARE_COUNT; ++slot)
      if (IsFirstSlot(type.inputWares, slot)) {
        const uint8_t ware = static_cast<uint8_t>(type.inputWares[slot]);
        Expect(report, index, "incoming", ware, house.p.stocks.incoming[slot], Lookup(counts.deliveries, index, ware));
      }
  for (int slot = 0; slot < HOUSE_WARE_COUNT; ++slot)
    if (IsFirstSlot(type.outputWares, slot)) {
      const uint8_t ware = static_cast<uint8_t>(type.outputWares[slot]);
      Expect(report, index, "promised", ware, house.p.stocks.promised[slot], Lookup(counts.promises, index, ware));
    }
}

}  // namespace ware_invariants

inline std::string CheckWareInvariants() {
  using namespace ware_invariants;
  std::string report;
  const JOB_COUNTS counts = CountJobs();
  for (uint32_t i = 0; i <= g_houses->Highest(); ++i)
    if (g_houses->IsHouse(static_cast<int32_t>(i))) CheckHouse(report, static_cast<int16_t>(i), counts);
  // Jobs must not name houses that are gone.
  for (const auto& [key, n] : counts.deliveries)
    if (!g_houses->IsHouse(key.first))
      report += std::to_string(n) + " deliveries go to the missing house " + std::to_string(key.first) + "\n";
  for (const auto& [key, n] : counts.promises)
    if (!g_houses->IsHouse(key.first))
      report += std::to_string(n) + " jobs wait at the missing house " + std::to_string(key.first) + "\n";
  return report;
}
