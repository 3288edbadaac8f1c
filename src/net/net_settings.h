#pragma once
// NET_SETTINGS: the network layer's own options. The defaults are the ones a player's game
// uses; tests narrow them (loopback only, no LAN broadcast, a port range of their own,
// short time-outs) so several sessions run side by side on one machine.
#include <cstdint>

struct NET_SETTINGS {
  static constexpr int PASSWORD_SIZE = 32;
  // The session password, which doubles as the version string: a game of another version
  // is refused at the join.
  char password[PASSWORD_SIZE] = "4.6 K";
  // Sessions are hosted on the first free UDP port of [port, port + portRange); discovery
  // asks every port of that range. Every member of a session binds in the range too, so
  // whoever becomes host after a migration can still be found.
  uint16_t port = 28460;
  uint16_t portRange = 16;
  // Discovery asks the LAN by broadcast (when set) and always the loopback address.
  bool lanBroadcast = true;
  // Bind to the loopback address only (tests), else to every interface.
  bool loopbackOnly = false;
  // A peer that answers nothing for this long is taken for gone: the others see its player
  // destroyed. ENet retries for at least the minimum and gives up at the maximum.
  uint32_t peerTimeoutMinMs = 5000;
  uint32_t peerTimeoutMaxMs = 15000;
  // How long Join waits for the host's answer and for the links to the other members.
  uint32_t joinTimeoutMs = 5000;
  // A session heard of in discovery stays listed this long after its last answer.
  uint32_t discoveryExpiryMs = 3000;
  // A host (IPv4 address) that discovery also asks directly, for a session the LAN
  // broadcast does not reach; empty: none.
  char queryAddress[64] = "";
};

// The program's network settings record.
extern NET_SETTINGS g_netSettings;

// Narrows g_netSettings for tests: loopback only, no broadcast, ports from `basePort` on,
// time-outs short enough that a vanished peer is noticed within a few seconds.
void NetSettingsUseLoopback(uint16_t basePort);

// Whole-program tests run the game itself with OSTRA_NET_LOOPBACK=<base port> in its
// environment, so that their sessions never leave the machine: this applies it (every
// session object does, when created). Without the variable nothing changes.
void NetSettingsApplyEnvironment();
