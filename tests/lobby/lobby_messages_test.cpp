// The checks every received lobby message passes, and the table a client copies.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "menu/lobby_messages.h"
#include "menu/lobby_slots.h"
#include "net/net_message.h"

namespace {

// Builds message blocks and hands them to CheckLobbyMessage with a context giving the sender, the
// host and whether the receiver is the host. A null result means accepted; otherwise it is a text
// with the reason. The cases vary sender, receiver, type and size, a further test varies the
// content of a table, and the last one checks how SanitiseReceivedTable forces out-of-range fields
// back into range.
constexpr int32_t kHostId = 5;
constexpr int32_t kClientId = 9;

std::vector<uint8_t> Message(int32_t type, size_t payloadSize, uint8_t fill = 0) {
  std::vector<uint8_t> payload(payloadSize, fill);
  return BuildLobbyMessage(type, payload.data(), payload.size());
}

// c_str() ends in a zero byte, so counting one byte more than size() sends the terminator along
// and stays inside the string.
std::vector<uint8_t> Chat(const std::string& text, bool terminated = true) {
  return BuildLobbyMessage(LOBBY_MSG_CHAT, text.c_str(), text.size() + (terminated ? 1 : 0));
}

}  // namespace

TEST(LobbyMessageCheck, EachTypeComesFromWhomItMay) {
  const LOBBY_CHECK_CONTEXT fromHostOnClient{kHostId, kHostId, false};
  // The sender is 10, which is neither the host nor kClientId, so it stands for another client.
  const LOBBY_CHECK_CONTEXT fromClientOnClient{kClientId + 1, kHostId, false};
  const LOBBY_CHECK_CONTEXT fromClientOnHost{kClientId, kHostId, true};
  struct CASE {
    const char* what;
    std::vector<uint8_t> block;
    LOBBY_CHECK_CONTEXT context;
    bool accepted;
  };
  std::vector<uint8_t> wrongSize = Message(LOBBY_MSG_TABLE, 403);
  // 403 is 0x193 and 402 is 0x192, so changing one byte is enough; the block still carries 403
  // payload bytes.
  wrongSize[9] = 0x92;  // the header says 402 bytes follow
  // Sizes are tried on both sides of the right one, as 402 and 404 around 403 for a table. The
  // over-long chat has LOBBY_CHAT_MAX characters plus a terminator, one byte more than that
  // constant.
  const CASE cases[] = {
      {"table from the host", Message(LOBBY_MSG_TABLE, 403), fromHostOnClient, true},
      {"table from another client", Message(LOBBY_MSG_TABLE, 403), fromClientOnClient, false},
      {"table of 402 bytes", Message(LOBBY_MSG_TABLE, 402), fromHostOnClient, false},
      {"table of 404 bytes", Message(LOBBY_MSG_TABLE, 404), fromHostOnClient, false},
      {"table sent to the host", Message(LOBBY_MSG_TABLE, 403), fromClientOnHost, false},
      {"start from a client", Message(LOBBY_MSG_START, 403), fromClientOnClient, false},
      {"transfer start from the host", Message(LOBBY_MSG_TRANSFER_START, 403), fromHostOnClient, true},
      {"host left from a client", Message(LOBBY_MSG_HOST_LEFT, 0), fromClientOnClient, false},
      {"host left from the host", Message(LOBBY_MSG_HOST_LEFT, 0), fromHostOnClient, true},
      {"option from a client", Message(LOBBY_MSG_WARE_OPTION, 1), fromClientOnClient, false},
      {"option of two bytes", Message(LOBBY_MSG_POSITION_OPTION, 2), fromHostOnClient, false},
      {"slot request on the host", Message(LOBBY_MSG_SLOT_REQUEST, 6), fromClientOnHost, true},
      {"slot request on a client", Message(LOBBY_MSG_SLOT_REQUEST, 6), fromClientOnClient, false},
      {"slot request of 5 bytes", Message(LOBBY_MSG_SLOT_REQUEST, 5), fromClientOnHost, false},
      {"start ack on the host", Message(LOBBY_MSG_START_ACK, 1), fromClientOnHost, true},
      {"table request on a client", Message(LOBBY_MSG_TABLE_REQUEST, 0), fromClientOnClient, false},
      {"chat from anyone", Chat("~B~o: hi"), fromClientOnClient, true},
      {"chat without terminator", Chat("hi", false), fromClientOnClient, false},
      {"empty chat", Message(LOBBY_MSG_CHAT, 0), fromClientOnClient, false},
      {"chat too long", Chat(std::string(LOBBY_CHAT_MAX, 'x')), fromClientOnClient, false},
      {"unknown type 15", Message(15, 0), fromHostOnClient, false},
      {"unknown type 19", Message(19, 4), fromHostOnClient, false},
      {"transfer chunk passes to the transfer", Message(11, 10), fromHostOnClient, true},
      {"system notice from a peer", Message(LOBBY_MSG_SYSTEM, 0), fromHostOnClient, false},
      {"payload size disagrees", wrongSize, fromHostOnClient, false},
      {"shorter than a header", std::vector<uint8_t>(55, 0), fromHostOnClient, false},
  };
  for (const CASE& c : cases) {
    const char* why = CheckLobbyMessage(c.block.data(), c.block.size(), c.context);
    // The reason is printed when a block is refused against expectation; the null test keeps
    // std::string from being built from a null pointer.
    EXPECT_EQ(why == nullptr, c.accepted) << c.what << (why ? std::string(": ") + why : std::string());
  }
}

TEST(LobbyMessageCheck, ATableWithAnUnknownMapIsDropped) {
  LOBBY_TABLE table{};
  // The first number past the last map. The other fields stay zero and the message goes from host
  // to client, so the map is what gets the table refused.
  table.chosenMap = LOBBY_LAST_MAP + 1;
  const std::vector<uint8_t> block = BuildLobbyMessage(LOBBY_MSG_TABLE, &table, sizeof table);
  EXPECT_NE(CheckLobbyMessage(block.data(), block.size(), {kHostId, kHostId, false}), nullptr);
}

TEST(LobbyReceivedTable, IsMadeSafeToRead) {
  LOBBY_TABLE table;
  // Puts 0xFF in every byte, so names have no terminator and the small numbers are far out of
  // range.
  std::memset(&table, 0xFF, sizeof table);
  // A valid count is set so that the limit on start positions is known: they must come back as 0
  // to 2.
  table.mapPlayerCount = 3;
  SanitiseReceivedTable(table);
  for (int k = 0; k < LOBBY_TABLE::SLOTS; ++k) {
    const LOBBY_SLOT& slot = table.slots[k];
    EXPECT_EQ(slot.name[LOBBY_SLOT::NAME_SIZE - 1], '\0');
    // The index is rewritten to the slot's own place, whatever was received. The unary plus
    // promotes small integers so that a failure prints a number, not a character.
    EXPECT_EQ(+slot.index, k);
    EXPECT_LT(+slot.startPosition, 3);
    EXPECT_EQ(+slot.taken, 1);
    EXPECT_EQ(+slot.open, 1);
  }
  EXPECT_EQ(+table.wareOption, 2);
  EXPECT_EQ(+table.positionOption, 1);

  // The first call changed the table, so it is filled again. This time the player count stays 0xFF
  // and must come back as 6.
  std::memset(&table, 0xFF, sizeof table);
  // Taken and host are still 0xFF in this slot, so the closed state has to win over both.
  table.slots[2].open = 0;
  SanitiseReceivedTable(table);
  EXPECT_EQ(+table.mapPlayerCount, 6);
  EXPECT_EQ(+table.slots[2].taken, 0) << "a closed slot is never taken";
  EXPECT_EQ(+table.slots[2].host, 0);
}
