#pragma once
// RECORD_POOL: a fixed-capacity array of equal-size records addressed by index, behind
// every list of the world. The owner supplies two callbacks: one tells whether a record is
// in use (by the owner's own marker inside it), one clears a record to its unused state.
//
// Allocation order matters for determinism: the pool hands out the lowest free slot at or
// after its free hint, and the hint only moves forward or drops to a released lower slot.
#include <cstdint>

class SYS_FILE;

class RECORD_POOL {
 public:
  using IsUsedFn = int (*)(const void* record);
  using ClearFn = void (*)(void* record);
  static constexpr uint32_t NONE = 0xFFFFFFFFu;
  static constexpr uint32_t HEADER_SIZE = 20;

  RECORD_POOL() = default;
  ~RECORD_POOL() { Free(); }
  RECORD_POOL(const RECORD_POOL&) = delete;
  RECORD_POOL& operator=(const RECORD_POOL&) = delete;

  // Allocates the data and clears every slot. 0 when the memory cannot be had.
  int Init(uint32_t capacity, uint32_t recordSize, IsUsedFn isUsed, ClearFn clear);
  // Index of a free slot (the caller marks it used right after), or NONE when full.
  uint32_t Allocate();
  // Clears the record and returns its slot. Releasing a slot that is not in use does nothing.
  void Release(uint32_t index);
  void* Get(uint32_t index) const { return data_ + static_cast<uint64_t>(index) * recordSize_; }
  int IsUsed(uint32_t index) const { return index < capacity_ && isUsed_ && isUsed_(Get(index)); }

  // Writes the stream block: header (capacity, used, free hint, highest, record size) and
  // all capacity x record size bytes. 1 when every write succeeded.
  int Save(SYS_FILE& file) const;
  // Reads a stream block that must have the expected capacity and record size and a
  // consistent header. On success the pool holds the block (callbacks cleared, the owner
  // sets them again); on failure the pool is unchanged and 0 is returned.
  int Read(SYS_FILE& file, uint32_t expectedCapacity, uint32_t expectedRecordSize);
  // Same as Read: the old content is replaced only by a good block.
  int Load(SYS_FILE& file, uint32_t expectedCapacity, uint32_t expectedRecordSize) {
    return Read(file, expectedCapacity, expectedRecordSize);
  }
  void Free();
  void Reset();
  void SetCallbacks(IsUsedFn isUsed, ClearFn clear) {
    isUsed_ = isUsed;
    clear_ = clear;
  }

  uint32_t Capacity() const { return capacity_; }
  uint32_t Used() const { return used_; }
  uint32_t FreeHint() const { return freeHint_; }
  uint32_t Highest() const { return highest_; }
  uint32_t RecordSize() const { return recordSize_; }
  uint8_t* Data() const { return data_; }

 private:
  void AdvanceHint();

  uint32_t capacity_ = 0;
  uint32_t used_ = 0;
  uint32_t freeHint_ = 0;
  uint32_t highest_ = 0;
  uint32_t recordSize_ = 0;
  uint8_t* data_ = nullptr;
  IsUsedFn isUsed_ = nullptr;
  ClearFn clear_ = nullptr;
};
