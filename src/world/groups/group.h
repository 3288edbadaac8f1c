#pragma once
// GROUP: a military group, up to 80 soldiers of one owner and one soldier class that stand
// in rows behind a leader, turn, change width and carry out orders together. A 192-byte
// record of the GROUP_POOL; savegames store it raw, so every offset below is part of the
// savegame format. Members and the leader are unit indices.
//
// Orders flow from pending to current: the setters write a pending order with its
// arguments, the group's next turn (Update) starts it, and a current order runs until it
// ends and leaves GO_NONE behind, after which the group re-forms.
#include <cstddef>
#include <cstdint>

struct UNIT;

constexpr int GROUP_MAX_MEMBERS = 80;
constexpr uint8_t GROUP_SLOT_FREE = 255;
constexpr int16_t NO_GROUP_MEMBER = -1;
constexpr uint16_t NO_GROUP_LEADER = 0xFFFF;
constexpr uint8_t GROUP_KEEP_FACING = 255;

// Order codes (current and pending).
enum GROUP_ORDER : uint8_t {
  GO_WALK = 0,          // to (arg 1, arg 2), then face arg 3 (255 keep)
  GO_ATTACK_AT = 1,     // at (arg 1, arg 2): becomes a walk, a unit attack or a house attack
  GO_ATTACK_UNIT = 2,
  GO_ATTACK_HOUSE = 3,
  GO_HALT = 4,          // halt and re-form
  GO_TURN_RIGHT = 5,
  GO_TURN_LEFT = 6,
  GO_SET_WIDTH = 7,     // width := arg 1
  GO_FIGHT = 8,
  GO_SPLIT = 9,
  GO_STORM = 10,        // foot soldiers of class 0 only
  GO_UNUSED = 11,
  GO_FEED = 12,
  GO_NONE = 13,
  GO_CODE_COUNT = 14
};

// Soldier classes that change what a group does: foot soldiers are the only ones that
// storm, ranged soldiers shoot instead of closing in.
constexpr uint8_t GROUP_KIND_FOOT = 0;
constexpr uint8_t GROUP_KIND_RANGED = 2;

#pragma pack(push, 1)
struct GROUP_WALK_STATE {
  uint8_t targetX;      // 174
  uint8_t targetY;      // 175
  uint8_t finalFacing;  // 176, GROUP_KEEP_FACING keeps the facing
  uint8_t spare;        // 177
};
struct GROUP_ATTACK_STATE {
  uint16_t target;  // 174: unit (order 2) or house (order 3)
  uint16_t spare;   // 176
};
struct GROUP_STORM_STATE {
  uint16_t row;             // 174: the row storming now
  uint16_t turnsToNextRow;  // 176: group turns until the next row sets off
};
union GROUP_ORDER_STATE {
  uint8_t raw[4];
  GROUP_WALK_STATE walk;
  GROUP_ATTACK_STATE attack;
  GROUP_STORM_STATE storm;
  int32_t formationComplete;  // order 13: 1 when every member stood in its place at the last check
};

struct GROUP {
  uint8_t owner;         // 0
  uint8_t kind;          // 1: soldier class of the members, GROUP_SLOT_FREE for a free record
  uint16_t leader;       // 2: unit, NO_GROUP_LEADER none
  uint8_t facing;        // 4: 0-7
  uint8_t wantedFacing;  // 5: 255 none
  uint16_t width;        // 6: members per row
  uint16_t count;        // 8
  int16_t members[GROUP_MAX_MEMBERS];  // 10: packed from the start, NO_GROUP_MEMBER after
  uint8_t currentOrder;  // 170
  uint8_t pendingOrder;  // 171
  uint8_t x;             // 172: the leader's tile, or the target of a walk
  uint8_t y;             // 173
  GROUP_ORDER_STATE state;  // 174, by current order
  int32_t args[3];       // 178: order arguments 1-3
  uint16_t index;        // 190: the group's own index in the pool

  bool IsUsed() const { return kind != GROUP_SLOT_FREE; }
  bool IsRanged() const { return kind == GROUP_KIND_RANGED; }

  // --- Members and leader (group_members.cpp).
  void Init(uint16_t ownIndex, uint16_t unit);
  bool AddMember(uint16_t unit);
  bool RemoveMember(uint16_t unit);
  // A member died: it leaves, and the group goes with its last member.
  void RemoveUnit(uint16_t unit);
  void ChooseLeader();
  void ClampWidth();
  // The member unit at list position `position`, or null for an empty entry or an entry
  // that names no used soldier.
  UNIT* MemberAt(int position) const;
  // The leader unit, or null when the leader names no used soldier.
  UNIT* LeaderUnit() const;
  // The member nearest to (x, y) by tile distance, the first on equal distances; -1 none.
  int32_t NearestMember(uint8_t x, uint8_t y) const;
  // The nearest member below 15 tiles from (x, y) that fights, else the nearest member.
  bool FindMemberNear(uint8_t* x, uint8_t* y) const;

  // --- Formation (group_formation.cpp).
  void GetLeaderPosition(uint8_t* outX, uint8_t* outY) const;
  void GetFormationOrigin(int* outX, int* outY) const;
  // Sends every member to its slot; true when all stand there facing the group's way.
  bool ArrangeFormation();
  bool TurnLeft();
  bool TurnRight();
  bool Widen();
  bool Narrow();
  void SetWantedFacing(uint8_t facing);
  // One eighth of the group's turn once its formation stands; true when it turned.
  bool TurnStep();
  void SetFacingAndWidth(uint8_t newFacing, uint16_t newWidth);

  // --- Walking and stopping (group_movement.cpp).
  bool MoveTo(uint8_t targetX, uint8_t targetY);
  bool StopMembers();

  // --- Link (group_link.cpp): the other group's members join this one.
  bool Link(uint16_t other);

  // --- The group's turn (group_update.cpp).
  void Update();

  // --- Order setters (group_orders_setters.cpp).
  void SetPendingOrder(uint8_t code, int32_t arg1, int32_t arg2, int32_t arg3);
  bool OrderHalt();
  bool OrderLink(uint16_t other);
  bool OrderSplit();
  bool OrderWalk(uint8_t targetX, uint8_t targetY, uint8_t finalFacing);
  bool OrderAttackAt(uint8_t targetX, uint8_t targetY);
  bool OrderFeed();
  bool OrderStorm();
  bool OrderTurnLeft();
  bool OrderTurnRight();
  bool OrderWiden();
  bool OrderNarrow();
  void EnterFight();

  // --- Attacks (group_orders_attack.cpp).
  bool ResolveAttackAt(uint8_t targetX, uint8_t targetY);
  bool AttackUnit();
  bool AttackHouse();
  // Removal hooks: an attack on the removed unit or house ends with a halt.
  void OnUnitRemoved(uint16_t unit);
  void OnHouseRemoved(int16_t house);

  // --- Fights (group_orders_fight.cpp).
  bool UpdateMeleeFight();
  bool AssignRangedTargets();

  // --- Storm (group_orders_storm.cpp).
  void StormRow();
  bool ContinueStorm();

  // --- Split and food (group_orders_split.cpp, group_orders_food.cpp).
  bool Split();
  void RequestFood();

 private:
  // The member in the middle of the front row leads; false when there is none.
  bool PickLeader();
  bool RunPendingOrder();
  void ContinueCurrentOrder();
  bool UpdateCurrentFight();
  bool UpdateCurrentStorm();
  void FinishWalk();
  bool StartAttackAt();
  bool StartStorm();
  void ClearOrderState() { state.formationComplete = 0; }
};
#pragma pack(pop)

static_assert(sizeof(GROUP_ORDER_STATE) == 4);
static_assert(sizeof(GROUP) == 192);
static_assert(offsetof(GROUP, kind) == 1);
static_assert(offsetof(GROUP, leader) == 2);
static_assert(offsetof(GROUP, facing) == 4);
static_assert(offsetof(GROUP, wantedFacing) == 5);
static_assert(offsetof(GROUP, width) == 6);
static_assert(offsetof(GROUP, count) == 8);
static_assert(offsetof(GROUP, members) == 10);
static_assert(offsetof(GROUP, currentOrder) == 170);
static_assert(offsetof(GROUP, pendingOrder) == 171);
static_assert(offsetof(GROUP, x) == 172);
static_assert(offsetof(GROUP, y) == 173);
static_assert(offsetof(GROUP, state) == 174);
static_assert(offsetof(GROUP, state.walk.finalFacing) == 176);
static_assert(offsetof(GROUP, state.storm.turnsToNextRow) == 176);
static_assert(offsetof(GROUP, args) == 178);
static_assert(offsetof(GROUP, index) == 190);

// The formation steps of a facing: a row runs along the column step, rows stack along the
// row step, so row 0 is the front.
struct FORMATION_STEPS {
  int8_t columnX, columnY, rowX, rowY;
};
const FORMATION_STEPS& FormationSteps(uint8_t facing);
