#pragma once
// NET_DISCOVERY: the asking side of session discovery. It sends a query to every port of
// the session port range, on the loopback address, at the configured address and (when
// allowed) by LAN broadcast, and keeps the answers it reads: which session instance
// answered from which address, with its description. Not thread-safe: its owner (the
// session service) calls it under its lock.
#include <enet/enet.h>

#include <cstdint>
#include <vector>

#include "platform/platform_net.h"

class NET_DISCOVERY {
 public:
  NET_DISCOVERY() = default;
  ~NET_DISCOVERY();
  NET_DISCOVERY(const NET_DISCOVERY&) = delete;
  NET_DISCOVERY& operator=(const NET_DISCOVERY&) = delete;

  // Sends the queries (opening the socket on first use). False when no socket could be made.
  bool Query(const PLATFORM_NET_CONFIG& config);
  // Reads every answer waiting on the socket; `nowMs` stamps them.
  void Poll(uint32_t nowMs);
  // The sessions heard from within `expiryMs` before `nowMs`, in the order first heard.
  std::vector<PLATFORM_NET_SESSION_INFO> Sessions(uint32_t nowMs, uint32_t expiryMs) const;
  // The address a session answered from (its host's session port).
  bool AddressOf(const uint8_t instance[PLATFORM_NET_ID_SIZE], ENetAddress* address) const;

 private:
  struct ENTRY {
    PLATFORM_NET_SESSION_INFO info;
    ENetAddress address;
    uint32_t lastHeardMs;
  };
  void Remember(const PLATFORM_NET_SESSION_INFO& info, const ENetAddress& from, uint32_t nowMs);

  ENetSocket socket_ = ENET_SOCKET_NULL;
  std::vector<ENTRY> entries_;
};
