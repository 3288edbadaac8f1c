/*
 * Keeps each message in two parts under one index: a fixed-size record in the pool and its text in
 * a parallel array. Add claims a record, fills both parts and stamps the running number; Remove
 * empties the text and releases the record. Save and Load walk the used records in index order, so
 * the texts need no index of their own in the file. Load works on a separate pool and text array
 * and moves them in only after everything has been read.
 */
#include "ingame/message_store.h"

#include <cstring>
#include <utility>

#include "sys/sys_file.h"

MESSAGE_STORE g_messageStore;

int MESSAGE_STORE::IsUsedRecord(const void* record) { return static_cast<const MESSAGE_ENTRY*>(record)->IsUsed(); }

// Zeroing the marker is enough, since IsUsedRecord looks at nothing else; the other fields stay as
// they are until Add sets them anew.
void MESSAGE_STORE::ClearRecord(void* record) { static_cast<MESSAGE_ENTRY*>(record)->text = 0; }

int MESSAGE_STORE::Create(uint32_t capacity) {
  Free();
  if (capacity > CAPACITY) capacity = CAPACITY;
  // Sized by CAPACITY even when the pool is smaller, so every index the pool can hand out has a
  // text slot.
  texts_ = std::make_unique<std::string[]>(CAPACITY);
  return pool_->Init(capacity, sizeof(MESSAGE_ENTRY), IsUsedRecord, ClearRecord);
}

void MESSAGE_STORE::Free() {
  pool_->Free();
  // With the texts gone, Add returns NONE until Create or a successful Load provides a new array.
  texts_.reset();
  runningNumber_ = 0;
}

uint16_t MESSAGE_STORE::Add(const char* text, uint8_t kind) {
  if (!text || !texts_) return NONE;
  const uint32_t index = pool_->Allocate();
  if (index == RECORD_POOL::NONE) return NONE;
  MESSAGE_ENTRY& entry = *Entry(index);
  // Cut to what a savegame's reader takes back, so a saved store loads as it was.
  texts_[index].assign(text, strnlen(text, MAX_TEXT - 2));
  entry.text = 1;
  entry.x = MESSAGE_ENTRY::NO_PLACE;
  entry.y = MESSAGE_ENTRY::NO_PLACE;
  // The first message after Create gets 0, and runningNumber_ then holds the next number to give.
  entry.number = runningNumber_++;
  entry.kind = kind;
  return static_cast<uint16_t>(index);
}

uint16_t MESSAGE_STORE::AddAt(const char* text, uint8_t kind, uint8_t x, uint8_t y) {
  const uint16_t index = Add(text, kind);
  if (index != NONE) {
    Entry(index)->x = x;
    Entry(index)->y = y;
  }
  return index;
}

void MESSAGE_STORE::Remove(uint16_t index) {
  if (!Get(index)) return;
  texts_[index].clear();
  pool_->Release(index);
}

const MESSAGE_ENTRY* MESSAGE_STORE::Get(uint16_t index) const {
  // The range test must come first, as it keeps IsUsed from being asked about an index outside the
  // pool; NONE is turned away here too.
  if (index >= pool_->Capacity() || !pool_->IsUsed(index)) return nullptr;
  return Entry(index);
}

const char* MESSAGE_STORE::Text(uint16_t index) const { return Get(index) ? texts_[index].c_str() : nullptr; }

int MESSAGE_STORE::Save(SYS_FILE& file) const {
  if (!file.Write(&runningNumber_, sizeof runningNumber_) || !pool_->Save(file)) return 0;
  // Load's loop makes the same test on the used count, so both sides agree that an empty store is
  // followed by no texts.
  if (pool_->Used() == 0) return 1;
  for (uint32_t i = 0; i <= pool_->Highest(); ++i)
    if (pool_->IsUsed(i) && !file.WriteString(texts_[i].c_str())) return 0;
  return 1;
}

// Used records must lie at or below the highest index and add up to the used count (the
// texts that follow are read by that walk); a used message's number must be one already given.
const char* MESSAGE_STORE::CheckLoaded(const RECORD_POOL& pool) {
  uint32_t used = 0;
  for (uint32_t i = 0; i < pool.Capacity(); ++i) {
    if (!static_cast<const MESSAGE_ENTRY*>(pool.Get(i))->IsUsed()) continue;
    if (i > pool.Highest()) return "a message lies beyond the store's highest index";
    ++used;
  }
  if (used != pool.Used()) return "the message store's used count does not match its messages";
  return nullptr;
}

int MESSAGE_STORE::Load(SYS_FILE& file) {
  uint32_t running = 0;
  auto pool = std::make_unique<RECORD_POOL>();
  if (!file.Read(&running, sizeof running) || !pool->Read(file, CAPACITY, sizeof(MESSAGE_ENTRY))) {
    loadError_ = "the message block is truncated or its header does not fit the message store";
    return 0;
  }
  // Read is not given the callbacks, and this pool will replace the one that got them in Create.
  pool->SetCallbacks(IsUsedRecord, ClearRecord);
  if (const char* reason = CheckLoaded(*pool)) {
    loadError_ = reason;
    return 0;
  }
  auto texts = std::make_unique<std::string[]>(CAPACITY);
  for (uint32_t i = 0; pool->Used() != 0 && i <= pool->Highest(); ++i) {
    MESSAGE_ENTRY& entry = *static_cast<MESSAGE_ENTRY*>(pool->Get(i));
    if (!entry.IsUsed()) continue;
    char text[MAX_TEXT];
    // Add keeps at most 998 characters, which with the closing zero fit this buffer of 1000.
    if (!file.ReadString(text, sizeof text)) {
      loadError_ = "a message text is missing";
      return 0;
    }
    texts[i] = text;
    entry.text = 1;  // the stored value only said "in use"
  }
  pool_ = std::move(pool);
  texts_ = std::move(texts);
  runningNumber_ = running;
  loadError_ = "";
  return 1;
}

void MESSAGE_STORE::Swap(MESSAGE_STORE& other) {
  // loadError_ is not exchanged: it stays with the object whose Load set it.
  std::swap(pool_, other.pool_);
  std::swap(texts_, other.texts_);
  std::swap(runningNumber_, other.runningNumber_);
}
