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
#include "net/sys_net_dplay.h"

enum GAME_MESSAGE_TYPE : int32_t {
  GAME_MSG_SYSTEM = NET_MESSAGE_SYSTEM_NOTICE,
  GAME_MSG_TURN = 19,
  GAME_MSG_CHAT = 20,
  GAME_MSG_COMMANDS = 21,
  GAME_MSG_NEW_HOST = 23,
};

// System message types of the session service that the game acts on.
enum SYSTEM_NOTICE_TYPE : int32_t {
  SYSTEM_DESTROY_PLAYER = DPSYS_DESTROYPLAYERORGROUP,
  SYSTEM_DELETE_PLAYER_FROM_GROUP = DPSYS_DELETEPLAYERFROMGROUP,
  SYSTEM_BECAME_HOST = DPSYS_HOST,
  SYSTEM_DELETE_GROUP_FROM_GROUP = DPSYS_DELETEGROUPFROMGROUP,
};

constexpr size_t NET_HEADER_SIZE = NET_MESSAGE_HEADER_SIZE;
constexpr uint16_t TURN_MAX_COMMANDS = 100;
constexpr uint16_t LIST_MAX_COMMANDS = 500;
constexpr size_t COMMAND_RECORD_SIZE = 18;
constexpr size_t CHAT_FLAGS_SIZE = 6 * sizeof(int32_t);
constexpr size_t CHAT_MAX_TEXT = 1000;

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
  NET_SYSTEM_NOTICE system;
  std::memcpy(&system, &notice, sizeof system);
  return system.firstId;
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
