#pragma once
// The inside of PLATFORM_NET_SESSION, shared by its two halves: the calls of its owner
// (platform_net.cpp) and the service thread that runs the links (platform_net_links.cpp).
// Every field is guarded by `mutex`.
#include <enet/enet.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/platform_net.h"
#include "platform/platform_net_discovery.h"
#include "platform/platform_net_wire.h"

// Another machine of the session, linked or announced by the host and still to be linked.
struct NET_MEMBER {
  uint32_t id = 0;
  ENetPeer* peer = nullptr;  // its peer->data points back here while linked
  bool linked = false;
  NET_WIRE_PLAYER_STATE player;
  uint32_t announcedMs = 0;  // when the host announced it (for giving up on the link)
};

// An incoming link that has not yet said who it is.
struct NET_STRANGER {
  uint32_t connectedMs = 0;
  bool saidHello = false;
  NET_HELLO hello;
};

struct PLATFORM_NET_SESSION::IMPL {
  enum STATE { CLOSED, JOINING, OPEN };
  static constexpr uint32_t FIRST_MEMBER_ID = 100;
  static constexpr size_t MAX_EVENTS = 20000;  // beyond this a flooding peer's packets are dropped
  static constexpr size_t MAX_LINKS = 40;

  explicit IMPL(const PLATFORM_NET_CONFIG& settings);
  ~IMPL();

  // The service thread.
  void Run();
  void ServiceLinks();
  void HandleConnect(ENetPeer* peer);
  void HandleReceive(ENetPeer* peer, const uint8_t* data, size_t size);
  void HandleDisconnect(ENetPeer* peer);
  void HandleMemberPacket(NET_MEMBER& member, const uint8_t* data, size_t size);
  // One per kind of packet a member sends; each ignores a packet it cannot use.
  void OnMessage(NET_MEMBER& member, const uint8_t* data, size_t size);
  void OnHelloAck(NET_MEMBER& member, const uint8_t* data, size_t size);
  void OnPlayer(NET_MEMBER& member, const uint8_t* data, size_t size);
  void OnNewMember(NET_MEMBER& member, const uint8_t* data, size_t size);
  void OnSessionDesc(NET_MEMBER& member, const uint8_t* data, size_t size);
  void HandleStrangerPacket(ENetPeer* peer, const uint8_t* data, size_t size);
  void HandleJoinReply(const uint8_t* data, size_t size);
  void AnswerJoin(ENetPeer* peer, const NET_JOIN_REQUEST& join);
  PLATFORM_NET_RESULT RefusalFor(const NET_JOIN_REQUEST& join) const;
  void AcceptHello(ENetPeer* peer, NET_MEMBER& member, const NET_HELLO& hello);
  void ForgetStaleLinks();
  void ElectHost();
  void FinishJoin(PLATFORM_NET_RESULT result);
  // While joining: done once the host answered and every member known is linked.
  void CheckJoinComplete();
  bool SameInstance(const uint8_t* instance) const {
    return std::memcmp(instance, info.instance, sizeof info.instance) == 0;
  }
  int Intercept(ENetHost* host);

  // Helpers of both halves.
  bool OpenHost(bool mustUseRange);
  void ConfigurePeer(ENetPeer* peer) const;
  ENetPeer* Connect(const ENetAddress& address);
  void SendPacket(ENetPeer* peer, const std::vector<uint8_t>& bytes, bool reliable);
  void SendToLinked(const std::vector<uint8_t>& bytes, bool reliable);
  void PushEvent(PLATFORM_NET_EVENT::KIND kind, uint32_t from, std::vector<uint8_t> data = {});
  void ResetSession();
  void NoteId(uint32_t id) { highestId = id > highestId ? id : highestId; }
  // The entry of member `id` (made if new, its id noted).
  NET_MEMBER& AddMember(uint32_t id) {
    NET_MEMBER& member = members[id];
    member.id = id;
    NoteId(id);
    return member;
  }
  // Disconnects every link politely, waits briefly for the answers, then ResetSession.
  void LeaveWithGoodbye(std::unique_lock<std::mutex>& lock);
  NET_MEMBER* MemberOf(ENetPeer* peer) const { return static_cast<NET_MEMBER*>(peer->data); }
  uint32_t NextMemberId() const;
  uint32_t PlayerCount() const;
  PLATFORM_NET_SESSION_INFO CurrentInfo() const;
  NET_HELLO OwnHello() const;
  uint32_t NowMs() const;

  PLATFORM_NET_CONFIG config;
  mutable std::mutex mutex;
  std::condition_variable wake;    // the service thread sleeps on it between passes
  std::condition_variable joined;  // Join waits on it
  std::thread thread;
  bool running = true;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

  ENetHost* host = nullptr;
  STATE state = CLOSED;
  ENetPeer* joinPeer = nullptr;  // the link to the host while joining
  bool joinDone = false;
  PLATFORM_NET_RESULT joinResult = PLATFORM_NET_OK;
  uint8_t joinInstance[PLATFORM_NET_ID_SIZE] = {};
  char joinPassword[PLATFORM_NET_PASSWORD_SIZE] = {};

  uint32_t ownId = 0;
  uint32_t hostId = 0;
  // The highest member id this machine ever heard of: ids of departed members are never
  // handed out again, so an id always names one machine.
  uint32_t highestId = 0;
  PLATFORM_NET_SESSION_INFO info;
  char password[PLATFORM_NET_PASSWORD_SIZE] = {};
  NET_WIRE_PLAYER_STATE ownPlayer;
  std::map<uint32_t, NET_MEMBER> members;
  std::map<ENetPeer*, NET_STRANGER> strangers;
  std::deque<PLATFORM_NET_EVENT> events;

  NET_DISCOVERY discovery;
  uint32_t discoverUntilMs = 0;
  uint32_t lastQueryMs = 0;
};
