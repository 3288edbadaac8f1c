// Hosting, finding and joining sessions on the loopback address, and the refusals a join
// can meet.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "net_loopback.h"

using namespace net_test;

using NetSessionTest = NetLoopbackTest;

// Polls the way a screen refresh would, and checks on every round that the call succeeds and comes
// back quickly, also while the list is still empty.
TEST_F(NetSessionTest, SessionListShowsTheNameWithItsVersionWithoutBlocking) {
  auto host = HostSession("Meadow", "Alda");
  ASSERT_TRUE(host->IsHost());
  auto seeker = MakeNet();
  // The join screen refreshes with time-out 0: every call returns at once, and the session
  // shows up on a later call once its answer is in.
  bool listed = WaitFor([&] {
    auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(seeker->EnumSessions(0, 0x41), 1);
    // A loose bound that allows for a busy machine yet would still expose a call that waits for
    // answers.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
    return seeker->SessionCount() > 0;
  });
  ASSERT_TRUE(listed);
  // HostSession appends the version, which is the password setting: "Meadow" and "4.6 K" give
  // "Meadow(V4.6 K)".
  EXPECT_STREQ(seeker->SessionNameAt(0), "Meadow(V4.6 K)");
  EXPECT_TRUE(GuidEqual(*seeker->SessionGuidAt(0), host->SessionDesc()->instance));
  // With one session listed, 1 is just past the end and -1 lies before the start; both accessors
  // answer null rather than reading outside the list.
  EXPECT_EQ(seeker->SessionNameAt(1), nullptr);
  EXPECT_EQ(seeker->SessionGuidAt(-1), nullptr);
}

TEST_F(NetSessionTest, HostDescriptionHasTheSessionFlagsAndLimit) {
  auto host = HostSession("Flags", "Alda", 6);
  const DPSESSIONDESC2* desc = host->SessionDesc();
  ASSERT_NE(desc, nullptr);
  EXPECT_EQ(desc->flags, 0x444u);
  EXPECT_EQ(desc->maxPlayers, 6u);
  // The session's application id is the provider's own GUID, not a separate one.
  EXPECT_TRUE(GuidEqual(desc->application, g_netProviderTcpIp));
  EXPECT_NE(host->OwnPlayerId(), DPID_NONE);
}

TEST_F(NetSessionTest, JoinedPlayersAreListedInIdOrderOnEveryMachine) {
  auto host = HostSession("Players", "Alda");
  int joined = 0;
  auto bert = JoinSession("Players", "Bert", &joined);
  ASSERT_EQ(joined, 1) << bert->ErrorText();
  auto cara = JoinSession("Players", "Cara", &joined);
  ASSERT_EQ(joined, 1) << cara->ErrorText();
  EXPECT_FALSE(bert->IsHost());
  // Ids grow in the order of joining. Because the list is sorted by id, the names below can be
  // expected at fixed positions: Alda 0, Bert 1, Cara 2.
  EXPECT_LT(host->OwnPlayerId(), bert->OwnPlayerId());
  EXPECT_LT(bert->OwnPlayerId(), cara->OwnPlayerId());

  // Includes the machines that were there first: the host and Bert have to learn of Cara, who
  // joined after them.
  for (SYS_NET_DPLAY* net : {host.get(), bert.get(), cara.get()}) {
    ASSERT_TRUE(WaitFor([&] {
      net->FreePlayerList();
      net->EnumPlayers();
      return net->PlayerCount() == 3;
    }));
    EXPECT_STREQ(net->PlayerNameAt(0), "Alda");
    EXPECT_STREQ(net->PlayerNameAt(1), "Bert");
    EXPECT_STREQ(net->PlayerNameAt(2), "Cara");
    EXPECT_EQ(net->PlayerIdAt(2), cara->OwnPlayerId());
    EXPECT_TRUE(net->HasPlayer(bert->OwnPlayerId()));
    EXPECT_FALSE(net->HasPlayer(12345));
    // GetPlayerName hands over a block that the caller owns and must release with MemFree.
    char* name = nullptr;
    ASSERT_EQ(net->GetPlayerName(bert->OwnPlayerId(), &name), 1);
    EXPECT_STREQ(name, "Bert");
    MemFree(name);
  }
  char* name = nullptr;
  // For an unknown id the output stays null, so there is nothing to free.
  EXPECT_EQ(host->GetPlayerName(12345, &name), 0);
  EXPECT_EQ(name, nullptr);
}

TEST_F(NetSessionTest, WrongPasswordIsRefusedAndTheRefusedJoinLeavesNothingOpen) {
  auto host = HostSession("Locked", "Alda");
  auto guest = MakeNet();
  int index = FindSession(*guest, VersionedName("Locked"));
  ASSERT_GE(index, 0);
  // Copied by value, so that both joins below use the same id whatever happens to the guest's
  // session list in between.
  GUID instance = *guest->SessionGuidAt(index);

  // Differs from the default "4.6 K" the host was opened with.
  EXPECT_EQ(guest->Join(&instance, "4.5 J"), 0);
  EXPECT_EQ(static_cast<uint32_t>(guest->LastResult()), 0x8877000Au);
  EXPECT_STREQ(guest->ErrorText(), "The session is full or an incorrect password was supplied.");
  // Nothing stays open: no session to send into, and the host never hears of a player.
  EXPECT_EQ(guest->SendToAll("x", 1, 1), 0);
  EXPECT_EQ(guest->ReadSessionDesc(), 0);
  std::vector<RECEIVED> seen;
  PumpInto(*host, seen);
  // No player id is given, so a notice about any new player would count.
  EXPECT_EQ(CountNotices(seen, DPSYS_CREATEPLAYERORGROUP), 0);

  // The same object can then join with the right password.
  ASSERT_EQ(guest->Join(&instance, g_netSettings.password), 1) << guest->ErrorText();
  // Joining and creating a player are separate steps; the host's count reaches 2 only after this
  // one.
  ASSERT_EQ(guest->CreatePlayer("Bert", nullptr, nullptr, 0, 0), 1);
  EXPECT_TRUE(WaitFor([&] {
    host->FreePlayerList();
    host->EnumPlayers();
    return host->PlayerCount() == 2;
  }));
}

TEST_F(NetSessionTest, TheSessionPasswordIsASetting) {
  // Must be set before hosting, since the host takes both its password and the name suffix from
  // here. TearDown restores the old value.
  std::snprintf(g_netSettings.password, sizeof g_netSettings.password, "%s", "9.9 Z");
  auto host = HostSession("Other", "Alda");
  EXPECT_STREQ(host->SessionDesc()->sessionName, "Other(V9.9 Z)");
  int joined = 0;
  // The search still uses the name built from the setting, "Other(V9.9 Z)", so the session is
  // found and the join fails on the password alone. JoinSession then skips CreatePlayer, which
  // leaves the result of Join in LastResult.
  auto guest = JoinSession("Other", "Bert", &joined, "4.6 K");  // a game of another version
  EXPECT_EQ(joined, 0);
  EXPECT_EQ(static_cast<uint32_t>(guest->LastResult()), 0x8877000Au);
  auto same = JoinSession("Other", "Cara", &joined);
  EXPECT_EQ(joined, 1) << same->ErrorText();
}

TEST_F(NetSessionTest, JoinAfterTheStartIsRefused) {
  auto host = HostSession("Started", "Alda");
  auto guest = MakeNet();
  // Has to happen before the host closes the session, because a closed one is no longer listed as
  // available. The saved id then lets the guest attempt the join anyway.
  int index = FindSession(*guest, VersionedName("Started"));
  ASSERT_GE(index, 0);
  GUID instance = *guest->SessionGuidAt(index);

  host->CloseToNewPlayers();
  EXPECT_TRUE(host->SessionDesc()->flags & DPSESSION_JOINDISABLED);
  EXPECT_EQ(guest->Join(&instance, g_netSettings.password), 0);
  // Not the code a wrong password or a full session gives, so the player can be told the real
  // reason.
  EXPECT_EQ(static_cast<uint32_t>(guest->LastResult()), 0x8877014Au);
  EXPECT_STREQ(guest->ErrorText(), "The session is not accepting any new players.");
  // Lists of available sessions leave it out from now on.
  EXPECT_TRUE(WaitFor([&] {
    guest->EnumSessions(0, DPENUMSESSIONS_AVAILABLE | DPENUMSESSIONS_ASYNC);
    return guest->SessionCount() == 0;
  }));
}

TEST_F(NetSessionTest, AFullSessionRefusesTheNextJoin) {
  // The limit of 2 includes the host, so Bert takes the last place.
  auto host = HostSession("Pair", "Alda", 2);
  int joined = 0;
  auto bert = JoinSession("Pair", "Bert", &joined);
  ASSERT_EQ(joined, 1);
  auto cara = MakeNet();
  // Flags 0 replace the helper's default of 0x41 for this search.
  int index = FindSession(*cara, VersionedName("Pair"), 0);  // the full session still answers
  ASSERT_GE(index, 0);
  EXPECT_EQ(cara->Join(cara->SessionGuidAt(index), g_netSettings.password), 0);
  // The same code as for a wrong password; its text names both causes.
  EXPECT_EQ(static_cast<uint32_t>(cara->LastResult()), 0x8877000Au);
}

TEST_F(NetSessionTest, JoiningASessionWithoutThePasswordFlagReturnsZeroAndLeavesIt) {
  auto host = HostSession("Open", "Alda");
  // Changes only the host's own copy of the description; WriteSessionDesc has to follow to put it
  // into effect.
  host->MutableSessionDesc()->flags &= ~DPSESSION_PASSWORDREQUIRED;
  ASSERT_EQ(host->WriteSessionDesc(), 1);
  // Starts at 1 so that the 0 expected below can only have been written by JoinSession.
  int joined = 1;
  // Finds the session and offers the matching password, so neither of these explains the 0.
  auto guest = JoinSession("Open", "Bert", &joined);
  EXPECT_EQ(joined, 0);
  EXPECT_EQ(guest->SendToAll("x", 1, 1), 0);
  // The host saw a member come and go, and no player.
  std::vector<RECEIVED> seen;
  PumpInto(*host, seen);
  EXPECT_EQ(CountNotices(seen, DPSYS_CREATEPLAYERORGROUP), 0);
}

TEST_F(NetSessionTest, JoinOfAnUnknownSessionFails) {
  auto guest = MakeNet();
  // A made-up id that no enumeration has returned.
  GUID nowhere{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  EXPECT_EQ(guest->Join(&nowhere, g_netSettings.password), 0);
  EXPECT_EQ(static_cast<uint32_t>(guest->LastResult()), 0x887700DCu);
  EXPECT_STREQ(guest->ErrorText(), "There are no existing sessions for this game.");
}

TEST_F(NetSessionTest, CreatingWithAnUnknownProviderLeavesNoService) {
  // Built by hand because MakeNet expects Create to succeed.
  SYS_NET_DPLAY net;
  GUID unknown{9, 9, 9, {9, 9, 9, 9, 9, 9, 9, 9}};
  EXPECT_EQ(net.Create(&unknown), 0);
  EXPECT_FALSE(net.HasService());
  ASSERT_NE(net.ErrorText(), nullptr);
  // Without a service, hosting fails with 0 instead of reaching for a provider that is not there.
  EXPECT_EQ(net.Host("x", "y", 6, "4.6 K"), 0);
}

TEST_F(NetSessionTest, PlayersCreatedAndDestroyedAreNoticedByTheOthers) {
  auto host = HostSession("Notices", "Alda");
  auto guest = MakeNet();
  int index = FindSession(*guest, VersionedName("Notices"));
  ASSERT_GE(index, 0);
  ASSERT_EQ(guest->Join(guest->SessionGuidAt(index), g_netSettings.password), 1);
  ASSERT_EQ(guest->CreatePlayer("Bert", nullptr, nullptr, 0, 0), 1);
  // Kept now, because OwnPlayerId is DPID_NONE once the player is destroyed, and CountNotices
  // would take that value as "about any player".
  DPID bert = guest->OwnPlayerId();

  std::vector<RECEIVED> seen;
  ASSERT_TRUE(WaitFor([&] {
    PumpInto(*host, seen);
    return CountNotices(seen, DPSYS_CREATEPLAYERORGROUP) == 1;
  }));
  guest->DestroyOwnPlayer();
  EXPECT_EQ(guest->OwnPlayerId(), DPID_NONE);
  ASSERT_TRUE(WaitFor([&] {
    PumpInto(*host, seen);
    return CountNotices(seen, DPSYS_DESTROYPLAYERORGROUP, bert) == 1;
  }));
  // The wait ended with the destroy notice, so it is expected to be the newest entry. Notices come
  // from DPID_SYSMSG, not from the player they are about.
  EXPECT_STREQ(seen.back().Notice().name, "DPSYS-DESTROYPLAYERORGROUP");
  EXPECT_EQ(seen.back().sender, DPID_SYSMSG);
}

TEST_F(NetSessionTest, PlayersJoiningAtTheSameTimeAllEndUpLinked) {
  auto host = HostSession("Rush", "Alda");
  constexpr int kJoiners = 4;
  std::unique_ptr<SYS_NET_DPLAY> guests[kJoiners];
  int joined[kJoiners] = {};
  for (auto& guest : guests) {
    guest = MakeNet();
    // Searching is finished before any thread starts, so the joins themselves overlap as closely
    // as possible. The threads then use index 0, which relies on "Rush" being the only session on
    // this process's ports.
    ASSERT_GE(FindSession(*guest, VersionedName("Rush")), 0);
  }
  std::vector<std::thread> threads;
  // Each thread gets its own copy of i and touches only its own guest and its own slot of joined,
  // so no lock is needed.
  for (int i = 0; i < kJoiners; i++)
    threads.emplace_back([&, i] {
      std::string name = "Guest" + std::to_string(i);
      joined[i] = guests[i]->Join(guests[i]->SessionGuidAt(0), g_netSettings.password) &&
                  guests[i]->CreatePlayer(name.c_str(), nullptr, nullptr, 0, 0);
    });
  // All threads must be joined before the first ASSERT: an early return would destroy joinable
  // threads, which ends the process.
  for (std::thread& thread : threads) thread.join();
  for (int i = 0; i < kJoiners; i++) ASSERT_EQ(joined[i], 1) << i << ": " << guests[i]->ErrorText();

  // Every machine reaches every other: a message from each arrives at all the rest.
  std::vector<SYS_NET_DPLAY*> all = {host.get()};
  for (auto& guest : guests) all.push_back(guest.get());
  // All five machines send before any inbox is read, so messages have to wait in the queues until
  // they are pumped.
  for (size_t i = 0; i < all.size(); i++) {
    auto message = GameMessage(20, static_cast<int32_t>(i), 0, "ping");
    ASSERT_EQ(all[i]->SendToAll(message.data(), static_cast<uint32_t>(message.size()), 1), 1);
  }
  for (size_t i = 0; i < all.size(); i++) {
    std::vector<RECEIVED> inbox;
    EXPECT_TRUE(WaitFor([&] {
      PumpInto(*all[i], inbox);
      // Counted afresh on every poll because the inbox keeps growing. Notices of the joins are
      // still queued here and are skipped; each machine must end up with four pings.
      int pings = 0;
      for (const RECEIVED& r : inbox) pings += !r.IsNotice();
      return pings == static_cast<int>(all.size()) - 1;
    })) << "machine " << i;
  }
}
