#pragma once
// The lobby's messages: the 56-byte header with type and payload size, then the payload,
// always sent to every player of the session, guaranteed. And the check every received one
// passes before the lobby reads it: the size agrees with the header and with the type, a
// chat line is terminated, and each type comes from whom it may come from: what only the
// host sends (tables, the start, options, "host left") from the player the session service
// made host, and what only the host reads (slot requests, acknowledgements, table requests)
// only on the host. A player who has no slot yet is known by the id the session service
// reports for it, never by an id inside the payload.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/lobby_table.h"

enum LOBBY_MESSAGE_TYPE : int32_t {
  LOBBY_MSG_SYSTEM = -1,
  LOBBY_MSG_CHAT = 0,
  LOBBY_MSG_HOST_LEFT = 1,
  LOBBY_MSG_TABLE = 2,
  LOBBY_MSG_TABLE_REQUEST = 3,
  LOBBY_MSG_SLOT_REQUEST = 4,
  LOBBY_MSG_START = 5,
  LOBBY_MSG_START_ACK = 6,
  LOBBY_MSG_TRANSFER_START = 7,
  LOBBY_MSG_MAP = 16,
  LOBBY_MSG_POSITION_OPTION = 17,
  LOBBY_MSG_WARE_OPTION = 18,
};

// Payload of a slot request: the requester's id (ignored on arrival: the sender's id is
// used) and the slot.
#pragma pack(push, 1)
struct LOBBY_SLOT_REQUEST {
  int32_t playerId;
  uint16_t slot;
};
#pragma pack(pop)
static_assert(sizeof(LOBBY_SLOT_REQUEST) == 6);

// Longest chat line, terminator included (the chat entry holds 55 characters; the name in
// front of it, with a '~' before each letter, at most 50 more).
constexpr size_t LOBBY_CHAT_MAX = 256;
// Highest chosen map a table may carry: saved network games are numbered 0-999.
constexpr uint32_t LOBBY_LAST_MAP = LOBBY_TABLE::FIRST_SAVED_GAME_MAP + 999;

// The header and the payload of a lobby message of `type`.
std::vector<uint8_t> BuildLobbyMessage(int32_t type, const void* payload, size_t size);

// Who checks a received block, and as whom.
struct LOBBY_CHECK_CONTEXT {
  int32_t sender;  // the session service's id of the sending player
  int32_t hostId;  // the player the session service takes for the host
  bool ownHost;    // this machine is the host
};

// Null when the block may be handled, else why it is dropped. A system notice (type -1) is
// never checked here: the network layer builds those itself and drops any from a peer.
const char* CheckLobbyMessage(const uint8_t* block, size_t size, const LOBBY_CHECK_CONTEXT& context);

// A table from the host made safe to read: names terminated, indexes, positions, options and
// counts in range, and no slot both closed and taken.
void SanitiseReceivedTable(LOBBY_TABLE& table);
