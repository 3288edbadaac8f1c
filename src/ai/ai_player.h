#pragma once
// AI_PLAYER: the computer player of one player of a single-player game: its character
// (the parameter block the mission script sets), three countdowns, and its town builder,
// wish list, recruiter and army. Its savegame block of 1542 bytes follows the session
// record, one per computer player, in player order.
//
// The objects live in a table beside the session record, one slot per player; the
// player record's AI field only says whether its slot holds one (pointers are never
// stored). The computer players' thinking (the AI tick) comes later; what is built here
// is the data the mission script fills and the savegame block.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "ai/ai_army.h"
#include "ai/ai_builder.h"

class SYS_FILE;

constexpr int AI_PLAYER_BLOCK_SIZE = 1542;
constexpr uint8_t AI_PLAYER_SLOTS = 8;

#pragma pack(push, 1)
// The character of a computer player, 37 bytes, saved raw.
struct AI_PARAMETERS {
  uint16_t buildReload;      // 0
  uint16_t recruitReload;    // 2
  uint16_t armyReload;       // 4
  uint16_t maxSites;         // 6: construction sites at which a new house is still chosen
  uint16_t reserved;         // 8: nothing reads it
  uint16_t guestDivisor;     // 10
  uint16_t towerDivisor;     // 12
  uint16_t storeDivisor;     // 14
  uint16_t builders;         // 16: CONSTRUCTORS
  uint16_t workerFactor;     // 18: WORKER_FACTOR
  uint16_t recruits;         // 20: RECRUTS
  int32_t recruitTick;       // 22: RECRUT_COUNT
  uint8_t townDefence;       // 26: TOWN_DEFENSE, percent
  uint8_t joinBelow[4];      // 27: TROUP_PARAM a, per group kind
  uint8_t formationWidth[4]; // 31: TROUP_PARAM b, per group kind
  uint16_t attackFactor;     // 35: ATTACK_FACTOR, low byte only
};

// The savegame block, in the order the parts are written.
struct AI_PLAYER_BLOCK {
  AI_BUILDER_RECORD builder;  // 0
  uint8_t wishlistPlayer;     // 106
  uint8_t recruiterPlayer;    // 107
  uint8_t recruiterChoice;    // 108
  AI_ARMY_RECORD army;        // 109
  uint8_t player;             // 1493
  AI_PARAMETERS parameters;   // 1494
  uint8_t listIndex;          // 1531
  uint32_t busy;              // 1532
  uint16_t buildCountdown;    // 1536
  uint16_t recruitCountdown;  // 1538
  uint16_t armyCountdown;     // 1540
};
#pragma pack(pop)
static_assert(sizeof(AI_PARAMETERS) == 37);
static_assert(offsetof(AI_PARAMETERS, builders) == 16);
static_assert(offsetof(AI_PARAMETERS, workerFactor) == 18);
static_assert(offsetof(AI_PARAMETERS, recruits) == 20);
static_assert(offsetof(AI_PARAMETERS, recruitTick) == 22);
static_assert(offsetof(AI_PARAMETERS, townDefence) == 26);
static_assert(offsetof(AI_PARAMETERS, joinBelow) == 27);
static_assert(offsetof(AI_PARAMETERS, formationWidth) == 31);
static_assert(offsetof(AI_PARAMETERS, attackFactor) == 35);
static_assert(sizeof(AI_PLAYER_BLOCK) == AI_PLAYER_BLOCK_SIZE);
static_assert(offsetof(AI_PLAYER_BLOCK, wishlistPlayer) == 106);
static_assert(offsetof(AI_PLAYER_BLOCK, recruiterChoice) == 108);
static_assert(offsetof(AI_PLAYER_BLOCK, army) == 109);
static_assert(offsetof(AI_PLAYER_BLOCK, player) == 1493);
static_assert(offsetof(AI_PLAYER_BLOCK, parameters) == 1494);
static_assert(offsetof(AI_PLAYER_BLOCK, listIndex) == 1531);
static_assert(offsetof(AI_PLAYER_BLOCK, busy) == 1532);
static_assert(offsetof(AI_PLAYER_BLOCK, buildCountdown) == 1536);
static_assert(offsetof(AI_PLAYER_BLOCK, armyCountdown) == 1540);

class AI_PLAYER {
 public:
  explicit AI_PLAYER(uint8_t player);
  AI_PLAYER(const AI_PLAYER&) = delete;
  AI_PLAYER& operator=(const AI_PLAYER&) = delete;

  // Initial list index, busy counter and countdowns 0, building enabled.
  void Reset();
  static const AI_PARAMETERS& DefaultParameters();

  // The savegame block. Load refuses (0, and the object unchanged) a short block or one
  // whose player bytes do not name this object's player.
  int Save(SYS_FILE& file) const;
  int Load(SYS_FILE& file);

  uint8_t player;
  AI_PARAMETERS parameters;
  uint8_t listIndex = 0;
  uint32_t busy = 0;
  uint16_t buildCountdown = 0;
  uint16_t recruitCountdown = 0;
  uint16_t armyCountdown = 0;
  int32_t buildEnabled = 1;  // SET_AI_NO_BUILD clears it; not saved
  uint8_t recruiterChoice = 0;
  AI_BUILDER builder;
  AI_ARMY army;
};

// The table beside the session record. Null for a player without a computer player (and
// for every index of 8 or more).
AI_PLAYER* AiPlayerOf(uint8_t player);
// The player's computer player, made when it has none; null for an index of 8 or more.
AI_PLAYER* CreateAiPlayer(uint8_t player);
// Deletes every computer player (session end, before a savegame is loaded).
void DeleteAllAiPlayers();
// Replaces every computer player by the given ones (a loaded savegame's; null slots have
// none afterwards). The given slots are left empty.
void ReplaceAllAiPlayers(std::unique_ptr<AI_PLAYER> (&players)[AI_PLAYER_SLOTS]);
