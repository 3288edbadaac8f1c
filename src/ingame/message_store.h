#pragma once
// MESSAGE_STORE: the messages the game keeps for the player (house and unit reports, player
// messages, chat lines, the chat and alliance pages), each shown as an icon at the left edge
// of the map. Up to 50 are held; every message gets a running number that only grows, so
// the icons keep their order of arrival. The store is saved with the game as its last block.
//
// This is the data part only; the icons and the message window read it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "world/record_pool.h"

class SYS_FILE;

#pragma pack(push, 1)
// One stored message, 11 bytes, saved raw. The text slot is a 4-byte marker in the record:
// non-zero while the record holds a message (the text itself lives beside the pool).
struct MESSAGE_ENTRY {
  static constexpr uint8_t NO_PLACE = 255;

  uint32_t number;  // the running number when it was added
  uint8_t kind;     // icon 490 + kind; 3 chat page, 4 chat line, 5 alliance page
  uint32_t text;    // non-zero: in use
  uint8_t x;        // map place, NO_PLACE when the message has none
  uint8_t y;

  bool IsUsed() const { return text != 0; }
  bool HasPlace() const { return x != NO_PLACE; }
};
#pragma pack(pop)
static_assert(sizeof(MESSAGE_ENTRY) == 11);
static_assert(offsetof(MESSAGE_ENTRY, kind) == 4);
static_assert(offsetof(MESSAGE_ENTRY, text) == 5);
static_assert(offsetof(MESSAGE_ENTRY, x) == 9);
static_assert(offsetof(MESSAGE_ENTRY, y) == 10);

class MESSAGE_STORE {
 public:
  static constexpr uint32_t CAPACITY = 50;
  static constexpr uint16_t NONE = 0xFFFF;
  enum Kind : uint8_t { KIND_HOUSE = 1, KIND_UNIT = 2, KIND_CHAT_PAGE = 3, KIND_CHAT_LINE = 4, KIND_ALLIANCE_PAGE = 5 };
  // The longest text a savegame's message may have (longer ones are cut when read).
  static constexpr size_t MAX_TEXT = 1000;

  MESSAGE_STORE() { Create(CAPACITY); }
  ~MESSAGE_STORE() { Free(); }
  MESSAGE_STORE(const MESSAGE_STORE&) = delete;
  MESSAGE_STORE& operator=(const MESSAGE_STORE&) = delete;

  // An empty store of `capacity` records (at most CAPACITY), running number 0.
  int Create(uint32_t capacity);
  // Forgets every message; running number 0, no records.
  void Free();
  // Running number 0 (the messages stay).
  void Clear() { runningNumber_ = 0; }

  // Stores a copy of the text with no place; the record index, or NONE when the store is
  // full or the text is null.
  uint16_t Add(const char* text, uint8_t kind);
  uint16_t AddAt(const char* text, uint8_t kind, uint8_t x, uint8_t y);
  void Remove(uint16_t index);

  // The record and its text; null for an index outside the pool or a free record.
  const MESSAGE_ENTRY* Get(uint16_t index) const;
  const char* Text(uint16_t index) const;
  uint32_t RunningNumber() const { return runningNumber_; }
  uint32_t Count() const { return pool_->Used(); }
  uint32_t Capacity() const { return pool_->Capacity(); }
  uint32_t Highest() const { return pool_->Highest(); }

  // The savegame block: running number, the pool block, then the text of every used record
  // up to the highest index, zero-terminated. 1 when every write succeeded.
  int Save(SYS_FILE& file) const;
  // Reads that block. A short block, a pool header that does not fit a store of 50 records,
  // a record whose fields do not fit, or a missing text is refused with 0 (LoadError says
  // why) and the store keeps what it held.
  int Load(SYS_FILE& file);
  const char* LoadError() const { return loadError_; }

  // Exchanges the contents of two stores (a loaded savegame's store replaces the running one).
  void Swap(MESSAGE_STORE& other);

 private:
  static int IsUsedRecord(const void* record);
  static void ClearRecord(void* record);
  MESSAGE_ENTRY* Entry(uint32_t index) const { return static_cast<MESSAGE_ENTRY*>(pool_->Get(index)); }
  static const char* CheckLoaded(const RECORD_POOL& pool);

  std::unique_ptr<RECORD_POOL> pool_ = std::make_unique<RECORD_POOL>();
  std::unique_ptr<std::string[]> texts_;  // one per record, beside the pool
  uint32_t runningNumber_ = 0;
  const char* loadError_ = "";
};

// The one store of the running game.
extern MESSAGE_STORE g_messageStore;
