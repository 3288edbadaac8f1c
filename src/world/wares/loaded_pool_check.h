#pragma once
// The checks every loaded ware block passes before it replaces its pool: the header's used
// count and highest index must agree with the records (the walks over a pool stop at its
// highest index, and allocation trusts the count), and every used record must pass the
// owner's own test of its fields.
#include <cstdint>

#include "world/record_pool.h"

// `checkRecord` returns null for a sound record, else the reason it is refused.
template <typename RECORD, typename CHECK>
const char* CheckLoadedRecords(const RECORD_POOL& pool, CHECK checkRecord) {
  uint32_t used = 0;
  for (uint32_t i = 0; i < pool.Capacity(); ++i) {
    const RECORD& record = *static_cast<const RECORD*>(pool.Get(i));
    if (!record.IsUsed()) continue;
    if (i > pool.Highest()) return "a used record lies beyond the pool's highest index";
    if (const char* reason = checkRecord(record)) return reason;
    ++used;
  }
  if (used != pool.Used()) return "the pool's used count does not match its records";
  return nullptr;
}
