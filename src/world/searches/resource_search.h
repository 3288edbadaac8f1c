#pragma once
// The square-ring search: tiles around a start tile that pass one of nine tile predicates
// (free tiles, harvestable elements, places to plant, field and vineyard work, tiles below
// rock, field plans). Workers' houses look for their work tiles with it, the unit pool for a
// free tile next to a house, the computer player's builder for field tiles.
//
// The search walks outwards ring by ring with the global map cursor, so it must not run
// inside another walk of the cursor that does not save it.
#include <cstdint>

enum SEARCH_KIND : uint8_t {
  SK_FREE = 0,
  SK_HARVEST = 1,
  SK_PLANT = 2,
  SK_FIELD_WORK = 3,
  SK_WINE_WORK = 4,
  SK_QUARRY = 5,
  SK_FIELD_PLAN_A = 6,
  SK_FIELD_PLAN_B = 7,
  SK_FIELD_PLAN_C = 8,
  SEARCH_KIND_COUNT = 9
};

struct SEARCH_KIND_ROW {
  bool (*passes)(uint8_t x, uint8_t y, uint8_t player);
  uint8_t rings;     // tiles up to rings - 1 around the start are tested
  uint8_t hitLimit;  // the search returns as soon as it has more hits than this
};

extern const SEARCH_KIND_ROW SEARCH_KINDS[SEARCH_KIND_COUNT];

// The largest number of (x, y) pairs any kind writes (hit limit + 1).
constexpr int SEARCH_MAX_HITS = 21;

// Tests the rings around (x, y) (never (x, y) itself) and writes every passing tile as an
// (x, y) byte pair into `out`, which must hold SEARCH_MAX_HITS pairs. Returns the number
// of hits: at most the kind's hit limit + 1. A bad kind, no map or a start outside the
// usable range gives 0. The rings never leave the usable range.
int FindResourceTiles(uint8_t kind, uint8_t x, uint8_t y, uint8_t* out, uint8_t player);

// The predicates, for callers that test a single tile.
bool IsFreeTile(uint8_t x, uint8_t y, uint8_t player);
bool IsHarvestTile(uint8_t x, uint8_t y, uint8_t player);
bool IsPlantTile(uint8_t x, uint8_t y, uint8_t player);
bool IsFieldWorkTile(uint8_t x, uint8_t y, uint8_t player);
bool IsWineWorkTile(uint8_t x, uint8_t y, uint8_t player);
bool IsQuarryTile(uint8_t x, uint8_t y, uint8_t player);
bool IsFieldPlanTile(uint8_t x, uint8_t y, uint8_t player);
