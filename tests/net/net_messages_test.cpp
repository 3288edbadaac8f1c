// Messages between the machines of a session: who gets them, in which order, with which
// sender, and what the receiving checks drop.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "net_loopback.h"

using namespace net_test;

namespace {

// A host and two joined players, all linked.
class NetMessagesTest : public NetLoopbackTest {
 protected:
  // If an ASSERT in here fails, the function returns at once and the framework skips the test
  // body, so the tests can rely on three linked machines. Joining one after the other also fixes
  // who is who: index 0 is the host, 1 is Bert, 2 is Cara.
  void SetUp() override {
    // Has to come first: the helpers below read g_netSettings for the provider's set-up and the
    // password, and the base class narrows it to loopback.
    NetLoopbackTest::SetUp();
    host = HostSession("Talk", "Alda");
    int joined = 0;
    bert = JoinSession("Talk", "Bert", &joined);
    ASSERT_EQ(joined, 1) << bert->ErrorText();
    cara = JoinSession("Talk", "Cara", &joined);
    ASSERT_EQ(joined, 1) << cara->ErrorText();
    // Let the player notices of the joins arrive and clear them away.
    for (SYS_NET_DPLAY* net : machines())
      ASSERT_TRUE(WaitFor([&] {
        // Dropped and rebuilt on every poll, so the count reflects the players known now and not
        // an earlier listing.
        net->FreePlayerList();
        net->EnumPlayers();
        return net->PlayerCount() == 3;
      }));
    // With no handler the waiting blocks are simply used up. The test of bad blocks expects
    // exactly one block in its inbox, notices included, so a join notice left over here would
    // break it.
    for (SYS_NET_DPLAY* net : machines()) net->PumpMessages(nullptr);
  }
  // Borrowed pointers in a fixed order; the fixture keeps ownership. Tests use the position in
  // this list as the machine's number.
  std::vector<SYS_NET_DPLAY*> machines() { return {host.get(), bert.get(), cara.get()}; }

  // Destroyed with the fixture, in the order Cara, Bert, host, and only after TearDown has put the
  // settings back.
  std::unique_ptr<SYS_NET_DPLAY> host, bert, cara;
};

// Keeps the order of arrival and returns copies, so the result stays valid while more messages are
// pumped into the source.
std::vector<RECEIVED> GameMessagesOf(const std::vector<RECEIVED>& all) {
  std::vector<RECEIVED> game;
  for (const RECEIVED& m : all)
    if (!m.IsNotice()) game.push_back(m);
  return game;
}

}  // namespace

TEST_F(NetMessagesTest, SendToAllReachesEveryOtherMachineAndNeverTheSender) {
  // Pumping takes messages out of the queue, so each machine's inbox has to live across the polls
  // and grow.
  std::vector<std::vector<RECEIVED>> inbox(3);
  std::vector<SYS_NET_DPLAY*> all = machines();
  for (size_t i = 0; i < all.size(); i++) {
    std::string tag = "from " + std::to_string(i);
    // The text names the sending machine and the kind of send, for example "from 1 guaranteed",
    // which lets the receivers tell all six payloads apart.
    auto reliable = GameMessage(20, 0, static_cast<uint8_t>(i), tag + " guaranteed");
    ASSERT_EQ(all[i]->SendToAll(reliable.data(), static_cast<uint32_t>(reliable.size()), 1), 1);
    // Unguaranteed sends on loopback practically always arrive; resend a few to be sure one does.
    auto loose = GameMessage(19, 0, static_cast<uint8_t>(i), tag + " loose");
    for (int k = 0; k < 5; k++) all[i]->SendToAll(loose.data(), static_cast<uint32_t>(loose.size()), 0);
  }
  // Compares the whole payload, so "from 1 loose" never counts towards "from 1 guaranteed".
  auto count = [&](size_t machine, const std::string& text) {
    int n = 0;
    for (const RECEIVED& m : GameMessagesOf(inbox[machine])) n += PayloadOf(m) == text;
    return n;
  };
  // All three inboxes are filled before the six sender and receiver pairs are checked. A
  // guaranteed message must be there exactly once, so a duplicate keeps the condition false until
  // the time-out; of the five loose copies one is enough.
  ASSERT_TRUE(WaitFor([&] {
    for (size_t i = 0; i < all.size(); i++) PumpInto(*all[i], inbox[i]);
    for (size_t to = 0; to < all.size(); to++)
      for (size_t from = 0; from < all.size(); from++)
        if (to != from && (count(to, "from " + std::to_string(from) + " guaranteed") != 1 ||
                           count(to, "from " + std::to_string(from) + " loose") == 0))
          return false;
    return true;
  }));
  // Checked only after everything else has arrived, when an echo to the sender would have had time
  // to show up as well.
  for (size_t i = 0; i < all.size(); i++) {
    EXPECT_EQ(count(i, "from " + std::to_string(i) + " guaranteed"), 0) << "machine " << i;
    EXPECT_EQ(count(i, "from " + std::to_string(i) + " loose"), 0) << "machine " << i;
    for (const RECEIVED& m : GameMessagesOf(inbox[i])) EXPECT_NE(m.sender, all[i]->OwnPlayerId());
  }
}

TEST_F(NetMessagesTest, AThousandGuaranteedMessagesArriveInOrder) {
  constexpr int kCount = 1000;
  for (int i = 0; i < kCount; i++) {
    // Lengths run from 40 (i = 0) to 339 (i = 299) and start again at 40 for i = 300, so messages
    // of changing size follow each other. The loop index travels as the sequence number.
    auto message = GameMessage(21, i, 1, std::string(40 + i % 300, static_cast<char>('a' + i % 26)));
    ASSERT_EQ(bert->SendToAll(message.data(), static_cast<uint32_t>(message.size()), 1), 1);
  }
  for (SYS_NET_DPLAY* receiver : {host.get(), cara.get()}) {
    std::vector<RECEIVED> inbox;
    ASSERT_TRUE(WaitFor([&] {
      PumpInto(*receiver, inbox);
      // At least, not exactly: a surplus message ends the wait and fails the size check below at
      // once instead of running into the time-out.
      return GameMessagesOf(inbox).size() >= kCount;
    }));
    std::vector<RECEIVED> game = GameMessagesOf(inbox);
    ASSERT_EQ(game.size(), static_cast<size_t>(kCount));
    for (int i = 0; i < kCount; i++) {
      // The unary plus makes a plain copy, because the check macros take references and a packed
      // field cannot be bound to one. A wrong sequence aborts, as every later one would be wrong
      // too.
      ASSERT_EQ(+game[i].Header().sequence, i);
      EXPECT_EQ(+game[i].Header().payloadSize, 40 + i % 300);
      EXPECT_EQ(game[i].sender, bert->OwnPlayerId());
    }
  }
}

TEST_F(NetMessagesTest, SendToReachesOnlyThatPlayer) {
  auto message = GameMessage(5, 0, 0, "just for Cara");
  ASSERT_EQ(host->SendTo(message.data(), static_cast<uint32_t>(message.size()), cara->OwnPlayerId(), 1), 1);
  // Sent after the private message, so when it reaches Bert a stray copy of the private one would
  // already be ahead of it in his inbox.
  auto marker = GameMessage(6, 0, 0, "for both");
  ASSERT_EQ(host->SendToAll(marker.data(), static_cast<uint32_t>(marker.size()), 1), 1);
  std::vector<RECEIVED> atCara, atBert;
  ASSERT_TRUE(WaitFor([&] {
    PumpInto(*cara, atCara);
    PumpInto(*bert, atBert);
    return GameMessagesOf(atCara).size() == 2 && GameMessagesOf(atBert).size() == 1;
  }));
  EXPECT_EQ(PayloadOf(GameMessagesOf(atBert)[0]), "for both");
  EXPECT_EQ(PayloadOf(GameMessagesOf(atCara)[0]), "just for Cara");
  // An id no player holds is refused on the sending side: 0 comes back and the reason stays in
  // LastResult.
  EXPECT_EQ(host->SendTo(message.data(), static_cast<uint32_t>(message.size()), 4242, 1), 0);
  EXPECT_EQ(static_cast<uint32_t>(host->LastResult()), 0x88770096u);
}

TEST_F(NetMessagesTest, TheHandlerGetsTheSenderFromTheSessionNotFromTheBlock) {
  // Bert claims to be player 0 (the host's index) in the header.
  auto message = GameMessage(21, 7, 0, "who am I");
  ASSERT_EQ(bert->SendToAll(message.data(), static_cast<uint32_t>(message.size()), 1), 1);
  std::vector<RECEIVED> inbox;
  ASSERT_TRUE(WaitFor([&] {
    PumpInto(*host, inbox);
    return !GameMessagesOf(inbox).empty();
  }));
  // A copy, since GameMessagesOf returns a temporary vector and a reference to its element would
  // dangle after this statement.
  const RECEIVED got = GameMessagesOf(inbox)[0];
  EXPECT_EQ(got.sender, bert->OwnPlayerId());
  // The header's player field is delivered as Bert wrote it; only the separate sender argument
  // tells who really sent the block.
  EXPECT_EQ(+got.Header().player, 0);
  EXPECT_EQ(+got.Header().payload, 1u);  // marks a held payload, whatever the wire said
}

TEST_F(NetMessagesTest, BadBlocksAreDroppedAndCountedAndTheGoodOnesStillArrive) {
  NET_SYSTEM_NOTICE forged{};
  forged.type = NET_MESSAGE_SYSTEM_NOTICE;
  forged.systemType = DPSYS_DESTROYPLAYERORGROUP;
  std::snprintf(forged.name, sizeof forged.name, "%s", "DPSYS-DESTROYPLAYERORGROUP");
  // If the host took the forged block for a real notice, it would announce that Cara had left.
  forged.firstId = static_cast<int32_t>(cara->OwnPlayerId());

  auto tooLong = GameMessage(21, 1, 1, "payload");
  reinterpret_cast<NET_MESSAGE*>(tooLong.data())->payloadSize = 3;  // says 3, carries 7
  auto tooShortClaim = GameMessage(21, 1, 1, "abc");
  reinterpret_cast<NET_MESSAGE*>(tooShortClaim.data())->payloadSize = 100;
  auto negative = GameMessage(21, 1, 1, "abc");
  // Covers a negative length, which a check for "too large" alone would let through.
  reinterpret_cast<NET_MESSAGE*>(negative.data())->payloadSize = -53;
  // Six bytes with the terminator, fewer than a header needs.
  const char headerless[] = "short";
  auto good = GameMessage(20, 2, 1, "still fine");

  // Every send returns 1, because the checks under test are on the receiving side. The good
  // message goes last: guaranteed messages keep their order, so once it arrives the five before it
  // have been dealt with.
  ASSERT_EQ(bert->SendToAll(&forged, sizeof forged, 1), 1);
  ASSERT_EQ(bert->SendToAll(tooLong.data(), static_cast<uint32_t>(tooLong.size()), 1), 1);
  ASSERT_EQ(bert->SendToAll(tooShortClaim.data(), static_cast<uint32_t>(tooShortClaim.size()), 1), 1);
  ASSERT_EQ(bert->SendToAll(negative.data(), static_cast<uint32_t>(negative.size()), 1), 1);
  ASSERT_EQ(bert->SendToAll(headerless, sizeof headerless, 1), 1);
  ASSERT_EQ(bert->SendToAll(good.data(), static_cast<uint32_t>(good.size()), 1), 1);

  std::vector<RECEIVED> inbox;
  ASSERT_TRUE(WaitFor([&] {
    PumpInto(*host, inbox);
    return !inbox.empty();
  }));
  // Counts notices too, so neither the forged notice nor any malformed block got through.
  ASSERT_EQ(inbox.size(), 1u);
  EXPECT_FALSE(inbox[0].IsNotice());
  EXPECT_EQ(PayloadOf(inbox[0]), "still fine");
  EXPECT_EQ(host->DroppedMessageCount(), 5u);
  // No player-left notice was faked: Cara is still there.
  host->FreePlayerList();
  host->EnumPlayers();
  EXPECT_TRUE(host->HasPlayer(cara->OwnPlayerId()));
}

TEST_F(NetMessagesTest, SendsThatCannotGoAreRefused) {
  // One byte above the limit, the smallest size that must be refused.
  std::vector<uint8_t> huge(SYS_NET_DPLAY::MAX_SEND_SIZE + 1, 0);
  EXPECT_EQ(host->SendToAll(huge.data(), static_cast<uint32_t>(huge.size()), 1), 0);
  EXPECT_EQ(static_cast<uint32_t>(host->LastResult()), 0x887700E6u);
  EXPECT_EQ(host->SendToAll(nullptr, 10, 1), 0);
  // The pointer is valid here, so the zero length alone causes the refusal, just as the null
  // pointer does in the line before.
  EXPECT_EQ(host->SendToAll(huge.data(), 0, 1), 0);
}

TEST_F(NetMessagesTest, NoMessagesIsNoError) {
  // Start values that differ from the expected null and 0 prove that GetMessage writes both
  // outputs even when there is nothing to fetch. The pointer is never followed.
  uint8_t* block = reinterpret_cast<uint8_t*>(1);
  uint32_t size = 99;
  EXPECT_EQ(host->HasMessages(host->OwnPlayerId()), 0);
  EXPECT_EQ(host->GetMessage(&block, &size), 0);
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(size, 0u);
  // An empty queue returns 0 like a failure does, but leaves no error text; that is how a caller
  // tells the two apart.
  EXPECT_EQ(host->ErrorText(), nullptr);
}
