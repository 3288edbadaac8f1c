#pragma once
// AI_BUILDER: the town builder of a computer player, a 106-byte record saved raw in the
// player's AI block (every offset below is part of the savegame format), with its one
// construction project. Its work of finding sites and ordering plans comes with the
// computer players' thinking; here are the record, its reset and its savegame form.
#include <cstddef>
#include <cstdint>

class SYS_FILE;

constexpr uint8_t AI_PROJECT_NONE = 255;
constexpr int AI_BUILDER_HOUSE_TYPES = 29;

#pragma pack(push, 1)
struct AI_PROJECT {
  uint8_t retries;        // 0: selects the search rectangle (0-75)
  uint8_t houseType;      // 1
  int32_t state;          // 2: AI_PROJECT_NONE none, 0 find a site ... 7 done, 8 failed
  uint8_t area;           // 6: resource area number for the mines and the quarry
  uint8_t player;         // 7
  uint16_t steps;         // 8: nothing reads it
  int32_t searchLeft, searchTop, searchRight, searchBottom;  // 10
  uint8_t siteX, siteY;   // 26: entrance tile of the ordered plan
  uint8_t targetX, targetY;  // 28
  uint16_t roadNeeded;    // 30
  uint16_t roadPlaced;    // 32
  int16_t house;          // 34: -1 none
  int16_t plan;           // 36: -1 none
};

struct AI_BUILDER_RECORD {
  uint8_t player;                             // 0
  uint8_t targetX, targetY;                   // 1: the player's start position
  uint8_t step;                               // 3: 0-31
  AI_PROJECT project;                         // 4
  uint16_t blocked[AI_BUILDER_HOUSE_TYPES];   // 42: a type may be chosen only while 0
  int32_t roadPending;                        // 100
  uint16_t roadCursor;                        // 104
};
#pragma pack(pop)
static_assert(sizeof(AI_PROJECT) == 38);
static_assert(offsetof(AI_PROJECT, state) == 2);
static_assert(offsetof(AI_PROJECT, area) == 6);
static_assert(offsetof(AI_PROJECT, searchLeft) == 10);
static_assert(offsetof(AI_PROJECT, siteX) == 26);
static_assert(offsetof(AI_PROJECT, roadNeeded) == 30);
static_assert(offsetof(AI_PROJECT, house) == 34);
static_assert(offsetof(AI_PROJECT, plan) == 36);
static_assert(sizeof(AI_BUILDER_RECORD) == 106);
static_assert(offsetof(AI_BUILDER_RECORD, project) == 4);
static_assert(offsetof(AI_BUILDER_RECORD, blocked) == 42);
static_assert(offsetof(AI_BUILDER_RECORD, roadPending) == 100);
static_assert(offsetof(AI_BUILDER_RECORD, roadCursor) == 104);

class AI_BUILDER {
 public:
  explicit AI_BUILDER(uint8_t player);
  // Step 0, road cursor 0, no project, every block value 0.
  void Reset();
  // SET_AI_START_POSITION: where the town is built.
  void SetTarget(uint8_t x, uint8_t y);

  int Save(SYS_FILE& file) const;
  int Load(SYS_FILE& file);

  AI_BUILDER_RECORD& Record() { return record_; }
  const AI_BUILDER_RECORD& Record() const { return record_; }

 private:
  AI_BUILDER_RECORD record_;
};
