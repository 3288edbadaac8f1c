#pragma once
// PLAN_POOL: the construction plans of every player (road tiles, fields, wine fields, house
// sites) until a builder carries them out or the player removes them, with the per-player
// counters and the tile marks that show the plans and keep conflicting plans off a tile.
//
// A PLAN is a 6-byte record of an 800-record pool; savegames store it raw. The pool itself
// (records, then plan counts and house-site counts per player) is the plan block of the
// savegame.
#include <cstddef>
#include <cstdint>

class RECORD_POOL;
class SYS_FILE;

// Plan kinds; 0 is not a plan but the removal check of the remove tool.
enum PLAN_KIND : uint8_t {
  PK_REMOVE_CHECK = 0,
  PK_ROAD = 1,
  PK_HOUSE_SITE = 2,
  PK_FIELD = 3,
  PK_WINE_FIELD = 4,
};
constexpr uint8_t PLAN_KIND_HOUSE_SITE = PK_HOUSE_SITE;
// The highest kind a plan may have. Kinds 5 and 6 have no finished result a builder could
// make, so they are refused at placement and in loaded plan blocks.
constexpr uint8_t PLAN_KIND_LAST = PK_WINE_FIELD;

constexpr uint8_t PLAN_FREE_PLAYER = 255;
constexpr uint8_t PLAN_BUILDER_BIT = 0x01;
constexpr int16_t NO_PLAN = -1;
constexpr uint16_t NO_FREE_PLAN = 0xFFFF;
constexpr int PLAN_PLAYERS = 8;

#pragma pack(push, 1)
struct PLAN {
  uint8_t player;     // 0: PLAN_FREE_PLAYER marks a free record
  uint8_t x;          // 1
  uint8_t y;          // 2: for a house site the entrance tile
  uint8_t kind;       // 3: PLAN_KIND
  uint8_t builder;    // 4: PLAN_BUILDER_BIT while a builder has taken the plan
  uint8_t houseType;  // 5: a site's house type; a road's extra command parameter; 0 for fields

  bool IsUsed() const { return player != PLAN_FREE_PLAYER; }
  bool HasBuilder() const { return (builder & PLAN_BUILDER_BIT) != 0; }
};
#pragma pack(pop)

static_assert(sizeof(PLAN) == 6);
static_assert(offsetof(PLAN, x) == 1);
static_assert(offsetof(PLAN, y) == 2);
static_assert(offsetof(PLAN, kind) == 3);
static_assert(offsetof(PLAN, builder) == 4);
static_assert(offsetof(PLAN, houseType) == 5);

class PLAN_POOL {
 public:
  static constexpr uint32_t CAPACITY = 800;
  static constexpr uint32_t RECORD_SIZE = sizeof(PLAN);

  PLAN_POOL();
  ~PLAN_POOL();
  PLAN_POOL(const PLAN_POOL&) = delete;
  PLAN_POOL& operator=(const PLAN_POOL&) = delete;

  // --- Pool (plan_pool.cpp).
  // Allocates the records, all free, and clears the counters. 0 when it cannot.
  int Init(uint32_t capacity = CAPACITY);
  void Release();
  void ClearCounters();
  // The record at `index` (in range, used or not), or null outside the pool.
  PLAN* Get(int32_t index) const;
  // True when `index` names a used record.
  bool IsPlan(int32_t index) const;
  const RECORD_POOL& Records() const { return *records_; }
  int32_t PlanCount(uint8_t player) const { return player < PLAN_PLAYERS ? planCount_[player] : 0; }
  int32_t SiteCount(uint8_t player) const { return player < PLAN_PLAYERS ? siteCount_[player] : 0; }
  static int IsUsed(const void* record);
  static void ClearRecord(void* record);

  // --- Placing and removing (plan_placement.cpp).
  // 1 when `player` may place a plan of `kind` at (x, y) (kind 0: may remove one there).
  int CanPlace(uint8_t player, uint8_t kind, int x, int y, uint8_t houseType) const;
  // The new plan's index, or -1 when the placement is refused or the pool is full.
  int16_t Add(uint8_t player, uint8_t x, uint8_t y, uint8_t kind, uint8_t houseType);
  // Unmarks the tiles, lowers the counters, frees the record and sets `index` to -1.
  void Remove(int16_t& index);
  // The remove tool at (x, y): a house of the local player asks the demolish question,
  // otherwise the player's plan at exactly that tile goes.
  void RemoveAt(uint8_t player, uint8_t x, uint8_t y);
  // The builder walking to the plan gives it up and idles.
  void CancelBuilder(uint8_t player, int16_t index);
  // set: every footprint cell of a house of `houseType` whose door is (entranceX,
  // entranceY) carries `player`'s house-site mark (for the local player the cells' site
  // marker is cleared too; the entrance's own marker is written by Add).
  // clear: the cells lose `player`'s mark; the markers stay.
  static void MarkHouseSite(uint8_t entranceX, uint8_t entranceY, uint8_t houseType, uint8_t player, bool set);

  // --- Builders (plan_pool.cpp).
  // The nearest of the player's plans without a builder, or NO_FREE_PLAN.
  uint16_t NearestFreePlan(uint8_t player, uint8_t x, uint8_t y) const;
  // A builder takes the plan / gives it back.
  void SetBuilderMark(int16_t index);
  void ClearBuilderMark(int16_t index);

  // --- Save block (plan_pool.cpp): plan counts, site counts, the record pool.
  int Save(SYS_FILE& file) const;
  // Replaces the pool only with a sound block; 0 and the old pool kept otherwise.
  int Load(SYS_FILE& file);
  const char* LoadError() const { return loadError_; }

 private:
  RECORD_POOL* records_;
  int32_t planCount_[PLAN_PLAYERS] = {};
  int32_t siteCount_[PLAN_PLAYERS] = {};
  const char* loadError_ = "";
};
