#pragma once
// TEXT_LIBRARY: the numbered texts shown to the player, loaded from a ".lib" file
// ("data\misc\text.lib" in the game, "data\misc\setup.lib" in the main menu). Texts are looked
// up by number, never by content; a slot may be empty, and every caller copes with null.
//
// ".lib" file, little-endian: uint16 slot count n, uint32 data size s, uint16[n] offsets of the
// texts within the data block (0xFFFF: no text), then the s-byte data block of zero-terminated
// texts. The offsets are 16-bit, so a library addresses at most 65535 bytes of text.
//
// The file is untrusted: a library is only kept when every offset lies inside the data block
// and every text it points at ends inside the block. A truncated or corrupt file leaves the
// library empty (count 0), never with a table that points outside its data.
#include <cstddef>
#include <cstdint>

class SYS_FILE;

#pragma pack(push, 1)
struct TEXT_LIBRARY_HEADER {
  uint16_t count;     // number of text slots
  uint32_t dataSize;  // bytes of the data block
};
#pragma pack(pop)
static_assert(sizeof(TEXT_LIBRARY_HEADER) == 6);
static_assert(offsetof(TEXT_LIBRARY_HEADER, dataSize) == 2);

class TEXT_LIBRARY {
 public:
  static constexpr uint16_t NO_TEXT = 0xFFFF;

  TEXT_LIBRARY() = default;
  ~TEXT_LIBRARY() { Release(); }
  TEXT_LIBRARY(const TEXT_LIBRARY&) = delete;
  TEXT_LIBRARY& operator=(const TEXT_LIBRARY&) = delete;

  // Opens an existing file, reads it, closes it; 1 when a valid library was read. A missing
  // file gives an empty library.
  int LoadFile(const char* name);
  // Reads a library from an open file at its current position, replacing the content;
  // 1 when all four parts were read and are consistent, else 0 with an empty library.
  int Read(SYS_FILE& file);
  // Release, then Read.
  int Reload(SYS_FILE& file);
  // An empty table of `count` slots (all without text) and no data; the library stays empty
  // when the table cannot be allocated.
  void Init(uint16_t count);

  // The zero-terminated text of slot `index`, or null for an index at or beyond the count or
  // a slot without text.
  const char* GetText(uint16_t index) const;
  // Stores `text` in an empty slot below the count; 1 when stored, 0 when refused (null text,
  // bad index, slot taken, or the data block would need an offset of 0xFFFF or more).
  int AddText(uint16_t index, const char* text);

  // Writes the four parts (the data block only when it is not empty) to an open file.
  int Write(SYS_FILE& file) const;
  // Creates or truncates the named file and writes the library into it; 1 on success.
  int WriteFile(const char* name) const;

  void Release();
  void Clear();

  uint16_t Count() const { return count_; }
  uint32_t DataSize() const { return dataSize_; }

 private:
  // True when every used offset addresses a text that ends inside the data block.
  bool OffsetsAreValid() const;

  uint16_t count_ = 0;
  uint32_t dataSize_ = 0;
  uint16_t* offsets_ = nullptr;  // count_ entries (MemAlloc)
  char* data_ = nullptr;         // dataSize_ bytes (MemAlloc)
};
