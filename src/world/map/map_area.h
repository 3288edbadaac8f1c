#pragma once
// MAP_AREA and MAP_AREA_LIST: the rectangular resource areas a map file carries (where rock
// and the three groups of deposits lie). The list belongs to the map and is saved and
// loaded with it, right after the tiles.
#include <cstddef>
#include <cstdint>

#include "world/record_pool.h"

class SYS_FILE;

constexpr uint32_t MAP_AREA_RECORD_SIZE = 17;
constexpr uint8_t MAP_AREA_FREE = 255;
// Resource kinds of an area.
constexpr uint8_t AREA_ROCK = 0;
constexpr uint8_t AREA_DEPOSIT_C = 1;
constexpr uint8_t AREA_DEPOSIT_A = 2;
constexpr uint8_t AREA_DEPOSIT_B = 3;

#pragma pack(push, 1)
struct MAP_AREA {
  int32_t left;
  int32_t top;
  int32_t right;   // exclusive
  int32_t bottom;  // exclusive
  uint8_t kind;    // 0..3, MAP_AREA_FREE for a free record
};
#pragma pack(pop)
static_assert(sizeof(MAP_AREA) == MAP_AREA_RECORD_SIZE);
static_assert(offsetof(MAP_AREA, kind) == 16);

class MAP_AREA_LIST {
 public:
  // The round-robin cursor is 16 bits, so no list can hold more areas than it can reach.
  static constexpr uint32_t MAX_CAPACITY = 0xFFFF;

  // An empty list; 0 when the memory cannot be had.
  int Init(uint32_t capacity);
  void Release();
  void ResetCursor() { cursor_ = 0; }
  MAP_AREA* Get(uint32_t index) const { return static_cast<MAP_AREA*>(pool_.Get(index)); }
  RECORD_POOL& Pool() { return pool_; }
  const RECORD_POOL& Pool() const { return pool_; }
  uint16_t Cursor() const { return cursor_; }

  // A new area; its index, or -1 when the list is full.
  int Add(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t kind);
  void Remove(uint32_t index);

  // uint16 cursor, then the pool's stream block (header and capacity x 17 bytes).
  int Save(SYS_FILE& file) const;
  // Reads that block. `bytesLeft` is what the file still holds: the header's capacity must
  // fit in it and the record size must be 17. On failure the list is unchanged and 0 is
  // returned with a reason in `error`.
  int Load(SYS_FILE& file, uint64_t bytesLeft, const char** error);

 private:
  RECORD_POOL pool_;
  uint16_t cursor_ = 0;
};
