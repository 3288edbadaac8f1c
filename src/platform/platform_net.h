#pragma once
// PLATFORM_NET_SESSION: the session service over ENet (UDP). One object is one machine's
// membership in one session:
// - a session is hosted on the first free UDP port of a range (PLATFORM_NET_CONFIG) and
//   found by discovery: a query sent by broadcast on the LAN and to the loopback address,
//   answered by the host of every open session with its instance id, name and flags;
// - every member links to every other (full mesh): a joiner asks the host, which checks the
//   password and the session's state, gives it its member id and the addresses of the other
//   members, and tells them it is coming; the joiner then links to each of them;
// - member ids only grow, so the first member is the host and, when the host leaves, the
//   lowest remaining id is the new host: every survivor reaches the same answer by itself,
//   and only that one is told it became host;
// - reliable sends are ENet reliable packets (ordered per link), the others unreliable;
//   a send to all never comes back to the sender;
// - a member that leaves or whose link times out is reported on every other member as gone
//   (its player destroyed).
// A thread per object services the links, so they stay alive while the caller is busy; a
// lock inside makes the calls safe from any one other thread.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Outcomes of the calls; the network layer maps them to its result codes.
enum PLATFORM_NET_RESULT : int {
  PLATFORM_NET_OK = 0,
  PLATFORM_NET_ACCESS_DENIED,    // wrong password, or the session is full
  PLATFORM_NET_NO_NEW_PLAYERS,   // the host closed the session to new players
  PLATFORM_NET_NO_SESSION,       // discovery never heard of that session
  PLATFORM_NET_TIMEOUT,          // no answer in time
  PLATFORM_NET_NO_CONNECTION,    // no session open, or the socket could not be made
  PLATFORM_NET_INVALID_PLAYER,   // no such member
  PLATFORM_NET_SEND_TOO_BIG,
  PLATFORM_NET_INVALID_PARAMS,
  PLATFORM_NET_CANT_CREATE,      // no free port in the range, or the host could not be made
  PLATFORM_NET_ALREADY_OPEN,     // a session is open already
};

struct PLATFORM_NET_CONFIG {
  uint16_t port = 28460;
  uint16_t portRange = 16;
  bool lanBroadcast = true;
  bool loopbackOnly = false;
  uint32_t peerTimeoutMinMs = 5000;
  uint32_t peerTimeoutMaxMs = 15000;
  uint32_t joinTimeoutMs = 5000;
  uint32_t discoveryExpiryMs = 3000;
  char queryAddress[64] = "";  // discovery also asks this host directly; empty: none
};

constexpr int PLATFORM_NET_ID_SIZE = 16;
constexpr int PLATFORM_NET_NAME_SIZE = 160;
constexpr int PLATFORM_NET_PLAYER_NAME_SIZE = 64;
constexpr int PLATFORM_NET_PASSWORD_SIZE = 32;

// What discovery tells about a session, and what a member knows of its own.
struct PLATFORM_NET_SESSION_INFO {
  uint8_t instance[PLATFORM_NET_ID_SIZE] = {};
  uint32_t flags = 0;
  uint32_t maxPlayers = 0;
  uint32_t currentPlayers = 0;
  char name[PLATFORM_NET_NAME_SIZE] = {};
};

struct PLATFORM_NET_PLAYER {
  uint32_t id = 0;
  uint32_t flags = 0;
  char name[PLATFORM_NET_PLAYER_NAME_SIZE] = {};
};

struct PLATFORM_NET_EVENT {
  enum KIND : uint8_t {
    MESSAGE,           // bytes from member `from`
    PLAYER_CREATED,    // member `from` created its player
    PLAYER_DESTROYED,  // member `from`'s player is gone (destroyed, left, or timed out)
    BECAME_HOST,       // this machine is the host now
    SESSION_DESC,      // the host changed the session's description
  };
  KIND kind = MESSAGE;
  uint32_t from = 0;
  std::vector<uint8_t> data;
};

// Flag bits of PLATFORM_NET_SESSION_INFO::flags the service itself acts on.
constexpr uint32_t PLATFORM_NET_FLAG_JOIN_DISABLED = 0x20;
// Largest message the service carries.
constexpr size_t PLATFORM_NET_MAX_MESSAGE = 64 * 1024;

class PLATFORM_NET_SESSION {
 public:
  explicit PLATFORM_NET_SESSION(const PLATFORM_NET_CONFIG& config);
  ~PLATFORM_NET_SESSION();  // Close
  PLATFORM_NET_SESSION(const PLATFORM_NET_SESSION&) = delete;
  PLATFORM_NET_SESSION& operator=(const PLATFORM_NET_SESSION&) = delete;

  // Opens a new session described by `info` (its instance id is made here) with `password`.
  PLATFORM_NET_RESULT Host(const PLATFORM_NET_SESSION_INFO& info, const char* password);
  // Joins a session discovery has heard of; waits (at most the join time-out) until the host
  // has answered and every member is linked. Any failure leaves no session open.
  PLATFORM_NET_RESULT Join(const uint8_t instance[PLATFORM_NET_ID_SIZE], const char* password);
  // Leaves with a goodbye to every member (waits briefly for their answers).
  void Close();
  // Leaves without a word: the others find out when their links time out.
  void Abandon();
  bool IsOpen() const;

  uint32_t OwnId() const;  // 0 while no session is open
  bool IsHost() const;
  // The member this machine takes for the host right now (the lowest id it is linked to,
  // its own included); 0 while no session is open.
  uint32_t HostId() const;
  PLATFORM_NET_SESSION_INFO Info() const;
  // Host only: replaces the description's flags, player limit and name and tells every
  // member.
  PLATFORM_NET_RESULT SetInfo(const PLATFORM_NET_SESSION_INFO& info);

  // The own player (its id is the own member id). One at a time.
  PLATFORM_NET_RESULT CreatePlayer(const char* name, uint32_t flags);
  void DestroyPlayer();
  // The players of the session in id order, the own one included.
  std::vector<PLATFORM_NET_PLAYER> Players() const;

  // `to` 0: every other member.
  PLATFORM_NET_RESULT Send(uint32_t to, const void* data, size_t size, bool reliable);
  size_t PendingEvents() const;
  bool PopEvent(PLATFORM_NET_EVENT* event);

  // Sends discovery queries now and keeps asking in the background for a while.
  void Discover();
  // The sessions that answered within the expiry time, in the order first heard.
  std::vector<PLATFORM_NET_SESSION_INFO> DiscoveredSessions() const;

  struct IMPL;

 private:
  std::unique_ptr<IMPL> impl_;
};
