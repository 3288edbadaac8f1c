#pragma once
// AI_ARMY: the army of a computer player. Its 1384-byte record is saved raw in the
// player's AI block, so every offset below is part of the savegame format. It keeps one
// slot per group of the player, the threats reported against it, the defence positions
// and prepared attacks of the mission script and the script's attack positions.
//
// The army's own thinking (tracking groups, posting defenders, launching the prepared
// attacks, equipping, feeding, linking and widening) comes with the computer players;
// what is built here is the record, what the mission script writes into it, and its
// savegame form.
#include <cstddef>
#include <cstdint>

class SYS_FILE;

constexpr int AI_GROUP_SLOTS = 30;
constexpr int AI_THREATS = 10;
constexpr int AI_DEFENCE_POSITIONS = 20;
constexpr int AI_ATTACKS = 10;
constexpr int AI_MAIN_POSITIONS = 15;
constexpr int AI_SUB_POSITIONS = 10;
constexpr int AI_WEAPON_WARES = 11;  // wares 16-26
constexpr uint8_t AI_POSITION_UNSET = 255;
constexpr uint8_t AI_ATTACK_FREE = 255;
constexpr uint8_t AI_ATTACK_TARGET_POSITION = 3;
constexpr uint8_t AI_ATTACK_ONCE = 1;
constexpr uint8_t AI_GROUP_KINDS = 4;
constexpr uint8_t AI_ANY_KIND = 4;
constexpr uint16_t AI_MIN_DEFENCE_RADIUS = 12;

#pragma pack(push, 1)
// A group of the player as the army follows it.
struct AI_SLOT {
  int16_t group;         // 0: -1 free
  uint8_t seenX, seenY;  // 2: where the group was first seen
  uint8_t state;         // 4: 0 idle, 1 posted, 2 attacking, 3 defending
  uint16_t radius;       // 5: response radius
  int32_t mayJoinAttacks;  // 7
  uint16_t menCounted;   // 11: men counted against the threat
  uint16_t threat;       // 13
  uint8_t seen;          // 15: seen in the last tracking pass
  uint8_t unused;        // 16
};

// An enemy group that attacked the player.
struct AI_THREAT {
  int16_t group;       // 0: -1 free
  uint16_t members;    // 2: its member count when first reported
  uint8_t x, y;        // 4: last reported
  uint16_t assigned;   // 6: own men assigned
  uint8_t reports;     // 8
};

// A defence position of the mission script.
struct AI_DEFENCE_POS {
  uint8_t x, y;       // 0
  uint8_t facing;     // 2: 0-7
  uint8_t kind;       // 3: group kind, AI_ANY_KIND any
  uint16_t radius;    // 4: at least AI_MIN_DEFENCE_RADIUS
  int32_t attack;     // 6: copied to a posted slot's may-join-attacks
};

// A prepared attack; the mission reader stages one in its attack template.
struct AI_ATTACK {
  uint8_t type;               // 0: AI_ATTACK_FREE, AI_ATTACK_ONCE (at the counter's tick), other: whenever possible
  uint32_t counter;           // 1: game tick
  uint8_t targetX, targetY;   // 5: target kind 3
  uint8_t groups[AI_GROUP_KINDS];  // 7: groups required per group kind
  uint32_t total;             // 11: soldiers required in total
  uint8_t target;             // 15: 0 nearest group, 1 nearest house, 2 nearest of both, 3 the position
  uint16_t range;             // 16: tiles from the own start position
};

struct AI_POSITION {
  uint8_t x, y;  // x = AI_POSITION_UNSET: unset
};

struct AI_ARMY_RECORD {
  uint8_t player;                                // 0
  uint16_t wanted[AI_WEAPON_WARES];              // 1
  uint16_t ordered[AI_WEAPON_WARES];             // 23
  int32_t areaLeft, areaTop, areaRight, areaBottom;  // 45: town area
  uint16_t tickCounter;                          // 61
  uint16_t recruits;                             // 63
  uint32_t owner;                                // 65: pointer slot, written as 0
  AI_SLOT slots[AI_GROUP_SLOTS];                 // 69
  AI_THREAT threats[AI_THREATS];                 // 579
  AI_DEFENCE_POS defence[AI_DEFENCE_POSITIONS];  // 669
  int32_t scriptDefence;                         // 869
  uint8_t defenceCount;                          // 873
  AI_ATTACK attacks[AI_ATTACKS];                 // 874
  AI_POSITION mainPositions[AI_MAIN_POSITIONS];  // 1054
  AI_POSITION subPositions[AI_MAIN_POSITIONS][AI_SUB_POSITIONS];  // 1084
};
#pragma pack(pop)
static_assert(sizeof(AI_SLOT) == 17);
static_assert(offsetof(AI_SLOT, radius) == 5);
static_assert(offsetof(AI_SLOT, menCounted) == 11);
static_assert(offsetof(AI_SLOT, seen) == 15);
static_assert(sizeof(AI_THREAT) == 9);
static_assert(offsetof(AI_THREAT, assigned) == 6);
static_assert(sizeof(AI_DEFENCE_POS) == 10);
static_assert(offsetof(AI_DEFENCE_POS, radius) == 4);
static_assert(offsetof(AI_DEFENCE_POS, attack) == 6);
static_assert(sizeof(AI_ATTACK) == 18);
static_assert(offsetof(AI_ATTACK, counter) == 1);
static_assert(offsetof(AI_ATTACK, targetX) == 5);
static_assert(offsetof(AI_ATTACK, groups) == 7);
static_assert(offsetof(AI_ATTACK, total) == 11);
static_assert(offsetof(AI_ATTACK, target) == 15);
static_assert(offsetof(AI_ATTACK, range) == 16);
static_assert(sizeof(AI_ARMY_RECORD) == 1384);
static_assert(offsetof(AI_ARMY_RECORD, ordered) == 23);
static_assert(offsetof(AI_ARMY_RECORD, areaLeft) == 45);
static_assert(offsetof(AI_ARMY_RECORD, tickCounter) == 61);
static_assert(offsetof(AI_ARMY_RECORD, owner) == 65);
static_assert(offsetof(AI_ARMY_RECORD, slots) == 69);
static_assert(offsetof(AI_ARMY_RECORD, threats) == 579);
static_assert(offsetof(AI_ARMY_RECORD, defence) == 669);
static_assert(offsetof(AI_ARMY_RECORD, scriptDefence) == 869);
static_assert(offsetof(AI_ARMY_RECORD, defenceCount) == 873);
static_assert(offsetof(AI_ARMY_RECORD, attacks) == 874);
static_assert(offsetof(AI_ARMY_RECORD, mainPositions) == 1054);
static_assert(offsetof(AI_ARMY_RECORD, subPositions) == 1084);

class AI_ARMY {
 public:
  explicit AI_ARMY(uint8_t player);
  // Town area 0, nothing wanted or ordered, every slot, threat and attack free, every
  // attack position unset, no script defence positions.
  void Reset();

  // One army turn. For now only the turn counter runs on; the army's sub-tasks come with
  // the computer players' thinking.
  void Tick();

  // The town area becomes the 3 x 3 tiles around (x, y).
  void SetStartArea(uint8_t x, uint8_t y);
  // A house of the player at (x, y) was finished or placed: the town area takes it in.
  void ExtendTownArea(uint8_t x, uint8_t y);
  // Appends a script defence position while fewer than 20 are held (the radius is raised
  // to 12 when smaller) and marks that the script gave positions. Facing and kind are
  // taken as they come; the mission reader has already mapped bad ones to 0.
  void AddDefencePosition(uint8_t x, uint8_t y, uint8_t facing, uint8_t kind, uint16_t radius, int32_t attack);
  // Prepared attack `index` := the staged record; false for an index of 10 or more.
  bool SetAttack(uint32_t index, const AI_ATTACK& attack);
  // Main attack position i (0-14) and its sub-position j (0-9); false when out of range.
  bool SetMainPosition(uint32_t i, uint8_t x, uint8_t y);
  bool SetSubPosition(uint32_t i, uint32_t j, uint8_t x, uint8_t y);

  // The record raw; the owner pointer slot is written as 0 and ignored when read.
  int Save(SYS_FILE& file) const;
  int Load(SYS_FILE& file);

  AI_ARMY_RECORD& Record() { return record_; }
  const AI_ARMY_RECORD& Record() const { return record_; }

 private:
  AI_ARMY_RECORD record_;
};
