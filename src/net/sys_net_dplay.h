#pragma once
// SYS_NET_DPLAY: the game's one door to the network. It hosts or joins a password-protected
// session of the session service (platform/platform_net.h: ENet, every peer linked to every
// other), creates the local player, lists sessions and players, sends byte blocks to all
// players or to one, and receives the messages meant for the local player, turning the
// service's events (a player created, a player gone, this machine became host, ...) into
// 56-byte system notices (net/net_message.h).
//
// Every call returns 1/0 (or a count) and never shows anything: a failure leaves its result
// in LastResult() and its text in ErrorText(), which the menu puts in its status line.
//
// Every received block is checked before anyone sees it: its size must be 56 + the payload
// size of its header, and a peer may never send a system notice (type -1: those are built
// only here, so no peer can fake a player-left notice). A bad block is dropped and counted
// (DroppedMessageCount). The handler of PumpMessages gets the sender's player id from the
// session service itself, never from the block.
//
// No lock inside: one thread at a time uses the object (the menu's main thread in the lobby,
// the game's network worker in a game). The session service below keeps its links alive on
// a thread of its own, so a busy caller does not drop out of the session.
//
// Several objects may live in one process, each its own machine in the session: tests host
// with one and join with others on the loopback address (NetSettingsUseLoopback in
// net/net_settings.h).
#include <cstdint>
#include <functional>
#include <memory>

#include "net/net_errors.h"
#include "net/net_guid.h"
#include "net/net_message.h"
#include "sys/ptr_list.h"

class PLATFORM_NET_SESSION;

// A player id of the session service. 0 is the service itself (the sender of system
// messages) and also "all players" as a send target; -1 is "none".
using DPID = uint32_t;
constexpr DPID DPID_SYSMSG = 0;
constexpr DPID DPID_ALLPLAYERS = 0;
constexpr DPID DPID_NONE = 0xFFFFFFFFu;

// Session flags.
constexpr uint32_t DPSESSION_MIGRATEHOST = 0x4;
constexpr uint32_t DPSESSION_JOINDISABLED = 0x20;
constexpr uint32_t DPSESSION_KEEPALIVE = 0x40;
constexpr uint32_t DPSESSION_PASSWORDREQUIRED = 0x400;
constexpr uint32_t DPSESSION_HOST_FLAGS = DPSESSION_MIGRATEHOST | DPSESSION_KEEPALIVE | DPSESSION_PASSWORDREQUIRED;

// Open modes and flags of the calls.
constexpr uint32_t DPOPEN_JOIN = 1;
constexpr uint32_t DPOPEN_CREATE = 2;
constexpr uint32_t DPPLAYER_SERVERPLAYER = 0x100;
constexpr uint32_t DPSEND_GUARANTEED = 0x1;
constexpr uint32_t DPRECEIVE_TOPLAYER = 0x2;
// Session enumeration: only sessions that take new players; don't wait for answers. A
// time-out of 0 never waits whatever the flags, so the menu's refresh never blocks.
constexpr uint32_t DPENUMSESSIONS_AVAILABLE = 0x1;
constexpr uint32_t DPENUMSESSIONS_ASYNC = 0x10;
constexpr uint32_t DPENUMSESSIONS_PASSWORDREQUIRED = 0x40;

// System message types of the session service, as they appear in a notice's sequence field.
constexpr int32_t DPSYS_CREATEPLAYERORGROUP = 3;
constexpr int32_t DPSYS_DESTROYPLAYERORGROUP = 5;
constexpr int32_t DPSYS_ADDPLAYERTOGROUP = 7;
constexpr int32_t DPSYS_DELETEPLAYERFROMGROUP = 33;
constexpr int32_t DPSYS_SESSIONLOST = 49;
constexpr int32_t DPSYS_HOST = 257;
constexpr int32_t DPSYS_SETPLAYERORGROUPDATA = 258;
constexpr int32_t DPSYS_SETPLAYERORGROUPNAME = 259;
constexpr int32_t DPSYS_SETSESSIONDESC = 260;
constexpr int32_t DPSYS_ADDGROUPTOGROUP = 261;
constexpr int32_t DPSYS_DELETEGROUPFROMGROUP = 262;
constexpr int32_t DPSYS_SECUREMESSAGE = 263;
constexpr int32_t DPSYS_STARTSESSION = 264;
constexpr int32_t DPSYS_CHAT = 265;

// The session description: what the host set up, as this machine knows it.
struct DPSESSIONDESC2 {
  static constexpr int NAME_SIZE = 160;
  static constexpr int PASSWORD_SIZE = 32;
  uint32_t size = 80;
  uint32_t flags = 0;
  GUID instance{};     // this session
  GUID application{};  // the service provider's GUID
  uint32_t maxPlayers = 0;
  uint32_t currentPlayers = 0;
  char sessionName[NAME_SIZE] = {};
  char password[PASSWORD_SIZE] = {};
};

// The handler of PumpMessages: one checked block (header and payload, or a 56-byte notice),
// its size, and the sender's id as the session service knows it (DPID_SYSMSG for a notice).
// The block is freed after the call; copy what must be kept.
using SYS_NET_MESSAGE_HANDLER = std::function<void(uint8_t* block, uint32_t size, DPID sender)>;

class SYS_NET_DPLAY {
 public:
  static constexpr int PLAYER_NAME_SIZE = 64;
  // Largest block Send* accepts (header and payload).
  static constexpr uint32_t MAX_SEND_SIZE = 64 * 1024;

  SYS_NET_DPLAY();
  virtual ~SYS_NET_DPLAY();  // Shutdown
  SYS_NET_DPLAY(const SYS_NET_DPLAY&) = delete;
  SYS_NET_DPLAY& operator=(const SYS_NET_DPLAY&) = delete;

  // Clears everything, then opens the session service of `serviceProvider` (a GUID listed by
  // SYS_NET_PROVIDERS). 1 on success; an unknown provider stores the error and leaves the
  // object without a service.
  int Create(const GUID* serviceProvider);
  bool HasService() const { return service_ != nullptr; }

  // Opens a new session (flags DPSESSION_HOST_FLAGS) and creates the host's own player as
  // the server player. 1 on success.
  int Host(const char* sessionName, const char* playerName, uint32_t maxPlayers, const char* password);
  // Joins the session `instance` (one of SessionGuidAt) with `password`. A refused join, or
  // a session without DPSESSION_PASSWORDREQUIRED, returns 0 and leaves no session open.
  int Join(const GUID* instance, const char* password);
  // Creates the local player; its id becomes OwnPlayerId(). `event`, `data` and `dataSize`
  // are accepted and unused.
  int CreatePlayer(const char* shortName, void* event, const void* data, uint32_t dataSize, int serverPlayer);
  void DestroyOwnPlayer();

  int ReadSessionDesc();
  int WriteSessionDesc();  // host only: publishes the cached description to every member
  void CloseToNewPlayers();  // host only: adds DPSESSION_JOINDISABLED
  const DPSESSIONDESC2* SessionDesc() const { return sessionDesc_.get(); }
  DPSESSIONDESC2* MutableSessionDesc() { return sessionDesc_.get(); }

  // Fills the session list with the sessions discovery has heard of (and asks again).
  // `timeout` 0 never waits; a non-zero time-out without DPENUMSESSIONS_ASYNC waits that
  // many milliseconds for answers first.
  int EnumSessions(uint32_t timeout, uint32_t flags);
  // Fills the player list with the players of the open session, in id order.
  int EnumPlayers();
  void FreeSessionList();
  void FreePlayerList();
  const char* SessionNameAt(int index) const;
  const GUID* SessionGuidAt(int index) const;
  const char* PlayerNameAt(int index) const;
  DPID PlayerIdAt(int index) const;  // DPID_NONE past the end
  int HasPlayer(DPID id) const;
  uint16_t SessionCount() const { return sessionCount_; }
  uint16_t PlayerCount() const { return playerCount_; }
  // A MemAlloc copy of the player's short name in *name (the caller MemFrees it).
  int GetPlayerName(DPID id, char** name);

  // Sends `size` bytes to every other player (never to the sender) or to one player;
  // guaranteed sends arrive once and in order, the others may be lost.
  virtual int SendToAll(const void* block, uint32_t size, int guaranteed);
  virtual int SendTo(const void* block, uint32_t size, DPID player, int guaranteed);
  // Non-zero while a message for `player` (the own id) waits.
  virtual int HasMessages(DPID player);
  // Takes the next checked message: a MemAlloc block (the caller MemFrees it), its size and
  // its sender (DPID_SYSMSG for a system notice). 1 when a message was taken.
  virtual int GetMessage(uint8_t** block, uint32_t* size, DPID* sender);
  int GetMessage(uint8_t** block, uint32_t* size) { return GetMessage(block, size, nullptr); }
  // Hands every waiting message to `handler` (when given) and frees it. Returns 1.
  virtual int PumpMessages(const SYS_NET_MESSAGE_HANDLER& handler);

  // Leaves the session with a goodbye, frees everything.
  void Shutdown();
  // Leaves without a word, as a machine that crashed or lost its cable: the others notice
  // only when their links time out. Then frees everything like Shutdown.
  void Abandon();

  void SetErrorFromResult();
  void SetError(const char* text);
  const char* ErrorText() const { return errorText_; }
  HRESULT LastResult() const { return lastResult_; }

  virtual DPID OwnPlayerId() const { return ownPlayerId_; }
  virtual int IsHost() const { return isHost_; }
  // The player id the session service takes for the host right now (the lowest id still in
  // the session), DPID_NONE without a session. It changes as soon as the service sees the
  // old host gone; IsHost follows the host notice when it is taken.
  DPID HostPlayerId() const;
  // Received blocks dropped by the checks since Create.
  uint32_t DroppedMessageCount() const { return droppedMessages_; }

  // Writes the 56-byte notice of system message `systemType` (an unknown type gives the name
  // "INVALID_SYSTEM_MSG" and type -1); the ids go in only for the notices that carry them.
  static void BuildSystemNotice(uint8_t* block, int32_t systemType, uint32_t firstId, uint32_t secondId);
  // The check every block from a peer must pass: a whole header, a payload size that is not
  // negative and is exactly the rest of the block, and no system notice (type -1).
  static bool CheckReceivedBlock(const uint8_t* block, uint32_t size);

 private:
  int Fail(HRESULT result);
  int SessionOpen() const;

  const GUID* serviceProvider_ = nullptr;
  std::unique_ptr<PLATFORM_NET_SESSION> service_;
  std::unique_ptr<DPSESSIONDESC2> sessionDesc_;
  DPID ownPlayerId_ = DPID_NONE;
  uint16_t sessionCount_ = 0;
  uint16_t playerCount_ = 0;
  PTR_LIST sessionList_;  // key: MemAlloc copy of the instance GUID; data: MemAlloc name
  PTR_LIST playerList_;   // key: DPID; data: MemAlloc short name
  int isHost_ = 0;
  char* errorText_ = nullptr;
  HRESULT lastResult_ = DP_OK;
  uint32_t droppedMessages_ = 0;
};
