#pragma once
// MAP_AREA and MAP_AREA_LIST: the rectangular resource areas a map file carries (where rock
// and the three groups of deposits lie). The list belongs to the map and is saved and
// loaded with it, right after the tiles.
#include <cstddef>
#include <cstdint>

#include "world/record_pool.h"

class SYS_FILE;
struct MAP_TILE;
struct RECT;

constexpr uint32_t MAP_AREA_RECORD_SIZE = 17;
constexpr uint8_t MAP_AREA_FREE = 255;
// Resource kinds of an area.
constexpr uint8_t AREA_ROCK = 0;
constexpr uint8_t AREA_DEPOSIT_C = 1;
constexpr uint8_t AREA_DEPOSIT_A = 2;
constexpr uint8_t AREA_DEPOSIT_B = 3;
constexpr uint8_t AREA_KIND_COUNT = 4;
// Search mark of a tile outside every area in StampTiles; a stamped tile holds kind + 1.
constexpr uint16_t AREA_MARK_NONE = 0;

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

  // A new area; its index, or -1 when the list is full, the kind is not 0..3 or the
  // rectangle reaches beyond 0..256.
  int Add(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t kind);
  void Remove(uint32_t index);

  // The next area in round-robin order (1, 2, ..., highest, 0, 1, ...) is shrunk to what
  // of its resource is left on the map (g_map), and removed when nothing is. The session
  // calls it when the game tick modulo 100 is 20.
  void Tick();
  // Shrinks the area to the rows and columns that still hold its resource: 1 when some is
  // left (or the record is free), 0 when none is.
  int ShrinkArea(uint32_t index);
  // The index of the n-th nearest area (n from 0) of the kind to (x, y) by the distance of
  // its centre, or -1 when there are not n + 1 of them. Equal distances: lower index first.
  // Leaves the global map cursor at (x, y).
  int NthNearest(uint8_t x, uint8_t y, uint8_t kind, uint32_t n) const;
  // For the computer player's road search (which cleared the search marks first): every
  // area overlapping `rect` marks its tiles grown by one on each side and by two more rows
  // below with search mark kind + 1, so that mark 0 keeps meaning "outside every area".
  void StampTiles(const RECT& rect) const;
  // Whether an area of the kind contains the point, right and bottom edges included.
  bool Contains(int32_t x, int32_t y, uint8_t kind) const;
  // Cuts every area to the tile array of a width x height map and frees the records with
  // an unknown kind or nothing left on the map, so a loaded list never leads a scan off
  // the map. WORLD_MAP::Load runs it on every list it reads.
  void FitToMap(int32_t width, int32_t height);

  // The area kind of a tile's terrain, or MAP_AREA_FREE.
  static uint8_t ClassifyTile(const MAP_TILE& tile);
  // Whether a terrain code belongs to the kind (kinds beyond 3 hold nothing).
  static bool IsKindTerrain(uint8_t kind, uint8_t terrain);
  // The resource levels of the kinds' terrain codes.
  static int RockLevel(uint8_t terrain) { return (terrain - 128) % 5 + 1; }
  static int DepositCLevel(uint8_t terrain) { return terrain - 151; }
  static int DepositALevel(uint8_t terrain) { return terrain - 143; }
  static int DepositBLevel(uint8_t terrain) { return terrain - 147; }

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
