#pragma once
// AI_BUILDER: the town builder of a computer player, a 106-byte record saved raw in the
// player's AI block (every offset below is part of the savegame format), with its one
// construction project.
//
// Each builder turn (from the AI tick's build turn) steps the project; every 32 turns it
// looks after the town's houses (repair on, stopped houses that hold nothing demolished)
// and, one house per 32 turns, joins a house to its neighbours by road. It acts only
// through player commands, except that a project withdraws its own plan or unfinished
// house directly. A house type whose project failed is blocked for the rest of the game.
#include <cstddef>
#include <cstdint>

#include "ai/ai_project.h"

class SYS_FILE;

constexpr int AI_BUILDER_HOUSE_TYPES = 29;

#pragma pack(push, 1)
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
static_assert(sizeof(AI_BUILDER_RECORD) == 106);
static_assert(offsetof(AI_BUILDER_RECORD, project) == 4);
static_assert(offsetof(AI_BUILDER_RECORD, blocked) == 42);
static_assert(offsetof(AI_BUILDER_RECORD, roadPending) == 100);
static_assert(offsetof(AI_BUILDER_RECORD, roadCursor) == 104);

// Builder turns at which the upkeep runs (the step counts 0-31).
constexpr uint8_t AI_BUILDER_STEPS = 32;
constexpr uint8_t AI_HOUSE_UPKEEP_STEP = 15;
constexpr uint8_t AI_ROAD_REPAIR_STEP = 30;

class AI_BUILDER {
 public:
  explicit AI_BUILDER(uint8_t player);
  // Step 0, road cursor 0, no project, every block value 0.
  void Reset();
  // SET_AI_START_POSITION: where the town is built.
  void SetTarget(uint8_t x, uint8_t y);

  // A project of `houseType` at the target; refused (false) while a project runs or for a
  // type outside the table.
  bool StartProject(uint8_t houseType);
  bool HasProject() const { return record_.project.IsRunning(); }
  // The block value of a type (non-zero: never chosen); 0 for a type outside the table.
  uint16_t BlockValue(uint8_t houseType) const;
  // The builder turn.
  void Tick();

  // --- Hooks of the world (each does nothing without a running project).
  // The executor of command 29 ran a plan command of this player: its kind and tile,
  // whether a plan was added and its index.
  void OnPlanPlaced(uint8_t kind, uint8_t x, uint8_t y, bool placed, uint16_t plan);
  // A builder unit turned the player's house plan into the site `house`.
  void SetProjectHouse(int16_t house);
  // A house of the player was finished (or placed by the script).
  void OnHouseFinished();
  // The project starts again from scratch with its type and target.
  void RestartProject();

  // The 106 bytes raw. Load refuses (0, builder unchanged) a short read and a record whose
  // project this code could not run; the owner's player byte is checked by the caller.
  int Save(SYS_FILE& file) const;
  int Load(SYS_FILE& file);
  // Whether a record read from a file is one the builder may take.
  static bool IsSoundRecord(const AI_BUILDER_RECORD& record);

  AI_BUILDER_RECORD& Record() { return record_; }
  const AI_BUILDER_RECORD& Record() const { return record_; }

 private:
  // At step 15: repair switched on for every built house; stopped houses with empty
  // output stocks demolished (ai_builder_upkeep.cpp).
  void HouseUpkeep() const;
  // At step 30: the house at the road cursor is joined by road to one of its near
  // neighbours; then the cursor moves on (ai_builder_upkeep.cpp).
  void RoadRepair();

  AI_BUILDER_RECORD record_;
};
