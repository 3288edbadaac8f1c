#pragma once
// The checks every loaded pool block passes before it replaces its pool: the header's used
// count and highest index must agree with the records (the walks over a pool stop at its
// highest index, and allocation trusts the count), and every used record must pass the
// owner's own test of its fields. A block that fails leaves the pool as it was.
#include <cstdint>

#include "world/record_pool.h"

class SYS_FILE;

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

// Reads a pool block of `capacity` records of RECORD; when the block is whole and every
// used record is sound it replaces `pool` (callbacks set) and null is returned, else the
// pool is untouched and the reason is returned (`incomplete` when the block itself is bad).
template <typename RECORD, typename CHECK>
const char* LoadCheckedPool(SYS_FILE& file, uint32_t capacity, RECORD_POOL*& pool, RECORD_POOL::IsUsedFn isUsed,
                            RECORD_POOL::ClearFn clear, CHECK checkRecord, const char* incomplete) {
  RECORD_POOL* loaded = new RECORD_POOL;
  if (!loaded->Read(file, capacity, sizeof(RECORD))) {
    delete loaded;
    return incomplete;
  }
  if (const char* reason = CheckLoadedRecords<RECORD>(*loaded, checkRecord)) {
    delete loaded;
    return reason;
  }
  loaded->SetCallbacks(isUsed, clear);
  delete pool;
  pool = loaded;
  return nullptr;
}
