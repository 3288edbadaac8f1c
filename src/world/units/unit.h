#pragma once
// UNIT: one person or animal of the world, a 58-byte record of the UNIT_POOL. Savegames
// store it raw, so every offset below is part of the savegame format. It holds no
// pointers, only indices into the world's pools.
//
// Bytes 34-44 mean different things in different behaviour states (byte 54) and bytes
// 45-53 in different unit types; each meaning is one member of the two unions below.
// Which member is valid is decided by `state` and `type`, never by the bytes themselves.
#include <cstddef>
#include <cstdint>

constexpr uint16_t NO_UNIT = 0xFFFF;
// The same "no unit" where a unit index is kept signed (jobs, house lists).
constexpr int16_t NO_UNIT_INDEX = -1;
constexpr uint8_t UNIT_SLOT_FREE = 255;
constexpr uint8_t NO_FACING = 255;
constexpr uint8_t NO_DIRECTION = 255;
constexpr uint8_t NO_TIMED_ACTION = 255;
constexpr uint8_t NO_ANIMATION_ROW = 255;
constexpr uint8_t NO_CARRIED_WARE = 255;
constexpr uint16_t NO_LAST_SPRITE = 0xFFFF;
constexpr int16_t NO_PATH_INDEX = -1;
constexpr int16_t NO_HOUSE_INDEX = -1;
constexpr int16_t NO_JOB_INDEX = -1;
constexpr int16_t NO_GROUP_INDEX = -1;
constexpr int16_t NO_CHAIN_LINK = -1;

// Behaviour states (byte 54).
enum UNIT_STATE : uint8_t {
  US_IDLE = 0,
  US_WALKING = 1,
  US_SHOVED = 2,        // pushed aside; stops when the step is done
  US_DOORWAY = 3,
  US_ATTACK_HOUSE = 4,
  US_STORMING = 5,
  US_FIGHTING = 6,
  US_RESERVED = 7,      // nothing sets it
  US_WORKING = 8,
  US_DYING = 9,
  US_LEAVING = 10,      // waiting in a house's visitor list to step out
  US_INSIDE = 11,       // in a house's occupant list
  US_STATE_COUNT = 12
};

// Sub-states (byte 55): what the unit walks or works for.
enum UNIT_SUB_STATE : uint8_t {
  USS_NONE = 0,
  USS_GOING_TO_EAT = 1,
  USS_GOING_HOME = 2,
  USS_BUILDER_TO_PLAN = 3,
  USS_BUILDER_PLAN_WORK = 4,
  USS_BUILDER_HOUSE_WORK = 5,
  USS_WORKER_OUTSIDE = 6
};

// Walk modes (state 1, byte 38).
enum UNIT_WALK_MODE : uint8_t {
  WALK_FOLLOW_PATH = 0,
  WALK_WAITING = 1,
  WALK_DETOUR = 2,           // stepped out to a side tile, on the way back
  WALK_AFTER_DIAGONAL = 3,   // after the diagonal detour: turn, then wait
  WALK_AFTER_SIDE_STEP = 5   // after a side step: turn, then wait
};

// Movement flags (state 1, byte 39): each blocks a second use of its manoeuvre.
constexpr uint8_t MOVED_SIDE_STEP = 0x02;
constexpr uint8_t MOVED_SWAP = 0x04;
constexpr uint8_t MOVED_SWAP_SEARCH = 0x08;
constexpr uint8_t MOVED_DIAGONAL_DETOUR = 0x10;

// Timed action codes (byte 19) and how long each lasts; the renderer shows the code as an
// icon above the unit.
constexpr uint8_t TIMED_ACTION_HUNGRY = 0;        // a hungry soldier, or a unit setting out to eat
constexpr uint16_t HUNGRY_SOLDIER_TICKS = 500;
constexpr uint16_t GOING_TO_EAT_TICKS = 250;
constexpr uint8_t TIMED_ACTION_GOING_HOME = 1;    // setting out for its home or new workplace
constexpr uint16_t GOING_HOME_TICKS = 200;
constexpr uint8_t TIMED_ACTION_STARVING = 5;
constexpr uint16_t STARVING_TICKS = 80;
constexpr uint8_t TIMED_ACTION_LONG_IDLE = 6;     // a citizen idle for more than 120 ticks
constexpr uint16_t LONG_IDLE_TICKS = 40;

// Below this condition a person is hungry.
constexpr uint8_t HUNGRY_CONDITION = 40;
// Condition after a meal brought to a soldier.
constexpr uint8_t FED_CONDITION = 250;

// A step starts with this much progress and ends at 0.
constexpr uint16_t STEP_PROGRESS_FULL = 256;
// Pixels between the centres of two neighbouring tiles.
constexpr int TILE_PIXELS = 40;

// Soldier classes (UNIT::SoldierClass).
constexpr uint8_t SOLDIER_CLASS_NONE = 255;
constexpr uint8_t SOLDIER_CLASS_RANGED = 2;
constexpr uint8_t SOLDIER_CLASS_MOUNTED = 3;

// House type that keeps recruits instead of a worker.
constexpr uint8_t HOUSE_TYPE_BARRACKS = 21;

#pragma pack(push, 1)
struct UNIT_IDLE_DATA {
  uint16_t idleTicks;  // 34
};
struct UNIT_WALK_DATA {
  uint8_t targetX;  // 34
  uint8_t targetY;  // 35
  int16_t path;     // 36, -1 none
  uint8_t mode;     // 38, UNIT_WALK_MODE
  uint8_t flags;    // 39, MOVED_*
  union {           // 40
    uint8_t waitTicks;     // mode 1
    uint8_t detourFacing;  // mode 2: the facing before the detour, 255 a fresh detour
    uint8_t turnTo;        // modes 3 and 5: the direction to turn to
  };
  union {           // 41
    uint8_t tries;      // mode 1: failed tries
    uint8_t detourOut;  // mode 2: the direction out, 255 none
  };
  uint8_t detourBack;    // 42, mode 2: the direction back, 255 none
  uint16_t detourTicks;  // 43, mode 2
};
struct UNIT_DOORWAY_DATA {
  int16_t house;     // 34
  int32_t entering;  // 36: 1 entering, 0 leaving
  uint8_t doorY;     // 40: door y, added to y by the renderer
  int8_t doorX;      // 41: door x - 20 (signed), added to x by the renderer
};
struct UNIT_HOUSE_ATTACK_DATA {
  int16_t house;   // 34
  uint16_t pause;  // 36
};
struct UNIT_STORM_DATA {
  uint16_t stepsLeft;  // 34
  int32_t charging;    // 36
};
struct UNIT_FIGHT_DATA {
  uint16_t enemy;  // 34
  uint16_t pause;  // 36
};
struct UNIT_DYING_DATA {
  uint16_t ticksLeft;  // 34
};
struct UNIT_LEAVING_DATA {
  int16_t nextVisitor;  // 34: next unit of the house's visitor list, -1 end
  int16_t house;        // 36
  uint16_t waitTicks;   // 38: ticks before the next try to step out
};
struct UNIT_INSIDE_DATA {
  int16_t house;         // 34
  int16_t nextOccupant;  // 36: next unit of the house's occupant list, -1 end
  uint16_t entered;      // 38: 0 on entering
};
union UNIT_STATE_DATA {
  uint8_t raw[11];
  UNIT_IDLE_DATA idle;
  UNIT_WALK_DATA walk;
  UNIT_DOORWAY_DATA doorway;
  UNIT_HOUSE_ATTACK_DATA houseAttack;
  UNIT_STORM_DATA storm;
  UNIT_FIGHT_DATA fight;
  UNIT_DYING_DATA dying;
  UNIT_LEAVING_DATA leaving;
  UNIT_INSIDE_DATA inside;
};

struct UNIT_SERF_DATA {
  uint8_t ware;  // 45, carried ware, 255 none
  int16_t job;   // 46, delivery job, -1 none
};
struct UNIT_BUILDER_DATA {
  uint8_t workKind;       // 45
  uint8_t workCountdown;  // 46
  int16_t target;         // 47: plan, job or house, -1 none
  uint8_t levelHeight;    // 49
  uint8_t houseType;      // 50
  uint8_t cellsToLevel;   // 51, 255 done
};
struct UNIT_WORKER_DATA {
  int32_t workResult;   // 45: 1 when the outside work produced something
  uint16_t countdown;   // 49
  uint8_t workFacing;   // 51, 255 none
};
struct UNIT_SOLDIER_DATA {
  uint16_t cleared;      // 45: 0 at creation
  int16_t group;         // 47, -1 without a group
  uint8_t leader;        // 49: 1 for the group's leader
  int32_t foodRequest;   // 50: 1 while a food request is open
};
union UNIT_TYPE_DATA {
  uint8_t raw[9];
  UNIT_SERF_DATA serf;
  UNIT_BUILDER_DATA builder;
  UNIT_WORKER_DATA worker;
  UNIT_SOLDIER_DATA soldier;
};

struct UNIT {
  uint8_t type;             // 0: 0-34, UNIT_SLOT_FREE for a free slot
  uint16_t hitPoints;       // 1
  uint8_t owner;            // 3: player 0-7
  uint32_t clearedAtBirth;  // 4: 0 when a person is created
  uint8_t x;                // 8: tile
  uint8_t y;                // 9
  uint8_t facing;           // 10: direction 0-7
  uint8_t wantedFacing;     // 11: while turning, NO_FACING none
  uint16_t lastSprite;      // 12: written by the map object renderer
  uint16_t animStep;        // 14: counts up while the unit acts or walks
  uint8_t condition;        // 16: food, death at 0
  uint16_t actionTicks;     // 17: ticks left of the timed action
  uint8_t actionCode;       // 19: timed action, NO_TIMED_ACTION none
  int16_t home;             // 20: house the unit works for or lives in, -1 none
  uint16_t stepSpeed;       // 22: progress removed per tick
  uint16_t stepProgress;    // 24: 256 when a step starts, 0 standing
  int16_t offsetX;          // 26: pixels of the previous position relative to the tile
  int16_t offsetY;          // 28
  uint32_t swapFlag;        // 30: 1 when the last step was a swap
  UNIT_STATE_DATA s;        // 34-44, by state
  UNIT_TYPE_DATA t;         // 45-53, by type
  uint8_t state;            // 54: UNIT_STATE
  uint8_t subState;         // 55: UNIT_SUB_STATE
  uint8_t workAnimation;    // 56: action row drawn while standing, 255 none
  uint8_t carriedAnimation; // 57: row of the carried item, 255 none

  bool IsUsed() const { return type != UNIT_SLOT_FREE; }
  bool IsPerson() const { return type < 24; }
  bool IsAnimal() const { return type >= 24 && type != UNIT_SLOT_FREE; }
  bool IsSoldier() const { return type >= 14 && type <= 23; }
  bool IsRanged() const { return type == 17 || type == 18; }
  // Soldiers that fight hand to hand (and so attack hostile neighbours on their own).
  bool IsMeleeSoldier() const { return IsSoldier() && !IsRanged(); }
  bool IsSerf() const { return type == 0; }
  bool IsBuilder() const { return type == 9; }
  bool IsStanding() const { return stepProgress == 0; }
  bool IsTurning() const { return wantedFacing != NO_FACING; }
  bool IsWalking() const { return state == US_WALKING; }
  // The unit's group, or NO_GROUP_INDEX for every unit that is not a grouped soldier.
  int16_t GroupIndex() const { return IsSoldier() ? t.soldier.group : NO_GROUP_INDEX; }

  void SetState(uint8_t newState) { state = newState; }
  void SetSubState(uint8_t newSubState) { subState = newSubState; }
  void StartTimedAction(uint8_t code, uint16_t ticks) {
    actionCode = code;
    actionTicks = ticks;
  }
  // The dispatcher's count-down: the ticks run out, then the action ends.
  void CountDownTimedAction();
  // Clears the fields that belong to the current state. Never frees a path.
  void ClearStateTargets();
  // A serf drops its ware and job, a builder its plan, job or house.
  void ResetJobByType();
  void ResetHitPoints();
  // The common way out of every activity: idle, no sub-state, no home.
  void StopAndIdle();
  void ChangeType(uint8_t newType);
  // 0 for types 14-16 and 23, 1 for 19-20, 2 ranged (17-18), 3 mounted (21-22), else 255.
  uint8_t SoldierClass() const;
  // A person standing idle: walkers may push it aside.
  bool CanBeShoved() const { return IsPerson() && state == US_IDLE && stepProgress == 0; }

  // Steps and turns (unit_movement.cpp).
  void AdvanceStep();
  // True when already facing `direction`; otherwise starts the turn and makes one step of it.
  bool TurnTo(uint8_t direction);
  // One eighth of the turn towards the wanted facing; true when the turn is finished.
  bool TurnStep();
  // Waits in front of the occupied tile ahead: walk mode 1, facing set at once.
  void SetWaitDirection(uint8_t direction, uint8_t waitTicks);

  // Routes (unit_routes.cpp). Each returns false and leaves the unit as it was when no
  // path record is free or no way is found.
  bool RouteTo(uint8_t targetX, uint8_t targetY, bool targetCheck, bool roadsFirst);
  bool RouteToHouse(int16_t house);
  bool RouteToHouseDirect(int16_t house);
  bool Reroute();
  // A builder sets out for a house it works on (sub-state 5) or for a plan's tile
  // (sub-state 4 once the way is found).
  bool RouteForHouseWork(uint8_t targetX, uint8_t targetY, uint8_t houseType);
  bool RouteForPlanWork(uint8_t targetX, uint8_t targetY);
  // Moves (x, y) to the first walkable tile on the rings 1 to 5 around it; false when none.
  bool MoveTargetToWalkable(uint8_t* targetX, uint8_t* targetY) const;
  // Frees the walking unit's path (if any) and forgets it.
  void FreePath();

  // Errands of citizens (unit_behaviour_idle.cpp). Each is false when the unit has no
  // such place or no way there, and leaves the unit as it was.
  // To the best guest house: sub-state 1.
  bool GoEat();
  // To its home by road first; an unreachable home asks for a new worker and is dropped.
  bool GoHome();
  // The same, straight across country.
  bool GoHomeDirect();

  // Serf jobs (unit_behaviour_serf.cpp).
  // At `house`'s door: the ware is picked up from the supplier or handed to the destination.
  void PickUpOrDeliver(int16_t house);
  // A job that ends next to the unit's target (a site's door, a builder's tile, a soldier)
  // is done without walking further; true when it was.
  bool ArriveForJob();
  // Sets out with the carried ware for the job's destination; false without a job or a way.
  bool CarryToDestination();
  // A soldier's food arrives.
  void Feed(uint8_t ware);
  // A builder waiting for a ware gives up the job (it is removed).
  void DropBuilderJob();

  // Fighting (unit_combat_*.cpp). Whether this unit may be attacked by `player`: never
  // animals, units in or at a house, dying units, own or allied units.
  bool IsHostileTo(uint8_t player) const;
  // The first unit on a neighbour tile (N, E, S, W, then the diagonals) hostile to this
  // unit's owner, or NO_UNIT.
  uint16_t FindAdjacentEnemy() const;
  // Starts a fight with `enemy` on a neighbour tile (state 6); false when it stands elsewhere.
  bool AttackUnit(uint16_t enemy);
  // Starts hitting `house` from this tile, turned to `direction` (state 4).
  bool StartAttackHouse(int16_t house, uint8_t direction);
  // A ranged soldier starts shooting at `house` from where it stands (state 4).
  bool StartShootHouse(int16_t house);
  // Starts dying (state 9), once: a unit already dying goes on as it was.
  void Die();

 private:
  bool RouteHome(bool roadsFirst);
};
#pragma pack(pop)

static_assert(sizeof(UNIT_STATE_DATA) == 11);
static_assert(sizeof(UNIT_TYPE_DATA) == 9);
static_assert(sizeof(UNIT) == 58);
static_assert(offsetof(UNIT, type) == 0);
static_assert(offsetof(UNIT, hitPoints) == 1);
static_assert(offsetof(UNIT, owner) == 3);
static_assert(offsetof(UNIT, clearedAtBirth) == 4);
static_assert(offsetof(UNIT, x) == 8);
static_assert(offsetof(UNIT, y) == 9);
static_assert(offsetof(UNIT, facing) == 10);
static_assert(offsetof(UNIT, wantedFacing) == 11);
static_assert(offsetof(UNIT, lastSprite) == 12);
static_assert(offsetof(UNIT, animStep) == 14);
static_assert(offsetof(UNIT, condition) == 16);
static_assert(offsetof(UNIT, actionTicks) == 17);
static_assert(offsetof(UNIT, actionCode) == 19);
static_assert(offsetof(UNIT, home) == 20);
static_assert(offsetof(UNIT, stepSpeed) == 22);
static_assert(offsetof(UNIT, stepProgress) == 24);
static_assert(offsetof(UNIT, offsetX) == 26);
static_assert(offsetof(UNIT, offsetY) == 28);
static_assert(offsetof(UNIT, swapFlag) == 30);
static_assert(offsetof(UNIT, s) == 34);
static_assert(offsetof(UNIT, s.walk.targetY) == 35);
static_assert(offsetof(UNIT, s.walk.path) == 36);
static_assert(offsetof(UNIT, s.walk.mode) == 38);
static_assert(offsetof(UNIT, s.walk.flags) == 39);
static_assert(offsetof(UNIT, s.walk.waitTicks) == 40);
static_assert(offsetof(UNIT, s.walk.tries) == 41);
static_assert(offsetof(UNIT, s.walk.detourBack) == 42);
static_assert(offsetof(UNIT, s.walk.detourTicks) == 43);
static_assert(offsetof(UNIT, s.doorway.entering) == 36);
static_assert(offsetof(UNIT, s.doorway.doorY) == 40);
static_assert(offsetof(UNIT, s.doorway.doorX) == 41);
static_assert(offsetof(UNIT, s.storm.charging) == 36);
static_assert(offsetof(UNIT, s.fight.pause) == 36);
static_assert(offsetof(UNIT, s.leaving.house) == 36);
static_assert(offsetof(UNIT, s.leaving.waitTicks) == 38);
static_assert(offsetof(UNIT, s.inside.nextOccupant) == 36);
static_assert(offsetof(UNIT, s.inside.entered) == 38);
static_assert(offsetof(UNIT, t) == 45);
static_assert(offsetof(UNIT, t.serf.job) == 46);
static_assert(offsetof(UNIT, t.builder.target) == 47);
static_assert(offsetof(UNIT, t.builder.levelHeight) == 49);
static_assert(offsetof(UNIT, t.builder.houseType) == 50);
static_assert(offsetof(UNIT, t.builder.cellsToLevel) == 51);
static_assert(offsetof(UNIT, t.worker.countdown) == 49);
static_assert(offsetof(UNIT, t.worker.workFacing) == 51);
static_assert(offsetof(UNIT, t.soldier.group) == 47);
static_assert(offsetof(UNIT, t.soldier.leader) == 49);
static_assert(offsetof(UNIT, t.soldier.foodRequest) == 50);
static_assert(offsetof(UNIT, state) == 54);
static_assert(offsetof(UNIT, subState) == 55);
static_assert(offsetof(UNIT, workAnimation) == 56);
static_assert(offsetof(UNIT, carriedAnimation) == 57);
