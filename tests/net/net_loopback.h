#pragma once
// Sessions on the loopback address for tests: a fixture that narrows the network settings
// to loopback (a port range of this test process's own, no LAN broadcast, short time-outs)
// and helpers that host, find and join sessions and collect what arrives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/net_settings.h"
#include "net/sys_net_dplay.h"
#include "net/sys_net_providers.h"
#include "sys/memory.h"

namespace net_test {

// Generous: the machine running the tests may be busy.
constexpr int kWaitMs = 30000;

// Polls `done` every few milliseconds until it holds or `timeoutMs` pass.
template <typename DONE>
bool WaitFor(DONE done, int timeoutMs = kWaitMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
  return true;
}

// A range of 16 ports per test process, so tests running side by side do not meet, below
// the ephemeral ports (32768 and up) the sockets of other processes are given.
inline uint16_t TestBasePort() { return static_cast<uint16_t>(20000 + (getpid() % 797) * 16); }

// The session name the menu gives a typed name: "%s(V%s)" with the version string.
inline std::string VersionedName(const char* typed) {
  char name[200];
  std::snprintf(name, sizeof name, "%s(V%s)", typed, g_netSettings.password);
  return name;
}

inline std::unique_ptr<SYS_NET_DPLAY> MakeNet() {
  auto net = std::make_unique<SYS_NET_DPLAY>();
  EXPECT_EQ(net->Create(&g_netProviderTcpIp), 1) << (net->ErrorText() ? net->ErrorText() : "");
  return net;
}

inline std::unique_ptr<SYS_NET_DPLAY> HostSession(const char* typedName, const char* playerName, uint32_t maxPlayers = 6) {
  auto net = MakeNet();
  std::string name = VersionedName(typedName);
  EXPECT_EQ(net->Host(name.c_str(), playerName, maxPlayers, g_netSettings.password), 1)
      << (net->ErrorText() ? net->ErrorText() : "");
  return net;
}

// Enumerates (without blocking, as the join screen does) until a session of that name is
// listed; its index, or -1.
inline int FindSession(SYS_NET_DPLAY& net, const std::string& name, uint32_t flags = 0x41) {
  int index = -1;
  WaitFor([&] {
    net.EnumSessions(0, flags);
    for (int i = 0; i < net.SessionCount(); i++)
      if (name == net.SessionNameAt(i)) index = i;
    return index >= 0;
  });
  return index;
}

// Joins the session `typedName` hosts with `password` (the setting when null); on success
// creates the player. Returns the object whatever happened; check its result.
inline std::unique_ptr<SYS_NET_DPLAY> JoinSession(const char* typedName, const char* playerName, int* joined = nullptr,
                                                  const char* password = nullptr) {
  auto net = MakeNet();
  int index = FindSession(*net, VersionedName(typedName));
  EXPECT_GE(index, 0) << "session never listed";
  int ok = index >= 0 && net->Join(net->SessionGuidAt(index), password ? password : g_netSettings.password);
  if (ok) ok = net->CreatePlayer(playerName, nullptr, nullptr, 0, 0);
  if (joined) *joined = ok;
  return net;
}

// One received block, copied.
struct RECEIVED {
  DPID sender;
  std::vector<uint8_t> bytes;
  // Copies: the packed fields may not be bound to references.
  NET_MESSAGE Header() const {
    NET_MESSAGE header{};
    std::memcpy(&header, bytes.data(), std::min(bytes.size(), sizeof header));
    return header;
  }
  NET_SYSTEM_NOTICE Notice() const {
    NET_SYSTEM_NOTICE notice{};
    std::memcpy(&notice, bytes.data(), std::min(bytes.size(), sizeof notice));
    return notice;
  }
  bool IsNotice() const { return bytes.size() == sizeof(NET_MESSAGE) && Header().type == NET_MESSAGE_SYSTEM_NOTICE; }
};

inline void PumpInto(SYS_NET_DPLAY& net, std::vector<RECEIVED>& into) {
  net.PumpMessages([&](uint8_t* block, uint32_t size, DPID sender) { into.push_back({sender, {block, block + size}}); });
}

// A game message: the header (type, sequence, player, payload size) and the payload.
inline std::vector<uint8_t> GameMessage(int32_t type, int32_t sequence, uint8_t player, const std::string& payload) {
  std::vector<uint8_t> bytes(sizeof(NET_MESSAGE) + payload.size(), 0);
  NET_MESSAGE header{};
  header.type = type;
  header.sequence = sequence;
  header.player = player;
  header.payloadSize = static_cast<int32_t>(payload.size());
  std::memcpy(bytes.data(), &header, sizeof header);
  std::memcpy(bytes.data() + sizeof header, payload.data(), payload.size());
  return bytes;
}

inline std::string PayloadOf(const RECEIVED& message) {
  return std::string(message.bytes.begin() + sizeof(NET_MESSAGE), message.bytes.end());
}

inline int CountNotices(const std::vector<RECEIVED>& messages, int32_t systemType, DPID about = DPID_NONE) {
  int count = 0;
  for (const RECEIVED& m : messages)
    if (m.IsNotice() && m.Notice().systemType == systemType &&
        (about == DPID_NONE || static_cast<DPID>(m.Notice().firstId) == about))
      count++;
  return count;
}

}  // namespace net_test

// Every test of a session on loopback derives from this: the settings are narrowed for the
// test and restored after it.
class NetLoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = g_netSettings;
    NetSettingsUseLoopback(net_test::TestBasePort());
  }
  void TearDown() override { g_netSettings = saved_; }

 private:
  NET_SETTINGS saved_;
};
