/*
 * Runs the setup room on one lobby table, which the host changes and the clients copy. Enter fixes
 * the room's starting state and must come before traffic is pumped; Pump then takes blocks off the
 * session's queue and OnMessage checks and dispatches them. Host actions change the table, send
 * the change and tell the screen through the events object. Start repeats the table until
 * AllAcknowledged holds, pumping in between, while starting_ blocks new choices. On a client,
 * started_ ends the pumping so that later messages stay for whoever takes over the session.
 */
#include "menu/lobby_room.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "menu/lobby_messages.h"
#include "net/game_messages.h"
#include "net/net_message.h"
#include "net/net_text.h"
#include "sys/memory.h"
#include "sys/sys_clock.h"

// Without an events object the room calls the empty handlers of noEvents_, so no call needs a null
// test. Without a table it works on g_lobbyTable.
LOBBY_ROOM::LOBBY_ROOM(const SETUP& setup)
    : net_(setup.net), table_(setup.table ? setup.table : &g_lobbyTable), events_(setup.events), setup_(setup) {
  if (!events_) events_ = &noEvents_;
}

void LOBBY_ROOM::Send(int32_t type, const void* payload, size_t size) {
  if (!net_) return;
  std::vector<uint8_t> block = BuildLobbyMessage(type, payload, size);
  net_->SendToAll(block.data(), static_cast<uint32_t>(block.size()), 1);
}

void LOBBY_ROOM::Sleep(uint32_t milliseconds) {
  if (setup_.sleep)
    setup_.sleep(milliseconds);
  else
    ::Sleep(milliseconds);
}

int LOBBY_ROOM::Draw() {
  if (setup_.draw) return setup_.draw();
  return std::rand();
}

// The session hands out a buffer that is freed here on success and failure alike; an unknown
// player gives an empty name.
std::string LOBBY_ROOM::PlayerName(int32_t playerId) {
  char* name = nullptr;
  std::string copy;
  if (net_ && net_->GetPlayerName(static_cast<DPID>(playerId), &name) && name) copy = name;
  MemFree(name);
  return copy;
}

void LOBBY_ROOM::Enter() {
  started_ = false;
  starting_ = false;
  ResetLobbyTable(*table_, setup_.texts);
  // Remembered on entering, because a client must notice this particular player leaving even after
  // the session has named another host.
  hostId_ = net_ ? static_cast<int32_t>(net_->HostPlayerId()) : -1;
  roomHost_ = IsHost();
  if (IsHost()) {
    LOBBY_SLOT& own = table_->slots[0];
    own.taken = 1;
    own.open = 1;
    own.host = 1;
    own.index = 0;
    own.playerId = OwnId();
    SetSlotName(own, PlayerName(OwnId()).c_str());
    BroadcastTable();
  } else {
    Send(LOBBY_MSG_TABLE_REQUEST, nullptr, 0);
  }
  events_->TableChanged();
}

void LOBBY_ROOM::BroadcastTable() {
  if (!IsHost()) return;
  Send(LOBBY_MSG_TABLE, table_, sizeof *table_);
  events_->TableChanged();
}

bool LOBBY_ROOM::StartAllowed() const { return IsHost() && LobbyStartAllowed(*table_, OwnId()); }

// On a client nothing changes yet: the slot moves only when the host's new table arrives. On the
// host a closed slot that nobody holds ignores the click.
void LOBBY_ROOM::ClickSlot(uint16_t slot) {
  if (slot >= LOBBY_TABLE::SLOTS) return;
  if (!IsHost()) {
    const LOBBY_SLOT_REQUEST request{OwnId(), slot};
    Send(LOBBY_MSG_SLOT_REQUEST, &request, sizeof request);
    return;
  }
  if (table_->slots[slot].taken)
    KickSlot(slot);
  else if (table_->slots[slot].open)
    AssignSlot(OwnId(), slot);
}

void LOBBY_ROOM::AssignSlot(int32_t playerId, uint16_t slot) {
  if (starting_) return;
  const std::string name = PlayerName(playerId);
  if (AssignLobbySlot(*table_, playerId, slot, OwnId(), name.c_str(), setup_.texts) != SLOT_CHANGE::NONE)
    BroadcastTable();
}

void LOBBY_ROOM::KickSlot(uint16_t slot) {
  if (starting_) return;
  LOBBY_SLOT& target = table_->slots[slot];
  if (!target.taken) return;
  // The name is saved before FreeSlot resets the slot, as the notice still needs it.
  char holder[LOBBY_SLOT::NAME_SIZE];
  std::memcpy(holder, target.name, sizeof holder);
  holder[sizeof holder - 1] = '\0';
  FreeSlot(target, setup_.texts);
  const std::string notice = FormatGameText(setup_.kickPattern.c_str(), "%s", {holder});
  // The + 1 sends the terminator, without which CheckLobbyMessage refuses the line.
  Send(LOBBY_MSG_CHAT, notice.c_str(), notice.size() + 1);
  events_->ChatLine(notice.c_str());
  BroadcastTable();
}

void LOBBY_ROOM::ChooseMission(uint32_t map, int32_t playerCount) {
  if (!IsHost() || starting_) return;
  table_->chosenMap = map;
  OpenSlotsForPlayerCount(*table_, playerCount, setup_.texts);
  BroadcastTable();
}

int LOBBY_ROOM::ChooseSavedGame(uint32_t savedSlot, const uint8_t* record, uint32_t size) {
  if (!IsHost() || starting_) return 0;
  // A refused record returns before chosenMap is touched, so map and slots still belong together.
  if (!OpenSlotsForSavedGame(*table_, record, size, setup_.texts)) return 0;
  table_->chosenMap = LOBBY_TABLE::FIRST_SAVED_GAME_MAP + savedSlot;
  BroadcastTable();
  return 1;
}

void LOBBY_ROOM::StepWareOption(int step) {
  if (!IsHost() || starting_) return;
  // Computed as int so that 0 with step -1 gives -1 and is refused, where a uint8_t would wrap to
  // 255.
  const int value = table_->wareOption + step;
  if (value < 0 || value > 2) return;
  table_->wareOption = static_cast<uint8_t>(value);
  Send(LOBBY_MSG_WARE_OPTION, &table_->wareOption, 1);
  events_->TableChanged();
}

void LOBBY_ROOM::StepPositionOption(int step) {
  if (!IsHost() || starting_) return;
  const int value = table_->positionOption + step;
  if (value < 0 || value > 1) return;
  table_->positionOption = static_cast<uint8_t>(value);
  Send(LOBBY_MSG_POSITION_OPTION, &table_->positionOption, 1);
  events_->TableChanged();
}

// "Al" and "hi" give "~A~l~: hi". The line is cut to 255 characters so that with its terminator it
// just meets LOBBY_CHAT_MAX.
std::string LOBBY_ROOM::ChatLineOf(const char* name, const char* typed) {
  std::string line;
  for (const char* c = name ? name : ""; *c; ++c) {
    line += '~';
    line += *c;
  }
  line += "~: ";
  line += typed ? typed : "";
  if (line.size() >= LOBBY_CHAT_MAX) line.resize(LOBBY_CHAT_MAX - 1);
  return line;
}

void LOBBY_ROOM::SendChat(const char* typed) {
  if (!typed || !*typed) return;
  const std::string line = ChatLineOf(PlayerName(OwnId()).c_str(), typed);
  Send(LOBBY_MSG_CHAT, line.c_str(), line.size() + 1);
  events_->ChatLine(line.c_str());
}

void LOBBY_ROOM::FreeSlotsOfDepartedPlayers(const std::function<bool(int32_t id)>& isPresent) {
  if (!IsHost()) return;
  // A freed slot needs no start answer: AllAcknowledged skips slots nobody holds, and
  // during the start handshake no slot can be taken again.
  const int32_t own = OwnId();
  // The own id always counts as present, so the host cannot lose its own slot here whatever
  // `isPresent` answers.
  const auto stays = [&isPresent, own](int32_t id) { return id == own || isPresent(id); };
  if (FreeDepartedSlots(*table_, stays, setup_.texts) > 0) BroadcastTable();
}

void LOBBY_ROOM::ResetAcknowledged() {
  // Slots without a holder count as answered from the start.
  for (int k = 0; k < LOBBY_TABLE::SLOTS; ++k) acknowledged_[k] = !table_->slots[k].taken;
}

bool LOBBY_ROOM::AllAcknowledged() const {
  for (int k = 0; k < LOBBY_TABLE::SLOTS; ++k) {
    const LOBBY_SLOT& slot = table_->slots[k];
    // The host's own slot is not waited for, since only clients answer the start.
    if (slot.taken && !slot.host && !acknowledged_[k]) return false;
  }
  return true;
}

// Blocks until the handshake is over. A saved game returns before it with TRANSFER; otherwise the
// table is sent again after each pause of startRepeatMs until AllAcknowledged holds. Pumping
// inside the loop brings in the answers and also the notices of players who left, whose freed
// slots no longer hold it up.
LOBBY_ROOM::START_RESULT LOBBY_ROOM::Start() {
  if (!StartAllowed()) return START_RESULT::NOT_ALLOWED;
  net_->CloseToNewPlayers();
  if (table_->chosenMap >= LOBBY_TABLE::FIRST_SAVED_GAME_MAP) return START_RESULT::TRANSFER;
  starting_ = true;
  ResetAcknowledged();
  // Drawn once before the loop, so repeated starts carry the same positions.
  if (table_->positionOption) ChooseLobbyStartPositions(*table_, [this] { return Draw(); });
  while (!AllAcknowledged()) {
    Send(LOBBY_MSG_START, table_, sizeof *table_);
    Sleep(setup_.startRepeatMs);
    Pump(true);
  }
  starting_ = false;
  return START_RESULT::GAME;
}

void LOBBY_ROOM::Pump(bool inRoom) {
  // Once this client answered the start, what follows belongs to the game: it stays queued.
  uint8_t* block = nullptr;
  uint32_t size = 0;
  DPID sender = DPID_NONE;
  // Each block taken from the queue is owned here and freed after handling. Handling may set
  // started_, so it is tested again before each read.
  while (net_ && !started_ && net_->GetMessage(&block, &size, &sender)) {
    OnMessage(block, size, sender, inRoom);
    MemFree(block);
    block = nullptr;
  }
}

void LOBBY_ROOM::OnMessage(const uint8_t* block, uint32_t size, DPID sender, bool inRoom) {
  if (!block || size < NET_MESSAGE_HEADER_SIZE) {
    ++dropped_;
    return;
  }
  if (NetMessageIsNotice(block)) {
    // Notices come only from the network layer of this machine.
    if (sender == DPID_SYSMSG && size == NET_MESSAGE_HEADER_SIZE)
      OnNotice(block, inRoom);
    else
      ++dropped_;
    return;
  }
  const LOBBY_CHECK_CONTEXT context{static_cast<int32_t>(sender), static_cast<int32_t>(net_->HostPlayerId()), IsHost()};
  if (CheckLobbyMessage(block, size, context)) {
    ++dropped_;
    return;
  }
  NET_MESSAGE header;
  std::memcpy(&header, block, sizeof header);
  const uint8_t* payload = NetMessagePayload(const_cast<uint8_t*>(block));
  switch (header.type) {
    case LOBBY_MSG_CHAT:
      if (inRoom) events_->ChatLine(reinterpret_cast<const char*>(payload));
      break;
    case LOBBY_MSG_HOST_LEFT:
      if (inRoom) events_->LeaveRoom();
      break;
    case LOBBY_MSG_TABLE:
      CopyTable(payload);
      if (inRoom) events_->TableChanged();
      break;
    case LOBBY_MSG_TABLE_REQUEST:
      if (inRoom) BroadcastTable();
      break;
    case LOBBY_MSG_SLOT_REQUEST: {
      LOBBY_SLOT_REQUEST request;
      std::memcpy(&request, payload, sizeof request);
      // The slot goes to the player who asked, whatever id the request names.
      if (inRoom) AssignSlot(static_cast<int32_t>(sender), request.slot);
      break;
    }
    case LOBBY_MSG_START:
      // The table is copied first because OnStart looks up the own slot in it.
      CopyTable(payload);
      OnStart(inRoom);
      break;
    case LOBBY_MSG_START_ACK: Acknowledge(payload[0], static_cast<int32_t>(sender)); break;
    case LOBBY_MSG_TRANSFER_START:
      CopyTable(payload);
      OnTransferStart(inRoom);
      break;
    case LOBBY_MSG_MAP: {
      int32_t map;
      std::memcpy(&map, payload, sizeof map);
      // CheckLobbyMessage tests only size and sender for this type, so the range is tested here; a
      // bad number leaves the map as it was.
      if (map >= 0 && static_cast<uint32_t>(map) <= LOBBY_LAST_MAP) table_->chosenMap = static_cast<uint32_t>(map);
      if (inRoom) events_->TableChanged();
      break;
    }
    case LOBBY_MSG_POSITION_OPTION:
      table_->positionOption = payload[0] > 1 ? 1 : payload[0];
      if (inRoom) events_->TableChanged();
      break;
    case LOBBY_MSG_WARE_OPTION:
      table_->wareOption = payload[0] > 2 ? 2 : payload[0];
      if (inRoom) events_->TableChanged();
      break;
    default: break;  // the transfer's messages belong to the transfer screen
  }
}

void LOBBY_ROOM::CopyTable(const uint8_t* payload) {
  std::memcpy(table_, payload, sizeof *table_);
  SanitiseReceivedTable(*table_);
}

void LOBBY_ROOM::OnNotice(const uint8_t* block, bool inRoom) {
  NET_SYSTEM_NOTICE notice;
  std::memcpy(&notice, block, sizeof notice);
  // One byte longer than the notice's field and zeroed, so a name that fills the field still ends.
  char name[sizeof notice.name + 1] = {};
  std::memcpy(name, notice.name, sizeof notice.name);
  events_->Status(name);
  if (IsPlayerLeftNotice(notice.systemType)) OnPlayerLeft(notice.firstId, inRoom);
}

void LOBBY_ROOM::OnPlayerLeft(int32_t playerId, bool inRoom) {
  if (roomHost_) {
    // Everyone but the player named in the notice counts as present, so only that player's slot
    // can be freed.
    FreeSlotsOfDepartedPlayers([playerId](int32_t id) { return id != playerId; });
    return;
  }
  // A client that the session made host when the old one vanished still leaves. Dropped from the session, or the host is gone without a word: the room is over.
  if (inRoom && (playerId == OwnId() || playerId == hostId_)) events_->LeaveRoom();
}

void LOBBY_ROOM::OnStart(bool inRoom) {
  if (started_) return;
  const uint8_t own = table_->FindSlotOfPlayer(OwnId());
  if (own == LOBBY_TABLE::NO_SLOT) {
    if (inRoom) events_->LeaveRoom();
    return;
  }
  started_ = true;
  // The answer must go out before StartGame, whose handler may hand the session over and end this
  // room's use of it.
  Send(LOBBY_MSG_START_ACK, &own, 1);
  events_->StartGame();
}

void LOBBY_ROOM::OnTransferStart(bool inRoom) {
  if (started_) return;
  if (table_->FindSlotOfPlayer(OwnId()) == LOBBY_TABLE::NO_SLOT) {
    if (inRoom) events_->LeaveRoom();
    return;
  }
  started_ = true;
  // No answer is sent here: this start does not run the host's acknowledgement loop.
  events_->StartTransfer();
}

void LOBBY_ROOM::Acknowledge(uint8_t slot, int32_t sender) {
  // Only the slot's own holder answers for it.
  if (slot >= LOBBY_TABLE::SLOTS || !table_->slots[slot].taken || table_->slots[slot].playerId != sender) {
    ++dropped_;
    return;
  }
  acknowledged_[slot] = true;
}
