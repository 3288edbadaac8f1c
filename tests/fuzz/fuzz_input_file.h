#pragma once
// The readers of files take a file name or an open SYS_FILE; libFuzzer hands its input
// over in memory. FUZZ_INPUT_FILE writes the input into one private file in $TMPDIR (else
// the memory file system /dev/shm, else /tmp) that every run of the process
// reuses, so no run leaves files behind and no run sees another's bytes.
#include <cstddef>
#include <cstdint>
#include <string>

class SYS_FILE;

class FUZZ_INPUT_FILE {
 public:
  // The path of this process's file with exactly `size` bytes of `data`. Aborts when the
  // file cannot be written (the target would test nothing).
  static const char* Write(const uint8_t* data, size_t size);
  // Writes the input and opens it read-only in `file`, positioned at its start.
  static void Open(SYS_FILE& file, const uint8_t* data, size_t size);
  // A second file beside it, for harnesses that write what they read back.
  static const char* ScratchPath();
  // Removes both files (atexit hook installed on first use).
  static void RemoveFiles();

  // This process's directory of the two files.
  static const std::string& Directory();
};
