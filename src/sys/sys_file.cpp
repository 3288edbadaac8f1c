/*
 * Wraps one stdio stream together with its resolved path and a flag that says how it was opened.
 * Each open method closes the previous file first, so an object can be reused. Open sets
 * deleteIfEmpty_, which both lets Close remove an empty file and permits Rewrite; the other two
 * open methods leave it clear. CopyTo and LoadWholeFile are built on these methods.
 */
#include "sys/sys_file.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "sys/file_path.h"
#include "sys/memory.h"

namespace {

// Opens with open(2) flags (new files get 0666 less the umask) and wraps the descriptor in
// a stdio stream; null when either fails.
std::FILE* OpenDescriptor(const char* path, int flags, const char* mode) {
  int fd = open(path, flags | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  std::FILE* handle = fdopen(fd, mode);
  // Without a stream nothing else would close the descriptor.
  if (!handle) close(fd);
  return handle;
}

}  // namespace

SYS_FILE::~SYS_FILE() { Close(); }

// Only forgets the members. Close frees the name and closes the stream first; calling this alone
// on an open file leaks both.
void SYS_FILE::Reset() {
  handle_ = nullptr;
  name_ = nullptr;
  deleteIfEmpty_ = false;
}

int SYS_FILE::Open(const char* name) {
  Close();
  std::string path = ResolveGamePath(name);
  name_ = MemStrDup(path.c_str());
  // One call opens an existing file or creates a missing one, and never truncates: a file
  // that appears between a check and a create could otherwise be emptied.
  handle_ = OpenDescriptor(path.c_str(), O_RDWR | O_CREAT, "r+b");
  deleteIfEmpty_ = handle_ != nullptr;
  return handle_ != nullptr;
}

int SYS_FILE::CreateNew(const char* name) {
  Close();
  std::string path = ResolveGamePath(name);
  // O_EXCL makes the existence check and the creation one step.
  handle_ = OpenDescriptor(path.c_str(), O_RDWR | O_CREAT | O_EXCL, "r+b");
  if (handle_) name_ = MemStrDup(path.c_str());
  deleteIfEmpty_ = false;
  return handle_ != nullptr;
}

int SYS_FILE::Flush() {
  if (!handle_) return 0;
  // The stream's error flag persists, so an earlier failed write is caught here too.
  if (std::fflush(handle_) != 0 || std::ferror(handle_)) return 0;
  return fsync(fileno(handle_)) == 0;
}

int SYS_FILE::OpenExisting(const char* name) {
  Close();
  std::string path = ResolveGamePath(name);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return 0;
  name_ = MemStrDup(path.c_str());
  handle_ = std::fopen(path.c_str(), "rb");
  deleteIfEmpty_ = false;
  return handle_ != nullptr;
}

void SYS_FILE::Close() {
  if (handle_) {
    // Measured before fclose, as Size needs the open stream.
    bool empty = Size() == 0;
    std::fclose(handle_);
    if (empty && deleteIfEmpty_ && name_) {
      std::error_code ec;
      std::filesystem::remove(name_, ec);
    }
  }
  MemFree(name_);
  Reset();
}

// Seeks to the end and back, so the caller's position survives.
uint32_t SYS_FILE::Size() const {
  if (!handle_) return 0;
  long position = std::ftell(handle_);
  if (position < 0 || std::fseek(handle_, 0, SEEK_END) != 0) return 0;
  long end = std::ftell(handle_);
  std::fseek(handle_, position, SEEK_SET);
  return end < 0 ? 0 : static_cast<uint32_t>(end);
}

int SYS_FILE::Rewrite() {
  // Refuses files from OpenExisting and CreateNew, whose flag is clear.
  if (!name_ || !deleteIfEmpty_) return 0;
  if (handle_) std::fclose(handle_);
  handle_ = std::fopen(name_, "w+b");
  return handle_ != nullptr;
}

int SYS_FILE::Write(const void* buffer, size_t count) {
  if (!handle_) return 0;
  if (count == 0) return 1;
  // A read followed by a write needs a positioning call in between (C stdio rule).
  std::fseek(handle_, 0, SEEK_CUR);
  return std::fwrite(buffer, 1, count, handle_) == count;
}

size_t SYS_FILE::ReadSome(void* buffer, size_t count) {
  if (!handle_ || count == 0) return 0;
  // The same stdio rule in the other direction: a write before this read needs a positioning call.
  std::fseek(handle_, 0, SEEK_CUR);
  return std::fread(buffer, 1, count, handle_);
}

int SYS_FILE::Read(void* buffer, size_t count) {
  if (!handle_) return 0;
  return ReadSome(buffer, count) == count;
}

int SYS_FILE::Seek(uint32_t offset) { return handle_ && std::fseek(handle_, static_cast<long>(offset), SEEK_SET) == 0; }

uint32_t SYS_FILE::Tell() const {
  if (!handle_) return 0;
  long position = std::ftell(handle_);
  return position < 0 ? 0 : static_cast<uint32_t>(position);
}

int SYS_FILE::WriteString(const char* text) { return Write(text, std::strlen(text) + 1); }

int SYS_FILE::ReadString(char* buffer, size_t capacity) {
  size_t stored = 0;
  for (size_t k = 0;; ++k) {
    char c;
    if (!Read(&c, 1)) {
      if (capacity > 0) buffer[stored < capacity ? stored : capacity - 1] = 0;
      return 0;
    }
    if (c == 0) break;
    // k counts bytes read, stored counts bytes kept. With capacity 5, "HELLO" is kept as "HEL".
    // The first test stops capacity - 2 from wrapping around for 0 or 1.
    if (capacity >= 2 && k < capacity - 2) buffer[stored++] = c;
  }
  if (capacity > 0) buffer[stored] = 0;
  return 1;
}

int SYS_FILE::CopyTo(const char* destination) {
  uint32_t size = Size();
  SYS_FILE target;
  if (size == 0 || !target.Open(destination)) return 0;
  uint8_t* buffer = static_cast<uint8_t*>(MemAlloc(size));
  if (!buffer) return 0;
  uint32_t position = Tell();
  // The source is read completely before Rewrite empties the target, so a failed read leaves the
  // target's old content.
  int ok = Seek(0) && Read(buffer, size) && target.Rewrite() && target.Write(buffer, size);
  Seek(position);
  MemFree(buffer);
  return ok;
}

uint8_t* LoadWholeFile(const char* name, uint32_t* size) {
  *size = 0;
  SYS_FILE file;
  if (!file.OpenExisting(name)) return nullptr;
  uint32_t length = file.Size();
  // The extra byte holds the terminator, and gives an empty file a buffer that differs from the
  // null of a failure.
  uint8_t* buffer = static_cast<uint8_t*>(MemAlloc(length + 1));
  if (!buffer) return nullptr;
  if (length > 0 && !file.Read(buffer, length)) {
    MemFree(buffer);
    return nullptr;
  }
  buffer[length] = 0;  // lets text readers treat the block as a zero-terminated text
  *size = length;
  return buffer;
}
