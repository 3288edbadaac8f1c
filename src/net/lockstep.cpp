#include "net/lockstep.h"

#include <cstring>

#include "net/game_messages.h"
#include "net/net_text.h"
#include "session/game_session.h"
#include "sys/sys_clock.h"
#include "world/commands/command_queue.h"

namespace {

constexpr uint16_t TEXT_CHAT_LINE = 300;
constexpr uint16_t TEXT_PLAYER_LEFT = 480;
constexpr uint16_t TEXT_NO_PROGRESS = 482;

NET_MESSAGE HeaderOf(const uint8_t* block) {
  NET_MESSAGE header;
  std::memcpy(&header, block, sizeof header);
  return header;
}

NET_MESSAGE MakeHeader(int32_t type, int32_t sequence, uint8_t player) {
  NET_MESSAGE header;
  std::memset(&header, 0, sizeof header);
  header.type = type;
  header.sequence = sequence;
  header.player = player;
  return header;
}

}  // namespace

LOCKSTEP::LOCKSTEP(const MACHINE& machine, EVENTS* events)
    : machine_(machine), events_(events ? events : &defaultEvents_) {}

LOCKSTEP::~LOCKSTEP() { StopWorker(); }

// --- Start and stop ------------------------------------------------------------------

void LOCKSTEP::Begin(uint32_t startTick) {
  GAME_SESSION& s = *machine_.session;
  std::lock_guard<std::mutex> guard(lock_);
  for (int slot = 0; slot < GAME_SESSION::MESSAGE_SLOTS; ++slot) FreeSlot(slot);
  s.nextSyncTick = startTick + FIRST_SYNC_TICK;
  s.commandArrived = s.go = s.build = s.resend = s.lagNotice = s.workerPass = s.reserved178 = 0;
  s.turnSequence = 1;
  isHost_ = machine_.link && machine_.link->IsHost();
  if (isHost_) {
    s.workerState = HOST_COLLECTING;
    for (int p = 0; p < PLAYER_SLOTS; ++p) s.players[p].turnReceived = 0;
  } else {
    s.workerState = AWAITING_BUILD;
    s.build = 1;
  }
  lastRunList_.clear();
  lastRunTick_ = 0;
  arrivedList_.clear();
  awaitingCatchUp_ = false;
  aheadPlayers_ = 0;
  departed_ = 0;
  pendingNewHost_.clear();
  quitRequested_ = false;
}

int LOCKSTEP::StartWorker() {
  if (workerRunning_) return 1;
  stopNotice_ = false;
  workerRunning_ = true;
  machine_.session->workerThread = 1;
  try {
    worker_ = std::thread([this] {
      while (workerRunning_) WorkerPass();
    });
  } catch (...) {
    workerRunning_ = false;
    machine_.session->workerThread = 0;
    return 0;
  }
  return 1;
}

void LOCKSTEP::StopWorker() {
  if (!worker_.joinable()) return;
  // The worker may be inside a notice loop, holding the lock: the stop flag ends it.
  stopNotice_ = true;
  workerRunning_ = false;
  worker_.join();
  std::lock_guard<std::mutex> guard(lock_);
  machine_.session->workerThread = 0;
  machine_.session->workerThreadId = 0;
}

// --- Message slots -------------------------------------------------------------------

bool LOCKSTEP::SlotEmpty(int slot) const {
  const NET_MESSAGE& message = machine_.session->messages[slot];
  return message.type == GAME_MSG_SYSTEM || message.payload == 0;
}

void LOCKSTEP::FreeSlot(int slot) {
  payloads_[slot].bytes.clear();
  payloads_[slot].bytes.shrink_to_fit();
  machine_.session->messages[slot].payload = 0;
  machine_.session->messages[slot].payloadSize = 0;
  machine_.session->messages[slot].type = GAME_MSG_SYSTEM;
}

void LOCKSTEP::SetSlot(int slot, const NET_MESSAGE& header, const uint8_t* payload, size_t payloadSize) {
  NET_MESSAGE& message = machine_.session->messages[slot];
  message = header;
  payloads_[slot].bytes.assign(payload, payload + payloadSize);
  message.payloadSize = static_cast<int32_t>(payloadSize);
  message.payload = 1;  // the bytes live beside the record
}

int LOCKSTEP::SendSlot(int slot, bool guaranteed) {
  if (SlotEmpty(slot) || !machine_.link) return 0;
  const NET_MESSAGE& message = machine_.session->messages[slot];
  const std::vector<uint8_t>& payload = payloads_[slot].bytes;
  std::vector<uint8_t> block(NET_HEADER_SIZE + payload.size());
  NET_MESSAGE wire = message;
  wire.payload = 0;  // meaningless on the wire
  wire.payloadSize = static_cast<int32_t>(payload.size());
  std::memcpy(block.data(), &wire, sizeof wire);
  if (!payload.empty()) std::memcpy(block.data() + NET_HEADER_SIZE, payload.data(), payload.size());
  return machine_.link->SendToAll(block.data(), block.size(), guaranteed);
}

void LOCKSTEP::ResendOutgoing(int32_t type) {
  if (!SlotEmpty(SLOT_OUT) && machine_.session->messages[SLOT_OUT].type == type) SendSlot(SLOT_OUT, false);
}

// --- Main thread ---------------------------------------------------------------------

void LOCKSTEP::LockOnMainThread() {
  // The worker may hold the lock for a long time while it shows a notice; the window
  // must stay alive and show the worker's frames meanwhile.
  while (!lock_.try_lock()) {
    events_->ServiceWait();
    Sleep(1);
  }
}

void LOCKSTEP::RebuildWorld(const std::function<COMMAND_QUEUE*()>& rebuild) {
  LockOnMainThread();
  machine_.queue = rebuild();
  lock_.unlock();
}

void LOCKSTEP::Wait() {
  GAME_SESSION& s = *machine_.session;
  uint32_t deadline = GetTickCount() + LAG_NOTICE_MS;
  s.reserved178 = 0;
  for (;;) {
    LockOnMainThread();
    // The host's end request stops the exchange as soon as the host has run every list it
    // sent, not only when the next list is due: a client that sits in a notice sends no
    // turns, and the host would wait for them.
    if (s.build || (HostEndRequested() && !s.go)) BuildOutgoing();
    bool goOn = true;
    if (s.nextSyncTick == s.tick) {
      goOn = false;
      if (s.go) {
        RunSyncTick();
        goOn = true;
      } else {
        const uint32_t now = GetTickCount();
        if (TickAfter(now, deadline)) {
          s.lagNotice = 1;
          deadline = now + LAG_NOTICE_MS;
        }
        s.resend = 1;
      }
    }
    lock_.unlock();
    if (goOn) break;
    events_->ServiceWait();
    Sleep(1);
  }
  s.tickBase = GetTickCount() + 50;  // the tick clock restarts after the wait
  std::string line;
  while (FetchChatLine(line)) events_->ChatLine(line);
}

void LOCKSTEP::BuildOutgoing() {
  FreeSlot(SLOT_OUT);
  if (isHost_) {
    BuildHostList();
  } else {
    BuildClientTurn();
  }
  machine_.session->build = 0;
}

void LOCKSTEP::BuildHostList() {
  GAME_SESSION& s = *machine_.session;
  if (HostEndRequested()) {
    StopExchangeForHostEnd();
    return;
  }
  COMMAND_QUEUE& queue = *machine_.queue;
  for (int p = 0; p < PLAYER_SLOTS; ++p) {
    const int slot = SLOT_FIRST_TURN + p;
    if (!TakesPart(p) || SlotEmpty(slot)) continue;
    const std::vector<uint8_t>& turn = payloads_[slot].bytes;
    queue.AppendFromMessage(turn.data(), turn.size(), static_cast<uint8_t>(p));
    FreeSlot(slot);
  }
  queue.MergeLocal();  // the host's own commands last
  AddDepartureEntries();
  ++s.turnSequence;
  NET_MESSAGE header = MakeHeader(GAME_MSG_COMMANDS, static_cast<int32_t>(s.turnSequence), s.ownPlayer);
  SetMessageSyncTick(header, s.nextSyncTick);
  uint8_t list[COMMAND_QUEUE::PRIMARY_LIST_MAX_SIZE];
  const size_t size = queue.PackAll(list, sizeof list);
  SetSlot(SLOT_OUT, header, list, size);
  awaitingCatchUp_ = false;
  aheadPlayers_ = 0;
}

bool LOCKSTEP::HostEndRequested() const {
  return isHost_ && machine_.hostEndRequest && *machine_.hostEndRequest;
}

// The host ends the game: from now on it builds no list, runs nothing and never waits.
void LOCKSTEP::StopExchangeForHostEnd() {
  if (machine_.hostEndPending) *machine_.hostEndPending = 1;
  machine_.session->nextSyncTick = 0;
}

void LOCKSTEP::BuildClientTurn() {
  GAME_SESSION& s = *machine_.session;
  NET_MESSAGE header = MakeHeader(GAME_MSG_TURN, static_cast<int32_t>(s.turnSequence), s.ownPlayer);
  // The sync tick whose list this turn goes into: the next one, unless that list is already
  // in hand (after a host change), then the one after it.
  SetMessageSyncTick(header, s.nextSyncTick + (s.commandArrived ? SYNC_PERIOD : 0));
  uint8_t turn[COMMAND_QUEUE::LOCAL_LIST_MAX_SIZE];
  const size_t size = machine_.queue->PackLocal(turn, sizeof turn);
  SetSlot(SLOT_OUT, header, turn, size);
  ++s.turnSequence;
}

void LOCKSTEP::RunSyncTick() {
  GAME_SESSION& s = *machine_.session;
  // Kept whole, as a command message of this sync tick, for a host that takes over.
  NET_MESSAGE header = MakeHeader(GAME_MSG_COMMANDS, 1, s.ownPlayer);
  SetMessageSyncTick(header, s.nextSyncTick);
  lastRunList_.assign(NET_HEADER_SIZE + COMMAND_QUEUE::PRIMARY_LIST_MAX_SIZE, 0);
  const size_t size = machine_.queue->PackAll(lastRunList_.data() + NET_HEADER_SIZE, COMMAND_QUEUE::PRIMARY_LIST_MAX_SIZE);
  header.payloadSize = static_cast<int32_t>(size);
  std::memcpy(lastRunList_.data(), &header, sizeof header);
  lastRunList_.resize(NET_HEADER_SIZE + size);
  lastRunTick_ = s.nextSyncTick;
  arrivedList_.clear();
  events_->RunCommands(*machine_.queue);
  s.nextSyncTick += SYNC_PERIOD;
  s.go = 0;
}

bool LOCKSTEP::FetchChatLine(std::string& line) {
  GAME_SESSION& s = *machine_.session;
  LockOnMainThread();
  bool found = false;
  for (int slot = SLOT_FIRST_CHAT; slot <= SLOT_LAST_CHAT && !found; ++slot) {
    if (SlotEmpty(slot)) continue;
    const std::vector<uint8_t>& payload = payloads_[slot].bytes;
    const uint8_t sender = s.messages[slot].player;
    const char* name = sender < LOBBY_TABLE::SLOTS ? machine_.lobby->slots[sender].name : "";
    // Checked on arrival: the text after the flags is terminated.
    const char* text = reinterpret_cast<const char*>(payload.data() + CHAT_FLAGS_SIZE);
    line = FormatGameText(events_->Text(TEXT_CHAT_LINE), "%s: %s", {name, text});
    FreeSlot(slot);
    found = true;
  }
  lock_.unlock();
  return found;
}

int LOCKSTEP::SendChat(const char* text, const int32_t recipients[PLAYER_SLOTS]) {
  GAME_SESSION& s = *machine_.session;
  if (!text) return 0;
  const size_t length = strnlen(text, CHAT_MAX_TEXT);
  std::vector<uint8_t> payload(CHAT_FLAGS_SIZE + length + 1, 0);
  std::memcpy(payload.data(), recipients, CHAT_FLAGS_SIZE);
  std::memcpy(payload.data() + CHAT_FLAGS_SIZE, text, length);
  // The worker uses the network link at the same time: the send goes under the lock.
  LockOnMainThread();
  int sent = 0;
  if (SlotEmpty(SLOT_OUT_CHAT)) {
    SetSlot(SLOT_OUT_CHAT, MakeHeader(GAME_MSG_CHAT, 0, s.ownPlayer), payload.data(), payload.size());
    SendSlot(SLOT_OUT_CHAT, false);
    FreeSlot(SLOT_OUT_CHAT);
    sent = 1;
  }
  lock_.unlock();
  return sent;
}

// --- Worker --------------------------------------------------------------------------

void LOCKSTEP::WorkerPass() {
  GAME_SESSION& s = *machine_.session;
  s.workerPass = 0;
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (s.lagNotice) {
      s.lagNotice = 0;
      const std::string text = FormatGameText(events_->Text(TEXT_NO_PROGRESS), "No answer from the other players.", {});
      noticeShowing_ = true;
      const bool waitOn = events_->ShowNotice(NOTICE_NO_PROGRESS, text, stopNotice_);
      noticeShowing_ = false;
      if (!waitOn && !stopNotice_) {
        quitRequested_ = true;
        // A host that gives up has stopped the exchange: its end is pending, so the frame
        // leaves at once instead of raising an end request that a stalled exchange would
        // never carry out (and the notice would come back for ever).
        if (isHost_) StopExchangeForHostEnd();
        events_->LeaveGame();
        s.go = 1;  // the main thread's wait ends and the game is left
      }
    }
    if (isHost_) {
      HostPass();
    } else {
      ClientPass();
    }
  }
  s.workerPass = 1;
  Sleep(WORKER_PERIOD_MS);
}

void LOCKSTEP::PumpMessages() {
  machine_.link->PumpMessages(
      [this](const uint8_t* block, size_t size, int32_t sender) { OnMessage(block, size, sender); });
}

// Whether the host waits for the turns of `player`: another player whose record is active
// and who has not left.
bool LOCKSTEP::TakesPart(int player) const {
  const GAME_SESSION& s = *machine_.session;
  return player != s.ownPlayer && s.players[player].active && !(departed_ & (1u << player));
}

// Host, building its list: the entry for each player who left and whose record is still
// active, so that every machine makes the record inactive when it runs this list. Until it
// has run (the list may be lost with a host that leaves, or the queue be full) each list the
// host builds carries it again; running it twice changes nothing.
void LOCKSTEP::AddDepartureEntries() {
  const GAME_SESSION& s = *machine_.session;
  for (uint8_t p = 0; p < PLAYER_SLOTS; ++p)
    if ((departed_ & (1u << p)) && s.players[p].active) machine_.queue->AddPlayerLeft(p);
}

bool LOCKSTEP::AllTurnsReceived() const {
  const GAME_SESSION& s = *machine_.session;
  for (int p = 0; p < PLAYER_SLOTS; ++p)
    if (TakesPart(p) && !s.players[p].turnReceived) return false;
  // A machine that is a list ahead hands that list over first (see AdoptList).
  return !(awaitingCatchUp_ && aheadPlayers_ != 0);
}

void LOCKSTEP::HostPass() {
  GAME_SESSION& s = *machine_.session;
  switch (s.workerState) {
    case HOST_COLLECTING:
      if (machine_.link->HasMessages()) PumpMessages();
      if (!isHost_ || s.workerState != HOST_COLLECTING) break;  // a message changed the machine's part
      if (AllTurnsReceived()) {
        for (int p = 0; p < PLAYER_SLOTS; ++p) s.players[p].turnReceived = 0;
        s.build = 1;
        s.workerState = AWAITING_BUILD;
      } else if (s.resend) {
        s.resend = 0;
        ResendOutgoing(GAME_MSG_COMMANDS);
      }
      break;
    case AWAITING_BUILD:
      if (s.build) break;
      SendSlot(SLOT_OUT, false);
      s.go = 1;
      s.workerState = AWAITING_RUN;
      break;
    case AWAITING_RUN:
      if (!s.go) {
        s.workerState = HOST_COLLECTING;
      } else if (s.resend) {
        s.resend = 0;
        ResendOutgoing(GAME_MSG_COMMANDS);
      }
      break;
    default:
      s.workerState = HOST_COLLECTING;
      break;
  }
}

void LOCKSTEP::ClientPass() {
  GAME_SESSION& s = *machine_.session;
  if (!pendingNewHost_.empty()) ApplyPendingNewHost();
  switch (s.workerState) {
    case CLIENT_AWAITING_LIST: {
      const bool messages = machine_.link->HasMessages();
      if (messages) PumpMessages();
      if (isHost_ || s.workerState != CLIENT_AWAITING_LIST) break;
      if (s.commandArrived) {
        s.commandArrived = 0;
        s.go = 1;
        s.workerState = AWAITING_RUN;
      } else if (!messages && s.resend) {
        s.resend = 0;
        ResendOutgoing(GAME_MSG_TURN);
      }
      break;
    }
    case AWAITING_BUILD:
      if (s.build) break;
      SendSlot(SLOT_OUT, false);
      s.workerState = CLIENT_AWAITING_LIST;
      break;
    case AWAITING_RUN:
      if (!s.go) {
        s.workerState = AWAITING_BUILD;
        s.build = 1;
      } else if (s.resend) {
        s.resend = 0;
        ResendOutgoing(GAME_MSG_TURN);
      }
      break;
    default:
      s.workerState = AWAITING_BUILD;
      break;
  }
}

// --- Received messages ---------------------------------------------------------------

void LOCKSTEP::OnMessage(const uint8_t* block, size_t size, int32_t sender) {
  const GAME_MESSAGE_CONTEXT context{machine_.lobby, sender, machine_.link ? machine_.link->HostId() : -1};
  if (CheckGameMessage(block, size, context)) {
    // A new-host message may come before this machine's session service has noticed that
    // the old host is gone; it is kept until the service names its sender host.
    GAME_MESSAGE_CONTEXT senderAsHost = context;
    senderAsHost.hostId = sender;
    if (!isHost_ && size >= NET_HEADER_SIZE && HeaderOf(block).type == GAME_MSG_NEW_HOST &&
        !CheckGameMessage(block, size, senderAsHost)) {
      pendingNewHost_.assign(block, block + size);
      pendingNewHostSender_ = sender;
      return;
    }
    ++droppedMessages_;
    return;
  }
  const NET_MESSAGE header = HeaderOf(block);
  const uint8_t* payload = block + NET_HEADER_SIZE;
  switch (header.type) {
    case GAME_MSG_SYSTEM: OnSystemNotice(header); break;
    case GAME_MSG_TURN: OnTurn(header, payload); break;
    case GAME_MSG_COMMANDS: OnCommandList(header, block, size, sender); break;
    case GAME_MSG_CHAT: OnChat(header, payload); break;
    case GAME_MSG_NEW_HOST: OnNewHost(payload); break;
    default: break;
  }
}

void LOCKSTEP::OnTurn(const NET_MESSAGE& header, const uint8_t* payload) {
  GAME_SESSION& s = *machine_.session;
  if (!isHost_) return;
  const uint8_t p = header.player;
  if (!TakesPart(p)) return;
  // A late or repeated turn is ignored.
  if (header.sequence != static_cast<int32_t>(s.turnSequence) || s.players[p].turnReceived) return;
  const int slot = SLOT_FIRST_TURN + p;
  FreeSlot(slot);
  SetSlot(slot, header, payload, static_cast<size_t>(header.payloadSize));
  s.players[p].turnReceived = 1;
  if (awaitingCatchUp_ && TickAfter(MessageSyncTick(header), s.nextSyncTick)) aheadPlayers_ |= 1u << p;
}

void LOCKSTEP::OnCommandList(const NET_MESSAGE& header, const uint8_t* block, size_t size, int32_t sender) {
  GAME_SESSION& s = *machine_.session;
  const uint8_t* payload = block + NET_HEADER_SIZE;
  const size_t payloadSize = static_cast<size_t>(header.payloadSize);
  if (isHost_) {
    // After a host change: a list that another machine already ran for the tick this host
    // waits at. The host takes it as its own and sends it on.
    if (awaitingCatchUp_ && s.workerState == HOST_COLLECTING && MessageSyncTick(header) == s.nextSyncTick)
      AdoptList(block, size);
    return;
  }
  // Only the host's list for the sync tick this machine waits at counts; everything else is
  // late, repeated or already run.
  if (sender != machine_.link->HostId() || MessageSyncTick(header) != s.nextSyncTick) return;
  if (s.commandArrived) return;
  if (!machine_.queue->ReplaceFromMessage(payload, payloadSize)) {
    ++droppedMessages_;
    return;
  }
  arrivedList_.assign(block, block + size);
  s.commandArrived = 1;
}

void LOCKSTEP::AdoptList(const uint8_t* block, size_t size) {
  GAME_SESSION& s = *machine_.session;
  const NET_MESSAGE header = HeaderOf(block);
  if (!machine_.queue->ReplaceFromMessage(block + NET_HEADER_SIZE, size - NET_HEADER_SIZE)) return;
  NET_MESSAGE own = MakeHeader(GAME_MSG_COMMANDS, static_cast<int32_t>(s.turnSequence), s.ownPlayer);
  SetMessageSyncTick(own, MessageSyncTick(header));
  FreeSlot(SLOT_OUT);
  SetSlot(SLOT_OUT, own, block + NET_HEADER_SIZE, size - NET_HEADER_SIZE);
  // The turns received so far stay for the next list; this one is sent and run as it is.
  awaitingCatchUp_ = false;
  aheadPlayers_ = 0;
  s.build = 0;
  s.workerState = AWAITING_BUILD;
}

void LOCKSTEP::OnChat(const NET_MESSAGE& header, const uint8_t* payload) {
  GAME_SESSION& s = *machine_.session;
  if (s.ownPlayer >= PLAYER_SLOTS) return;
  int32_t flag;
  std::memcpy(&flag, payload + s.ownPlayer * sizeof(int32_t), sizeof flag);
  if (!flag) return;
  for (int slot = SLOT_FIRST_CHAT; slot <= SLOT_LAST_CHAT; ++slot) {
    if (!SlotEmpty(slot)) continue;
    SetSlot(slot, header, payload, static_cast<size_t>(header.payloadSize));
    return;
  }
  // All four chat slots are full: the line is dropped.
}

void LOCKSTEP::OnNewHost(const uint8_t* payload) {
  GAME_SESSION& s = *machine_.session;
  uint8_t takenBefore = 0;
  for (uint8_t k = 0; k < LOBBY_TABLE::SLOTS; ++k)
    if (machine_.lobby->slots[k].taken) takenBefore |= static_cast<uint8_t>(1u << k);
  std::memcpy(machine_.lobby, payload, sizeof(LOBBY_TABLE));
  machine_.lobby->Sanitise();
  // The new host's table may already lack players whose departure this machine's session
  // service has not reported yet: they have left here too (this machine may host later).
  for (uint8_t k = 0; k < LOBBY_TABLE::SLOTS; ++k)
    if (k != s.ownPlayer && (takenBefore & (1u << k)) && !machine_.lobby->slots[k].taken) MarkDeparted(k);
  pendingNewHost_.clear();
  // The machine restarts as a client of the new host.
  isHost_ = false;
  s.turnSequence = 1;
  s.build = 1;
  s.workerState = AWAITING_BUILD;
  s.go = s.resend = s.lagNotice = s.workerPass = 0;
  // A list that arrived for the tick this machine waits at stays good (it is the old host's
  // list for that tick). That list, or else the last one this machine ran, goes to the new
  // host, which may have missed it.
  if (s.commandArrived && !arrivedList_.empty()) {
    machine_.link->SendToAll(arrivedList_.data(), arrivedList_.size(), true);
  } else {
    SendLastRunList(true);
  }
}

void LOCKSTEP::ApplyPendingNewHost() {
  if (machine_.link->HostId() != pendingNewHostSender_) return;
  std::vector<uint8_t> block;
  block.swap(pendingNewHost_);
  OnMessage(block.data(), block.size(), pendingNewHostSender_);
}

void LOCKSTEP::SendLastRunList(bool guaranteed) {
  if (lastRunList_.empty() || !machine_.link) return;
  machine_.link->SendToAll(lastRunList_.data(), lastRunList_.size(), guaranteed);
}

void LOCKSTEP::OnSystemNotice(const NET_MESSAGE& notice) {
  const int32_t systemType = notice.sequence;
  if (IsPlayerLeftNotice(systemType)) {
    OnPlayerLeft(NoticePlayerId(notice));
  } else if (systemType == SYSTEM_BECAME_HOST) {
    OnBecameHost();
  }
}

std::string LOCKSTEP::LeftNoticeText(int32_t playerId) const {
  for (const LOBBY_SLOT& slot : machine_.lobby->slots)
    if (slot.playerId == playerId) return FormatGameText(events_->Text(TEXT_PLAYER_LEFT), "%s has left the game.", {slot.name});
  return std::string();
}

// The exchange is done with the player in lobby slot `slot` at once: its slot is freed, its
// waiting turn dropped, and no turn of it is waited for again. Its session record stays as it
// is until the host's entry runs (see AddDepartureEntries).
void LOCKSTEP::MarkDeparted(uint8_t slot) {
  GAME_SESSION& s = *machine_.session;
  machine_.lobby->slots[slot].taken = 0;
  machine_.lobby->slots[slot].host = 0;
  departed_ |= static_cast<uint8_t>(1u << slot);
  s.players[slot].turnReceived = 1;
  FreeSlot(SLOT_FIRST_TURN + slot);
  aheadPlayers_ &= static_cast<uint8_t>(~(1u << slot));
}

void LOCKSTEP::OnPlayerLeft(int32_t playerId) {
  const std::string text = LeftNoticeText(playerId);
  const uint8_t k = machine_.lobby->FindSlotOfPlayer(playerId);
  if (k != LOBBY_TABLE::NO_SLOT) MarkDeparted(k);
  if (!text.empty()) ShowPlayerNotice(NOTICE_PLAYER_LEFT, text);
}

void LOCKSTEP::OnBecameHost() {
  GAME_SESSION& s = *machine_.session;
  const bool listInHand = s.commandArrived && !arrivedList_.empty();
  isHost_ = true;
  s.build = s.go = s.commandArrived = s.resend = s.lagNotice = s.workerPass = 0;
  s.workerState = HOST_COLLECTING;
  for (int p = 0; p < PLAYER_SLOTS; ++p) s.players[p].turnReceived = 0;
  s.turnSequence = 1;
  LOBBY_TABLE& lobby = *machine_.lobby;
  for (uint8_t k = 0; k < LOBBY_TABLE::SLOTS; ++k) {
    if (!lobby.slots[k].taken || !lobby.slots[k].host) continue;
    MarkDeparted(k);  // the old host
    break;
  }
  const uint8_t own = lobby.FindSlotOfPlayer(machine_.link->OwnId());
  if (own != LOBBY_TABLE::NO_SLOT) lobby.slots[own].host = 1;
  FreeSlot(SLOT_OUT);
  SetSlot(SLOT_OUT, MakeHeader(GAME_MSG_NEW_HOST, 1, s.ownPlayer), reinterpret_cast<const uint8_t*>(&lobby),
          sizeof lobby);
  SendSlot(SLOT_OUT, true);
  FreeSlot(SLOT_OUT);
  if (listInHand) {
    // The old host's list for the tick this machine waits at: it is sent on and run.
    const std::vector<uint8_t> list = arrivedList_;
    awaitingCatchUp_ = true;
    AdoptList(list.data(), list.size());
    return;
  }
  // The last list this machine ran goes out again with its sync tick, for the machines that
  // missed it; a machine that ran a later one hands that over (AdoptList).
  if (!lastRunList_.empty()) {
    const NET_MESSAGE last = HeaderOf(lastRunList_.data());
    NET_MESSAGE header = MakeHeader(GAME_MSG_COMMANDS, 1, s.ownPlayer);
    SetMessageSyncTick(header, MessageSyncTick(last));
    SetSlot(SLOT_OUT, header, lastRunList_.data() + NET_HEADER_SIZE, lastRunList_.size() - NET_HEADER_SIZE);
    SendSlot(SLOT_OUT, true);
  }
  awaitingCatchUp_ = true;
  aheadPlayers_ = 0;
}

void LOCKSTEP::ShowPlayerNotice(int reason, const std::string& text) {
  noticeShowing_ = true;
  events_->ShowNotice(reason, text, stopNotice_);
  noticeShowing_ = false;
}
