/*
 * Builds lobby blocks, checks received ones and cleans received tables. CheckLobbyMessage works
 * from the header to the payload: the sizes first, then the type's entry in kRules for sender and
 * length, then the contents of chat lines and tables. LOBBY_ROOM runs it before it copies a
 * payload. A table that passes still needs SanitiseReceivedTable, because the check looks at its
 * chosen map alone.
 */
#include "menu/lobby_messages.h"

#include <cstring>

#include "net/savegame_transfer.h"
#include "net/net_message.h"

// The block starts zeroed, so header fields not set here go out as zero. `payload` may be null
// when `size` is 0. A one-byte answer gives a 57-byte block whose payloadSize is 1.
std::vector<uint8_t> BuildLobbyMessage(int32_t type, const void* payload, size_t size) {
  std::vector<uint8_t> block(NET_MESSAGE_HEADER_SIZE + size, 0);
  NET_MESSAGE header{};
  header.type = type;
  header.payloadSize = static_cast<int32_t>(size);
  std::memcpy(block.data(), &header, sizeof header);
  if (size) std::memcpy(block.data() + NET_MESSAGE_HEADER_SIZE, payload, size);
  return block;
}

namespace {

// Who may send a type, and the payload size it must have (-1: any size the type checks).
enum class SENDER { ANYONE, HOST, CLIENT_TO_HOST };
struct LOBBY_RULE {
  int32_t type;
  SENDER sender;
  int32_t size;
};

// A type without an entry here is refused, so a new message needs its row as well as its enum
// value.
constexpr LOBBY_RULE kRules[] = {
    {LOBBY_MSG_CHAT, SENDER::ANYONE, -1},
    {LOBBY_MSG_HOST_LEFT, SENDER::HOST, 0},
    {LOBBY_MSG_TABLE, SENDER::HOST, sizeof(LOBBY_TABLE)},
    {LOBBY_MSG_TABLE_REQUEST, SENDER::CLIENT_TO_HOST, 0},
    {LOBBY_MSG_SLOT_REQUEST, SENDER::CLIENT_TO_HOST, sizeof(LOBBY_SLOT_REQUEST)},
    {LOBBY_MSG_START, SENDER::HOST, sizeof(LOBBY_TABLE)},
    {LOBBY_MSG_START_ACK, SENDER::CLIENT_TO_HOST, 1},
    {LOBBY_MSG_TRANSFER_START, SENDER::HOST, sizeof(LOBBY_TABLE)},
    {LOBBY_MSG_MAP, SENDER::HOST, sizeof(int32_t)},
    {LOBBY_MSG_POSITION_OPTION, SENDER::HOST, 1},
    {LOBBY_MSG_WARE_OPTION, SENDER::HOST, 1},
};

const LOBBY_RULE* RuleOf(int32_t type) {
  for (const LOBBY_RULE& rule : kRules)
    if (rule.type == type) return &rule;
  return nullptr;
}

}  // namespace

const char* CheckLobbyMessage(const uint8_t* block, size_t size, const LOBBY_CHECK_CONTEXT& context) {
  if (!block || size < NET_MESSAGE_HEADER_SIZE) return "shorter than a header";
  NET_MESSAGE header;
  std::memcpy(&header, block, sizeof header);
  if (header.type == NET_MESSAGE_SYSTEM_NOTICE) return "a system notice from a peer";
  if (header.payloadSize < 0 || static_cast<size_t>(header.payloadSize) != size - NET_MESSAGE_HEADER_SIZE)
    return "payload size disagrees with the block";
  // The transfer screen's messages are checked by the transfer itself.
  if (header.type >= SAVEGAME_TRANSFER::MSG_HEADER && header.type <= SAVEGAME_TRANSFER::MSG_ACK) return nullptr;
  const LOBBY_RULE* rule = RuleOf(header.type);
  if (!rule) return "not a lobby message";
  const size_t payloadSize = static_cast<size_t>(header.payloadSize);
  if (rule->size >= 0 && payloadSize != static_cast<size_t>(rule->size)) return "wrong payload size";
  switch (rule->sender) {
    case SENDER::HOST:
      // The host refuses these types from everyone, so no peer's message can replace the table or
      // the options it owns.
      if (context.ownHost || context.sender != context.hostId) return "host message from another player";
      break;
    case SENDER::CLIENT_TO_HOST:
      if (!context.ownHost) return "meant for the host";
      break;
    case SENDER::ANYONE: break;
  }
  if (header.type == LOBBY_MSG_CHAT) {
    const uint8_t* text = block + NET_MESSAGE_HEADER_SIZE;
    // The length counts the terminator, so 256 bytes hold at most 255 characters.
    if (payloadSize == 0 || payloadSize > LOBBY_CHAT_MAX) return "chat line of a bad length";
    if (!std::memchr(text, '\0', payloadSize)) return "chat line not terminated";
  }
  if (header.type == LOBBY_MSG_TABLE || header.type == LOBBY_MSG_START || header.type == LOBBY_MSG_TRANSFER_START) {
    // Copied out because the payload has no guaranteed alignment for a LOBBY_TABLE.
    LOBBY_TABLE table;
    std::memcpy(&table, block + NET_MESSAGE_HEADER_SIZE, sizeof table);
    if (table.chosenMap > LOBBY_LAST_MAP) return "table with an unknown map";
  }
  return nullptr;
}

void SanitiseReceivedTable(LOBBY_TABLE& table) {
  table.Sanitise();
  for (LOBBY_SLOT& slot : table.slots) {
    slot.taken = slot.taken ? 1 : 0;
    slot.host = slot.host ? 1 : 0;
    slot.open = slot.open ? 1 : 0;
    // The order matters: a closed slot loses its holder first, then a slot without a holder loses
    // the host mark. Open 0, taken 5, host 1 ends as 0, 0, 0.
    if (!slot.open) slot.taken = 0;
    if (!slot.taken) slot.host = 0;
    // A start position the map does not have would place a player nowhere.
    if (table.mapPlayerCount > 0 && slot.startPosition >= table.mapPlayerCount) slot.startPosition = 0;
  }
}
