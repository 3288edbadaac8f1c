#pragma once
// ATOMIC_FILE: writes a file so that, whatever happens during the write (a full disk, a
// failed write, the program ending half way), the name holds either its old content or the
// complete new one, never a cut or empty file.
//
// The new content goes into a temporary file beside the target ("<name>.<pid>.<n>.tmp");
// Commit hands it to the disk and renames it over the target in one step. A write that is
// abandoned, or a Commit that fails, removes the temporary and leaves the target as it was.
// Settings and savegames are written this way.
//
//   ATOMIC_FILE out;
//   if (!out.Begin("setup.cfg")) return 0;
//   if (!out.File().Write(data, size)) return 0;  // the destructor abandons the write
//   return out.Commit();
#include <cstddef>
#include <string>

#include "sys/sys_file.h"

class ATOMIC_FILE {
 public:
  ATOMIC_FILE() = default;
  ~ATOMIC_FILE() { Abandon(); }
  ATOMIC_FILE(const ATOMIC_FILE&) = delete;
  ATOMIC_FILE& operator=(const ATOMIC_FILE&) = delete;

  // Starts a write of the named file (a game file name, resolved like SYS_FILE's). 0 when
  // the target exists but may not be written, or the temporary cannot be made.
  int Begin(const char* name);
  // The temporary file, open for writing from its start.
  SYS_FILE& File() { return temp_; }
  // Flushes the temporary to the disk and renames it over the target. 1 when the target
  // now holds the new content; 0 (target unchanged, temporary removed) otherwise, also when
  // any write into File() failed.
  int Commit();
  // Drops the write: the temporary is removed, the target keeps its content.
  void Abandon();

 private:
  SYS_FILE temp_;
  std::string target_;
  std::string tempPath_;
};

// Writes `size` bytes as the whole content of the named file through ATOMIC_FILE; 1 on success.
int WriteFileAtomically(const char* name, const void* data, size_t size);
