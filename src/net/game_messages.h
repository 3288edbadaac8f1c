#pragma once
// The messages of a running network game: turn (19), chat (20), command list (21) and
// new host (23), and the checks every received one passes before anything reads it.
//
// Turns and command lists carry the sync tick they were built for in the header's first
// four reserved bytes, so that after a host change every machine can tell which list it has
// already executed.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "net/lobby_table.h"
#include "net/net_message.h"

enum GAME_MESSAGE_TYPE : int32_t {
  GAME_MSG_SYSTEM = -1,
  GAME_MSG_TURN = 19,
  GAME_MSG_CHAT = 20,
  GAME_MSG_COMMANDS = 21,
  GAME_MSG_NEW_HOST = 23,
};

// System message types of the session service that the game acts on.
enum SYSTEM_NOTICE_TYPE : int32_t {
  SYSTEM_DESTROY_PLAYER = 5,
  SYSTEM_DELETE_PLAYER_FROM_GROUP = 33,
  SYSTEM_BECAME_HOST = 257,
  SYSTEM_DELETE_GROUP_FROM_GROUP = 262,
};

constexpr size_t NET_HEADER_SIZE = sizeof(NET_MESSAGE);
constexpr uint16_t TURN_MAX_COMMANDS = 100;
constexpr uint16_t LIST_MAX_COMMANDS = 500;
constexpr size_t COMMAND_RECORD_SIZE = 18;
constexpr size_t CHAT_FLAGS_SIZE = 6 * sizeof(int32_t);
constexpr size_t CHAT_MAX_TEXT = 1000;
constexpr size_t SYSTEM_NOTICE_FIRST_ID = 48;

// The sync tick a turn or a command list was built for.
inline uint32_t MessageSyncTick(const NET_MESSAGE& header) {
  uint32_t tick;
  std::memcpy(&tick, header.reserved, sizeof tick);
  return tick;
}
inline void SetMessageSyncTick(NET_MESSAGE& header, uint32_t tick) {
  std::memcpy(header.reserved, &tick, sizeof tick);
}

// The player id a system notice is about (its first id).
inline int32_t NoticePlayerId(const NET_MESSAGE& notice) {
  int32_t id;
  std::memcpy(&id, reinterpret_cast<const uint8_t*>(&notice) + SYSTEM_NOTICE_FIRST_ID, sizeof id);
  return id;
}
inline bool IsPlayerLeftNotice(int32_t systemType) {
  return systemType == SYSTEM_DESTROY_PLAYER || systemType == SYSTEM_DELETE_PLAYER_FROM_GROUP ||
         systemType == SYSTEM_DELETE_GROUP_FROM_GROUP;
}

// What a received block is checked against: the lobby table (who holds which slot), the
// sender's id as the session service reports it, and the id of the current host.
struct GAME_MESSAGE_CONTEXT {
  const LOBBY_TABLE* lobby;
  int32_t sender;
  int32_t hostId;
};

// Null when the block may be handled, else why it is dropped. Checks the size against the
// header, that a system notice was built locally, that the sender holds the slot it claims,
// and each type's own rules: a turn of at most 100 records and a list of at most 500, both
// exactly 2 + 18 n bytes, a turn's records all of its sender and none of them a player-left
// entry (only a list holds those), a terminated chat text, a new-host message of exactly one
// lobby table from the peer the session made host.
const char* CheckGameMessage(const uint8_t* block, size_t size, const GAME_MESSAGE_CONTEXT& context);
