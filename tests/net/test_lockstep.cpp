// The command exchange over an in-process network that drops, duplicates and delays.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "fake_network.h"
#include "lockstep_machine.h"
#include "sys/sys_clock.h"

namespace {

using namespace std::chrono_literals;

struct COMMAND_ENTRY {
  uint8_t player;
  int32_t tick;
};

std::vector<COMMAND_ENTRY> Entries(const std::vector<uint8_t>& list) {
  std::vector<COMMAND_ENTRY> out;
  uint16_t count;
  std::memcpy(&count, list.data(), 2);
  for (uint16_t i = 0; i < count; ++i) {
    COMMAND record;
    std::memcpy(&record, list.data() + 2 + i * sizeof(COMMAND), sizeof record);
    out.push_back({record.player, record.p1});
  }
  return out;
}

class LockstepTest : public ::testing::Test {
 protected:
  void SetUp() override { g_worldEvents = &worldEvents_; }
  void TearDown() override {
    machines.clear();
    g_worldEvents = nullptr;
    SetTickSource(nullptr);
  }

  void MakeMachines(FAKE_NETWORK& network, int count) {
    const LOBBY_TABLE table = MakeLobby(count);
    for (int k = 0; k < count; ++k)
      machines.push_back(std::make_unique<LOCKSTEP_MACHINE>(network.Join(), static_cast<uint8_t>(k), table));
  }

  // Every machine ran every sync tick from 6 to `lastSync` exactly once, and the same list.
  void ExpectSameListsEverywhere(uint32_t lastSync, const std::vector<size_t>& which) {
    const auto reference = machines[which[0]]->events.Runs();
    for (uint32_t sync = 6; sync <= lastSync; sync += 3) {
      ASSERT_EQ(reference.count(sync), 1u) << "sync tick " << sync;
      ASSERT_EQ(reference.at(sync).size(), 1u) << "sync tick " << sync << " ran more than once";
      for (size_t m : which) {
        const auto runs = machines[m]->events.Runs();
        ASSERT_EQ(runs.count(sync), 1u) << "machine " << m << " never ran sync tick " << sync;
        ASSERT_EQ(runs.at(sync).size(), 1u) << "machine " << m << " ran sync tick " << sync << " twice";
        EXPECT_EQ(runs.at(sync)[0], reference.at(sync)[0]) << "machine " << m << " differs at sync tick " << sync;
      }
    }
  }

  std::string DescribeAll() const {
    std::string text;
    for (const auto& machine : machines) text += machine->Describe();
    return text;
  }

  NETWORK_WORLD_EVENTS worldEvents_;
  std::vector<std::unique_ptr<LOCKSTEP_MACHINE>> machines;
};

TEST_F(LockstepTest, EveryMachineRunsTheSameListsOverABadNetwork) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    FAKE_NETWORK network({25, 15, 20}, seed);
    MakeMachines(network, 3);
    constexpr uint32_t LAST_TICK = 120;
    for (auto& machine : machines) machine->Run(LAST_TICK);
    ASSERT_TRUE(WaitFor([&] {
      for (auto& machine : machines)
        if (!machine->finished) return false;
      return true;
    })) << DescribeAll();
    for (auto& machine : machines) machine->Stop();
    ExpectSameListsEverywhere(LAST_TICK, {0, 1, 2});

    // No command is lost or doubled: each pushed command runs once, the clients' before the
    // host's, and in player order.
    std::map<std::pair<int, int32_t>, int> ran;
    for (const auto& [sync, lists] : machines[0]->events.Runs()) {
      const std::vector<COMMAND_ENTRY> entries = Entries(lists[0]);
      for (size_t i = 1; i < entries.size(); ++i) {
        const int rank = entries[i].player == 0 ? 9 : entries[i].player;
        const int previous = entries[i - 1].player == 0 ? 9 : entries[i - 1].player;
        EXPECT_LE(previous, rank) << "sync tick " << sync;
      }
      for (const COMMAND_ENTRY& entry : entries) {
        EXPECT_LE(entry.tick, static_cast<int32_t>(sync));
        ++ran[{entry.player, entry.tick}];
      }
    }
    for (size_t m = 0; m < machines.size(); ++m) {
      for (uint32_t tick : machines[m]->pushedTicks) {
        if (tick + 9 > LAST_TICK) continue;  // may still wait for a later list
        EXPECT_EQ((ran[{static_cast<int>(m), static_cast<int32_t>(tick)}]), 1) << "machine " << m << ", tick " << tick;
      }
    }
    machines.clear();
  }
}

TEST_F(LockstepTest, ACommandOfTheClientAndOneOfTheHostRunAtTheSameSyncTickClientFirst) {
  FAKE_NETWORK network({}, 7);
  MakeMachines(network, 2);
  // Both push at tick 2 only (commandEvery 0: none of their own; pushed by hand below).
  machines[0]->queue.Push(0, CMD_SET_ALLIANCE, 100, 0, 0, 0);
  machines[1]->queue.Push(1, CMD_SET_ALLIANCE, 200, 1, 0, 0);
  for (auto& machine : machines) machine->Run(9, 0);
  ASSERT_TRUE(WaitFor([&] { return machines[0]->finished && machines[1]->finished; }));
  for (auto& machine : machines) machine->Stop();
  ExpectSameListsEverywhere(9, {0, 1});
  const auto runs = machines[1]->events.Runs();
  const std::vector<COMMAND_ENTRY> first = Entries(runs.at(6)[0]);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].player, 1);
  EXPECT_EQ(first[1].player, 0);
}

TEST_F(LockstepTest, ALoneHostGoesOn) {
  FAKE_NETWORK network({}, 1);
  MakeMachines(network, 1);
  machines[0]->Run(60);
  ASSERT_TRUE(WaitFor([&] { return machines[0]->finished.load(); }, 20s));
  ExpectSameListsEverywhere(60, {0});
}

TEST_F(LockstepTest, AHostWhoseClientLeftGoesOnWithoutWaiting) {
  FAKE_NETWORK network({}, 1);
  MakeMachines(network, 2);
  machines[1]->stopAtTick = 13;
  for (auto& machine : machines) machine->Run(60);
  ASSERT_TRUE(WaitFor([&] { return machines[1]->exited.load(); }));
  machines[1]->Stop();
  network.Kill(2);
  ASSERT_TRUE(WaitFor([&] { return machines[0]->finished.load(); }));
  ExpectSameListsEverywhere(60, {0});
  const auto notices = machines[0]->events.Notices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].first, LOCKSTEP::NOTICE_PLAYER_LEFT);
  EXPECT_NE(notices[0].second.find("Player2"), std::string::npos);
  EXPECT_EQ(+machines[0]->session->players[1].active, 0);
}

TEST_F(LockstepTest, AHostThatEndsStopsTheExchangeAndTheClientsWait) {
  FAKE_NETWORK network({}, 3);
  MakeMachines(network, 2);
  machines[0]->hostEndAtTick = 20;
  for (auto& machine : machines) machine->Run(100000);
  // The host plays on without waiting; the client stands at the first sync tick that gets
  // no list.
  ASSERT_TRUE(WaitFor([&] { return machines[0]->ticksDone.load() > 200; })) << DescribeAll();
  EXPECT_EQ(machines[0]->hostEndPending, 1);
  EXPECT_EQ(+machines[0]->session->nextSyncTick, 0u);
  const uint32_t lastRun = machines[0]->lockstep->LastRunTick();
  EXPECT_LE(lastRun, 21u);
  // The client ran every list the host sent and ran, and no other.
  ASSERT_TRUE(WaitFor([&] { return machines[1]->ticksDone.load() >= lastRun + 2; })) << DescribeAll();
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(machines[1]->lockstep->LastRunTick(), lastRun);
  EXPECT_EQ(machines[1]->ticksDone.load(), lastRun + 2) << "the client waits at the next sync tick";
  machines[1]->Stop();
  machines[0]->Stop();
}

// A client that sits in a notice sends no turns: the host's end must not wait for them.
TEST_F(LockstepTest, AHostEndsAtOnceWhileItsClientSendsNoTurns) {
  FAKE_NETWORK network({}, 3);
  MakeMachines(network, 2);
  machines[0]->hostEndAtTick = 4;
  machines[0]->Run(100000);  // the client never plays
  ASSERT_TRUE(WaitFor([&] { return machines[0]->ticksDone.load() > 60; })) << DescribeAll();
  EXPECT_EQ(machines[0]->hostEndPending, 1);
  EXPECT_EQ(machines[0]->lockstep->LastRunTick(), 0u);
  EXPECT_TRUE(machines[0]->events.Notices().empty());
  machines[0]->Stop();
}

std::atomic<uint32_t> g_fakeNow{100000};
uint32_t FakeNow() { return g_fakeNow; }

// A host whose clients no longer answer can still leave: giving up in the notice ends its
// part of the exchange, so the frame leaves instead of raising an end request.
TEST_F(LockstepTest, AHostThatGivesUpInTheLagNoticeHasEnded) {
  SetTickSource(&FakeNow);
  FAKE_NETWORK network({}, 1);
  MakeMachines(network, 2);
  machines[0]->events.answer = false;
  machines[0]->Run(30);  // the client never plays: the host waits at tick 6
  ASSERT_TRUE(WaitFor([&] { return machines[0]->ticksDone.load() == 5; }));
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(machines[0]->hostEndPending, 0);
  g_fakeNow += 6001;
  ASSERT_TRUE(WaitFor([&] { return machines[0]->lockstep->QuitRequested(); }, 20s));
  ASSERT_TRUE(WaitFor([&] { return machines[0]->ticksDone.load() >= 6; }, 20s));
  EXPECT_EQ(machines[0]->hostEndPending, 1);
  machines[0]->Stop();
}

TEST_F(LockstepTest, TheLagNoticeComesAfter6000MsOfWaiting) {
  SetTickSource(&FakeNow);
  FAKE_NETWORK network({}, 1);
  MakeMachines(network, 2);
  // Only the client plays: it waits at tick 6 for a list that never comes.
  machines[1]->Run(30);
  ASSERT_TRUE(WaitFor([&] { return machines[1]->ticksDone.load() == 5; }));
  std::this_thread::sleep_for(50ms);  // the client is inside its wait at tick 6
  g_fakeNow += 5999;
  std::this_thread::sleep_for(200ms);
  EXPECT_TRUE(machines[1]->events.Notices().empty()) << "the notice came before 6000 ms";
  g_fakeNow += 2;
  ASSERT_TRUE(WaitFor([&] { return !machines[1]->events.Notices().empty(); }, 20s));
  EXPECT_EQ(machines[1]->events.Notices()[0].first, LOCKSTEP::NOTICE_NO_PROGRESS);
  EXPECT_EQ(machines[1]->ticksDone.load(), 5u) << "waiting on after the notice";
  EXPECT_FALSE(machines[1]->lockstep->QuitRequested());

  // Giving up at the next notice ends the wait, and the game is left.
  machines[1]->events.answer = false;
  g_fakeNow += 6001;
  ASSERT_TRUE(WaitFor([&] { return machines[1]->lockstep->QuitRequested(); }, 20s));
  ASSERT_TRUE(WaitFor([&] { return machines[1]->ticksDone.load() >= 6; }, 20s));
  machines[1]->Stop();
}

TEST_F(LockstepTest, StoppingTheWorkerEndsANoticeItShows) {
  FAKE_NETWORK network({}, 1);
  MakeMachines(network, 1);
  // A notice that only the stop request ends.
  class ENDLESS_NOTICE : public RECORDING_EVENTS {
   public:
    using RECORDING_EVENTS::RECORDING_EVENTS;
    bool ShowNotice(int, const std::string&, const std::atomic<bool>& stop) override {
      entered = true;
      while (!stop) std::this_thread::sleep_for(1ms);
      return true;
    }
    std::atomic<bool> entered{false};
  };
  LOCKSTEP_MACHINE& machine = *machines[0];
  ENDLESS_NOTICE events(machine.session.get());
  LOCKSTEP::MACHINE parts{machine.session.get(), &machine.queue, &machine.lobby, nullptr, nullptr, nullptr};
  FAKE_NETWORK other({}, 2);
  parts.link = other.Join();
  LOCKSTEP lockstep(parts, &events);
  lockstep.Begin(0);
  machine.session->lagNotice = 1;
  ASSERT_EQ(lockstep.StartWorker(), 1);
  ASSERT_TRUE(WaitFor([&] { return events.entered.load(); }, 10s));
  lockstep.StopWorker();  // returns: the notice loop saw the stop
  EXPECT_FALSE(lockstep.WorkerRunning());
}

}  // namespace

namespace {

// The host vanishes right after it ran sync tick T, and one survivor never got list T: either
// the survivor that becomes the new host (it is a list behind the other) or the other one.
// Every machine still runs each list exactly once, and the same lists.
TEST_F(LockstepTest, AfterTheHostLeavesEveryMachineRunsEachListExactlyOnce) {
  for (bool newHostMissedTheList : {true, false}) {
    SCOPED_TRACE(newHostMissedTheList ? "the new host missed list T" : "the other client missed list T");
    FAKE_NETWORK network({0, 10, 15}, 11);
    MakeMachines(network, 3);  // ids 1 (host), 2 (the next host), 3
    constexpr uint32_t T = 30;
    constexpr uint32_t LAST_TICK = 90;
    const int32_t missing = newHostMissedTheList ? 2 : 3;
    network.DropIf([&](int32_t from, int32_t to, const std::vector<uint8_t>& block) {
      NET_MESSAGE header;
      std::memcpy(&header, block.data(), sizeof header);
      return from == 1 && to == missing && header.type == GAME_MSG_COMMANDS && MessageSyncTick(header) == T;
    });
    machines[0]->stopAtTick = T + 1;
    for (auto& machine : machines) machine->Run(LAST_TICK);
    LOCKSTEP_MACHINE& lacking = *machines[missing - 1];
    LOCKSTEP_MACHINE& other = *machines[missing == 2 ? 2 : 1];
    ASSERT_TRUE(WaitFor([&] {
      return machines[0]->exited && other.lockstep->LastRunTick() == T && lacking.lockstep->LastRunTick() == T - 3;
    })) << DescribeAll();
    std::this_thread::sleep_for(50ms);
    machines[0]->Stop();
    network.Kill(1);
    ASSERT_TRUE(WaitFor([&] { return machines[1]->finished && machines[2]->finished; })) << DescribeAll();
    for (auto& machine : machines) machine->Stop();
    ExpectSameListsEverywhere(LAST_TICK, {1, 2});
    const auto hostRuns = machines[0]->events.Runs();
    const auto survivorRuns = machines[1]->events.Runs();
    for (uint32_t sync = 6; sync <= T; sync += 3) EXPECT_EQ(hostRuns.at(sync), survivorRuns.at(sync)) << sync;
    EXPECT_TRUE(machines[1]->lockstep->IsHost());
    EXPECT_FALSE(machines[2]->lockstep->IsHost());
    EXPECT_EQ(+machines[2]->lobby.slots[1].host, 1);
    EXPECT_EQ(+machines[2]->lobby.slots[0].taken, 0);
    machines.clear();
  }
}

}  // namespace
