#include "sys/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "sys/file_path.h"

namespace fs = std::filesystem;

namespace {

// Attempts at a free temporary name before giving up (another writer of the same file, or
// temporaries left by a program that ended during a write).
constexpr int kTempNameAttempts = 100;

// The file a write of `path` really replaces: a symbolic link is followed, so the link stays.
std::string FollowLink(const std::string& path) {
  std::error_code ec;
  if (!fs::is_symlink(path, ec)) return path;
  fs::path real = fs::weakly_canonical(path, ec);
  return ec ? path : real.string();
}

// Makes the rename itself last: the directory entry is written out too.
void SyncDirectoryOf(const std::string& path) {
  fs::path directory = fs::path(path).parent_path();
  int fd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

int ATOMIC_FILE::Begin(const char* name) {
  Abandon();
  target_ = FollowLink(ResolveGamePath(name));
  if (target_.empty()) return 0;
  struct stat existing;
  const bool exists = stat(target_.c_str(), &existing) == 0;
  // A file the user made read-only stays as it is (the rename itself would not ask).
  if (exists && (!S_ISREG(existing.st_mode) || access(target_.c_str(), W_OK) != 0)) return 0;

  static unsigned counter = 0;
  for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
    tempPath_ = target_ + "." + std::to_string(getpid()) + "." + std::to_string(counter++) + ".tmp";
    if (temp_.CreateNew(tempPath_.c_str())) break;
    if (errno != EEXIST) break;
  }
  if (!temp_.IsOpen()) {
    tempPath_.clear();
    return 0;
  }
  tempPath_ = temp_.Name();
  // The new file keeps the permissions of the one it replaces.
  if (exists) chmod(tempPath_.c_str(), existing.st_mode & 07777);
  return 1;
}

int ATOMIC_FILE::Commit() {
  if (!temp_.IsOpen()) return 0;
  if (!temp_.Flush()) {
    Abandon();
    return 0;
  }
  temp_.Close();
  if (std::rename(tempPath_.c_str(), target_.c_str()) != 0) {
    Abandon();
    return 0;
  }
  tempPath_.clear();
  SyncDirectoryOf(target_);
  return 1;
}

void ATOMIC_FILE::Abandon() {
  temp_.Close();
  if (!tempPath_.empty()) std::remove(tempPath_.c_str());
  tempPath_.clear();
}

int WriteFileAtomically(const char* name, const void* data, size_t size) {
  ATOMIC_FILE file;
  return file.Begin(name) && file.File().Write(data, size) && file.Commit();
}
