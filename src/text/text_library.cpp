#include "text/text_library.h"

#include <cstring>

#include "sys/memory.h"
#include "sys/sys_file.h"

int TEXT_LIBRARY::LoadFile(const char* name) {
  Release();
  SYS_FILE file;
  // The library is data the game only reads: a missing file is not created.
  if (!file.OpenExisting(name)) return 0;
  int ok = Read(file);
  file.Close();
  return ok;
}

int TEXT_LIBRARY::Read(SYS_FILE& file) {
  Release();
  TEXT_LIBRARY_HEADER header;
  if (!file.Read(&header, sizeof header)) return 0;
  // Refuse a data size the file cannot hold before allocating anything for it.
  uint32_t position = file.Tell();
  uint32_t size = file.Size();
  uint64_t needed = uint64_t{header.count} * sizeof(uint16_t) + header.dataSize;
  if (position > size || needed > size - position) return 0;

  Init(header.count);
  if (header.count > 0 && !offsets_) return 0;
  if (header.count > 0 && !file.Read(offsets_, size_t{header.count} * sizeof(uint16_t))) {
    Release();
    return 0;
  }
  if (header.dataSize > 0) {
    data_ = static_cast<char*>(MemAlloc(header.dataSize));
    if (!data_ || !file.Read(data_, header.dataSize)) {
      Release();
      return 0;
    }
  }
  dataSize_ = header.dataSize;
  if (!OffsetsAreValid()) {
    Release();
    return 0;
  }
  return 1;
}

int TEXT_LIBRARY::Reload(SYS_FILE& file) {
  Release();
  return Read(file);
}

void TEXT_LIBRARY::Init(uint16_t count) {
  Release();
  if (count == 0) return;
  offsets_ = static_cast<uint16_t*>(MemAlloc(size_t{count} * sizeof(uint16_t)));
  if (!offsets_) return;
  for (uint16_t i = 0; i < count; ++i) offsets_[i] = NO_TEXT;
  count_ = count;
}

bool TEXT_LIBRARY::OffsetsAreValid() const {
  // A text at offset o ends inside the block exactly when some zero byte lies at or after o;
  // so every used offset must not pass the last zero byte of the block.
  const char* lastZero = nullptr;
  for (uint32_t i = dataSize_; i > 0; --i) {
    if (data_[i - 1] == 0) {
      lastZero = data_ + (i - 1);
      break;
    }
  }
  for (uint16_t i = 0; i < count_; ++i) {
    if (offsets_[i] == NO_TEXT) continue;
    if (!lastZero || data_ + offsets_[i] > lastZero) return false;
  }
  return true;
}

const char* TEXT_LIBRARY::GetText(uint16_t index) const {
  if (index >= count_ || offsets_[index] == NO_TEXT) return nullptr;
  return data_ + offsets_[index];
}

int TEXT_LIBRARY::AddText(uint16_t index, const char* text) {
  if (!text || index >= count_ || offsets_[index] != NO_TEXT) return 0;
  // The new text goes to the end of the block, and its offset must stay below 0xFFFF.
  if (dataSize_ >= NO_TEXT) return 0;
  size_t length = std::strlen(text) + 1;
  if (length > UINT32_MAX - dataSize_) return 0;
  uint32_t grown = dataSize_ + static_cast<uint32_t>(length);
  char* block = static_cast<char*>(MemAlloc(grown));
  if (!block) return 0;
  if (dataSize_ > 0) std::memcpy(block, data_, dataSize_);
  std::memcpy(block + dataSize_, text, length);
  MemFree(data_);
  data_ = block;
  offsets_[index] = static_cast<uint16_t>(dataSize_);
  dataSize_ = grown;
  return 1;
}

int TEXT_LIBRARY::Write(SYS_FILE& file) const {
  TEXT_LIBRARY_HEADER header{count_, dataSize_};
  if (!file.Write(&header, sizeof header)) return 0;
  if (count_ > 0 && !file.Write(offsets_, size_t{count_} * sizeof(uint16_t))) return 0;
  if (dataSize_ > 0 && !file.Write(data_, dataSize_)) return 0;
  return 1;
}

int TEXT_LIBRARY::WriteFile(const char* name) const {
  SYS_FILE file;
  if (!file.Open(name) || !file.Rewrite()) return 0;
  int ok = Write(file);
  file.Close();
  return ok;
}

void TEXT_LIBRARY::Release() {
  MemFree(offsets_);
  MemFree(data_);
  Clear();
}

void TEXT_LIBRARY::Clear() {
  offsets_ = nullptr;
  data_ = nullptr;
  count_ = 0;
  dataSize_ = 0;
}
