/*
 * Copies a savegame from the host to the clients, with the host repeating each step until every
 * awaited slot has answered. Handshake resets acknowledged_, sends and pumps; the pump leads
 * through OnMessage to OnHostMessage, which sets the flags. A client runs no handshake:
 * OnClientMessage and OnChunk advance its state as messages arrive, and BeginClient and
 * UpdateClient act on what they find. chunkCount_ is also the state marker, NO_COUNT meaning that
 * no chunks are expected. chunkIndex_ and cursor_ name the same place in the image and must move
 * together.
 */
#include "net/savegame_transfer.h"

#include <cstring>
#include <filesystem>
#include <new>

#include "net/game_messages.h"
#include "platform/platform_events.h"
#include "session/savegame.h"
#include "sys/atomic_file.h"
#include "sys/file_path.h"
#include "sys/sys_clock.h"
#include "sys/sys_file.h"

namespace {

constexpr uint32_t START_PAUSE_MS = 200;
constexpr uint32_t HEADER_PAUSE_MS = 100;
constexpr uint32_t CHUNK_PAUSE_MS = 10;
constexpr uint32_t END_PAUSE_MS = 1;
constexpr uint32_t CLIENT_POLL_MS = 100;
constexpr size_t CHUNK_HEAD = 4;  // u16 index, u16 length

#pragma pack(push, 1)
// Packed because the bytes are sent as they lie in memory: with usual alignment `size` would move
// to offset 4 and the record would grow from 6 to 8 bytes.
struct TRANSFER_HEADER {
  uint16_t chunkCount;
  int32_t size;
};
struct CHUNK_ACK {
  uint16_t index;
  uint16_t slot;
};
#pragma pack(pop)
static_assert(sizeof(TRANSFER_HEADER) == 6);
static_assert(sizeof(CHUNK_ACK) == 4);

// Copied rather than read through a cast pointer, as a payload may start at an odd address.
uint16_t ReadU16(const uint8_t* bytes) {
  uint16_t value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

}  // namespace

SAVEGAME_TRANSFER::SAVEGAME_TRANSFER(const SETUP& setup) : setup_(setup) {}

uint16_t SAVEGAME_TRANSFER::ChunkCount(uint32_t size) {
  // 8001 bytes make 2 full chunks and 1 for the rest, so 3. MAX_SIZE gives 60000, which fits 16
  // bits and cannot be mistaken for NO_COUNT.
  return static_cast<uint16_t>(size / CHUNK_SIZE + (size % CHUNK_SIZE ? 1 : 0));
}

uint32_t SAVEGAME_TRANSFER::ChunkLength(uint32_t size, uint16_t index) {
  const uint16_t count = ChunkCount(size);
  if (index >= count) return 0;
  // Of 8001 bytes the last chunk holds 8001 - 4000 * 2 = 1; of 8000 bytes it holds 8000 - 4000 * 1
  // = 4000, never 0.
  return index + 1 < count ? CHUNK_SIZE : size - CHUNK_SIZE * (count - 1u);
}

void SAVEGAME_TRANSFER::MarkAbsentPlayersInactive(std::vector<uint8_t>& image, const LOBBY_TABLE& lobby) {
  for (int k = 0; k < LOBBY_TABLE::SLOTS; ++k) {
    const size_t offset = PLAYER_RECORDS + static_cast<size_t>(PLAYER_RECORD_SIZE) * k + PLAYER_ACTIVE;
    // The session record lies at the very start of the image, so offsets within it are offsets in
    // the file. A flag that would reach past the end of a short image is left alone.
    if (offset + sizeof(int32_t) > image.size() || lobby.slots[k].taken) continue;
    int32_t active;
    std::memcpy(&active, image.data() + offset, sizeof active);
    if (!active) continue;
    active = 0;
    std::memcpy(image.data() + offset, &active, sizeof active);
  }
}

std::string SAVEGAME_TRANSFER::PathOf(const char* gameName) const {
  return setup_.root.empty() ? std::string(gameName) : setup_.root + "/" + gameName;
}

int SAVEGAME_TRANSFER::ProgressPercent() const {
  if (chunkCount_ == 0 || chunkCount_ == NO_COUNT) return 0;  // never a division by 0
  // The product is computed as int, so 60000 * 100 does not overflow. One chunk of three done
  // shows 33.
  return chunkIndex_ * 100 / chunkCount_;
}

// --- Sending and waiting ------------------------------------------------------------

void SAVEGAME_TRANSFER::Sleep(uint32_t milliseconds) {
  if (setup_.sleep) {
    setup_.sleep(milliseconds);
    return;
  }
  // The handshakes block the menu: the window is kept alive while they wait.
  constexpr uint32_t STEP_MS = 10;
  // The wait is cut into steps so that the window is served between them: 25 ms become 10, 10 and
  // 5.
  for (uint32_t slept = 0; slept < milliseconds; slept += STEP_MS) {
    PlatformServiceWait();
    ::Sleep(milliseconds - slept < STEP_MS ? milliseconds - slept : STEP_MS);
  }
}

void SAVEGAME_TRANSFER::Pump() {
  setup_.link->PumpMessages(
      [this](const uint8_t* block, size_t size, int32_t sender) { OnMessage(block, size, sender); });
}

void SAVEGAME_TRANSFER::Send(int32_t type, const void* payload, size_t size) {
  std::vector<uint8_t> block(NET_HEADER_SIZE + size, 0);
  NET_MESSAGE header;
  std::memset(&header, 0, sizeof header);
  header.type = type;
  header.payloadSize = static_cast<int32_t>(size);
  const uint8_t own = OwnSlot();
  // A machine without a slot writes 0 here. The receiving side of this class does not rely on the
  // field; it goes by the sender the link reports.
  header.player = own == LOBBY_TABLE::NO_SLOT ? 0 : own;
  std::memcpy(block.data(), &header, sizeof header);
  if (size) std::memcpy(block.data() + NET_HEADER_SIZE, payload, size);
  setup_.link->SendToAll(block.data(), block.size(), true);
}

// The payload is the one slot byte that OnHostMessage compares with the sender's id. A machine
// without a slot stays silent, as the host could not match its answer.
void SAVEGAME_TRANSFER::SendSlotAnswer(int32_t type) {
  const uint8_t slot = OwnSlot();
  if (slot != LOBBY_TABLE::NO_SLOT) Send(type, &slot, 1);
}

// Worked out anew from the lobby table for each handshake, so a slot that OnPlayerLeft has freed
// is not waited for again.
void SAVEGAME_TRANSFER::ResetAcknowledged() {
  const int32_t own = setup_.link->OwnId();
  for (int k = 0; k < LOBBY_TABLE::SLOTS; ++k) {
    const LOBBY_SLOT& slot = setup_.lobby->slots[k];
    // Nobody to wait for: a free slot, the host's own, or a slot without a holder id.
    acknowledged_[k] = !slot.taken || slot.playerId == own || slot.playerId < 0;
  }
}

bool SAVEGAME_TRANSFER::AllAcknowledged() const {
  for (bool acknowledged : acknowledged_)
    if (!acknowledged) return false;
  return true;
}

void SAVEGAME_TRANSFER::Handshake(const std::function<void()>& send, uint32_t pauseMs) {
  ResetAcknowledged();
  // There is no time limit: a silent client holds the loop until it answers or until OnPlayerLeft
  // sets its flag. With nobody to wait for, nothing is sent at all.
  while (!AllAcknowledged()) {
    send();
    Sleep(pauseMs);
    Pump();
  }
}

bool SAVEGAME_TRANSFER::WriteTemp(const std::vector<uint8_t>& image) {
  const std::string name = PathOf(TEMP_SAVEGAME);
  std::error_code ignored;
  const std::filesystem::path folder = std::filesystem::path(ResolveGamePath(name.c_str())).parent_path();
  // An error here needs no handling of its own, since without the folder the write below fails and
  // reports it.
  if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
  if (WriteFileAtomically(name.c_str(), image.data(), image.size())) return true;
  error_ = "The transferred game cannot be written to data/save/temp.sav.";
  return false;
}

// --- Host ---------------------------------------------------------------------------

SAVEGAME_TRANSFER::RESULT SAVEGAME_TRANSFER::BeginHost(uint8_t savedSlot) {
  // Set before anything can fail, so that an Update after a failed begin finds NO_COUNT without
  // finished_ and reports FAILED.
  chunkCount_ = NO_COUNT;
  buffer_.clear();
  const std::string name = PathOf(SavegameName(savedSlot, true).c_str());
  SYS_FILE file;
  if (!file.OpenExisting(name.c_str()) || file.Size() == 0) {
    error_ = "The saved network game is missing.";
    return RESULT::FAILED;
  }
  const uint32_t size = file.Size();
  // The lower bound ensures that the image holds the complete session record with its player
  // flags, the upper one that the chunk count fits its 16-bit field.
  if (size < MIN_SIZE || size > MAX_SIZE) {
    error_ = "The saved network game is damaged: its size is not a savegame's.";
    return RESULT::FAILED;
  }
  std::vector<uint8_t> image;
  try {
    image.resize(size);
  } catch (const std::bad_alloc&) {
    error_ = "There is not enough memory to send the saved game.";
    return RESULT::FAILED;
  }
  if (!file.Read(image.data(), size)) {
    error_ = "The saved network game cannot be read.";
    return RESULT::FAILED;
  }
  file.Close();
  // Patched before the image is stored and before it is sent, so the host's own temp file and the
  // clients' copies hold the same bytes.
  MarkAbsentPlayersInactive(image, *setup_.lobby);
  if (!WriteTemp(image)) return RESULT::FAILED;

  int others = 0;
  for (const LOBBY_SLOT& slot : setup_.lobby->slots)
    if (slot.taken && slot.playerId >= 0 && slot.playerId != setup_.link->OwnId()) ++others;
  // Alone in the lobby, the host already has its temp file and can start without any handshake.
  if (others == 0) {
    finished_ = true;
    return RESULT::FINISHED;
  }
  size_ = size;
  buffer_ = std::move(image);
  cursor_ = 0;
  chunkIndex_ = 0;
  chunkCount_ = ChunkCount(size);
  // Clients answer MSG_START with the MSG_READY of BeginClient and the header with its MSG_DONE.
  // The header may only follow the first handshake, because a client's wait for the size ends as
  // soon as it arrives.
  Handshake([this] { Send(MSG_START, setup_.lobby, sizeof(LOBBY_TABLE)); }, START_PAUSE_MS);
  const TRANSFER_HEADER header{chunkCount_, static_cast<int32_t>(size_)};
  Handshake([this, &header] { Send(MSG_HEADER, &header, sizeof header); }, HEADER_PAUSE_MS);
  return RESULT::RUNNING;
}

SAVEGAME_TRANSFER::RESULT SAVEGAME_TRANSFER::UpdateHost() {
  if (chunkCount_ == NO_COUNT) return finished_ ? RESULT::FINISHED : RESULT::FAILED;
  if (!buffer_.empty()) {
    // One chunk per frame, repeated until every client has it.
    const uint16_t index = chunkIndex_;
    const uint32_t length = ChunkLength(size_, index);
    // Built once and sent unchanged on each repeat: index, length, then the bytes.
    std::vector<uint8_t> payload(CHUNK_HEAD + length);
    const uint16_t length16 = static_cast<uint16_t>(length);
    std::memcpy(payload.data(), &index, 2);
    std::memcpy(payload.data() + 2, &length16, 2);
    std::memcpy(payload.data() + CHUNK_HEAD, buffer_.data() + cursor_, length);
    Handshake([this, &payload] { Send(MSG_CHUNK, payload.data(), payload.size()); }, CHUNK_PAUSE_MS);
    // Moved on only after the handshake, because OnHostMessage compares each chunk answer with
    // chunkIndex_. An image of 8001 bytes takes three calls for its chunks and a fourth for
    // MSG_END.
    ++chunkIndex_;
    cursor_ += length;
    if (chunkIndex_ >= chunkCount_) {
      buffer_.clear();
      buffer_.shrink_to_fit();
    }
    return RESULT::RUNNING;
  }
  Handshake([this] { Send(MSG_END, nullptr, 0); }, END_PAUSE_MS);
  chunkCount_ = NO_COUNT;
  finished_ = true;
  return RESULT::FINISHED;
}

// --- Client -------------------------------------------------------------------------

SAVEGAME_TRANSFER::RESULT SAVEGAME_TRANSFER::BeginClient() {
  chunkCount_ = NO_COUNT;
  chunkIndex_ = 0;
  Sleep(setup_.clientPauseMs);
  SendSlotAnswer(MSG_READY);
  // OnClientMessage ends this wait by storing the count, OnPlayerLeft by setting error_ when the
  // host goes.
  while (chunkCount_ == NO_COUNT && error_.empty()) {
    Pump();
    Sleep(CLIENT_POLL_MS);
  }
  if (!error_.empty()) return RESULT::FAILED;
  Sleep(setup_.clientPauseMs);
  SendSlotAnswer(MSG_DONE);
  try {
    // Made at full size at once, since OnChunk copies into place and never enlarges it. An
    // accepted size is at least MIN_SIZE, so an empty buffer can stand for "no image".
    buffer_.assign(size_, 0);
  } catch (const std::bad_alloc&) {
    error_ = "There is not enough memory to receive the saved game.";
    return RESULT::FAILED;
  }
  cursor_ = 0;
  return RESULT::RUNNING;
}

SAVEGAME_TRANSFER::RESULT SAVEGAME_TRANSFER::UpdateClient() {
  if (!error_.empty()) return RESULT::FAILED;
  // While chunks are due, each call pumps once. When that pump brings the last chunk, control goes
  // straight on to the block that stores the image.
  if (!buffer_.empty() && chunkCount_ != NO_COUNT && chunkIndex_ < chunkCount_) {
    Pump();
    if (chunkIndex_ < chunkCount_) return error_.empty() ? RESULT::RUNNING : RESULT::FAILED;
  }
  if (!buffer_.empty() && chunkCount_ != NO_COUNT && chunkIndex_ >= chunkCount_) {
    if (!WriteTemp(buffer_)) return RESULT::FAILED;
    stored_ = true;
    // With the buffer empty, both blocks above are passed over from the next call on, and the
    // client just pumps until MSG_END arrives.
    buffer_.clear();
    buffer_.shrink_to_fit();
    return RESULT::RUNNING;
  }
  // MSG_END also sets chunkCount_ to NO_COUNT, which closes the two blocks above; stored_ alone
  // then decides between success and failure.
  if (endReceived_) {
    if (!stored_) {
      // Nothing was stored (no buffer): the game cannot start from this machine's file.
      error_ = "The saved game did not arrive.";
      return RESULT::FAILED;
    }
    SendSlotAnswer(MSG_DONE);
    finished_ = true;
    return RESULT::FINISHED;
  }
  Pump();
  return error_.empty() ? RESULT::RUNNING : RESULT::FAILED;
}

SAVEGAME_TRANSFER::RESULT SAVEGAME_TRANSFER::Update() {
  if (finished_) return RESULT::FINISHED;
  return IsHost() ? UpdateHost() : UpdateClient();
}

// --- Received messages --------------------------------------------------------------

void SAVEGAME_TRANSFER::OnMessage(const uint8_t* block, size_t size, int32_t sender) {
  if (!block || size < NET_HEADER_SIZE) {
    ++dropped_;
    return;
  }
  NET_MESSAGE header;
  std::memcpy(&header, block, sizeof header);
  if (header.type == GAME_MSG_SYSTEM) {
    // System notices come from the link itself and consist of a bare header, whose sequence field
    // says what happened.
    if (sender != GAME_LINK::SYSTEM_SENDER || size != NET_HEADER_SIZE) {
      ++dropped_;
      return;
    }
    if (IsPlayerLeftNotice(header.sequence)) OnPlayerLeft(NoticePlayerId(header));
    return;
  }
  // The sign is tested first, because a negative size turned into size_t would become a huge
  // number.
  if (header.payloadSize < 0 || size != NET_HEADER_SIZE + static_cast<size_t>(header.payloadSize)) {
    ++dropped_;
    return;
  }
  const uint8_t* payload = block + NET_HEADER_SIZE;
  const size_t payloadSize = static_cast<size_t>(header.payloadSize);
  if (IsHost()) {
    OnHostMessage(header.type, payload, payloadSize, sender);
  } else if (sender == setup_.link->HostId()) {
    OnClientMessage(header.type, payload, payloadSize);
  } else if (header.type >= MSG_HEADER && header.type <= MSG_ACK) {
    ++dropped_;  // transfer messages count only from the host
  }
}

void SAVEGAME_TRANSFER::OnHostMessage(int32_t type, const uint8_t* payload, size_t size, int32_t sender) {
  uint8_t slot = LOBBY_TABLE::NO_SLOT;
  switch (type) {
    case MSG_READY:
    case MSG_DONE:
    case MSG_ACK:
      if (size != 1) break;
      slot = payload[0];
      break;
    case MSG_CHUNK_ACK: {
      if (size != sizeof(CHUNK_ACK)) break;
      CHUNK_ACK ack;
      std::memcpy(&ack, payload, sizeof ack);
      // A repeated chunk brings repeated answers, so a late one for chunk 2 must not acknowledge
      // chunk 3. The slot is checked while still 16 bits wide: cut to 8 bits first, 256 would pass
      // as slot 0.
      if (ack.index != chunkIndex_ || ack.slot >= LOBBY_TABLE::SLOTS) return;  // an old chunk's answer
      slot = static_cast<uint8_t>(ack.slot);
      break;
    }
    default: return;  // not a client's answer
  }
  // An answer counts only for the slot its sender holds.
  if (slot >= LOBBY_TABLE::SLOTS || !setup_.lobby->slots[slot].taken || setup_.lobby->slots[slot].playerId != sender) {
    ++dropped_;
    return;
  }
  acknowledged_[slot] = true;
}

void SAVEGAME_TRANSFER::OnClientMessage(int32_t type, const uint8_t* payload, size_t size) {
  switch (type) {
    case MSG_HEADER: {
      if (size != sizeof(TRANSFER_HEADER) || endReceived_) break;
      TRANSFER_HEADER header;
      std::memcpy(&header, payload, sizeof header);
      const bool sane = header.size >= static_cast<int32_t>(MIN_SIZE) && header.size <= static_cast<int32_t>(MAX_SIZE) &&
                        header.chunkCount == ChunkCount(static_cast<uint32_t>(header.size));
      if (!sane) break;
      // The first valid header fixes the size. The host's handshake may deliver it again, which is
      // harmless, but a differing one is dropped because the buffer is made for the first.
      if (chunkCount_ == NO_COUNT) {
        chunkCount_ = header.chunkCount;
        size_ = static_cast<uint32_t>(header.size);
        return;
      }
      if (header.chunkCount == chunkCount_ && static_cast<uint32_t>(header.size) == size_) return;  // repeated
      break;
    }
    case MSG_CHUNK: OnChunk(payload, size); return;
    case MSG_END:
      if (size != 0) break;
      chunkCount_ = NO_COUNT;
      endReceived_ = true;
      return;
    default: return;  // the lobby's and the other machines' messages
  }
  ++dropped_;
}

void SAVEGAME_TRANSFER::OnChunk(const uint8_t* payload, size_t size) {
  if (size < CHUNK_HEAD || chunkCount_ == NO_COUNT) {
    ++dropped_;
    return;
  }
  const uint16_t index = ReadU16(payload);
  const uint16_t length = ReadU16(payload + 2);
  // Index, length and message size must all agree, which keeps the copy below within the payload.
  // In a transfer of 8001 bytes, chunk 2 is accepted only with length 1 and 5 payload bytes.
  if (index >= chunkCount_ || length != ChunkLength(size_, index) || size != CHUNK_HEAD + length) {
    ++dropped_;
    return;
  }
  if (index > chunkIndex_) return;  // from the future: neither stored nor answered
  if (index == chunkIndex_) {
    // Without a buffer the chunk is still counted and answered, so this client does not hold up
    // the host's handshake for the others.
    if (!buffer_.empty() && cursor_ + length <= buffer_.size()) std::memcpy(buffer_.data() + cursor_, payload + CHUNK_HEAD, length);
    cursor_ += length;
    ++chunkIndex_;
  }
  // Reached for chunks stored earlier as well: a repeat is answered again but not copied again,
  // because the host keeps sending until it has seen an answer.
  const uint8_t slot = OwnSlot();
  if (slot == LOBBY_TABLE::NO_SLOT) return;
  const CHUNK_ACK ack{index, slot};
  Send(MSG_CHUNK_ACK, &ack, sizeof ack);
}

// Frees the slot for both kinds of waiting: the flag releases a handshake in progress, and the
// cleared `taken` keeps later ones from counting the player.
void SAVEGAME_TRANSFER::OnPlayerLeft(int32_t playerId) {
  const uint8_t slot = setup_.lobby->FindSlotOfPlayer(playerId);
  if (slot == LOBBY_TABLE::NO_SLOT) return;
  // For a client the loss of the host is final: error_ ends the wait in BeginClient and makes the
  // next UpdateClient report FAILED.
  if (!IsHost() && setup_.lobby->slots[slot].host) {
    error_ = "The host has left the game.";
    return;
  }
  // Nobody waits for a player who is gone.
  setup_.lobby->slots[slot].taken = 0;
  setup_.lobby->slots[slot].host = 0;
  acknowledged_[slot] = true;
}
