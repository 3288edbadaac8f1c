// The queue's outside forms: the savegame block and the command list blocks of the network
// messages. Both come from outside and are checked whole before anything is taken.
#include <cstring>

#include "sys/sys_file.h"
#include "world/commands/command_queue.h"

namespace {

constexpr uint8_t ANY_SENDER = 255;

uint16_t ReadCount(const uint8_t* payload) {
  uint16_t count;
  std::memcpy(&count, payload, sizeof count);
  return count;
}

// What is wrong with a list of `count` records, or null. A sender other than ANY_SENDER
// (a player's turn) may only send its own pushed commands; ANY_SENDER (the host's list and
// the saved primary queue) may also hold the host's player-left entries.
const char* CheckRecords(const COMMAND* records, uint32_t count, uint8_t sender) {
  for (uint32_t i = 0; i < count; ++i) {
    const bool valid = sender == ANY_SENDER ? IsValidListRecord(records[i]) : IsValidCommandRecord(records[i]);
    if (!valid) return "a command has an unknown player or code";
    if (sender != ANY_SENDER && records[i].player != sender) return "a command names another player than its sender";
  }
  return nullptr;
}

// The records of a list block, copied out of the payload; false for a block whose size is
// not its count's or whose records are not valid.
bool ReadListBlock(const uint8_t* payload, size_t size, uint8_t sender, COMMAND* out, uint16_t capacity,
                   uint16_t& outCount) {
  if (!payload || size < COMMAND_QUEUE::LIST_HEADER_SIZE) return false;
  const uint16_t count = ReadCount(payload);
  if (size != COMMAND_QUEUE::LIST_HEADER_SIZE + static_cast<size_t>(count) * sizeof(COMMAND)) return false;
  const uint16_t taken = count < capacity ? count : capacity;
  std::memcpy(out, payload + COMMAND_QUEUE::LIST_HEADER_SIZE, taken * sizeof(COMMAND));
  // Records that are dropped for want of room are checked too: a list with a bad record
  // in it is not a list this game's peers send.
  for (uint16_t i = taken; i < count; ++i) {
    COMMAND record;
    std::memcpy(&record, payload + COMMAND_QUEUE::LIST_HEADER_SIZE + i * sizeof(COMMAND), sizeof record);
    if (CheckRecords(&record, 1, sender)) return false;
  }
  if (CheckRecords(out, taken, sender)) return false;
  outCount = taken;
  return true;
}

size_t WriteListBlock(const COMMAND* records, uint16_t count, uint8_t* payload, size_t capacity) {
  const size_t size = COMMAND_QUEUE::LIST_HEADER_SIZE + static_cast<size_t>(count) * sizeof(COMMAND);
  if (!payload || capacity < size) return 0;
  std::memcpy(payload, &count, sizeof count);
  if (count > 0) std::memcpy(payload + COMMAND_QUEUE::LIST_HEADER_SIZE, records, count * sizeof(COMMAND));
  return size;
}

}  // namespace

int COMMAND_QUEUE::Save(SYS_FILE& file) const {
  return file.Write(&primaryCount_, sizeof primaryCount_) && file.Write(primary_, sizeof primary_);
}

int COMMAND_QUEUE::Load(SYS_FILE& file) {
  uint16_t count;
  COMMAND records[PRIMARY_CAPACITY];
  if (!file.Read(&count, sizeof count) || !file.Read(records, sizeof records)) {
    loadError_ = "the command queue block is incomplete";
    return 0;
  }
  if (count > PRIMARY_CAPACITY) {
    loadError_ = "the command queue holds more commands than it has room for";
    return 0;
  }
  if (const char* error = CheckRecords(records, count, ANY_SENDER)) {
    loadError_ = error;
    return 0;
  }
  // The slots beyond the count are kept as stored: they are never run, and a save of the
  // loaded game writes the same block again.
  std::memcpy(primary_, records, sizeof records);
  primaryCount_ = count;
  localCount_ = 0;  // actions issued for the world that was replaced
  loadError_ = "";
  return 1;
}

size_t COMMAND_QUEUE::PackLocal(uint8_t* payload, size_t capacity) {
  const size_t size = WriteListBlock(local_, localCount_, payload, capacity);
  localCount_ = 0;
  return size;
}

int COMMAND_QUEUE::AppendFromMessage(const uint8_t* payload, size_t size, uint8_t sender) {
  if (sender >= COMMAND_PLAYERS) return 0;
  COMMAND records[PRIMARY_CAPACITY];
  uint16_t count = 0;
  const uint16_t room = static_cast<uint16_t>(PRIMARY_CAPACITY - primaryCount_);
  if (!ReadListBlock(payload, size, sender, records, room, count)) return 0;
  AppendToPrimary(records, count);
  return 1;
}

void COMMAND_QUEUE::MergeLocal() {
  AppendToPrimary(local_, localCount_);
  localCount_ = 0;
}

int COMMAND_QUEUE::AddPlayerLeft(uint8_t player) {
  if (player >= COMMAND_PLAYERS) return 0;
  const COMMAND entry{player, CMD_PLAYER_LEFT, 0, 0, 0, 0};
  return AppendToPrimary(&entry, 1);
}

size_t COMMAND_QUEUE::PackAll(uint8_t* payload, size_t capacity) const {
  return WriteListBlock(primary_, primaryCount_, payload, capacity);
}

int COMMAND_QUEUE::ReplaceFromMessage(const uint8_t* payload, size_t size) {
  COMMAND records[PRIMARY_CAPACITY];
  uint16_t count = 0;
  if (!ReadListBlock(payload, size, ANY_SENDER, records, PRIMARY_CAPACITY, count)) return 0;
  std::memcpy(primary_, records, count * sizeof(COMMAND));
  primaryCount_ = count;
  return 1;
}
