#include "world/map/map_area.h"

#include "sys/sys_file.h"

namespace {
int AreaIsUsed(const void* record) { return static_cast<const MAP_AREA*>(record)->kind != MAP_AREA_FREE; }
void AreaClear(void* record) { static_cast<MAP_AREA*>(record)->kind = MAP_AREA_FREE; }
}  // namespace

int MAP_AREA_LIST::Init(uint32_t capacity) {
  cursor_ = 0;
  return pool_.Init(capacity, MAP_AREA_RECORD_SIZE, AreaIsUsed, AreaClear);
}

void MAP_AREA_LIST::Release() {
  pool_.Free();
  cursor_ = 0;
}

int MAP_AREA_LIST::Add(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t kind) {
  uint32_t index = pool_.Allocate();
  if (index == RECORD_POOL::NONE) return -1;
  *Get(index) = MAP_AREA{left, top, right, bottom, kind};
  return static_cast<int>(index);
}

void MAP_AREA_LIST::Remove(uint32_t index) { pool_.Release(index); }

int MAP_AREA_LIST::Save(SYS_FILE& file) const { return file.Write(&cursor_, sizeof cursor_) && pool_.Save(file); }

int MAP_AREA_LIST::Load(SYS_FILE& file, uint64_t bytesLeft, const char** error) {
  uint16_t cursor;
  uint32_t header[5];
  const uint32_t start = file.Tell();
  if (!file.Read(&cursor, sizeof cursor) || !file.Read(header, sizeof header)) {
    *error = "the resource-area list is missing";
    return 0;
  }
  const uint32_t capacity = header[0], recordSize = header[4];
  if (recordSize != MAP_AREA_RECORD_SIZE) {
    *error = "the resource-area list has a wrong record size";
    return 0;
  }
  const uint64_t needed = sizeof cursor + sizeof header + uint64_t{capacity} * MAP_AREA_RECORD_SIZE;
  if (capacity > MAX_CAPACITY || needed > bytesLeft) {
    *error = "the resource-area list is larger than the file";
    return 0;
  }
  // The pool reads (and checks) its own header; go back to it.
  if (!file.Seek(start + sizeof cursor) || !pool_.Load(file, capacity, MAP_AREA_RECORD_SIZE)) {
    *error = "the resource-area list header is inconsistent";
    return 0;
  }
  pool_.SetCallbacks(AreaIsUsed, AreaClear);
  cursor_ = cursor;
  return 1;
}
