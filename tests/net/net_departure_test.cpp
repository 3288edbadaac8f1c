// Machines that leave: with a goodbye, without one (their links time out), or killed as a
// process; the survivors see the player gone, and when the host went, exactly one of them
// becomes host.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "net_loopback.h"

using namespace net_test;

namespace {

using NetDepartureTest = NetLoopbackTest;

struct MACHINE {
  std::unique_ptr<SYS_NET_DPLAY> net;
  std::vector<RECEIVED> inbox;
};

void PumpAll(std::vector<MACHINE*> machines) {
  for (MACHINE* m : machines) PumpInto(*m->net, m->inbox);
}

// `m` joins the session as the player `name`; the join and the player's creation both work.
void Join(MACHINE& m, const char* session, const char* name) {
  int joined = 0;
  m.net = JoinSession(session, name, &joined);
  ASSERT_EQ(joined, 1) << (m.net->ErrorText() ? m.net->ErrorText() : "");
}

void WaitUntilEveryoneSees(std::vector<MACHINE*> machines, int players) {
  for (MACHINE* m : machines)
    ASSERT_TRUE(WaitFor([&] {
      m->net->FreePlayerList();
      m->net->EnumPlayers();
      return m->net->PlayerCount() == players;
    }));
}

// Every survivor sees `gone` leave; exactly one of them (the lowest id) is host afterwards,
// and it alone got the host notice. Messages still flow between the survivors.
void ExpectOneNewHost(std::vector<MACHINE*> survivors, DPID gone, bool hostLeft) {
  ASSERT_TRUE(WaitFor([&] {
    PumpAll(survivors);
    for (MACHINE* m : survivors)
      if (CountNotices(m->inbox, DPSYS_DESTROYPLAYERORGROUP, gone) == 0) return false;
    return true;
  }));
  // Give a wrong second host notice the time to show up if there is one.
  auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  while (std::chrono::steady_clock::now() < settle) PumpAll(survivors);

  DPID lowest = DPID_NONE;
  for (MACHINE* m : survivors) lowest = std::min(lowest, m->net->OwnPlayerId());
  int hosts = 0, hostNotices = 0;
  for (MACHINE* m : survivors) {
    EXPECT_EQ(CountNotices(m->inbox, DPSYS_DESTROYPLAYERORGROUP, gone), 1);
    hosts += m->net->IsHost();
    int notices = CountNotices(m->inbox, DPSYS_HOST);
    hostNotices += notices;
    EXPECT_EQ(m->net->IsHost() != 0, m->net->OwnPlayerId() == lowest);
    if (!hostLeft) {
      EXPECT_EQ(notices, 0);
    }
  }
  EXPECT_EQ(hosts, 1);
  EXPECT_EQ(hostNotices, hostLeft ? 1 : 0);
  for (MACHINE* m : survivors) EXPECT_EQ(m->net->HostPlayerId(), lowest);

  auto hello = GameMessage(23, 1, 0, "still here");
  for (MACHINE* m : survivors) ASSERT_EQ(m->net->SendToAll(hello.data(), static_cast<uint32_t>(hello.size()), 1), 1);
  for (MACHINE* m : survivors)
    EXPECT_TRUE(WaitFor([&] {
      PumpInto(*m->net, m->inbox);
      int heard = 0;
      for (const RECEIVED& r : m->inbox) heard += !r.IsNotice() && PayloadOf(r) == "still here";
      return heard == static_cast<int>(survivors.size()) - 1;
    }));
}

}  // namespace

TEST_F(NetDepartureTest, APlayerWhoLeavesWithAGoodbyeIsGoneOnTheOthers) {
  MACHINE host{HostSession("Bye", "Alda"), {}}, bert, cara;
  ASSERT_NO_FATAL_FAILURE(Join(bert, "Bye", "Bert"));
  ASSERT_NO_FATAL_FAILURE(Join(cara, "Bye", "Cara"));
  WaitUntilEveryoneSees({&host, &bert, &cara}, 3);
  DPID gone = bert.net->OwnPlayerId();
  bert.net->Shutdown();
  ExpectOneNewHost({&host, &cara}, gone, false);
}

TEST_F(NetDepartureTest, AKilledPeerGivesThePlayerLeftNoticeOnTheOthers) {
  MACHINE host{HostSession("Crash", "Alda"), {}}, bert, cara;
  ASSERT_NO_FATAL_FAILURE(Join(bert, "Crash", "Bert"));
  ASSERT_NO_FATAL_FAILURE(Join(cara, "Crash", "Cara"));
  WaitUntilEveryoneSees({&host, &bert, &cara}, 3);
  DPID gone = cara.net->OwnPlayerId();
  cara.net->Abandon();  // no goodbye: the others notice only by the time-out
  ExpectOneNewHost({&host, &bert}, gone, false);
  for (const RECEIVED& r : host.inbox)
    if (r.IsNotice() && r.Notice().systemType == DPSYS_DESTROYPLAYERORGROUP) {
      EXPECT_STREQ(r.Notice().name, "DPSYS-DESTROYPLAYERORGROUP");
      EXPECT_EQ(+r.Notice().secondId, 0);
    }
}

TEST_F(NetDepartureTest, AKilledHostGivesExactlyOneNewHost) {
  MACHINE host{HostSession("Heir", "Alda"), {}}, bert, cara, dora;
  ASSERT_NO_FATAL_FAILURE(Join(bert, "Heir", "Bert"));
  ASSERT_NO_FATAL_FAILURE(Join(cara, "Heir", "Cara"));
  ASSERT_NO_FATAL_FAILURE(Join(dora, "Heir", "Dora"));
  WaitUntilEveryoneSees({&host, &bert, &cara, &dora}, 4);
  DPID gone = host.net->OwnPlayerId();
  host.net->Abandon();
  ExpectOneNewHost({&bert, &cara, &dora}, gone, true);
  EXPECT_TRUE(bert.net->IsHost());

  // The new host speaks for the session now: it is found and it can close it.
  auto seeker = MakeNet();
  EXPECT_GE(FindSession(*seeker, VersionedName("Heir")), 0);
  bert.net->CloseToNewPlayers();
  EXPECT_TRUE(WaitFor([&] {
    seeker->EnumSessions(0, 0x41);
    return seeker->SessionCount() == 0;
  }));
}

TEST_F(NetDepartureTest, AHostProcessKilledMidSessionLeavesOneNewHost) {
  // The host runs in a child process, started before this process has any session (and so
  // any thread) of its own.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto host = std::make_unique<SYS_NET_DPLAY>();
    std::string name = VersionedName("Forked");
    if (!host->Create(&g_netProviderTcpIp) || !host->Host(name.c_str(), "Alda", 6, g_netSettings.password)) _exit(2);
    for (int i = 0; i < 60000 / 5; i++) {  // until killed, a minute at most
      host->PumpMessages(nullptr);
      usleep(5000);
    }
    _exit(0);
  }
  MACHINE bert, cara;
  ASSERT_NO_FATAL_FAILURE(Join(bert, "Forked", "Bert"));
  ASSERT_NO_FATAL_FAILURE(Join(cara, "Forked", "Cara"));
  WaitUntilEveryoneSees({&bert, &cara}, 3);
  DPID gone = bert.net->PlayerIdAt(0);
  EXPECT_LT(gone, bert.net->OwnPlayerId());

  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ExpectOneNewHost({&bert, &cara}, gone, true);
}

TEST_F(NetDepartureTest, TheNewHostAdmitsJoinersWithIdsNeverUsedBefore) {
  MACHINE host{HostSession("Fresh", "Alda"), {}}, bert, cara;
  ASSERT_NO_FATAL_FAILURE(Join(bert, "Fresh", "Bert"));
  ASSERT_NO_FATAL_FAILURE(Join(cara, "Fresh", "Cara"));
  WaitUntilEveryoneSees({&host, &bert, &cara}, 3);
  DPID caraId = cara.net->OwnPlayerId();
  cara.net->Shutdown();
  WaitUntilEveryoneSees({&host, &bert}, 2);
  DPID gone = host.net->OwnPlayerId();
  host.net->Abandon();
  ASSERT_TRUE(WaitFor([&] {
    PumpInto(*bert.net, bert.inbox);
    return bert.net->IsHost() != 0;
  }));

  MACHINE dora;
  ASSERT_NO_FATAL_FAILURE(Join(dora, "Fresh", "Dora"));
  EXPECT_GT(dora.net->OwnPlayerId(), caraId);
  EXPECT_NE(dora.net->OwnPlayerId(), gone);
  WaitUntilEveryoneSees({&bert, &dora}, 2);
}
