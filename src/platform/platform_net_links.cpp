// The service thread of PLATFORM_NET_SESSION: runs the ENet host, answers discovery, admits
// joiners, links the mesh, and turns what arrives into events for the owner.
#include <cstring>

#include "platform/platform_net_impl.h"

namespace {

using IMPL = PLATFORM_NET_SESSION::IMPL;

// The session whose host the service thread is running right now: ENet's raw-packet hook
// has no user pointer of its own.
thread_local IMPL* t_servicing = nullptr;

int ENET_CALLBACK InterceptRawPacket(ENetHost* host, ENetEvent*) {
  return t_servicing ? t_servicing->Intercept(host) : 0;
}

constexpr uint32_t kServicePassMs = 2;
constexpr uint32_t kQueryIntervalMs = 1000;

}  // namespace

void IMPL::Run() {
  std::unique_lock<std::mutex> lock(mutex);
  while (running) {
    ServiceLinks();
    if (discoverUntilMs != 0) {
      uint32_t now = NowMs();
      discovery.Poll(now);
      if (now - lastQueryMs >= kQueryIntervalMs && static_cast<int32_t>(discoverUntilMs - now) > 0) {
        discovery.Query(config);
        lastQueryMs = now;
      }
    }
    wake.wait_for(lock, std::chrono::milliseconds(kServicePassMs));
  }
}

void IMPL::ServiceLinks() {
  if (!host) return;
  host->intercept = InterceptRawPacket;
  t_servicing = this;
  ENetEvent event;
  while (host && enet_host_service(host, &event, 0) > 0) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT: HandleConnect(event.peer); break;
      case ENET_EVENT_TYPE_RECEIVE:
        HandleReceive(event.peer, event.packet->data, event.packet->dataLength);
        enet_packet_destroy(event.packet);
        break;
      case ENET_EVENT_TYPE_DISCONNECT: HandleDisconnect(event.peer); break;
      case ENET_EVENT_TYPE_NONE: break;
    }
  }
  t_servicing = nullptr;
  if (host) {
    ForgetStaleLinks();
    enet_host_flush(host);
  }
}

int IMPL::Intercept(ENetHost* enetHost) {
  const uint8_t* data = enetHost->receivedData;
  size_t size = enetHost->receivedDataLength;
  uint8_t kind = NetWireKindOf(data, size);
  if (kind == NET_WIRE_ANSWER) return 1;  // meant for a discovery socket, not for us
  if (kind != NET_WIRE_QUERY || !NetWireIsQuery(data, size)) return 0;
  // Only the host speaks for a session, so each session answers once.
  if (state == OPEN && hostId == ownId) {
    std::vector<uint8_t> answer = NetWireAnswer(CurrentInfo());
    ENetBuffer buffer;
    buffer.data = answer.data();
    buffer.dataLength = answer.size();
    enet_socket_send(enetHost->socket, &enetHost->receivedAddress, &buffer, 1);
  }
  return 1;
}

void IMPL::HandleConnect(ENetPeer* peer) {
  ConfigurePeer(peer);
  if (peer == joinPeer) {
    NET_JOIN_REQUEST join;
    std::memcpy(join.instance, joinInstance, sizeof join.instance);
    std::memcpy(join.password, joinPassword, sizeof join.password);
    SendPacket(peer, NetWireJoin(join), true);
    return;
  }
  if (MemberOf(peer)) {
    // A link this machine asked for while joining: introduce ourselves.
    SendPacket(peer, NetWireHello(NET_WIRE_HELLO, OwnHello()), true);
    return;
  }
  strangers[peer].connectedMs = NowMs();
}

void IMPL::HandleReceive(ENetPeer* peer, const uint8_t* data, size_t size) {
  if (peer == joinPeer) {
    HandleJoinReply(data, size);
    return;
  }
  if (NET_MEMBER* member = MemberOf(peer)) {
    HandleMemberPacket(*member, data, size);
    return;
  }
  HandleStrangerPacket(peer, data, size);
}

void IMPL::HandleMemberPacket(NET_MEMBER& member, const uint8_t* data, size_t size) {
  switch (NetWireKindOf(data, size)) {
    case NET_WIRE_MESSAGE: OnMessage(member, data, size); break;
    case NET_WIRE_HELLO_ACK: OnHelloAck(member, data, size); break;
    case NET_WIRE_PLAYER: OnPlayer(member, data, size); break;
    case NET_WIRE_NEW_MEMBER: OnNewMember(member, data, size); break;
    case NET_WIRE_SESSION_DESC: OnSessionDesc(member, data, size); break;
    default: break;
  }
}

void IMPL::OnMessage(NET_MEMBER& member, const uint8_t* data, size_t size) {
  // Messages may come while this machine still links to the others; they wait for the
  // owner like any other.
  if (!member.linked || events.size() >= MAX_EVENTS) return;
  PushEvent(PLATFORM_NET_EVENT::MESSAGE, member.id, std::vector<uint8_t>(data + 1, data + size));
}

void IMPL::OnHelloAck(NET_MEMBER& member, const uint8_t* data, size_t size) {
  NET_HELLO hello;
  if (member.linked || !NetWireReadHello(data, size, &hello) || hello.id != member.id ||
      !SameInstance(hello.instance))
    return;
  member.linked = true;
  member.player = hello.player;
  if (state == OPEN && hello.player.hasPlayer) PushEvent(PLATFORM_NET_EVENT::PLAYER_CREATED, member.id);
  CheckJoinComplete();
}

void IMPL::OnPlayer(NET_MEMBER& member, const uint8_t* data, size_t size) {
  NET_WIRE_PLAYER_STATE player;
  if (!member.linked || !NetWireReadPlayer(data, size, &player)) return;
  bool had = member.player.hasPlayer;
  member.player = player;
  if (player.hasPlayer && !had) PushEvent(PLATFORM_NET_EVENT::PLAYER_CREATED, member.id);
  if (!player.hasPlayer && had) PushEvent(PLATFORM_NET_EVENT::PLAYER_DESTROYED, member.id);
}

void IMPL::OnNewMember(NET_MEMBER& member, const uint8_t* data, size_t size) {
  // The host alone announces members; the new one links to this machine by itself.
  NET_WIRE_ADDRESS address;
  if (!member.linked || member.id != hostId || !NetWireReadNewMember(data, size, &address) ||
      address.id == ownId || address.id == 0 || members.count(address.id))
    return;
  NET_MEMBER& added = AddMember(address.id);
  added.announcedMs = NowMs();
  // It may have said hello already.
  for (auto& [peer, stranger] : strangers)
    if (stranger.saidHello && stranger.hello.id == address.id && SameInstance(stranger.hello.instance)) {
      NET_HELLO hello = stranger.hello;
      ENetPeer* link = peer;
      strangers.erase(link);
      AcceptHello(link, added, hello);
      break;
    }
  CheckJoinComplete();
}

void IMPL::OnSessionDesc(NET_MEMBER& member, const uint8_t* data, size_t size) {
  // The host alone changes the description.
  PLATFORM_NET_SESSION_INFO changed;
  if (!member.linked || member.id != hostId || !NetWireReadSessionDesc(data, size, &changed) ||
      !SameInstance(changed.instance))
    return;
  info = changed;
  if (state == OPEN) PushEvent(PLATFORM_NET_EVENT::SESSION_DESC, member.id);
}

void IMPL::HandleStrangerPacket(ENetPeer* peer, const uint8_t* data, size_t size) {
  auto found = strangers.find(peer);
  if (found == strangers.end()) return;
  uint8_t kind = NetWireKindOf(data, size);
  NET_JOIN_REQUEST join;
  if (kind == NET_WIRE_JOIN && NetWireReadJoin(data, size, &join)) {
    strangers.erase(found);
    AnswerJoin(peer, join);
    return;
  }
  NET_HELLO hello;
  if (kind == NET_WIRE_HELLO && !found->second.saidHello && NetWireReadHello(data, size, &hello) && state != CLOSED) {
    auto member = members.find(hello.id);
    if (ownId != 0 && SameInstance(hello.instance) && member != members.end() && !member->second.linked &&
        !member->second.peer) {
      strangers.erase(found);
      AcceptHello(peer, member->second, hello);
      CheckJoinComplete();
    } else {
      // Not announced yet (this machine may even be joining still): the host's word about
      // it may be on its way. Without that word the link expires.
      found->second.saidHello = true;
      found->second.hello = hello;
    }
    return;
  }
  strangers.erase(found);
  enet_peer_disconnect(peer, 0);
}

void IMPL::AcceptHello(ENetPeer* peer, NET_MEMBER& member, const NET_HELLO& hello) {
  member.peer = peer;
  member.linked = true;
  member.player = hello.player;
  peer->data = &member;
  SendPacket(peer, NetWireHello(NET_WIRE_HELLO_ACK, OwnHello()), true);
  if (hello.player.hasPlayer) PushEvent(PLATFORM_NET_EVENT::PLAYER_CREATED, member.id);
}

PLATFORM_NET_RESULT IMPL::RefusalFor(const NET_JOIN_REQUEST& join) const {
  uint32_t machines = 1;
  for (const auto& [id, member] : members) machines += member.linked ? 1 : 0;
  if (state != OPEN || hostId != ownId || !SameInstance(join.instance)) return PLATFORM_NET_ACCESS_DENIED;
  if (std::strncmp(join.password, password, sizeof password) != 0) return PLATFORM_NET_ACCESS_DENIED;
  if (info.flags & PLATFORM_NET_FLAG_JOIN_DISABLED) return PLATFORM_NET_NO_NEW_PLAYERS;
  if (info.maxPlayers != 0 && machines >= info.maxPlayers) return PLATFORM_NET_ACCESS_DENIED;  // full
  return PLATFORM_NET_OK;
}

void IMPL::AnswerJoin(ENetPeer* peer, const NET_JOIN_REQUEST& join) {
  PLATFORM_NET_RESULT refusal = RefusalFor(join);
  if (refusal != PLATFORM_NET_OK) {
    SendPacket(peer, NetWireRefuse(refusal), true);
    enet_peer_disconnect_later(peer, 0);
    return;
  }

  NET_WIRE_ADDRESS joiner;
  joiner.id = NextMemberId();
  joiner.host = peer->address.host;
  joiner.port = peer->address.port;
  NET_WELCOME welcome;
  welcome.yourId = joiner.id;
  welcome.hostId = ownId;
  welcome.info = CurrentInfo();
  welcome.hostPlayer = ownPlayer;
  std::vector<uint8_t> announcement = NetWireNewMember(joiner);
  for (auto& [id, member] : members) {
    if (!member.linked) continue;
    SendPacket(member.peer, announcement, true);
    NET_WIRE_ADDRESS address;
    address.id = id;
    address.host = member.peer->address.host;
    address.port = member.peer->address.port;
    welcome.others.push_back(address);
  }
  NET_MEMBER& added = AddMember(joiner.id);
  added.peer = peer;
  added.linked = true;
  peer->data = &added;
  SendPacket(peer, NetWireWelcome(welcome), true);
}

void IMPL::HandleJoinReply(const uint8_t* data, size_t size) {
  if (state != JOINING || joinDone) return;
  PLATFORM_NET_RESULT reason;
  if (NetWireKindOf(data, size) == NET_WIRE_REFUSE && NetWireReadRefuse(data, size, &reason)) {
    FinishJoin(reason);
    return;
  }
  NET_WELCOME welcome;
  if (!NetWireReadWelcome(data, size, &welcome) || welcome.yourId == 0 || welcome.hostId == 0 ||
      welcome.yourId == welcome.hostId || std::memcmp(welcome.info.instance, joinInstance, sizeof joinInstance) != 0) {
    FinishJoin(PLATFORM_NET_NO_CONNECTION);
    return;
  }
  ownId = welcome.yourId;
  hostId = welcome.hostId;
  NoteId(ownId);
  info = welcome.info;
  std::memcpy(password, joinPassword, sizeof password);
  NET_MEMBER& hostMember = AddMember(hostId);
  hostMember.peer = joinPeer;
  hostMember.linked = true;
  hostMember.player = welcome.hostPlayer;
  joinPeer->data = &hostMember;
  joinPeer = nullptr;
  for (const NET_WIRE_ADDRESS& other : welcome.others) {
    if (other.id == 0 || other.id == ownId || members.count(other.id)) continue;
    NET_MEMBER& member = AddMember(other.id);
    member.announcedMs = NowMs();
    ENetAddress address{};
    address.host = other.host;
    address.port = other.port;
    member.peer = Connect(address);
    if (!member.peer) {
      FinishJoin(PLATFORM_NET_NO_CONNECTION);
      return;
    }
    member.peer->data = &member;
  }
  CheckJoinComplete();
}

void IMPL::CheckJoinComplete() {
  if (state != JOINING || joinDone || ownId == 0) return;
  // The members the host listed are the ones this machine links to; members announced
  // since then link to this machine on their own, and need not be waited for.
  for (const auto& [id, member] : members)
    if (member.peer && !member.linked) return;
  FinishJoin(PLATFORM_NET_OK);
}

void IMPL::FinishJoin(PLATFORM_NET_RESULT result) {
  joinDone = true;
  joinResult = result;
  joined.notify_all();
}

void IMPL::HandleDisconnect(ENetPeer* peer) {
  strangers.erase(peer);
  if (peer == joinPeer) {
    joinPeer = nullptr;
    if (state == JOINING && !joinDone) FinishJoin(PLATFORM_NET_NO_CONNECTION);
    return;
  }
  NET_MEMBER* member = MemberOf(peer);
  if (!member) return;
  peer->data = nullptr;
  uint32_t id = member->id;
  bool wasLinked = member->linked;
  bool hadPlayer = wasLinked && member->player.hasPlayer;
  members.erase(id);
  if (state == JOINING) {
    // Losing the host, or a member this machine could never reach, fails the join (the
    // mesh would have a hole); a linked member that leaves meanwhile is simply gone.
    if (id == hostId || !wasLinked) {
      if (!joinDone) FinishJoin(PLATFORM_NET_NO_CONNECTION);
      return;
    }
    if (hadPlayer) PushEvent(PLATFORM_NET_EVENT::PLAYER_DESTROYED, id);
    CheckJoinComplete();
    return;
  }
  if (state != OPEN) return;
  if (hadPlayer) PushEvent(PLATFORM_NET_EVENT::PLAYER_DESTROYED, id);
  ElectHost();
}

void IMPL::ElectHost() {
  // Ids only grow, so the lowest id still here is the oldest member: every machine that sees
  // the same members names the same host, and only that one is told.
  uint32_t lowest = ownId;
  for (const auto& [id, member] : members)
    if (member.linked && id < lowest) lowest = id;
  if (lowest == hostId) return;
  hostId = lowest;
  if (hostId == ownId) PushEvent(PLATFORM_NET_EVENT::BECAME_HOST, ownId);
}

void IMPL::ForgetStaleLinks() {
  uint32_t now = NowMs();
  for (auto it = strangers.begin(); it != strangers.end();) {
    if (now - it->second.connectedMs > config.joinTimeoutMs) {
      enet_peer_reset(it->first);
      it = strangers.erase(it);
    } else {
      ++it;
    }
  }
  // Members the host announced but that never linked to us (their join failed).
  for (auto it = members.begin(); it != members.end();) {
    NET_MEMBER& member = it->second;
    if (!member.linked && state == OPEN && now - member.announcedMs > 2 * config.joinTimeoutMs) {
      if (member.peer) {
        member.peer->data = nullptr;
        enet_peer_reset(member.peer);
      }
      it = members.erase(it);
    } else {
      ++it;
    }
  }
}
