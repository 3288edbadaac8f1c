/*
 * Decides whether a received block may be handled, answering null or the reason to drop it. The
 * size is settled first, then the sender's right to its slot, then the rules of the message type,
 * so that each step reads only bytes an earlier one has found present. Nothing is kept between
 * calls.
 */
#include "net/game_messages.h"

#include "net/game_link.h"
#include "world/commands/command.h"

namespace {

// The payload of a well-sized block, or null.
const uint8_t* PayloadOf(const uint8_t* block, size_t size, const NET_MESSAGE& header) {
  // Tested before the cast: as a size_t, -1 would wrap the sum below to one byte less than the
  // header.
  if (header.payloadSize < 0) return nullptr;
  if (size != NET_HEADER_SIZE + static_cast<size_t>(header.payloadSize)) return nullptr;
  return block + NET_HEADER_SIZE;
}

// A turn (`senderSlot` 0-5) holds only its sender's pushed commands; the host's list
// (`senderSlot` -1) may also hold its player-left entries.
const char* CheckCommandList(const uint8_t* payload, size_t size, uint16_t maxCommands, int senderSlot) {
  if (size < sizeof(uint16_t)) return "a command list without its count";
  uint16_t count;
  std::memcpy(&count, payload, sizeof count);
  if (count > maxCommands) return "a command list with too many commands";
  // Three commands need exactly 2 + 3 * 18 = 56 bytes; an empty list is its count alone, 2 bytes.
  if (size != sizeof(uint16_t) + count * COMMAND_RECORD_SIZE) return "a command list whose size is not its count's";
  for (uint16_t i = 0; i < count; ++i) {
    COMMAND record;
    std::memcpy(&record, payload + sizeof(uint16_t) + i * COMMAND_RECORD_SIZE, sizeof record);
    const bool valid = senderSlot >= 0 ? IsValidCommandRecord(record) : IsValidListRecord(record);
    if (!valid) return "a command with an unknown player or code";
    if (senderSlot >= 0 && record.player != senderSlot) return "a turn with another player's command";
  }
  return nullptr;
}

const char* CheckChat(const uint8_t* payload, size_t size) {
  // The flags take 24 bytes, so 25 is the least, an empty text with its terminator, and 1025 the
  // most.
  if (size <= CHAT_FLAGS_SIZE) return "a chat message without text";
  if (size > CHAT_FLAGS_SIZE + CHAT_MAX_TEXT + 1) return "a chat message that is too long";
  if (!std::memchr(payload + CHAT_FLAGS_SIZE, 0, size - CHAT_FLAGS_SIZE)) return "a chat text without its end";
  return nullptr;
}

}  // namespace

const char* CheckGameMessage(const uint8_t* block, size_t size, const GAME_MESSAGE_CONTEXT& context) {
  if (!block || size < NET_HEADER_SIZE) return "a message shorter than its header";
  NET_MESSAGE header;
  std::memcpy(&header, block, sizeof header);
  // A notice is read through another layout (see NoticePlayerId), so it is settled before
  // payloadSize is relied on.
  if (header.type == GAME_MSG_SYSTEM) {
    // Only the session service builds notices; one from a peer is a forgery.
    if (context.sender != GAME_LINK::SYSTEM_SENDER || size != NET_HEADER_SIZE) return "a system notice from a peer";
    return nullptr;
  }
  const uint8_t* payload = PayloadOf(block, size, header);
  if (!payload) return "a message whose size does not match its header";
  const size_t payloadSize = static_cast<size_t>(header.payloadSize);
  if (header.type != GAME_MSG_TURN && header.type != GAME_MSG_CHAT && header.type != GAME_MSG_COMMANDS &&
      header.type != GAME_MSG_NEW_HOST)
    return "a message of a type the game does not know";
  if (!context.lobby || header.player >= LOBBY_TABLE::SLOTS) return "a message from no slot";
  const LOBBY_SLOT& slot = context.lobby->slots[header.player];
  // A departed player's slot keeps its playerId and loses only `taken`, so both are tested.
  if (!slot.taken || slot.playerId != context.sender) return "a message from a sender that does not hold its slot";
  switch (header.type) {
    case GAME_MSG_TURN: return CheckCommandList(payload, payloadSize, TURN_MAX_COMMANDS, header.player);
    // Any slot holder's list passes here: after a host change a client hands its list to the new
    // host, and LOCKSTEP::OnCommandList decides which one counts.
    case GAME_MSG_COMMANDS: return CheckCommandList(payload, payloadSize, LIST_MAX_COMMANDS, -1);
    case GAME_MSG_CHAT: return CheckChat(payload, payloadSize);
    case GAME_MSG_NEW_HOST:
      if (payloadSize != sizeof(LOBBY_TABLE)) return "a new-host message that is not one lobby table";
      // LOCKSTEP::OnMessage repeats the check with the sender as host, to keep a message that came
      // too early.
      if (context.sender != context.hostId) return "a new-host message from a peer that is not the host";
      return nullptr;
    default: return nullptr;
  }
}
