// A player who leaves a running network game: every machine's session service notices it at
// a time of its own, yet the player's record turns inactive at the same game tick on every
// machine (the world reads that record every tick), through the host's entry in its list.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "fake_network.h"
#include "lockstep_machine.h"
#include "net/game_messages.h"
#include "sys/sys_clock.h"
#include "sys/sys_file.h"

namespace {

using namespace std::chrono_literals;

bool HoldsPlayerLeft(const std::vector<uint8_t>& list, uint8_t player) {
  uint16_t count;
  std::memcpy(&count, list.data(), sizeof count);
  for (uint16_t i = 0; i < count; ++i) {
    COMMAND record;
    std::memcpy(&record, list.data() + sizeof count + i * sizeof(COMMAND), sizeof record);
    if (record.code == CMD_PLAYER_LEFT && record.player == player) return true;
  }
  return false;
}

class LockstepDepartureTest : public ::testing::Test {
 protected:
  void SetUp() override { g_worldEvents = &worldEvents_; }
  void TearDown() override {
    machines.clear();
    g_worldEvents = nullptr;
  }

  void MakeMachines(FAKE_NETWORK& network, int count) {
    const LOBBY_TABLE table = MakeLobby(count);
    for (int k = 0; k < count; ++k)
      machines.push_back(std::make_unique<LOCKSTEP_MACHINE>(network.Join(), static_cast<uint8_t>(k), table));
  }

  void RunAll(uint32_t lastTick, const std::vector<size_t>& which) {
    for (size_t m : which) machines[m]->Run(lastTick);
  }

  // The survivors `a` and `b` saw the same active players after every tick both played, and
  // at the end `gone` is inactive on both. The machines are stopped first.
  void ExpectSameActivePlayersEveryTick(size_t a, size_t b, uint8_t gone) {
    for (auto& machine : machines) machine->Stop();
    const std::vector<uint8_t>& first = machines[a]->activeByTick;
    const std::vector<uint8_t>& second = machines[b]->activeByTick;
    const size_t ticks = std::min(first.size(), second.size());
    ASSERT_GT(ticks, 0u);
    for (size_t i = 0; i < ticks; ++i)
      ASSERT_EQ(+first[i], +second[i]) << "the active players differ after tick " << i + 1;
    EXPECT_EQ(first[ticks - 1] & (1u << gone), 0u) << "player " << +gone << " is still active";
    EXPECT_EQ(+machines[a]->session->players[gone].active, 0);
    EXPECT_EQ(+machines[b]->session->players[gone].active, 0);
  }

  // Every sync tick that both survivors ran, they ran the same list; one of them held the
  // entry that `gone` left.
  void ExpectSameListsWithTheEntry(size_t a, size_t b, uint8_t gone) {
    const auto first = machines[a]->events.Runs();
    const auto second = machines[b]->events.Runs();
    bool entry = false;
    for (const auto& [sync, lists] : first) {
      if (!second.count(sync)) continue;
      ASSERT_EQ(lists.size(), 1u) << "sync tick " << sync;
      ASSERT_EQ(second.at(sync).size(), 1u) << "sync tick " << sync;
      EXPECT_EQ(lists[0], second.at(sync)[0]) << "sync tick " << sync;
      entry = entry || HoldsPlayerLeft(lists[0], gone);
    }
    EXPECT_TRUE(entry) << "no list said that player " << +gone << " left";
  }

  std::string DescribeAll() const {
    std::string text;
    for (const auto& machine : machines) text += machine->Describe();
    return text;
  }

  NETWORK_WORLD_EVENTS worldEvents_;
  std::vector<std::unique_ptr<LOCKSTEP_MACHINE>> machines;
};

constexpr uint32_t LAST_TICK = 150;
constexpr auto LATE = 400ms;  // many sync ticks at the pace of the in-process network

TEST_F(LockstepDepartureTest, AClientWhoLeavesTurnsInactiveAtTheSameTickOnEveryMachine) {
  struct CASE {
    const char* name;
    int32_t lateMachine;  // the id whose session service notices the departure late
  };
  for (const CASE& c : {CASE{"the other client notices late", 2}, CASE{"the host notices late", 1}}) {
    SCOPED_TRACE(c.name);
    FAKE_NETWORK network({}, 5);
    MakeMachines(network, 3);  // ids 1 (host), 2, 3
    machines[2]->stopAtTick = 31;
    RunAll(LAST_TICK, {0, 1, 2});
    ASSERT_TRUE(WaitFor([&] { return machines[2]->exited.load(); })) << DescribeAll();
    machines[2]->Stop();
    network.Kill(3, {{c.lateMachine, LATE}});
    ASSERT_TRUE(WaitFor([&] { return machines[0]->finished && machines[1]->finished; })) << DescribeAll();
    ExpectSameActivePlayersEveryTick(0, 1, 2);
    ExpectSameListsWithTheEntry(0, 1, 2);
    EXPECT_EQ(+machines[1]->lobby.slots[2].taken, 0);
    machines.clear();
  }
}

TEST_F(LockstepDepartureTest, AHostWhoLeavesTurnsInactiveAtTheSameTickOnEveryMachine) {
  FAKE_NETWORK network({}, 6);
  MakeMachines(network, 3);
  machines[0]->stopAtTick = 31;
  RunAll(LAST_TICK, {0, 1, 2});
  ASSERT_TRUE(WaitFor([&] { return machines[0]->exited.load(); })) << DescribeAll();
  machines[0]->Stop();
  network.Kill(1, {{3, LATE}});  // the new host (id 2) knows at once, the other client late
  ASSERT_TRUE(WaitFor([&] { return machines[1]->finished && machines[2]->finished; })) << DescribeAll();
  ExpectSameActivePlayersEveryTick(1, 2, 0);
  ExpectSameListsWithTheEntry(1, 2, 0);
  EXPECT_TRUE(machines[1]->lockstep->IsHost());
}

// A client leaves; the host notices it and sends its entry, which never reaches anybody; then
// the host leaves too. The new host adds the entries for both.
TEST_F(LockstepDepartureTest, TheNewHostAddsTheEntriesTheOldHostNeverDelivered) {
  FAKE_NETWORK network({}, 8);
  MakeMachines(network, 4);  // ids 1 (host), 2 (the next host), 3, 4
  network.DropIf([](int32_t from, int32_t, const std::vector<uint8_t>& block) {
    NET_MESSAGE header;
    std::memcpy(&header, block.data(), sizeof header);
    return from == 1 && header.type == GAME_MSG_COMMANDS && HoldsPlayerLeft(std::vector<uint8_t>(
        block.begin() + NET_HEADER_SIZE, block.end()), 3);
  });
  machines[3]->stopAtTick = 31;
  RunAll(LAST_TICK, {0, 1, 2, 3});
  ASSERT_TRUE(WaitFor([&] { return machines[3]->exited.load(); })) << DescribeAll();
  machines[3]->Stop();
  network.Kill(4, {{3, LATE}});
  // The host has run its list with the entry; the clients wait for it in vain.
  ASSERT_TRUE(WaitFor([&] { return machines[0]->session->players[3].active == 0; })) << DescribeAll();
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(+machines[1]->session->players[3].active, 1);
  machines[0]->Stop();
  network.Kill(1, {{3, LATE}});
  ASSERT_TRUE(WaitFor([&] { return machines[1]->finished && machines[2]->finished; })) << DescribeAll();
  ExpectSameActivePlayersEveryTick(1, 2, 3);
  ExpectSameActivePlayersEveryTick(1, 2, 0);
  ExpectSameListsWithTheEntry(1, 2, 0);
  ExpectSameListsWithTheEntry(1, 2, 3);
}

// --- The entry itself: only the host's list carries it.

std::vector<uint8_t> ListOf(std::initializer_list<COMMAND> records) {
  std::vector<uint8_t> block(sizeof(uint16_t) + records.size() * sizeof(COMMAND));
  const uint16_t count = static_cast<uint16_t>(records.size());
  std::memcpy(block.data(), &count, sizeof count);
  size_t at = sizeof count;
  for (const COMMAND& record : records) {
    std::memcpy(block.data() + at, &record, sizeof record);
    at += sizeof record;
  }
  return block;
}

std::vector<uint8_t> MessageOf(int32_t type, uint8_t player, const std::vector<uint8_t>& payload) {
  NET_MESSAGE header{};
  header.type = type;
  header.sequence = 2;
  header.player = player;
  header.payloadSize = static_cast<int32_t>(payload.size());
  std::vector<uint8_t> block(NET_HEADER_SIZE + payload.size());
  std::memcpy(block.data(), &header, sizeof header);
  std::memcpy(block.data() + NET_HEADER_SIZE, payload.data(), payload.size());
  return block;
}

TEST_F(LockstepDepartureTest, OnlyTheHostsListCarriesThePlayerLeftEntry) {
  const LOBBY_TABLE lobby = MakeLobby(3);
  const COMMAND left{2, CMD_PLAYER_LEFT, 0, 0, 0, 0};
  const COMMAND ownLeft{1, CMD_PLAYER_LEFT, 0, 0, 0, 0};
  // Of the host (slot 0, id 1) and of a client (slot 1, id 2).
  const std::vector<uint8_t> list = MessageOf(GAME_MSG_COMMANDS, 0, ListOf({left}));
  const std::vector<uint8_t> turn = MessageOf(GAME_MSG_TURN, 1, ListOf({ownLeft}));
  EXPECT_EQ(CheckGameMessage(list.data(), list.size(), {&lobby, 1, 1}), nullptr);
  EXPECT_NE(CheckGameMessage(turn.data(), turn.size(), {&lobby, 2, 1}), nullptr);

  COMMAND_QUEUE queue;
  EXPECT_EQ(queue.AppendFromMessage(turn.data() + NET_HEADER_SIZE, turn.size() - NET_HEADER_SIZE, 1), 0);
  EXPECT_EQ(queue.PrimaryCount(), 0);
  EXPECT_EQ(queue.Push(1, CMD_PLAYER_LEFT, 0, 0, 0, 0), 0) << "no player pushes the entry";
  ASSERT_EQ(queue.ReplaceFromMessage(list.data() + NET_HEADER_SIZE, list.size() - NET_HEADER_SIZE), 1);
  ASSERT_EQ(queue.PrimaryCount(), 1);
  EXPECT_EQ(queue.Primary(0).code, CMD_PLAYER_LEFT);

  // Running it makes the player inactive through the session.
  GAME_SESSION session{};
  session.players[2].active = 1;
  NETWORK_WORLD_EVENTS::machineSession = &session;
  queue.Execute();
  NETWORK_WORLD_EVENTS::machineSession = nullptr;
  EXPECT_EQ(+session.players[2].active, 0);
}

TEST_F(LockstepDepartureTest, AFullListTakesNoEntryAndTheNextOneDoes) {
  COMMAND_QUEUE queue;
  std::vector<COMMAND> records(COMMAND_QUEUE::PRIMARY_CAPACITY, COMMAND{0, CMD_HALT, 1, 0, 0, 0});
  std::vector<uint8_t> full(sizeof(uint16_t) + records.size() * sizeof(COMMAND));
  const uint16_t count = COMMAND_QUEUE::PRIMARY_CAPACITY;
  std::memcpy(full.data(), &count, sizeof count);
  std::memcpy(full.data() + sizeof count, records.data(), records.size() * sizeof(COMMAND));
  ASSERT_EQ(queue.AppendFromMessage(full.data(), full.size(), 0), 1);
  EXPECT_EQ(queue.AddPlayerLeft(2), 0);
  queue.Execute();
  EXPECT_EQ(queue.AddPlayerLeft(2), 1);
  EXPECT_EQ(queue.AddPlayerLeft(COMMAND_PLAYERS), 0);
  EXPECT_EQ(queue.PrimaryCount(), 1);
}

// A host that saves between building its list and running it keeps the entry in its queue.
TEST_F(LockstepDepartureTest, TheHostsSavedQueueWithAnEntryLoadsBack) {
  COMMAND_QUEUE host;
  ASSERT_EQ(host.AddPlayerLeft(3), 1);
  {
    SYS_FILE file;
    file.Open("departure_queue.bin");
    ASSERT_TRUE(file.Rewrite());
    ASSERT_EQ(host.Save(file), 1);
  }
  COMMAND_QUEUE loaded;
  SYS_FILE file;
  ASSERT_TRUE(file.OpenExisting("departure_queue.bin"));
  ASSERT_EQ(loaded.Load(file), 1) << loaded.LoadError();
  ASSERT_EQ(loaded.PrimaryCount(), 1);
  EXPECT_EQ(loaded.Primary(0).code, CMD_PLAYER_LEFT);
  EXPECT_EQ(loaded.Primary(0).player, 3);
}

}  // namespace
