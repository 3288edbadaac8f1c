// The setup room between real sessions on the loopback address: a host and two clients in
// one process, each with its own lobby table, taking slots, chatting, and starting.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "menu/lobby_messages.h"
#include "menu/lobby_room.h"
#include "net/net_loopback.h"

using namespace net_test;

namespace {

// What the room asked its screen for.
struct RECORDED_EVENTS : LOBBY_ROOM_EVENTS {
  int tables = 0;
  std::vector<std::string> chat;
  std::vector<std::string> status;
  // The async tests run host_.room->Start() on a second thread while the test thread polls, so the
  // three polled counters are atomic. The chat and status vectors are plain: read them only while
  // no other thread is inside that machine's room, for example after started.get() has returned.
  std::atomic<int> leave{0};
  std::atomic<int> games{0};
  std::atomic<int> transfers{0};
  void TableChanged() override { ++tables; }
  void ChatLine(const char* line) override { chat.emplace_back(line); }
  void Status(const char* text) override { status.emplace_back(text); }
  void LeaveRoom() override { ++leave; }
  void StartGame() override { ++games; }
  void StartTransfer() override { ++transfers; }
};

// One machine of the test: its session object, its own lobby table and its room.
struct MACHINE {
  // Members are destroyed in reverse order, so the room goes first and the session, table and
  // events it was given by raw pointer are still alive at that moment. Keep `net` above `room`.
  std::unique_ptr<SYS_NET_DPLAY> net;
  LOBBY_TABLE table{};
  RECORDED_EVENTS events;
  std::unique_ptr<LOBBY_ROOM> room;

  // Needs `net` to be filled first, because the setup takes the bare session pointer. The room
  // also gets the addresses of this object's table and events, so a MACHINE must stay where it is
  // once its room exists.
  void MakeRoom() {
    LOBBY_ROOM::SETUP setup;
    setup.net = net.get();
    setup.table = &table;
    setup.events = &events;
    setup.texts = {"free", "closed"};
    setup.kickPattern = "%s was sent out.";
    setup.startRepeatMs = 30;
    room = std::make_unique<LOBBY_ROOM>(setup);
  }
  int32_t Id() const { return static_cast<int32_t>(net->OwnPlayerId()); }
  void Pump() { room->Pump(true); }
};

class LobbyRoomTest : public NetLoopbackTest {
 protected:
  // The order matters: the host's session must exist before anyone can join it, and the mission is
  // chosen before the clients enter, so the first table they get already describes a four-player
  // map with slots 4 and 5 closed.
  void SetUp() override {
    NetLoopbackTest::SetUp();
    host_.net = HostSession("Room", "Alda");
    host_.MakeRoom();
    host_.room->Enter();
    host_.room->ChooseMission(1, 4);
    int joined = 0;
    for (MACHINE* client : {&bert_, &cara_}) {
      client->net = JoinSession("Room", client == &bert_ ? "Bert" : "Cara", &joined);
      // A fatal assertion in SetUp makes gtest skip the test body, so no test runs with a client
      // that failed to join.
      ASSERT_EQ(joined, 1);
      client->MakeRoom();
      client->room->Enter();  // asks for the table
    }
    // The clients' tables start zeroed and get the host's id in slot 0 only from the host's
    // answer. Past this point both hold a real table, and a test can compare changes against it.
    ASSERT_TRUE(PumpUntil([&] {
      return bert_.table.slots[0].playerId == host_.Id() && cara_.table.slots[0].playerId == host_.Id();
    }));
  }

  // Pumps every machine until `done`.
  template <typename DONE>
  bool PumpUntil(DONE done) {
    // Each round pumps all three machines before it asks `done`, so requests, the host's handling
    // and its answers all move forward on this one thread. A machine whose room was reset is
    // skipped. Do not call this while host_.room->Start() runs on another thread, because the
    // host's room would then be used by two threads at once.
    return WaitFor([&] {
      for (MACHINE* m : {&host_, &bert_, &cara_})
        if (m->room) m->Pump();
      return done();
    });
  }

  // Goes around the room and sends through the session itself, so a test can put a message on the
  // wire that differs from what the sender's own room would say.
  void SendRaw(MACHINE& from, int32_t type, const void* payload, size_t size) {
    std::vector<uint8_t> block = BuildLobbyMessage(type, payload, size);
    from.net->SendToAll(block.data(), static_cast<uint32_t>(block.size()), 1);
  }

  MACHINE host_, bert_, cara_;
};

}  // namespace

TEST_F(LobbyRoomTest, AClientEnteringGetsTheTableWithTheOptionsAlreadyChosen) {
  host_.room->StepWareOption(+1);
  host_.room->StepPositionOption(+1);
  ASSERT_TRUE(PumpUntil([&] { return bert_.table.wareOption == 2 && bert_.table.positionOption == 1; }));
  // A late arrival asks for the table and gets the options with it.
  MACHINE dora;
  int joined = 0;
  dora.net = JoinSession("Room", "Dora", &joined);
  ASSERT_EQ(joined, 1);
  dora.MakeRoom();
  dora.room->Enter();
  // Dora is not among the machines PumpUntil knows, so she and the host are pumped by hand. Her
  // table starts zeroed, so a taken slot 0 shows that the host's table has arrived.
  ASSERT_TRUE(WaitFor([&] {
    host_.Pump();
    dora.Pump();
    return dora.table.slots[0].taken == 1;
  }));
  // The unary plus makes a temporary copy of the field. The gtest macros take their arguments by
  // reference, and a field of a packed structure cannot be bound to one.
  EXPECT_EQ(+dora.table.wareOption, 2);
  EXPECT_EQ(+dora.table.positionOption, 1);
  EXPECT_EQ(+dora.table.mapPlayerCount, 4);
  EXPECT_STREQ(dora.table.slots[0].name, "Alda");
  EXPECT_STREQ(dora.table.slots[5].name, "closed");
}

TEST_F(LobbyRoomTest, SlotRequestsGoToTheSenderWhateverIdTheyName) {
  bert_.room->ClickSlot(2);
  // Waiting on Cara's table instead of the host's checks the whole path: Bert's request reaches
  // the host, and the host's changed table reaches a third machine.
  ASSERT_TRUE(PumpUntil([&] { return cara_.table.slots[2].taken == 1; }));
  EXPECT_EQ(+cara_.table.slots[2].playerId, bert_.Id());
  EXPECT_STREQ(cara_.table.slots[2].name, "Bert");
  // Cara asks for slot 3 in Bert's name: she gets it herself, Bert keeps slot 2.
  const LOBBY_SLOT_REQUEST forged{bert_.Id(), 3};
  SendRaw(cara_, LOBBY_MSG_SLOT_REQUEST, &forged, sizeof forged);
  ASSERT_TRUE(PumpUntil([&] { return bert_.table.slots[3].taken == 1; }));
  EXPECT_EQ(+bert_.table.slots[3].playerId, cara_.Id());
  EXPECT_EQ(+bert_.table.slots[2].playerId, bert_.Id());
  // Clicking its own slot frees it.
  bert_.room->ClickSlot(2);
  ASSERT_TRUE(PumpUntil([&] { return cara_.table.slots[2].taken == 0; }));
  EXPECT_EQ(+cara_.table.slots[2].playerId, -1);
  // A closed slot is refused; the chat line sent after the request proves the host read it.
  bert_.room->ClickSlot(5);
  bert_.room->SendChat("done");
  ASSERT_TRUE(PumpUntil([&] { return !host_.events.chat.empty(); }));
  EXPECT_EQ(+host_.table.slots[5].taken, 0);
}

TEST_F(LobbyRoomTest, OnlyTheHostsTablesCount) {
  // The fake starts as a true copy of the current table, so the claimed slot 1 is the only
  // difference. It goes out once as a table and once as a start, which is why at least two dropped
  // messages are expected below.
  LOBBY_TABLE fake = bert_.table;
  std::strcpy(fake.slots[1].name, "Mallory");
  fake.slots[1].taken = 1;
  fake.slots[1].playerId = bert_.Id();
  SendRaw(bert_, LOBBY_MSG_TABLE, &fake, sizeof fake);
  SendRaw(bert_, LOBBY_MSG_START, &fake, sizeof fake);
  // The host's chat after the fakes proves they were taken (and dropped) first.
  host_.room->SendChat("after");
  ASSERT_TRUE(PumpUntil([&] { return !cara_.events.chat.empty(); }));
  EXPECT_EQ(+cara_.table.slots[1].taken, 0);
  EXPECT_EQ(cara_.events.games, 0);
  EXPECT_GE(cara_.room->DroppedMessages(), 2u);
  // Each character of the sender's name carries a tilde before it, and one more stands before the
  // colon: "Alda" becomes ~A~l~d~a followed by ~: and the text.
  EXPECT_EQ(cara_.events.chat.back(), "~A~l~d~a~: after");
}

TEST_F(LobbyRoomTest, TheHostKicksAPlayerWithANoticeInEveryChat) {
  bert_.room->ClickSlot(1);
  ASSERT_TRUE(PumpUntil([&] { return host_.table.slots[1].taken == 1; }));
  // The same call means different things by role: a client's click asks the host for the slot,
  // while the host's click on a slot held by someone else removes the holder. "Bert" then fills
  // the %s of kickPattern for the notice.
  host_.room->ClickSlot(1);
  ASSERT_TRUE(PumpUntil([&] { return !bert_.events.chat.empty() && bert_.table.slots[1].taken == 0; }));
  EXPECT_EQ(bert_.events.chat.back(), "Bert was sent out.");
  EXPECT_EQ(host_.events.chat.back(), "Bert was sent out.");
}

TEST_F(LobbyRoomTest, StartHandshakeWaitsForEverySlotHolderAndClosesTheSession) {
  bert_.room->ClickSlot(1);
  cara_.room->ClickSlot(3);
  ASSERT_TRUE(PumpUntil([&] { return host_.table.slots[1].taken && host_.table.slots[3].taken; }));
  ASSERT_TRUE(host_.room->StartAllowed());
  host_.room->StepPositionOption(+1);
  // The session's GUID is fetched while the room is still waiting, so the Join at the end can
  // address the session directly and does not depend on it being listed after the start.
  auto late = MakeNet();
  const int index = FindSession(*late, VersionedName("Room"));
  ASSERT_GE(index, 0);
  const GUID session = *late->SessionGuidAt(index);
  // Start() does not return until the slot holders have answered, and they answer only when
  // pumped. It therefore runs on its own thread while this one pumps the two clients and leaves
  // the host alone.
  auto started = std::async(std::launch::async, [&] { return host_.room->Start(); });
  ASSERT_TRUE(WaitFor([&] {
    bert_.Pump();
    cara_.Pump();
    return bert_.events.games == 1 && cara_.events.games == 1;
  }));
  // The timed wait turns a hanging start into a failed assertion. The future of std::async still
  // waits for its task when it is destroyed, so the test itself ends only once Start() returns.
  ASSERT_EQ(started.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  EXPECT_EQ(started.get(), LOBBY_ROOM::START_RESULT::GAME);
  // Every machine holds the same table, with distinct start positions below 4.
  EXPECT_EQ(std::memcmp(&bert_.table, &host_.table, sizeof host_.table), 0);
  EXPECT_EQ(std::memcmp(&cara_.table, &host_.table, sizeof host_.table), 0);
  const int p0 = host_.table.slots[0].startPosition, p1 = host_.table.slots[1].startPosition,
            p3 = host_.table.slots[3].startPosition;
  EXPECT_TRUE(p0 != p1 && p1 != p3 && p0 != p3);
  EXPECT_LT(std::max({p0, p1, p3}), 4);
  // Nobody joins a started game.
  EXPECT_EQ(late->Join(&session, g_netSettings.password), 0);
}

TEST_F(LobbyRoomTest, AHolderWhoLeavesDuringTheStartIsNotWaitedFor) {
  bert_.room->ClickSlot(1);
  cara_.room->ClickSlot(2);
  ASSERT_TRUE(PumpUntil([&] { return host_.table.slots[1].taken && host_.table.slots[2].taken; }));
  const int32_t caraId = cara_.Id();
  // The room holds a plain pointer to the session, so it is dropped before the session is shut
  // down. Cara's id was read beforehand for the check at the end.
  cara_.room.reset();
  cara_.net->Shutdown();  // gone before it could answer
  auto started = std::async(std::launch::async, [&] { return host_.room->Start(); });
  ASSERT_TRUE(WaitFor([&] {
    bert_.Pump();
    return bert_.events.games == 1;
  }));
  ASSERT_EQ(started.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  EXPECT_EQ(started.get(), LOBBY_ROOM::START_RESULT::GAME);
  EXPECT_EQ(host_.table.FindSlotOfPlayer(caraId), LOBBY_TABLE::NO_SLOT);
}

TEST_F(LobbyRoomTest, AClientWithoutASlotLeavesTheRoomAtTheStart) {
  bert_.room->ClickSlot(1);
  ASSERT_TRUE(PumpUntil([&] { return host_.table.slots[1].taken == 1; }));
  auto started = std::async(std::launch::async, [&] { return host_.room->Start(); });
  ASSERT_TRUE(WaitFor([&] {
    bert_.Pump();
    cara_.Pump();
    // Cara holds no slot, so the same start that gives Bert a game sends her out. Her leave count
    // may exceed one, but her game count must stay at zero.
    return bert_.events.games == 1 && cara_.events.leave >= 1;
  }));
  EXPECT_EQ(started.get(), LOBBY_ROOM::START_RESULT::GAME);
  EXPECT_EQ(cara_.events.games, 0);
}

TEST_F(LobbyRoomTest, TheHostFreesTheSlotOfAPlayerWhoVanished) {
  // Slot index 3 is the last one open on the four-player map from SetUp.
  cara_.room->ClickSlot(4 - 1);
  ASSERT_TRUE(PumpUntil([&] { return bert_.table.slots[3].taken == 1; }));
  cara_.room.reset();
  cara_.net->Abandon();  // no goodbye: the links time out
  ASSERT_TRUE(WaitFor([&] {
    host_.Pump();
    bert_.Pump();
    return bert_.table.slots[3].taken == 0;
  }));
  EXPECT_EQ(+host_.table.slots[3].playerId, -1);
}

TEST_F(LobbyRoomTest, ClientsLeaveWhenTheHostLeavesOrVanishes) {
  SendRaw(host_, LOBBY_MSG_HOST_LEFT, nullptr, 0);
  ASSERT_TRUE(PumpUntil([&] { return bert_.events.leave >= 1 && cara_.events.leave >= 1; }));
  // The event only counts, so Bert's room is still there after the first leave. Zeroing the
  // counter lets the same room show that a vanished host is noticed too, without a message.
  bert_.events.leave = 0;
  host_.room.reset();
  host_.net->Abandon();
  ASSERT_TRUE(WaitFor([&] {
    bert_.Pump();
    return bert_.events.leave >= 1;
  }));
}

TEST_F(LobbyRoomTest, ASavedGameStartGoesToTheTransfer) {
  std::vector<uint8_t> record(SAVED_RECORD_SIZE, 0);
  record[SAVED_PLAYER_COUNT] = 2;
  const int32_t active = 1;
  // Marks players 0 and 1 as active with a four-byte flag at the start of each player's record.
  // The rest of the record stays zero, so slots 0 and 1 are the ones this saved game offers.
  for (int k : {0, 1}) std::memcpy(record.data() + SAVED_PLAYER_RECORDS + SAVED_PLAYER_RECORD_SIZE * k, &active, 4);
  ASSERT_EQ(host_.room->ChooseSavedGame(3, record.data(), SAVED_RECORD_SIZE), 1);
  EXPECT_EQ(+host_.table.chosenMap, 53u);
  bert_.room->ClickSlot(1);
  ASSERT_TRUE(PumpUntil([&] { return host_.table.slots[1].taken == 1 && bert_.table.chosenMap == 53; }));
  // For a saved game Start() returns TRANSFER without waiting for the clients, so it can run on
  // this thread. The test then sends the transfer message itself: Bert, who holds a slot, goes to
  // the transfer, and Cara, who holds none, leaves.
  EXPECT_EQ(host_.room->Start(), LOBBY_ROOM::START_RESULT::TRANSFER);
  SendRaw(host_, LOBBY_MSG_TRANSFER_START, &host_.table, sizeof host_.table);
  ASSERT_TRUE(PumpUntil([&] { return bert_.events.transfers == 1 && cara_.events.leave >= 1; }));
  EXPECT_EQ(cara_.events.transfers, 0);
}
