// PLATFORM_NET_SESSION: the calls of its owner, and the helpers both halves share. The
// service thread's half is platform_net_links.cpp.
#include <cstdio>
#include <cstring>
#include <random>

#include "platform/platform_net_impl.h"

namespace {

using IMPL = PLATFORM_NET_SESSION::IMPL;

// Both ends of a link use the same two channels. ENet orders packets within one channel, so
// unreliable sends on a channel of their own do not wait for a reliable packet that is being sent
// again.
constexpr size_t kChannels = 2;
constexpr uint8_t kReliableChannel = 0;
constexpr uint8_t kUnreliableChannel = 1;
// How long Close waits for the members to confirm the goodbye.
constexpr auto kGoodbyeWait = std::chrono::milliseconds(500);

void InitialiseEnetOnce() {
  // A function-local static is initialised once even when two sessions are constructed on
  // different threads at the same time.
  static const bool initialised = enet_initialize() == 0;
  (void)initialised;
}

// Cuts text that is too long and still terminates it: a 64-byte player name keeps at most 63
// bytes. A null text becomes an empty string, and the "%s" keeps percent signs in the text from
// being read as formatting.
void CopyText(char* target, size_t capacity, const char* text) {
  std::snprintf(target, capacity, "%s", text ? text : "");
}

}  // namespace

// ---- IMPL: shared helpers -------------------------------------------------------------

IMPL::IMPL(const PLATFORM_NET_CONFIG& settings) : config(settings) {
  InitialiseEnetOnce();
  // Started in the constructor's body, when all the members the thread may touch have been
  // constructed.
  thread = std::thread([this] { Run(); });
}

IMPL::~IMPL() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    running = false;
  }
  wake.notify_all();
  // The lock is released before this join, because the service thread may need the mutex to reach
  // its end; joining with it held could deadlock. After the join no second thread is left, so
  // ResetSession needs no lock.
  thread.join();
  ResetSession();
}

// Milliseconds since start, wrapping after about 49.7 days. Compare two values by unsigned
// subtraction, which survives the wrap: 5 - 4294967291 gives 10.
uint32_t IMPL::NowMs() const {
  auto elapsed = std::chrono::steady_clock::now() - start;
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

// Takes the first free port of the range, 28460 to 28475 by default. A hosting session must stay
// in it, because discovery queries go to those ports alone; a joiner makes the first contact
// itself, so any port will do. Expects host to be null on entry.
bool IMPL::OpenHost(bool mustUseRange) {
  ENetAddress address{};
  address.host = ENET_HOST_ANY;
  if (config.loopbackOnly) enet_address_set_host_ip(&address, "127.0.0.1");
  for (uint32_t offset = 0; offset < config.portRange && !host; offset++) {
    address.port = static_cast<uint16_t>(config.port + offset);
    host = enet_host_create(&address, MAX_LINKS, kChannels, 0, 0);
  }
  if (!host && !mustUseRange) {
    address.port = ENET_PORT_ANY;
    host = enet_host_create(&address, MAX_LINKS, kChannels, 0, 0);
  }
  return host != nullptr;
}

void IMPL::ConfigurePeer(ENetPeer* peer) const {
  // The 0 leaves ENet's default limit in place; only the minimum and maximum times come from the
  // config.
  enet_peer_timeout(peer, 0, config.peerTimeoutMinMs, config.peerTimeoutMaxMs);
}

// Returns before the link is up: the peer is still connecting, and the service thread has to run
// for the handshake to finish. Null means that ENet had no free peer slot.
ENetPeer* IMPL::Connect(const ENetAddress& address) {
  ENetPeer* peer = enet_host_connect(host, &address, kChannels, NET_WIRE_MARK);
  if (peer) ConfigurePeer(peer);
  return peer;
}

void IMPL::SendPacket(ENetPeer* peer, const std::vector<uint8_t>& bytes, bool reliable) {
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (!packet) return;
  // A successful send hands the packet to ENet; after a failed one it still belongs to this
  // method. The bytes were copied at creation, so the caller's vector may go at once.
  if (enet_peer_send(peer, reliable ? kReliableChannel : kUnreliableChannel, packet) < 0) enet_packet_destroy(packet);
}

void IMPL::SendToLinked(const std::vector<uint8_t>& bytes, bool reliable) {
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (!packet) return;
  // One packet is shared by all the links, each accepted send adding a reference. A failed send
  // must not destroy it here, as SendPacket does, since other peers may already hold it.
  for (auto& [id, member] : members)
    if (member.linked && member.peer) enet_peer_send(member.peer, reliable ? kReliableChannel : kUnreliableChannel, packet);
  // ENet frees a packet once every peer has sent it; one that no peer took is ours to free.
  if (packet->referenceCount == 0) enet_packet_destroy(packet);
}

// Call with the mutex held: PopEvent takes from the front of this queue on the owner's thread.
void IMPL::PushEvent(PLATFORM_NET_EVENT::KIND kind, uint32_t from, std::vector<uint8_t> data) {
  PLATFORM_NET_EVENT event;
  event.kind = kind;
  event.from = from;
  event.data = std::move(data);
  events.push_back(std::move(event));
}

// Destroying the host frees its peers, so joinPeer and the peer pointers in members must go in the
// same step. Unread events are dropped too, while discovery keeps its entries for a later Join.
// Callers hold the mutex, except the destructor once the thread has ended.
void IMPL::ResetSession() {
  if (host) enet_host_destroy(host);  // resets every peer without a word
  host = nullptr;
  joinPeer = nullptr;
  state = CLOSED;
  ownId = 0;
  hostId = 0;
  highestId = 0;
  info = PLATFORM_NET_SESSION_INFO{};
  std::memset(password, 0, sizeof password);
  ownPlayer = NET_WIRE_PLAYER_STATE{};
  members.clear();
  strangers.clear();
  events.clear();
}

void IMPL::LeaveWithGoodbye(std::unique_lock<std::mutex>& lock) {
  if (!host) return;
  // Walks ENet's own peers instead of members, so that links not yet in members, such as a join
  // under way, get the goodbye as well.
  for (size_t i = 0; i < host->peerCount; i++) {
    ENetPeer* peer = &host->peers[i];
    if (peer->state != ENET_PEER_STATE_DISCONNECTED) enet_peer_disconnect(peer, 0);
  }
  enet_host_flush(host);
  // The service thread carries the goodbyes out; wait (briefly) until every link is down.
  auto deadline = std::chrono::steady_clock::now() + kGoodbyeWait;
  // The lock is let go during each sleep so that the service thread can work on the links. Another
  // call may reset the session in that gap, hence the new test of host on each round.
  while (host && host->connectedPeers > 0 && std::chrono::steady_clock::now() < deadline) {
    lock.unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    lock.lock();
  }
  ResetSession();
}

// Goes one above the highest id known, including highestId, so a departed member's number is not
// handed out again: own id 1, members 2 and 4 and highestId 5 give 6. The choice of the next host
// by lowest id relies on ids growing.
uint32_t IMPL::NextMemberId() const {
  uint32_t highest = highestId > ownId ? highestId : ownId;
  for (const auto& [id, member] : members)
    if (id > highest) highest = id;
  return highest + 1;
}

// Counts players, not members: a linked member that has not created a player adds nothing.
uint32_t IMPL::PlayerCount() const {
  uint32_t count = ownPlayer.hasPlayer ? 1 : 0;
  for (const auto& [id, member] : members) count += member.linked && member.player.hasPlayer ? 1 : 0;
  return count;
}

PLATFORM_NET_SESSION_INFO IMPL::CurrentInfo() const {
  PLATFORM_NET_SESSION_INFO current = info;
  // The count stored in info is not kept up to date, so it is worked out anew for each copy. Takes
  // no lock, as its callers already hold the mutex.
  current.currentPlayers = PlayerCount();
  return current;
}

NET_HELLO IMPL::OwnHello() const {
  NET_HELLO hello;
  std::memcpy(hello.instance, info.instance, sizeof hello.instance);
  hello.id = ownId;
  // The message CreatePlayer sends reaches just the members linked at that moment; the hello
  // carries the player's state for links made later.
  hello.player = ownPlayer;
  return hello;
}

// ---- PLATFORM_NET_SESSION --------------------------------------------------------------

PLATFORM_NET_SESSION::PLATFORM_NET_SESSION(const PLATFORM_NET_CONFIG& config) : impl_(std::make_unique<IMPL>(config)) {}

// Close has to run while the service thread is alive, since that thread carries out the goodbyes;
// destroying impl_ afterwards stops it.
PLATFORM_NET_SESSION::~PLATFORM_NET_SESSION() { Close(); }

PLATFORM_NET_RESULT PLATFORM_NET_SESSION::Host(const PLATFORM_NET_SESSION_INFO& info, const char* password) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  if (impl_->state != IMPL::CLOSED) return PLATFORM_NET_ALREADY_OPEN;
  if (!impl_->OpenHost(true)) return PLATFORM_NET_CANT_CREATE;
  impl_->info = info;
  std::random_device random;
  // Filled after the copy of info, replacing whatever instance id the caller passed.
  for (uint8_t& byte : impl_->info.instance) byte = static_cast<uint8_t>(random());
  CopyText(impl_->password, sizeof impl_->password, password);
  impl_->ownId = IMPL::FIRST_MEMBER_ID;
  impl_->hostId = impl_->ownId;
  impl_->state = IMPL::OPEN;
  return PLATFORM_NET_OK;
}

PLATFORM_NET_RESULT PLATFORM_NET_SESSION::Join(const uint8_t instance[PLATFORM_NET_ID_SIZE], const char* password) {
  // A unique_lock, because both the wait below and LeaveWithGoodbye must release the mutex for a
  // time.
  std::unique_lock<std::mutex> lock(impl_->mutex);
  if (impl_->state != IMPL::CLOSED) return PLATFORM_NET_ALREADY_OPEN;
  ENetAddress address;
  if (!impl_->discovery.AddressOf(instance, &address)) return PLATFORM_NET_NO_SESSION;
  if (!impl_->OpenHost(false)) return PLATFORM_NET_NO_CONNECTION;
  std::memcpy(impl_->joinInstance, instance, sizeof impl_->joinInstance);
  CopyText(impl_->joinPassword, sizeof impl_->joinPassword, password);
  // Cleared before connecting, so that the outcome of an earlier join cannot end this wait.
  impl_->joinDone = false;
  impl_->joinResult = PLATFORM_NET_TIMEOUT;
  impl_->joinPeer = impl_->Connect(address);
  if (!impl_->joinPeer) {
    impl_->ResetSession();
    return PLATFORM_NET_NO_CONNECTION;
  }
  impl_->state = IMPL::JOINING;
  impl_->wake.notify_all();
  // Waiting releases the mutex, which lets the service thread do the join and set joinResult and
  // joinDone. Meanwhile the state is JOINING, so a second Host or Join gets ALREADY_OPEN.
  impl_->joined.wait_for(lock, std::chrono::milliseconds(impl_->config.joinTimeoutMs), [this] { return impl_->joinDone; });
  PLATFORM_NET_RESULT result = impl_->joinDone ? impl_->joinResult : PLATFORM_NET_TIMEOUT;
  if (result != PLATFORM_NET_OK) {
    // A refused or failed join leaves nothing open behind it, and says goodbye so that the
    // host forgets the link at once (a link it still keeps would talk to whatever binds
    // this port next).
    impl_->LeaveWithGoodbye(lock);
    return result;
  }
  impl_->state = IMPL::OPEN;
  return PLATFORM_NET_OK;
}

void PLATFORM_NET_SESSION::Close() {
  std::unique_lock<std::mutex> lock(impl_->mutex);
  impl_->LeaveWithGoodbye(lock);
}

void PLATFORM_NET_SESSION::Abandon() {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->ResetSession();
}

bool PLATFORM_NET_SESSION::IsOpen() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->state == IMPL::OPEN;
}

uint32_t PLATFORM_NET_SESSION::OwnId() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->ownId;
}

bool PLATFORM_NET_SESSION::IsHost() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  // The state test matters: after a reset both ids are 0 and would compare equal.
  return impl_->state == IMPL::OPEN && impl_->hostId == impl_->ownId;
}

uint32_t PLATFORM_NET_SESSION::HostId() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->state == IMPL::OPEN ? impl_->hostId : 0;
}

PLATFORM_NET_SESSION_INFO PLATFORM_NET_SESSION::Info() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->CurrentInfo();
}

PLATFORM_NET_RESULT PLATFORM_NET_SESSION::SetInfo(const PLATFORM_NET_SESSION_INFO& info) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  if (impl_->state != IMPL::OPEN) return PLATFORM_NET_NO_CONNECTION;
  if (impl_->hostId != impl_->ownId) return PLATFORM_NET_ACCESS_DENIED;
  // The instance id and player count in the argument are ignored: the id identifies the session to
  // others, and the count is computed.
  impl_->info.flags = info.flags;
  impl_->info.maxPlayers = info.maxPlayers;
  CopyText(impl_->info.name, sizeof impl_->info.name, info.name);
  impl_->SendToLinked(NetWireSessionDesc(impl_->CurrentInfo()), true);
  // Sends the queued packets now instead of leaving them for the service thread's next pass.
  enet_host_flush(impl_->host);
  return PLATFORM_NET_OK;
}

PLATFORM_NET_RESULT PLATFORM_NET_SESSION::CreatePlayer(const char* name, uint32_t flags) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  if (impl_->state != IMPL::OPEN) return PLATFORM_NET_NO_CONNECTION;
  if (impl_->ownPlayer.hasPlayer) return PLATFORM_NET_ALREADY_OPEN;
  impl_->ownPlayer.hasPlayer = 1;
  impl_->ownPlayer.flags = flags;
  CopyText(impl_->ownPlayer.name, sizeof impl_->ownPlayer.name, name);
  impl_->SendToLinked(NetWirePlayer(impl_->ownPlayer), true);
  enet_host_flush(impl_->host);
  return PLATFORM_NET_OK;
}

void PLATFORM_NET_SESSION::DestroyPlayer() {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  if (impl_->state != IMPL::OPEN || !impl_->ownPlayer.hasPlayer) return;
  // The emptied state goes out in the same kind of message that CreatePlayer uses, with hasPlayer
  // now 0.
  impl_->ownPlayer = NET_WIRE_PLAYER_STATE{};
  impl_->SendToLinked(NetWirePlayer(impl_->ownPlayer), true);
  enet_host_flush(impl_->host);
}

std::vector<PLATFORM_NET_PLAYER> PLATFORM_NET_SESSION::Players() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  std::vector<PLATFORM_NET_PLAYER> players;
  if (impl_->state != IMPL::OPEN) return players;
  auto add = [&](uint32_t id, const NET_WIRE_PLAYER_STATE& state) {
    PLATFORM_NET_PLAYER player;
    player.id = id;
    player.flags = state.flags;
    CopyText(player.name, sizeof player.name, state.name);
    players.push_back(player);
  };
  // Starts true when there is no own player, which switches off both places that insert it. With
  // own id 2 and members 1 and 3, it goes in before 3; with own id 5, it is added after the loop.
  bool ownAdded = !impl_->ownPlayer.hasPlayer;
  for (const auto& [id, member] : impl_->members) {  // the map walks in id order
    if (!ownAdded && impl_->ownId < id) {
      add(impl_->ownId, impl_->ownPlayer);
      ownAdded = true;
    }
    if (member.linked && member.player.hasPlayer) add(id, member.player);
  }
  if (!ownAdded) add(impl_->ownId, impl_->ownPlayer);
  return players;
}

// OK means the message was handed to ENet, not that it arrived; a send to all succeeds even with
// nobody linked. A message of exactly 65536 bytes still passes.
PLATFORM_NET_RESULT PLATFORM_NET_SESSION::Send(uint32_t to, const void* data, size_t size, bool reliable) {
  if (!data || size == 0) return PLATFORM_NET_INVALID_PARAMS;
  if (size > PLATFORM_NET_MAX_MESSAGE) return PLATFORM_NET_SEND_TOO_BIG;
  std::lock_guard<std::mutex> lock(impl_->mutex);
  if (impl_->state != IMPL::OPEN) return PLATFORM_NET_NO_CONNECTION;
  std::vector<uint8_t> bytes = NetWireMessage(data, size);
  if (to == 0) {
    impl_->SendToLinked(bytes, reliable);
  } else {
    auto member = impl_->members.find(to);
    if (member == impl_->members.end() || !member->second.linked) return PLATFORM_NET_INVALID_PLAYER;
    impl_->SendPacket(member->second.peer, bytes, reliable);
  }
  enet_host_flush(impl_->host);
  return PLATFORM_NET_OK;
}

size_t PLATFORM_NET_SESSION::PendingEvents() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->events.size();
}

bool PLATFORM_NET_SESSION::PopEvent(PLATFORM_NET_EVENT* event) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  if (impl_->events.empty()) return false;
  *event = std::move(impl_->events.front());
  impl_->events.pop_front();
  return true;
}

void PLATFORM_NET_SESSION::Discover() {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  constexpr uint32_t kKeepAskingMs = 10000;
  uint32_t now = impl_->NowMs();
  impl_->discovery.Poll(now);
  impl_->discovery.Query(impl_->config);
  impl_->lastQueryMs = now;
  impl_->discoverUntilMs = now + kKeepAskingMs;
  // Keeps 0 from being stored when the sum wraps: 4294957296 + 10000 comes to 0 and becomes 1.
  if (impl_->discoverUntilMs == 0) impl_->discoverUntilMs = 1;
}

std::vector<PLATFORM_NET_SESSION_INFO> PLATFORM_NET_SESSION::DiscoveredSessions() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  uint32_t now = impl_->NowMs();
  // Reads the answers waiting in the socket first, so that they count in this result. Sessions
  // past the expiry are left out of the list but stay in discovery, where Join can still find
  // their address.
  impl_->discovery.Poll(now);
  return impl_->discovery.Sessions(now, impl_->config.discoveryExpiryMs);
}
