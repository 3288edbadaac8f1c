#pragma once
// SYS_FILE: the one file wrapper. A small value object on the caller's stack.
//
// Two rules shape how the game treats the files it writes: Open creates a missing file,
// and Close deletes a file opened that way that is still empty, so a save that wrote
// nothing leaves no empty file behind. Data the game only reads is opened with
// OpenExisting, which never creates and never deletes anything. Files that must be either
// the old content or the complete new one are written through ATOMIC_FILE (atomic_file.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>

class SYS_FILE {
 public:
  SYS_FILE() = default;
  ~SYS_FILE();
  SYS_FILE(const SYS_FILE&) = delete;
  SYS_FILE& operator=(const SYS_FILE&) = delete;

  // Opens for reading and writing, creating the file when it is missing; an existing file
  // is never truncated (one open call decides, so a file that appears meanwhile is kept).
  // Returns 1 when the file could be opened (callers may ignore it, as a failed open
  // only makes every later Read and Write fail).
  int Open(const char* name);
  // Opens an existing file for reading only; 0 when it does not exist or cannot be read.
  int OpenExisting(const char* name);
  // Creates a file that must not exist yet, for reading and writing; 0 when it exists or
  // cannot be made. Close never deletes it (the owner of such a file removes it itself).
  int CreateNew(const char* name);
  // Closes; a file opened with Open that is empty now is deleted. A failed open deletes nothing.
  void Close();
  void Reset();

  bool IsOpen() const { return handle_ != nullptr; }
  const char* Name() const { return name_; }

  uint32_t Size() const;
  // Truncates the file to 0 bytes (reopens it for writing from the start).
  int Rewrite();
  // 1 when all `count` bytes were written.
  int Write(const void* buffer, size_t count);
  // 1 when all `count` bytes were read; a short read (end of file) is a failure, so
  // readers notice truncated files.
  int Read(void* buffer, size_t count);
  // Reads up to `count` bytes; returns the number actually read.
  size_t ReadSome(void* buffer, size_t count);
  // Moves the read/write position; 1 on success.
  int Seek(uint32_t offset);
  uint32_t Tell() const;
  // Hands everything written so far to the disk (stdio buffer and system cache); 0 when
  // any write so far failed or the flush does.
  int Flush();
  // Writes the text and its terminating 0 byte.
  int WriteString(const char* text);
  // Reads a zero-terminated text. Bytes beyond capacity - 2 are consumed and dropped; the
  // stored text is always terminated inside the buffer. 1 when the terminator was read.
  int ReadString(char* buffer, size_t capacity);
  // Copies the whole content of this file into the named file; 1 on success.
  int CopyTo(const char* destination);

 private:
  std::FILE* handle_ = nullptr;
  char* name_ = nullptr;      // resolved path, owned (MemAlloc)
  bool deleteIfEmpty_ = false;
};

// Reads a whole existing file into a MemAlloc'd buffer. Returns null (and size 0) when the
// file is missing or unreadable. The caller frees the buffer with MemFree.
uint8_t* LoadWholeFile(const char* name, uint32_t* size);
