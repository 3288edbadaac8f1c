/*
 * Hands out path records by index, with the run count doubling as the in-use flag: Alloc sets it
 * to 1, ClearRecord to 0, and IsUsed reads it for the record pool. Load swaps in a whole new pool,
 * so a pointer from Get must not be kept across it.
 */
#include "world/paths/path_pool.h"

#include <cstring>

namespace {
constexpr uint32_t MAX_CAPACITY = 0x7FFF;  // indices are int16, -1 is "none"

// Every used record of a loaded block must stay within its arrays.
bool RecordsAreSound(const RECORD_POOL& records) {
  for (uint32_t i = 0; i < records.Capacity(); ++i) {
    const PATH* path = static_cast<const PATH*>(records.Get(i));
    // 120 runs pass, 121 fail; free records pass with 0. The cursor is not tested, as popping and
    // peeking bound it themselves.
    if (path->runCount > PATH_MAX_RUNS) return false;
  }
  return true;
}
}  // namespace

PATH_POOL::PATH_POOL() : records_(std::make_unique<RECORD_POOL>()) {}

PATH_POOL::~PATH_POOL() = default;

int PATH_POOL::IsUsed(const void* record) { return static_cast<const PATH*>(record)->runCount != 0; }

void PATH_POOL::ClearRecord(void* record) { static_cast<PATH*>(record)->runCount = 0; }

int PATH_POOL::Init(uint32_t capacity) {
  if (capacity > MAX_CAPACITY) return 0;
  return records_->Init(capacity, sizeof(PATH), IsUsed, ClearRecord);
}

void PATH_POOL::Release() { records_->Free(); }

PATH* PATH_POOL::Get(int16_t index) const {
  if (index < 0 || static_cast<uint32_t>(index) >= records_->Capacity()) return nullptr;
  return static_cast<PATH*>(records_->Get(static_cast<uint32_t>(index)));
}

int16_t PATH_POOL::Alloc() {
  const uint32_t index = records_->Allocate();
  if (index == RECORD_POOL::NONE) return NO_PATH;
  PATH* path = static_cast<PATH*>(records_->Get(index));
  std::memset(path->directions, PATH_NO_DIRECTION, sizeof path->directions);
  // One run makes the record count as used before any search has filled it.
  path->runCount = 1;
  path->cursor = 0;
  return static_cast<int16_t>(index);
}

void PATH_POOL::Free(int16_t& index) {
  if (index != NO_PATH && Get(index)) records_->Release(static_cast<uint32_t>(index));
  index = NO_PATH;
}

int PATH_POOL::Save(SYS_FILE& file) const { return records_->Save(file); }

int PATH_POOL::Load(SYS_FILE& file) {
  auto loaded = std::make_unique<RECORD_POOL>();
  if (!loaded->Load(file, CAPACITY, sizeof(PATH))) return 0;
  if (!RecordsAreSound(*loaded)) return 0;
  // The callbacks are set on the new pool before it replaces the old one, which the move destroys.
  loaded->SetCallbacks(IsUsed, ClearRecord);
  records_ = std::move(loaded);
  return 1;
}
