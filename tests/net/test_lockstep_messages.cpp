// What a machine of a network game accepts from the others, and chat between machines.
#include <gtest/gtest.h>

#include <thread>

#include "fake_network.h"
#include "lockstep_machine.h"
#include "net/net_text.h"

namespace {

// Takes payloadSize from the payload itself, so header and block agree unless a test breaks them
// afterwards. The sequence defaults to 1, the one a turn needs right after Begin(0).
std::vector<uint8_t> Block(int32_t type, uint8_t player, const std::vector<uint8_t>& payload, int32_t sequence = 1) {
  std::vector<uint8_t> block(NET_HEADER_SIZE + payload.size(), 0);
  NET_MESSAGE header{};
  header.type = type;
  header.sequence = sequence;
  header.player = player;
  header.payloadSize = static_cast<int32_t>(payload.size());
  std::memcpy(block.data(), &header, sizeof header);
  std::copy(payload.begin(), payload.end(), block.begin() + NET_HEADER_SIZE);
  return block;
}

// A command list payload: a 16-bit count, then that many COMMAND records, each with its own index
// as third field. With 18-byte records, List(2, 1) is 2 + 2 * 18 = 38 bytes.
std::vector<uint8_t> List(uint16_t count, uint8_t player, uint8_t code = CMD_SET_ALLIANCE) {
  std::vector<uint8_t> payload(2 + count * sizeof(COMMAND), 0);
  std::memcpy(payload.data(), &count, 2);
  for (uint16_t i = 0; i < count; ++i) {
    const COMMAND record{player, code, i, 0, 0, 0};
    std::memcpy(payload.data() + 2 + i * sizeof(COMMAND), &record, sizeof record);
  }
  return payload;
}

// Type -1 marks a system notice; its kind sits at byte 4 and the player it concerns at byte 48.
// The sender is not part of the block: the tests pass it separately, 0 for the session service.
std::vector<uint8_t> Notice(int32_t systemType, int32_t playerId) {
  std::vector<uint8_t> block(NET_HEADER_SIZE, 0);
  const int32_t type = -1;
  std::memcpy(block.data(), &type, 4);
  std::memcpy(block.data() + 4, &systemType, 4);
  std::memcpy(block.data() + 48, &playerId, 4);
  return block;
}

// Six 32-bit recipient flags come first, 24 bytes in all. Setting byte p * 4 makes each flag 1 in
// little-endian order, so every recipient is addressed. Without the final zero the text runs up to
// the block's end.
std::vector<uint8_t> Chat(const char* text, bool terminated = true) {
  std::vector<uint8_t> payload(24, 0);
  for (int p = 0; p < 6; ++p) payload[p * 4] = 1;
  for (const char* c = text; *c; ++c) payload.push_back(static_cast<uint8_t>(*c));
  if (terminated) payload.push_back(0);
  return payload;
}

// The lobby: slots 0-2 held by ids 1-3, the host (id 1) in slot 0.
TEST(GameMessageCheck, OnlyWellFormedMessagesFromTheirOwnSlotPass) {
  const LOBBY_TABLE lobby = MakeLobby(3);
  struct CASE {
    const char* what;
    std::vector<uint8_t> block;
    int32_t sender;
    bool passes;
  };
  // One byte more than payloadSize announces. The turn inside stays valid, so only the size check
  // can refuse it.
  std::vector<uint8_t> wrongSize = Block(GAME_MSG_TURN, 1, List(2, 1));
  wrongSize.push_back(0);
  const std::vector<CASE> cases = {
      {"a turn of its sender", Block(GAME_MSG_TURN, 1, List(3, 1)), 2, true},
      {"a turn of 100 commands", Block(GAME_MSG_TURN, 1, List(100, 1)), 2, true},
      {"a turn of 101 commands", Block(GAME_MSG_TURN, 1, List(101, 1)), 2, false},
      {"a turn claiming another slot", Block(GAME_MSG_TURN, 2, List(1, 2)), 2, false},
      {"a turn from a free slot", Block(GAME_MSG_TURN, 4, List(1, 4)), 5, false},
      {"a turn with another player's command", Block(GAME_MSG_TURN, 1, List(1, 2)), 2, false},
      {"a turn with an unknown command", Block(GAME_MSG_TURN, 1, List(1, 1, 31)), 2, false},
      {"a size beside its header", wrongSize, 2, false},
      {"a command list of 500", Block(GAME_MSG_COMMANDS, 0, List(500, 3)), 1, true},
      {"a command list of 501", Block(GAME_MSG_COMMANDS, 0, List(501, 3)), 1, false},
      {"a list whose count is not its size", [] {
         std::vector<uint8_t> payload = List(2, 0);
         // The byte goes before Block measures the payload, so header and block agree on 37 bytes
         // while the count of 2 calls for 38.
         payload.pop_back();
         return Block(GAME_MSG_COMMANDS, 0, payload);
       }(), 1, false},
      {"a chat line", Block(GAME_MSG_CHAT, 2, Chat("hello")), 3, true},
      {"a chat line without its end", Block(GAME_MSG_CHAT, 2, Chat("hello", false)), 3, false},
      {"a chat message of flags only", Block(GAME_MSG_CHAT, 2, std::vector<uint8_t>(24, 1)), 3, false},
      {"a new host of one lobby table", Block(GAME_MSG_NEW_HOST, 0, std::vector<uint8_t>(403, 0)), 1, true},
      {"a new host of 402 bytes", Block(GAME_MSG_NEW_HOST, 0, std::vector<uint8_t>(402, 0)), 1, false},
      {"a new host from a peer that is not the host", Block(GAME_MSG_NEW_HOST, 1, std::vector<uint8_t>(403, 0)), 2, false},
      {"a notice of the session service", Notice(5, 2), 0, true},
      {"a notice sent by a peer", Notice(5, 2), 3, false},
      {"an unknown type", Block(99, 1, {}), 2, false},
      {"a header cut short", std::vector<uint8_t>(20, 0), 2, false},
  };
  for (const CASE& c : cases) {
    const GAME_MESSAGE_CONTEXT context{&lobby, c.sender, 1};
    const char* problem = CheckGameMessage(c.block.data(), c.block.size(), context);
    // A null result means the message passed. The reason is appended only if there is one, because
    // building a std::string from null is undefined.
    EXPECT_EQ(problem == nullptr, c.passes) << c.what << (problem ? std::string(": ") + problem : std::string());
  }
}

class LockstepMessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_worldEvents = &worldEvents_;
    const LOBBY_TABLE table = MakeLobby(3);
    for (int k = 0; k < 3; ++k) {
      // Joining hands out the ids 1, 2, 3 in order, so machine k holds slot k of the lobby and has
      // id k + 1.
      links.push_back(network.Join());
      machines.push_back(std::make_unique<LOCKSTEP_MACHINE>(links.back(), k, table));
    }
    for (auto& machine : machines) machine->lockstep->Begin(0);
  }
  void TearDown() override {
    // The machines go first; only then is the global that points into this fixture cleared.
    machines.clear();
    g_worldEvents = nullptr;
  }
  // Bypasses the network: the test picks the sender id freely, which lets it forge messages.
  void Deliver(int machine, const std::vector<uint8_t>& block, int32_t sender) {
    machines[machine]->lockstep->OnMessage(block.data(), block.size(), sender);
  }

  void Pump(int machine) {
    links[machine]->PumpMessages([&](const uint8_t* block, size_t size, int32_t sender) {
      machines[machine]->lockstep->OnMessage(block, size, sender);
    });
  }

  NETWORK_WORLD_EVENTS worldEvents_;
  FAKE_NETWORK network{{}, 1};
  std::vector<GAME_LINK*> links;
  std::vector<std::unique_ptr<LOCKSTEP_MACHINE>> machines;
};

// The same notice comes twice and only the sender differs: id 3 is a peer and is dropped, 0 is the
// session service and is obeyed. The notice names id 2, which holds slot 1.
TEST_F(LockstepMessageTest, AForgedPlayerLeftNoticeChangesNothing) {
  Deliver(0, Notice(5, 2), 3);
  EXPECT_EQ(+machines[0]->session->players[1].active, 1);
  EXPECT_EQ(+machines[0]->lobby.slots[1].taken, 1);
  EXPECT_TRUE(machines[0]->events.Notices().empty());
  EXPECT_EQ(machines[0]->lockstep->DroppedMessages(), 1u);
  Deliver(0, Notice(5, 2), 0);
  // The exchange is done with the player at once; its record waits for the host's entry.
  EXPECT_EQ(+machines[0]->lobby.slots[1].taken, 0);
  EXPECT_EQ(+machines[0]->session->players[1].active, 1);
  // The missing turn counts as received, so the exchange does not wait for a player who is gone.
  EXPECT_EQ(+machines[0]->session->players[1].turnReceived, 1);
  ASSERT_EQ(machines[0]->events.Notices().size(), 1u);
  EXPECT_EQ(machines[0]->events.Notices()[0].second, "Player2 has left the game.");
}

TEST_F(LockstepMessageTest, TheHostTakesOneTurnPerSequenceFromItsSender) {
  Deliver(0, Block(GAME_MSG_TURN, 1, List(2, 1)), 3);  // id 3 claims slot 1
  EXPECT_EQ(+machines[0]->session->players[1].turnReceived, 0);
  Deliver(0, Block(GAME_MSG_TURN, 1, List(2, 1), 2), 2);  // a turn of another sequence
  EXPECT_EQ(+machines[0]->session->players[1].turnReceived, 0);
  Deliver(0, Block(GAME_MSG_TURN, 1, List(2, 1)), 2);
  EXPECT_EQ(+machines[0]->session->players[1].turnReceived, 1);
  Deliver(0, Block(GAME_MSG_TURN, 1, List(5, 1)), 2);  // repeated: the first stays
  // 38 bytes are the two commands of the first turn; the repeated one with five would give 2 + 5 *
  // 18 = 92.
  EXPECT_EQ(+machines[0]->session->messages[LOCKSTEP::SLOT_FIRST_TURN + 1].payloadSize, static_cast<int32_t>(2 + 2 * 18));
}

TEST_F(LockstepMessageTest, AClientTakesOnlyTheHostsListForItsSyncTick) {
  auto list = [](uint32_t syncTick) {
    std::vector<uint8_t> block = Block(GAME_MSG_COMMANDS, 0, List(1, 0), 2);
    NET_MESSAGE header;
    std::memcpy(&header, block.data(), sizeof header);
    SetMessageSyncTick(header, syncTick);
    std::memcpy(block.data(), &header, sizeof header);
    return block;
  };
  Deliver(1, list(9), 1);
  EXPECT_EQ(+machines[1]->session->commandArrived, 0) << "a list for a later sync tick";
  std::vector<uint8_t> fromPeer = list(6);
  // Byte 8 is the header's player. Slot 2 matches id 3, so the list does not fail for claiming
  // another's slot; only the host rule is left to refuse it.
  fromPeer[8] = 2;  // claims slot 2 ...
  Deliver(1, fromPeer, 3);  // ... and is sent by its holder, who is no host
  EXPECT_EQ(+machines[1]->session->commandArrived, 0);
  Deliver(1, list(6), 1);
  EXPECT_EQ(+machines[1]->session->commandArrived, 1);
  EXPECT_EQ(machines[1]->queue.PrimaryCount(), 1);
}

TEST_F(LockstepMessageTest, ANewHostMessageWaitsUntilTheSessionNamesItsSenderHost) {
  LOBBY_TABLE table = machines[2]->lobby;
  table.slots[0].taken = table.slots[0].host = 0;
  table.slots[1].host = 1;
  const std::vector<uint8_t> newHost =
      Block(GAME_MSG_NEW_HOST, 1, std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&table), reinterpret_cast<uint8_t*>(&table) + sizeof table));
  // The restart sets the sequence to 1, so an unchanged 7 shows that the message has not been
  // applied yet.
  machines[2]->session->turnSequence = 7;
  Deliver(2, newHost, 2);  // id 2 says it is host, but the session service still names id 1
  EXPECT_EQ(+machines[2]->lobby.slots[1].host, 0);
  EXPECT_EQ(+machines[2]->session->turnSequence, 7u);
  Deliver(2, newHost, 3);  // from a peer that does not hold slot 1: dropped for good
  // The count of 1 covers only the copy from id 3. The one from id 2 was kept, not dropped, and
  // waits.
  EXPECT_EQ(machines[2]->lockstep->DroppedMessages(), 1u);
  network.Kill(1);  // now the session service makes id 2 host
  // Nothing is delivered again: the pass itself applies the kept message, now that its sender is
  // host.
  machines[2]->lockstep->WorkerPass();
  EXPECT_EQ(+machines[2]->lobby.slots[1].host, 1);
  EXPECT_EQ(+machines[2]->lobby.slots[0].taken, 0);
  EXPECT_EQ(+machines[2]->session->turnSequence, 1u) << "the exchange restarts with the new host";
  EXPECT_EQ(+machines[2]->session->build, 1);
}

TEST_F(LockstepMessageTest, ChatReachesOnlyItsRecipientsAndIsSentWhole) {
  const int32_t toPlayer2[6] = {0, 0, 1, 0, 0, 0};
  EXPECT_EQ(machines[0]->lockstep->SendChat("hello there", toPlayer2), 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Machine 1 is pumped too, so its empty chat queue means it was not addressed, not that it had
  // not looked.
  for (int m : {1, 2}) Pump(m);
  std::string line;
  EXPECT_FALSE(machines[1]->lockstep->FetchChatLine(line)) << "not meant for player 1";
  ASSERT_TRUE(machines[2]->lockstep->FetchChatLine(line));
  EXPECT_EQ(line, "Player1: hello there");
  EXPECT_FALSE(machines[2]->lockstep->FetchChatLine(line));
  // A fifth line while four wait is dropped.
  for (int i = 0; i < 5; ++i) Deliver(2, Block(GAME_MSG_CHAT, 1, Chat("line")), 2);
  int lines = 0;
  while (machines[2]->lockstep->FetchChatLine(line)) ++lines;
  EXPECT_EQ(lines, 4);
}

TEST(GameText, PatternsFromTheDataAreFilledWithoutPrintf) {
  EXPECT_EQ(FormatGameText("%s: %s", nullptr, {"Ann", "hi"}), "Ann: hi");
  // Here %d and %n are copied as they stand and %% becomes a single percent sign. The third %s has
  // no argument left and becomes empty, hence the space at the end.
  EXPECT_EQ(FormatGameText("%s %d %n %% %s %s", nullptr, {"a", "b"}), "a %d %n % b ");
  EXPECT_EQ(FormatGameText(nullptr, "%s left", {"Bo"}), "Bo left");
}

}  // namespace
