/*
 * Adapts the platform's session service to the DirectPlay-style calls, flags and HRESULTs that the
 * rest of the game uses. Create must come first to build the service; Host or Join then opens a
 * session, and only after that do the player, send and description calls work. Failures are
 * translated to an HRESULT and pass through Fail, which stores both the code and its text.
 * Incoming data takes one path: service events are popped by GetMessage, checked or turned into
 * notices, and handed out as heap blocks, which PumpMessages frees after its handler returns. The
 * session description and the two lists are local snapshots, so they change only when they are
 * read again.
 */
#include "net/sys_net_dplay.h"

#include <cstdio>
#include <cstring>

#include "net/net_settings.h"
#include "net/sys_net_providers.h"
#include "platform/platform_clock.h"
#include "platform/platform_net.h"
#include "sys/memory.h"

namespace {

// A value without a case of its own falls out of the switch and becomes DPERR_GENERIC, so an
// unmapped result still counts as a failure.
HRESULT ResultOf(PLATFORM_NET_RESULT result) {
  switch (result) {
    case PLATFORM_NET_OK: return DP_OK;
    case PLATFORM_NET_ACCESS_DENIED: return DPERR_ACCESSDENIED;
    case PLATFORM_NET_NO_NEW_PLAYERS: return DPERR_NONEWPLAYERS;
    case PLATFORM_NET_NO_SESSION: return DPERR_NOSESSIONS;
    case PLATFORM_NET_TIMEOUT: return DPERR_TIMEOUT;
    case PLATFORM_NET_NO_CONNECTION: return DPERR_NOCONNECTION;
    case PLATFORM_NET_INVALID_PLAYER: return DPERR_INVALIDPLAYER;
    case PLATFORM_NET_SEND_TOO_BIG: return DPERR_SENDTOOBIG;
    case PLATFORM_NET_INVALID_PARAMS: return DPERR_INVALIDPARAMS;
    case PLATFORM_NET_CANT_CREATE: return DPERR_CANTCREATESESSION;
    case PLATFORM_NET_ALREADY_OPEN: return DPERR_ALREADYINITIALIZED;
  }
  return DPERR_GENERIC;
}

// Takes a snapshot: a later change to g_netSettings does not alter a config already built, so it
// takes another Create to apply it.
PLATFORM_NET_CONFIG ConfigFromSettings() {
  PLATFORM_NET_CONFIG config;
  config.port = g_netSettings.port;
  config.portRange = g_netSettings.portRange;
  config.lanBroadcast = g_netSettings.lanBroadcast;
  config.loopbackOnly = g_netSettings.loopbackOnly;
  config.peerTimeoutMinMs = g_netSettings.peerTimeoutMinMs;
  config.peerTimeoutMaxMs = g_netSettings.peerTimeoutMaxMs;
  config.joinTimeoutMs = g_netSettings.joinTimeoutMs;
  config.discoveryExpiryMs = g_netSettings.discoveryExpiryMs;
  std::snprintf(config.queryAddress, sizeof config.queryAddress, "%s", g_netSettings.queryAddress);
  return config;
}

// Null text becomes an empty string, and long text is cut so that the terminator still fits. With
// the 32-byte password field, a 40-character password is stored as its first 31 characters.
void CopyText(char* target, size_t capacity, const char* text) {
  std::snprintf(target, capacity, "%s", text ? text : "");
}

// Leaves application and password untouched, because the service's info supplies neither here.
// ReadSessionDesc fills in the first; Host, Join and CloseToNewPlayers put back the second.
void DescFromInfo(DPSESSIONDESC2* desc, const PLATFORM_NET_SESSION_INFO& info) {
  desc->flags = info.flags;
  std::memcpy(&desc->instance, info.instance, sizeof desc->instance);
  desc->maxPlayers = info.maxPlayers;
  desc->currentPlayers = info.currentPlayers;
  CopyText(desc->sessionName, sizeof desc->sessionName, info.name);
}

struct NOTICE_NAME {
  int32_t type;
  const char* name;
};

// BuildSystemNotice accepts only the types listed here. A new DPSYS_ value needs a row, or its
// notice goes out with type -1 and the invalid name.
const NOTICE_NAME kNoticeNames[] = {
    {DPSYS_CREATEPLAYERORGROUP, "DPSYS-CREATEPLAYERORGROUP"},
    {DPSYS_DESTROYPLAYERORGROUP, "DPSYS-DESTROYPLAYERORGROUP"},
    {DPSYS_ADDPLAYERTOGROUP, "DPSYS-ADDPLAYERTOGROUP"},
    {DPSYS_DELETEPLAYERFROMGROUP, "DPSYS-DELETEPLAYERFROMGROUP"},
    {DPSYS_SESSIONLOST, "DPSYS-SESSIONLOST"},
    {DPSYS_HOST, "DPSYS-HOST"},
    {DPSYS_SETPLAYERORGROUPDATA, "DPSYS-SETPLAYERORGROUPDATA"},
    {DPSYS_SETPLAYERORGROUPNAME, "DPSYS-SETPLAYERORGROUPNAME"},
    {DPSYS_SETSESSIONDESC, "DPSYS-SETSESSIONDESC"},
    {DPSYS_ADDGROUPTOGROUP, "DPSYS-ADDGROUPTOGROUP"},
    {DPSYS_DELETEGROUPFROMGROUP, "DPSYS-DELETEGROUPFROMGROUP"},
    {DPSYS_SECUREMESSAGE, "DPSYS-SECUREMESSAGE"},
    {DPSYS_STARTSESSION, "DPSYS-STARTSESSION"},
    {DPSYS_CHAT, "DPSYS-CHAT"},
};

// GetMessage handles MESSAGE events separately and does not pass them here. The -1 matches no row
// of kNoticeNames, so it would yield an invalid notice.
int32_t NoticeTypeOf(PLATFORM_NET_EVENT::KIND kind) {
  switch (kind) {
    case PLATFORM_NET_EVENT::PLAYER_CREATED: return DPSYS_CREATEPLAYERORGROUP;
    case PLATFORM_NET_EVENT::PLAYER_DESTROYED: return DPSYS_DESTROYPLAYERORGROUP;
    case PLATFORM_NET_EVENT::BECAME_HOST: return DPSYS_HOST;
    case PLATFORM_NET_EVENT::SESSION_DESC: return DPSYS_SETSESSIONDESC;
    case PLATFORM_NET_EVENT::MESSAGE: break;
  }
  return -1;
}

}  // namespace

SYS_NET_DPLAY::SYS_NET_DPLAY() = default;

SYS_NET_DPLAY::~SYS_NET_DPLAY() { Shutdown(); }

// Returns 0 so that callers can write "return Fail(...)". The result must be stored first because
// SetErrorFromResult reads it. Successful calls reset lastResult_ but leave the text, so
// ErrorText() can still describe an earlier failure while LastResult() is DP_OK.
int SYS_NET_DPLAY::Fail(HRESULT result) {
  lastResult_ = result;
  SetErrorFromResult();
  return 0;
}

// A service exists from Create onwards, but it has an open session only after Host or Join; calls
// that need a session test this and not just service_.
int SYS_NET_DPLAY::SessionOpen() const { return service_ && service_->IsOpen(); }

// The old session is gone even when the new provider is refused. Shutdown has to run before Fail,
// since it would otherwise erase the error text just stored.
int SYS_NET_DPLAY::Create(const GUID* serviceProvider) {
  Shutdown();
  // Must precede ConfigFromSettings below, so that what it changes in g_netSettings reaches the
  // new service.
  NetSettingsApplyEnvironment();
  if (!serviceProvider || !GuidEqual(*serviceProvider, g_netProviderTcpIp)) return Fail(DPERR_UNAVAILABLE);
  // Keeps the caller's pointer, not a copy. The GUID must stay alive until Shutdown, because
  // ReadSessionDesc reads through it.
  serviceProvider_ = serviceProvider;
  droppedMessages_ = 0;
  service_ = std::make_unique<PLATFORM_NET_SESSION>(ConfigFromSettings());
  lastResult_ = DP_OK;
  return 1;
}

int SYS_NET_DPLAY::Host(const char* sessionName, const char* playerName, uint32_t maxPlayers, const char* password) {
  if (!service_) return Fail(DPERR_UNINITIALIZED);
  PLATFORM_NET_SESSION_INFO info;
  info.flags = DPSESSION_HOST_FLAGS;
  info.maxPlayers = maxPlayers;
  CopyText(info.name, sizeof info.name, sessionName);
  PLATFORM_NET_RESULT result = service_->Host(info, password ? password : "");
  if (result != PLATFORM_NET_OK) return Fail(ResultOf(result));
  if (!ReadSessionDesc()) return 0;
  // Has to follow ReadSessionDesc, which builds a new description with an empty password.
  CopyText(sessionDesc_->password, sizeof sessionDesc_->password, password);
  isHost_ = 1;
  // The final 1 marks the host's player as the server player. The outcome of this call is also the
  // outcome of Host.
  return CreatePlayer(playerName, nullptr, nullptr, 0, 1);
}

// Unlike Host, this creates no player; the caller follows a successful join with CreatePlayer.
int SYS_NET_DPLAY::Join(const GUID* instance, const char* password) {
  if (!service_) return Fail(DPERR_UNINITIALIZED);
  if (!instance) return Fail(DPERR_INVALIDPARAMS);
  PLATFORM_NET_RESULT result = service_->Join(reinterpret_cast<const uint8_t*>(instance), password ? password : "");
  if (result != PLATFORM_NET_OK) return Fail(ResultOf(result));
  // A session that does not ask for the password is not one of ours: leave it again rather
  // than keep a session open that the caller was told it did not join.
  if (!ReadSessionDesc() || !(sessionDesc_->flags & DPSESSION_PASSWORDREQUIRED)) {
    // Tells the two failures apart. If the description could not be read, its error is already
    // stored and is kept; if it was read but lacks the password flag, lastResult_ is still DP_OK
    // and access denied is reported.
    if (lastResult_ == DP_OK) Fail(DPERR_ACCESSDENIED);
    service_->Close();
    sessionDesc_.reset();
    return 0;
  }
  CopyText(sessionDesc_->password, sizeof sessionDesc_->password, password);
  isHost_ = 0;
  return 1;
}

int SYS_NET_DPLAY::CreatePlayer(const char* shortName, void*, const void*, uint32_t, int serverPlayer) {
  if (!SessionOpen()) return Fail(DPERR_NOCONNECTION);
  PLATFORM_NET_RESULT result = service_->CreatePlayer(shortName ? shortName : "", serverPlayer ? DPPLAYER_SERVERPLAYER : 0);
  if (result != PLATFORM_NET_OK) return Fail(ResultOf(result));
  ownPlayerId_ = service_->OwnId();
  lastResult_ = DP_OK;
  return 1;
}

// The id doubles as the guard: once it is DPID_NONE, further calls do nothing. Abandon relies on
// this to keep Shutdown from announcing the departure.
void SYS_NET_DPLAY::DestroyOwnPlayer() {
  if (ownPlayerId_ == DPID_NONE) return;
  if (service_) service_->DestroyPlayer();
  ownPlayerId_ = DPID_NONE;
}

// Replaces the cached description, so pointers obtained from SessionDesc() or MutableSessionDesc()
// are invalid after each call. On failure no description remains.
int SYS_NET_DPLAY::ReadSessionDesc() {
  sessionDesc_.reset();
  if (!SessionOpen()) return Fail(DPERR_NOCONNECTION);
  sessionDesc_ = std::make_unique<DPSESSIONDESC2>();
  DescFromInfo(sessionDesc_.get(), service_->Info());
  if (serviceProvider_) sessionDesc_->application = *serviceProvider_;
  lastResult_ = DP_OK;
  return 1;
}

// Returns 0 without touching LastResult() when this machine is not the host or has no description
// or session.
int SYS_NET_DPLAY::WriteSessionDesc() {
  if (!isHost_ || !sessionDesc_ || !SessionOpen()) return 0;
  // Starts from the service's current info so that the instance id and player count stay as the
  // service has them. Only flags, player limit and name are taken from the cache; the password is
  // not written.
  PLATFORM_NET_SESSION_INFO info = service_->Info();
  info.flags = sessionDesc_->flags;
  info.maxPlayers = sessionDesc_->maxPlayers;
  CopyText(info.name, sizeof info.name, sessionDesc_->sessionName);
  PLATFORM_NET_RESULT result = service_->SetInfo(info);
  if (result != PLATFORM_NET_OK) return Fail(ResultOf(result));
  lastResult_ = DP_OK;
  return 1;
}

void SYS_NET_DPLAY::CloseToNewPlayers() {
  if (!isHost_) return;
  // ReadSessionDesc discards the cached description and the password with it, so the password is
  // set aside here and restored afterwards. Other unpublished edits to the cache are lost.
  char password[DPSESSIONDESC2::PASSWORD_SIZE] = {};
  if (sessionDesc_) std::memcpy(password, sessionDesc_->password, sizeof password);
  if (!ReadSessionDesc()) return;
  std::memcpy(sessionDesc_->password, password, sizeof password);
  // The other flags are kept: the host flags 0x444 become 0x464. EnumSessions uses this bit to
  // leave the session out of an "available" listing.
  sessionDesc_->flags |= DPSESSION_JOINDISABLED;
  WriteSessionDesc();
}

int SYS_NET_DPLAY::EnumSessions(uint32_t timeout, uint32_t flags) {
  sessionCount_ = 0;
  FreeSessionList();
  if (!service_) return Fail(DPERR_UNINITIALIZED);
  service_->Discover();
  // Only a caller that asks to wait, and gives a time to wait, waits; the menu's refresh
  // (time-out 0) takes what discovery has heard so far and never blocks.
  if (timeout > 0 && !(flags & DPENUMSESSIONS_ASYNC)) PlatformSleep(timeout);
  for (const PLATFORM_NET_SESSION_INFO& info : service_->DiscoveredSessions()) {
    // A limit of 0 means no limit. With the available flag, a session with 4 of 4 players is
    // skipped, while one with 4 players and a limit of 0 is listed.
    if ((flags & DPENUMSESSIONS_AVAILABLE) &&
        ((info.flags & DPSESSION_JOINDISABLED) || (info.maxPlayers && info.currentPlayers >= info.maxPlayers)))
      continue;
    GUID* guid = static_cast<GUID*>(MemAlloc(sizeof(GUID)));
    std::memcpy(guid, info.instance, sizeof(GUID));
    // The key is the address of the GUID copy stored as an integer, so the list owns two
    // allocations for each session. FreeSessionList must release both.
    sessionList_.Append(reinterpret_cast<uintptr_t>(guid), MemStrDup(info.name));
    sessionCount_++;
  }
  lastResult_ = DP_OK;
  return 1;
}

// Adds to playerList_ without clearing it. With 1 and 2 already listed and 1, 2, 3 in the session,
// the loop stops at 1 and 3 is not added; call FreePlayerList first for a fresh list.
int SYS_NET_DPLAY::EnumPlayers() {
  if (!SessionOpen()) return Fail(DPERR_NOCONNECTION);
  for (const PLATFORM_NET_PLAYER& player : service_->Players()) {
    // The list may already hold players of an earlier call; the enumeration stops at the
    // first one it has, and at a player without a name.
    if (playerList_.ContainsKey(player.id) || player.name[0] == '\0') break;
    playerList_.Append(player.id, MemStrDup(player.name));
    playerCount_++;
  }
  lastResult_ = DP_OK;
  return 1;
}

// Frees what the nodes point to before Clear drops the nodes. Pointers handed out by SessionNameAt
// and SessionGuidAt end here, which includes the start of every EnumSessions.
void SYS_NET_DPLAY::FreeSessionList() {
  for (int more = sessionList_.First(); more; more = sessionList_.Next()) {
    MemFree(reinterpret_cast<void*>(sessionList_.CurrentKey()));
    MemFree(sessionList_.CurrentData());
  }
  sessionList_.Clear();
  sessionCount_ = 0;
}

void SYS_NET_DPLAY::FreePlayerList() {
  // Here the key is a plain player id and not an address, so only the name is freed.
  for (int more = playerList_.First(); more; more = playerList_.Next()) MemFree(playerList_.CurrentData());
  playerList_.Clear();
  playerCount_ = 0;
}

namespace {

// The n-th node of a list: walks it with a copy of the cursor rule (First, Next).
template <typename Visit>
bool AtIndex(PTR_LIST& list, int index, Visit visit) {
  // For a negative index or one past the end, visit is not called, so the accessors below return
  // the value they preset. The walk uses the list's own cursor and needs a non-const list, hence
  // their const_cast.
  if (index < 0) return false;
  int position = 0;
  for (int more = list.First(); more; more = list.Next(), position++)
    if (position == index) {
      visit(list);
      return true;
    }
  return false;
}

}  // namespace

const char* SYS_NET_DPLAY::SessionNameAt(int index) const {
  const char* name = nullptr;
  AtIndex(const_cast<PTR_LIST&>(sessionList_), index, [&](PTR_LIST& l) { name = static_cast<const char*>(l.CurrentData()); });
  return name;
}

const GUID* SYS_NET_DPLAY::SessionGuidAt(int index) const {
  const GUID* guid = nullptr;
  AtIndex(const_cast<PTR_LIST&>(sessionList_), index,
          [&](PTR_LIST& l) { guid = reinterpret_cast<const GUID*>(l.CurrentKey()); });
  return guid;
}

const char* SYS_NET_DPLAY::PlayerNameAt(int index) const {
  const char* name = nullptr;
  AtIndex(const_cast<PTR_LIST&>(playerList_), index, [&](PTR_LIST& l) { name = static_cast<const char*>(l.CurrentData()); });
  return name;
}

DPID SYS_NET_DPLAY::PlayerIdAt(int index) const {
  // The preset cannot be 0, because that id stands for the service and for all players.
  DPID id = DPID_NONE;
  AtIndex(const_cast<PTR_LIST&>(playerList_), index, [&](PTR_LIST& l) { id = static_cast<DPID>(l.CurrentKey()); });
  return id;
}

// Looks in the list filled by EnumPlayers, so it can lag behind the session. GetPlayerName asks
// the service directly and needs no earlier enumeration.
int SYS_NET_DPLAY::HasPlayer(DPID id) const {
  return const_cast<PTR_LIST&>(playerList_).ContainsKey(id);
}

int SYS_NET_DPLAY::GetPlayerName(DPID id, char** name) {
  if (!name) return Fail(DPERR_INVALIDPARAMS);
  *name = nullptr;
  if (!SessionOpen()) return Fail(DPERR_NOCONNECTION);
  for (const PLATFORM_NET_PLAYER& player : service_->Players())
    if (player.id == id) {
      *name = MemStrDup(player.name);
      if (!*name) return Fail(DPERR_OUTOFMEMORY);
      lastResult_ = DP_OK;
      return 1;
    }
  return Fail(DPERR_INVALIDPLAYER);
}

int SYS_NET_DPLAY::SendToAll(const void* block, uint32_t size, int guaranteed) {
  // SendTo is virtual, so a subclass that overrides it also receives the broadcasts sent through
  // here.
  return SendTo(block, size, DPID_ALLPLAYERS, guaranteed);
}

int SYS_NET_DPLAY::SendTo(const void* block, uint32_t size, DPID player, int guaranteed) {
  if (!SessionOpen()) return Fail(DPERR_NOCONNECTION);
  if (!block || size == 0) return Fail(DPERR_INVALIDPARAMS);
  // The limit itself is accepted: 65536 bytes go out, 65537 are refused.
  if (size > MAX_SEND_SIZE) return Fail(DPERR_SENDTOOBIG);
  PLATFORM_NET_RESULT result = service_->Send(player, block, size, guaranteed != 0);
  if (result != PLATFORM_NET_OK) return Fail(ResultOf(result));
  lastResult_ = DP_OK;
  return 1;
}

DPID SYS_NET_DPLAY::HostPlayerId() const {
  uint32_t id = service_ ? service_->HostId() : 0;
  // The service's 0 for "no host" must be translated, since as a DPID it would mean all players
  // when used as a send target.
  return id == 0 ? DPID_NONE : id;
}

// Counts raw events before any check, so non-zero does not promise that GetMessage will return a
// message.
int SYS_NET_DPLAY::HasMessages(DPID) { return service_ && service_->PendingEvents() > 0; }

// The block must have room for a whole NET_SYSTEM_NOTICE. A player-created notice leaves both ids
// at 0, even though GetMessage passes the player's id in.
void SYS_NET_DPLAY::BuildSystemNotice(uint8_t* block, int32_t systemType, uint32_t firstId, uint32_t secondId) {
  NET_SYSTEM_NOTICE notice{};
  notice.type = NET_MESSAGE_SYSTEM_NOTICE;
  notice.systemType = -1;
  const char* name = "INVALID_SYSTEM_MSG";
  for (const NOTICE_NAME& row : kNoticeNames)
    if (row.type == systemType) {
      notice.systemType = systemType;
      name = row.name;
    }
  std::snprintf(notice.name, sizeof notice.name, "%s", name);  // zero-padded: notice{} cleared it
  // Only the notices about a player carry its id (the table of the notices gives which).
  if (systemType == DPSYS_DESTROYPLAYERORGROUP || systemType == DPSYS_DELETEPLAYERFROMGROUP ||
      systemType == DPSYS_ADDPLAYERTOGROUP || systemType == DPSYS_ADDGROUPTOGROUP ||
      systemType == DPSYS_DELETEGROUPFROMGROUP) {
    notice.firstId = static_cast<int32_t>(firstId);
    notice.secondId = static_cast<int32_t>(secondId);
  }
  std::memcpy(block, &notice, sizeof notice);
}

bool SYS_NET_DPLAY::CheckReceivedBlock(const uint8_t* block, uint32_t size) {
  if (!block) return false;
  // Must come before the copy below, which would otherwise read past the end of a short block.
  if (size < NET_MESSAGE_HEADER_SIZE) return false;
  NET_MESSAGE header;
  std::memcpy(&header, block, sizeof header);
  // Notices are built here only: one that arrives from a peer is a forgery.
  if (header.type == NET_MESSAGE_SYSTEM_NOTICE) return false;
  // Tested while the value is still signed; after the cast below, -1 would be a huge size.
  if (header.payloadSize < 0) return false;
  // With the 56-byte header, a payload size of 4 requires exactly 60 bytes; 59 or 61 is refused.
  // Adding in 64 bits keeps the sum from wrapping.
  return static_cast<uint64_t>(NET_MESSAGE_HEADER_SIZE) + static_cast<uint64_t>(header.payloadSize) == size;
}

// The block and size pointers are required; sender may be null. On 0 the outputs hold null and 0,
// and there is nothing to free.
int SYS_NET_DPLAY::GetMessage(uint8_t** block, uint32_t* size, DPID* sender) {
  *block = nullptr;
  *size = 0;
  if (sender) *sender = DPID_SYSMSG;
  if (!service_) return 0;
  PLATFORM_NET_EVENT event;
  while (service_->PopEvent(&event)) {
    if (event.kind != PLATFORM_NET_EVENT::MESSAGE) {
      uint8_t* notice = static_cast<uint8_t*>(MemAlloc(NET_MESSAGE_HEADER_SIZE));
      if (!notice) return Fail(DPERR_OUTOFMEMORY);
      BuildSystemNotice(notice, NoticeTypeOf(event.kind), event.from, 0);
      // IsHost() changes only when this notice is taken, so a caller that stops reading messages
      // does not learn that it became host.
      if (event.kind == PLATFORM_NET_EVENT::BECAME_HOST) isHost_ = 1;
      *block = notice;
      *size = NET_MESSAGE_HEADER_SIZE;
      lastResult_ = DP_OK;
      return 1;
    }
    // An empty message ends the call with 0, whereas a block that fails the check below is skipped
    // and the loop goes on. LastResult() separates this case (DPERR_GENERIC) from an empty queue
    // (DPERR_NOMESSAGES).
    if (event.data.empty()) {
      droppedMessages_++;
      lastResult_ = DPERR_GENERIC;
      SetError("SYS_NET_DPLAY::GetMessage():Message Size is 0");
      return 0;
    }
    uint32_t length = static_cast<uint32_t>(event.data.size());
    if (!CheckReceivedBlock(event.data.data(), length)) {
      droppedMessages_++;
      continue;
    }
    uint8_t* copy = static_cast<uint8_t*>(MemAlloc(length));
    if (!copy) return Fail(DPERR_OUTOFMEMORY);
    std::memcpy(copy, event.data.data(), length);
    // The pointer slot means nothing on the wire: in memory it only marks a payload as held.
    NET_MESSAGE* header = reinterpret_cast<NET_MESSAGE*>(copy);
    header->payload = header->payloadSize > 0 ? 1u : 0u;
    *block = copy;
    *size = length;
    if (sender) *sender = event.from;
    lastResult_ = DP_OK;
    return 1;
  }
  // Set directly and not through Fail, because an empty queue is the normal end of reading and
  // should not replace the error text.
  lastResult_ = DPERR_NOMESSAGES;
  return 0;
}

int SYS_NET_DPLAY::PumpMessages(const SYS_NET_MESSAGE_HANDLER& handler) {
  uint8_t* block = nullptr;
  uint32_t size = 0;
  DPID sender = DPID_SYSMSG;
  while (GetMessage(&block, &size, &sender)) {
    // Without a handler the waiting messages are still taken and freed, which empties the queue.
    // The handler must not free the block itself.
    if (handler) handler(block, size, sender);
    MemFree(block);
  }
  return 1;
}

// The own player has to go while the service and its session still exist, so DestroyOwnPlayer
// comes before Close and reset. droppedMessages_ is left alone and stays readable until the next
// Create.
void SYS_NET_DPLAY::Shutdown() {
  FreeSessionList();
  FreePlayerList();
  if (service_) {
    DestroyOwnPlayer();
    service_->Close();
    service_.reset();
  }
  sessionDesc_.reset();
  MemFree(errorText_);
  errorText_ = nullptr;
  serviceProvider_ = nullptr;
  ownPlayerId_ = DPID_NONE;
  isHost_ = 0;
  lastResult_ = DP_OK;
}

void SYS_NET_DPLAY::Abandon() {
  if (service_) service_->Abandon();
  // Clearing the id first makes DestroyOwnPlayer return at once inside Shutdown, so DestroyPlayer
  // is not called and no goodbye is sent that way.
  ownPlayerId_ = DPID_NONE;
  Shutdown();
}

void SYS_NET_DPLAY::SetErrorFromResult() { SetError(NetErrorText(lastResult_)); }

// The old copy is freed before the new one is made, so text must not be the pointer that
// ErrorText() returned. Null or empty text leaves ErrorText() null.
void SYS_NET_DPLAY::SetError(const char* text) {
  MemFree(errorText_);
  errorText_ = nullptr;
  if (text && text[0]) errorText_ = MemStrDup(text);
}
