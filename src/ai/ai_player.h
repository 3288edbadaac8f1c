#pragma once
// AI_PLAYER: the computer player of one player of a single-player game: its character
// (the parameter block the mission script sets), three countdowns, and its town builder,
// wish list, recruiter and army. Its savegame block of 1542 bytes follows the session
// record, one per computer player, in player order.
//
// The objects live in a table beside the session record, one slot per player; the
// player record's AI field only says whether its slot holds one (pointers are never
// stored). Once per second of game time (the AI tick) it chooses the next house to build
// and lets the builder, the recruiter and the army work when their countdowns run out;
// all of them act by pushing the player commands a person's clicks push (only a failed
// project withdraws its own plan or unfinished house directly).
#include <cstddef>
#include <cstdint>
#include <memory>

#include "ai/ai_army.h"
#include "ai/ai_builder.h"
#include "ai/ai_recruiter.h"
#include "ai/ai_wishlist.h"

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

  // The AI tick, once per second of game time: the build turn, the recruiter and the army,
  // each when its countdown has run out. While building is disabled the build countdown
  // holds where it stands (so it never wraps round to a wait of 65535 ticks).
  void Tick();

  // The session's notices: an enemy group at (x, y) attacked the player; a group of any
  // player was removed.
  void OnAttacked(uint16_t group, uint8_t x, uint8_t y);
  void OnGroupRemoved(uint16_t group);

  // The world's hooks, routed to the builder and the army.
  // Command 29 of this player ran: the plan kind and tile, whether a plan was placed.
  void OnPlanPlaced(uint8_t kind, uint8_t x, uint8_t y, bool placed, uint16_t plan);
  // A builder unit turned a house plan into the site `house`.
  void SetProjectHouse(int16_t house);
  // The project cannot go on where it is (a site demolished, a plan out of reach or
  // refused by the ground): it starts again.
  void RestartProject();
  // A house of the player was finished or placed by the script; the town area takes in
  // its position (x, y).
  void OnHouseFinished();
  void ExtendTownArea(uint8_t x, uint8_t y);
  // A built workshop of the player was demolished.
  void OnWorkshopRemoved(int16_t house);
  // A workshop order of the player was raised by `amount` pieces of `ware`.
  void AddOrderedWeapons(uint8_t ware, int amount);

  // The savegame block. Load refuses (0, and the object unchanged) a short block or one
  // whose player bytes do not name this object's player. A build countdown above its
  // reload value (a game saved after that countdown wrapped) comes back as the reload value.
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
  AI_BUILDER builder;
  AI_WISHLIST wishlist;
  AI_RECRUITER recruiter;
  AI_ARMY army;

 private:
  void BuildTurn();
  void ChooseHouse();
  void LinkParts();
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
// The AI tick of every computer player below `playerCount` that `isComputer` names and
// that has an object, in player order.
void TickComputerPlayers(uint8_t playerCount, bool (*isComputer)(uint8_t player));
