#include "world/record_pool.h"

#include <cstring>

#include "sys/memory.h"
#include "sys/sys_file.h"

int RECORD_POOL::Init(uint32_t capacity, uint32_t recordSize, IsUsedFn isUsed, ClearFn clear) {
  Free();
  uint64_t bytes = static_cast<uint64_t>(capacity) * recordSize;
  data_ = static_cast<uint8_t*>(MemAlloc(bytes));
  if (!data_) return 0;
  std::memset(data_, 0, bytes);
  capacity_ = capacity;
  recordSize_ = recordSize;
  isUsed_ = isUsed;
  clear_ = clear;
  if (clear_)
    for (uint32_t i = 0; i < capacity_; ++i) clear_(Get(i));
  return 1;
}

void RECORD_POOL::AdvanceHint() {
  if (used_ >= capacity_) return;
  while (freeHint_ < capacity_ - 1 && IsUsed(freeHint_)) ++freeHint_;
}

uint32_t RECORD_POOL::Allocate() {
  if (used_ >= capacity_) return NONE;
  // The hint names a free slot whenever the pool is not full; if an owner broke that
  // (a record marked used behind the pool's back), look on to the next free slot so a
  // live record is never handed out twice.
  if (freeHint_ >= capacity_ || IsUsed(freeHint_)) {
    uint32_t probe = 0;
    while (probe < capacity_ && IsUsed(probe)) ++probe;
    if (probe >= capacity_) return NONE;
    freeHint_ = probe;
  }
  uint32_t index = freeHint_;
  if (highest_ < index) highest_ = index;
  ++freeHint_;
  ++used_;
  AdvanceHint();
  return index;
}

void RECORD_POOL::Release(uint32_t index) {
  if (index >= capacity_) return;
  if (isUsed_ && !isUsed_(Get(index))) return;  // a double release changes nothing
  bool wasFull = used_ >= capacity_;
  if (clear_) clear_(Get(index));
  if (used_ > 0) --used_;
  // When the pool was full the hint pointed nowhere useful; the released slot is the only
  // free one, so it becomes the hint.
  if (index < freeHint_ || wasFull) freeHint_ = index;
  if (index == highest_)
    while (highest_ > 0 && !IsUsed(highest_)) --highest_;
}

int RECORD_POOL::Save(SYS_FILE& file) const {
  uint32_t header[5] = {capacity_, used_, freeHint_, highest_, recordSize_};
  if (!file.Write(header, sizeof header)) return 0;
  uint64_t bytes = static_cast<uint64_t>(capacity_) * recordSize_;
  return bytes == 0 || file.Write(data_, bytes);
}

int RECORD_POOL::Read(SYS_FILE& file, uint32_t expectedCapacity, uint32_t expectedRecordSize) {
  uint32_t header[5];
  if (!file.Read(header, sizeof header)) return 0;
  const uint32_t capacity = header[0], used = header[1], hint = header[2], highest = header[3], size = header[4];
  if (capacity != expectedCapacity || size != expectedRecordSize) return 0;
  if (used > capacity || hint > capacity || (capacity > 0 && highest >= capacity) || (capacity == 0 && highest != 0))
    return 0;
  uint64_t bytes = static_cast<uint64_t>(capacity) * size;
  uint8_t* data = static_cast<uint8_t*>(MemAlloc(bytes));
  if (!data) return 0;
  if (bytes > 0 && !file.Read(data, bytes)) {
    MemFree(data);
    return 0;
  }
  Free();
  capacity_ = capacity;
  used_ = used;
  freeHint_ = hint;
  highest_ = highest;
  recordSize_ = size;
  data_ = data;
  return 1;
}

void RECORD_POOL::Free() {
  MemFree(data_);
  Reset();
}

void RECORD_POOL::Reset() {
  capacity_ = used_ = freeHint_ = highest_ = recordSize_ = 0;
  data_ = nullptr;
  isUsed_ = nullptr;
  clear_ = nullptr;
}
