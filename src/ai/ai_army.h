#pragma once
// AI_ARMY: the army of a computer player. Its 1384-byte record is saved raw in the
// player's AI block, so every offset below is part of the savegame format. It keeps one
// slot per group of the player, the threats reported against it, the defence positions
// and prepared attacks of the mission script and the script's attack positions.
//
// Every few AI ticks the army takes one of eight turns in rotation: it follows the
// player's groups, posts defenders around the town and launches prepared attacks, equips
// recruits, orders weapons, feeds hungry groups, links one-soldier groups into bigger ones
// and widens narrow formations; after each turn it answers the threats. It acts only by
// pushing the player commands a person's clicks push (link, walk, attack, feed, storm,
// widen, equip and workshop orders), and it draws no random numbers.
//
// The sub-tasks live in ai_army_*.cpp: tracking, defence positions, defending, attacks and
// the upkeep of weapons and groups.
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

class AI_PLAYER;
struct AI_PARAMETERS;
struct GROUP;

// Slot states.
constexpr uint8_t AI_SLOT_IDLE = 0;
constexpr uint8_t AI_SLOT_POSTED = 1;
constexpr uint8_t AI_SLOT_ATTACKING = 2;
constexpr uint8_t AI_SLOT_DEFENDING = 3;
constexpr uint16_t AI_DEFAULT_RADIUS = 30;
// Threats answered at once, defenders sent to one threat.
constexpr int AI_RANKED_THREATS = 5;
constexpr int AI_DEFENDERS_PER_THREAT = 4;
constexpr int AI_TURNS = 8;  // the sub-tasks the army's turns rotate through

class AI_ARMY {
 public:
  explicit AI_ARMY(uint8_t player);
  ~AI_ARMY() { Reset(); }
  // Town area 0, nothing wanted or ordered, every slot, threat and attack free, every
  // attack position unset, no script defence positions. The owner is kept.
  void Reset();

  // The computer player whose character (town defence, group sizes, attack factor) the
  // army follows. The record's owner slot stays 0: a pointer means nothing in a file, so
  // the owner lives here and is set again whenever the player is made or loaded. Without
  // an owner the default character applies.
  void SetOwner(AI_PLAYER* owner) { owner_ = owner; }
  AI_PLAYER* Owner() const { return owner_; }

  // One army turn: the sub-task of the tick counter modulo 8, then Defend, then the counter
  // moves on.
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
  // The staged attack's number of groups of `kind` (0-3); false for any other kind.
  static bool SetRequiredGroups(AI_ATTACK& attack, uint32_t kind, uint8_t amount);
  // Main attack position i (0-14) and its sub-position j (0-9); false when out of range.
  bool SetMainPosition(uint32_t i, uint8_t x, uint8_t y);
  bool SetSubPosition(uint32_t i, uint32_t j, uint8_t x, uint8_t y);

  // --- Threats (ai_army.cpp).
  // An enemy group attacked the player from (x, y): its threat gets one more report and
  // the new position, or the first free threat takes it; with all ten in use it is lost.
  void AddThreat(uint16_t group, uint8_t x, uint8_t y);
  // The group is gone: its threat is freed and its defenders become idle.
  void RemoveThreat(uint16_t group);

  // --- Weapons (ai_army_weapons.cpp).
  // A built workshop of the player is being demolished: its orders and its stock of each
  // weapon no longer count as ordered.
  void OnWorkshopRemoved(int16_t house);
  // A workshop order of the player for `ware` (16-26) was raised by `amount`.
  void AddOrderedWeapons(uint8_t ware, int amount);
  // `soldiers` more soldiers of `soldierType` are wanted: one of every weapon of its kit
  // (but the ware 26) each. A count that would pass 0xFFFF stays as it is.
  void AddKitDemand(uint8_t soldierType, uint16_t soldiers);
  // Raises the orders of the player's workshops that make `ware` by `amount`, split over
  // the workshops, by single and ten-piece order commands.
  void OrderWeapons(uint8_t ware, uint32_t amount);
  // Counts the recruits in the player's built barracks and asks each barracks to equip one
  // of them as the best soldier it has the weapons for.
  void EquipAtBarracks();

  // --- The sub-tasks, in the order of the army's turns.
  // Keeps one slot per group of the player; idle groups look out for enemy soldiers.
  void TrackGroups();                                           // ai_army_tracking.cpp
  // Sends idle groups to the defence positions.
  void PlaceDefenders();                                        // ai_army_positions.cpp
  // Launches every due prepared attack for which enough free groups are gathered.
  void RunAttacks();                                            // ai_army_attacks.cpp
  void FeedGroups();                                            // ai_army_groups.cpp
  void LinkGroups();
  void WidenGroups();
  // Slot upkeep, then the best suited groups are sent against the most pressing threats.
  void Defend();                                                // ai_army_defend.cpp

  // Up to `wanted` defence positions into `out` (room for `wanted`): the script's, or
  // points round the town area facing the hostile players. Their count.
  int GetDefencePositions(int wanted, AI_DEFENCE_POS* out) const;  // ai_army_positions.cpp

  // --- Rules of the sub-tasks, kept apart so they can be checked on their own.
  // The compass sector (0 north, clockwise to 7 north-west) in which a point lies that is
  // (dx, dy) tiles away.
  static uint8_t CompassSector(int32_t dx, int32_t dy);
  // How well a group of `ownKind` fights one of `enemyKind` (higher is better suited); 1
  // for a kind outside 0-3.
  static uint16_t Effectiveness(uint8_t ownKind, uint8_t enemyKind);
  // The men a threat may draw at most: its size x the attack factor / 100.
  static uint32_t ThreatLimit(const AI_THREAT& threat, uint16_t attackFactor);
  // The urgency of a threat: 20 per report less the men already assigned, not below 0.
  static int32_t ThreatScore(const AI_THREAT& threat);
  // The threats still to be answered, most urgent first (the earlier on equal scores),
  // at most AI_RANKED_THREATS indices into `out`; their count.
  static int RankThreats(const AI_THREAT (&threats)[AI_THREATS], uint16_t attackFactor, uint8_t* out);

  // The record raw; the owner pointer slot is written as 0 and ignored when read.
  int Save(SYS_FILE& file) const;
  int Load(SYS_FILE& file);

  AI_ARMY_RECORD& Record() { return record_; }
  const AI_ARMY_RECORD& Record() const { return record_; }

 private:
  const AI_PARAMETERS& Character() const;
  // The slot that follows `group`, or -1.
  int SlotOf(int16_t group) const;
  AI_SLOT* FirstFreeSlot();
  // The used group of this player the slot follows, or null (a vanished group).
  GROUP* GroupOfSlot(const AI_SLOT& slot) const;
  // The threat a defending slot answers, or null when its index names none in use.
  AI_THREAT* ThreatOfSlot(const AI_SLOT& slot);
  // A defending slot gives its men back to its threat.
  void GiveBackMen(AI_SLOT& slot);
  void FreeSlot(AI_SLOT& slot);
  void ScanForEnemies(const GROUP& group);
  void AddInitialKitDemand();
  void OrderMissingWeapons();
  void AdvanceCounter();
  void KeepDefendersUp();
  void KeepDefenderUp(AI_SLOT& slot, const GROUP& group);
  // Sends up to four of the best placed groups against threat `index`.
  void Answer(uint8_t index, uint16_t attackFactor);

  AI_ARMY_RECORD record_;
  AI_PLAYER* owner_ = nullptr;
};
