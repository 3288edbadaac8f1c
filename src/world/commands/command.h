#pragma once
// COMMAND: one player action on the world, an 18-byte record. Every action of the human
// player or a computer player becomes one of these, queued and executed at the game tick.
// The records travel raw inside network messages and are stored raw in savegames, so the
// layout below is part of both formats.
#include <cstddef>
#include <cstdint>

// Command codes. Codes 2 and 6 exist in the numbering but are never sent and do nothing.
enum COMMAND_CODE : uint8_t {
  CMD_NONE = 0,
  CMD_TOGGLE_REPAIR = 1,          // house
  CMD_UNUSED_2 = 2,
  CMD_HALT = 3,                   // soldier: its group halts
  CMD_LINK_GROUPS = 4,            // group A, group B: B takes over A's members
  CMD_SPLIT = 5,                  // soldier: its group splits in two
  CMD_UNUSED_6 = 6,
  CMD_WALK = 7,                   // group, x, y, facing (255 keep)
  CMD_ATTACK_AT = 8,              // group, x, y
  CMD_FEED = 9,                   // soldier: its group asks for food
  CMD_STORM = 10,                 // soldier: its group storms
  CMD_TURN_LEFT = 11,             // group
  CMD_TURN_RIGHT = 12,            // group
  CMD_WIDEN = 13,                 // group
  CMD_NARROW = 14,                // group
  CMD_EQUIP_SOLDIER = 15,         // barracks, soldier type
  CMD_DEMOLISH = 16,              // house
  CMD_SCHOOL_TRAIN = 17,          // unit type
  CMD_SCHOOL_CANCEL = 18,         // school
  CMD_SCHOOL_QUEUE_ADD = 19,      // school, unit type
  CMD_SCHOOL_QUEUE_REMOVE = 20,   // school, queue slot
  CMD_TOGGLE_STORE_ACCEPT = 21,   // storehouse, ware
  CMD_ORDER_MORE = 22,            // workshop, output slot
  CMD_ORDER_MORE_10 = 23,
  CMD_ORDER_LESS = 24,
  CMD_ORDER_LESS_10 = 25,
  CMD_TOGGLE_DELIVERIES = 26,     // house
  CMD_SET_DISTRIBUTION = 27,      // house type, ware, value
  CMD_SET_ALLIANCE = 28,          // other player, value
  CMD_PLACE_PLAN = 29,            // x, y, plan kind, house type
  CMD_REMOVE_PLAN = 30,           // x, y
  CMD_LAST_CODE = 30,             // the last code a player may send
  // Made by the host alone, inside its command list: the record's player has left the
  // network game. Every machine runs it at the same sync tick, so the player's record
  // turns inactive at the same tick everywhere.
  CMD_PLAYER_LEFT = 31,
  CMD_EXECUTED = 32               // written over the code once the record has run
};

constexpr uint8_t COMMAND_PLAYERS = 8;  // player indices 0-7

#pragma pack(push, 1)
struct COMMAND {
  uint8_t player;  // 0: 0-7
  uint8_t code;    // 1: COMMAND_CODE
  int32_t p1;      // 2: object indices and tile coordinates are checked at execution
  int32_t p2;      // 6
  int32_t p3;      // 10
  int32_t p4;      // 14
};
#pragma pack(pop)
static_assert(sizeof(COMMAND) == 18);
static_assert(offsetof(COMMAND, code) == 1);
static_assert(offsetof(COMMAND, p1) == 2);
static_assert(offsetof(COMMAND, p2) == 6);
static_assert(offsetof(COMMAND, p3) == 10);
static_assert(offsetof(COMMAND, p4) == 14);

// Whether a record read from outside could have been pushed: a player 0-7 and a code 1-30.
inline bool IsValidCommandRecord(const COMMAND& command) {
  return command.player < COMMAND_PLAYERS && command.code >= CMD_TOGGLE_REPAIR && command.code <= CMD_LAST_CODE;
}

// Whether a record of the host's command list (and so of the primary queue it fills) is
// sound: a pushed record, or the host's entry that a player has left.
inline bool IsValidListRecord(const COMMAND& command) {
  return IsValidCommandRecord(command) || (command.player < COMMAND_PLAYERS && command.code == CMD_PLAYER_LEFT);
}
