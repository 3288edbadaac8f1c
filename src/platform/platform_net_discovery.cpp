#include "platform/platform_net_discovery.h"

#include <cstring>

#include "platform/platform_net_wire.h"

namespace {

bool IsLoopback(const ENetAddress& address) {
  // ENet keeps the address in network byte order: the first octet is the lowest byte.
  return (address.host & 0xFF) == 127;
}

}  // namespace

NET_DISCOVERY::~NET_DISCOVERY() {
  if (socket_ != ENET_SOCKET_NULL) enet_socket_destroy(socket_);
}

bool NET_DISCOVERY::Query(const PLATFORM_NET_CONFIG& config) {
  if (socket_ == ENET_SOCKET_NULL) {
    socket_ = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    if (socket_ == ENET_SOCKET_NULL) return false;
    enet_socket_set_option(socket_, ENET_SOCKOPT_NONBLOCK, 1);
    if (config.lanBroadcast) enet_socket_set_option(socket_, ENET_SOCKOPT_BROADCAST, 1);
    ENetAddress local{};
    local.host = ENET_HOST_ANY;
    if (config.loopbackOnly) enet_address_set_host_ip(&local, "127.0.0.1");
    local.port = ENET_PORT_ANY;
    if (enet_socket_bind(socket_, &local) < 0) {
      enet_socket_destroy(socket_);
      socket_ = ENET_SOCKET_NULL;
      return false;
    }
  }
  std::vector<uint8_t> query = NetWireQuery();
  ENetBuffer buffer;
  buffer.data = query.data();
  buffer.dataLength = query.size();
  ENetAddress loopback{};
  enet_address_set_host_ip(&loopback, "127.0.0.1");
  ENetAddress direct{};
  const bool askDirectly = config.queryAddress[0] != '\0' && enet_address_set_host_ip(&direct, config.queryAddress) == 0;
  for (uint32_t offset = 0; offset < config.portRange; offset++) {
    uint16_t port = static_cast<uint16_t>(config.port + offset);
    loopback.port = port;
    enet_socket_send(socket_, &loopback, &buffer, 1);
    if (askDirectly) {
      direct.port = port;
      enet_socket_send(socket_, &direct, &buffer, 1);
    }
    if (config.lanBroadcast) {
      ENetAddress broadcast{};
      broadcast.host = ENET_HOST_BROADCAST;
      broadcast.port = port;
      enet_socket_send(socket_, &broadcast, &buffer, 1);
    }
  }
  return true;
}

void NET_DISCOVERY::Poll(uint32_t nowMs) {
  if (socket_ == ENET_SOCKET_NULL) return;
  uint8_t bytes[2048];
  for (;;) {
    ENetAddress from{};
    ENetBuffer buffer;
    buffer.data = bytes;
    buffer.dataLength = sizeof bytes;
    int received = enet_socket_receive(socket_, &from, &buffer, 1);
    if (received == 0) return;  // nothing more waiting
    if (received < 0) continue;  // an oversized or failed datagram: skip it
    PLATFORM_NET_SESSION_INFO info;
    if (NetWireReadAnswer(bytes, static_cast<size_t>(received), &info)) Remember(info, from, nowMs);
  }
}

void NET_DISCOVERY::Remember(const PLATFORM_NET_SESSION_INFO& info, const ENetAddress& from, uint32_t nowMs) {
  for (ENTRY& entry : entries_)
    if (std::memcmp(entry.info.instance, info.instance, sizeof info.instance) == 0) {
      entry.info = info;
      // A host on this machine answers both the loopback query and the broadcast. Keep its
      // LAN address: the host passes the address it sees a joiner come from on to the other
      // members, and a loopback address means nothing on their machines.
      if (!IsLoopback(from) || IsLoopback(entry.address)) entry.address = from;
      entry.lastHeardMs = nowMs;
      return;
    }
  // A flood of made-up answers must not grow the list without end.
  constexpr size_t kMaxEntries = 64;
  if (entries_.size() >= kMaxEntries) entries_.erase(entries_.begin());
  entries_.push_back({info, from, nowMs});
}

std::vector<PLATFORM_NET_SESSION_INFO> NET_DISCOVERY::Sessions(uint32_t nowMs, uint32_t expiryMs) const {
  std::vector<PLATFORM_NET_SESSION_INFO> sessions;
  for (const ENTRY& entry : entries_)
    if (nowMs - entry.lastHeardMs <= expiryMs) sessions.push_back(entry.info);
  return sessions;
}

bool NET_DISCOVERY::AddressOf(const uint8_t instance[PLATFORM_NET_ID_SIZE], ENetAddress* address) const {
  for (const ENTRY& entry : entries_)
    if (std::memcmp(entry.info.instance, instance, PLATFORM_NET_ID_SIZE) == 0) {
      *address = entry.address;
      return true;
    }
  return false;
}
