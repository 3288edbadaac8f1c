#pragma once
// PATH_POOL: the world's paths, a RECORD_POOL of PATH records (g_paths, world.h), created
// and destroyed with the world and saved with it right after the units. Paths are
// addressed by int16 index; -1 means no path.
//
// A record is in use while its run count is non-zero.
#include <cstdint>
#include <memory>

#include "world/paths/path.h"
#include "world/record_pool.h"

class SYS_FILE;

constexpr int16_t NO_PATH = -1;

class PATH_POOL {
 public:
  static constexpr uint32_t CAPACITY = 1000;

  PATH_POOL();
  ~PATH_POOL();
  PATH_POOL(const PATH_POOL&) = delete;
  PATH_POOL& operator=(const PATH_POOL&) = delete;

  // An empty pool of `capacity` records (at most 32767, as indices are 16 bits); 0 when
  // refused or the memory cannot be had.
  int Init(uint32_t capacity = CAPACITY);
  // Frees the records; the pool is empty and unusable until the next Init.
  void Release();

  // The record at `index`, or null for an index outside the pool.
  PATH* Get(int16_t index) const;
  // Takes a free record as the empty path: every direction PATH_NO_DIRECTION, one run,
  // cursor 0 (the run lengths are not reset). Its index, or NO_PATH when the pool is full.
  int16_t Alloc();
  // Releases the record unless the index is NO_PATH, and sets the caller's index to NO_PATH.
  void Free(int16_t& index);

  // The pool's stream block (header and every record, used or not).
  int Save(SYS_FILE& file) const;
  // Replaces the pool by a stream block of CAPACITY paths. A block with a wrong header, a
  // short read or a record claiming more than PATH_MAX_RUNS runs is refused with 0, and
  // the pool keeps its old records.
  int Load(SYS_FILE& file);

  const RECORD_POOL& Records() const { return *records_; }
  uint32_t Capacity() const { return records_->Capacity(); }
  uint32_t Used() const { return records_->Used(); }
  uint32_t Highest() const { return records_->Highest(); }
  bool IsUsedAt(int16_t index) const { return index >= 0 && records_->IsUsed(static_cast<uint32_t>(index)); }

  // The pool's callbacks: a path is in use while it has runs; clearing frees it.
  static int IsUsed(const void* record);
  static void ClearRecord(void* record);

 private:
  // Held by pointer so that a loaded block replaces the records only once it is checked.
  std::unique_ptr<RECORD_POOL> records_;
};
