#include "fuzz_input_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "sys/sys_file.h"

namespace {
// $TMPDIR when set (scripts/fuzz.sh points it at a directory it removes afterwards, so even
// a crashed run leaves nothing behind), else the memory file system, else /tmp.
std::string BaseDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  if (tmp && *tmp) return tmp;
  std::error_code ec;
  return std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
}

// Kept on the heap for the whole run: the exit hook that removes the files runs after
// static objects are gone.
const std::string* InDirectory(const char* name) { return new std::string(FUZZ_INPUT_FILE::Directory() + name); }
}  // namespace

const std::string& FUZZ_INPUT_FILE::Directory() {
  // One directory per process: parallel fuzzers (and -jobs) never share a file.
  static const std::string* directory = [] {
    std::string pattern = BaseDirectory() + "/ostra-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) {
      std::perror("fuzz: cannot create the input directory");
      std::abort();
    }
    std::atexit(RemoveFiles);
    return new std::string(pattern);
  }();
  return *directory;
}

const char* FUZZ_INPUT_FILE::Write(const uint8_t* data, size_t size) {
  static const std::string* path = InDirectory("/input");
  std::FILE* file = std::fopen(path->c_str(), "wb");
  if (!file || (size > 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0) {
    std::perror("fuzz: cannot write the input file");
    std::abort();
  }
  return path->c_str();
}

void FUZZ_INPUT_FILE::Open(SYS_FILE& file, const uint8_t* data, size_t size) {
  if (!file.OpenExisting(Write(data, size))) {
    std::perror("fuzz: cannot open the input file");
    std::abort();
  }
}

const char* FUZZ_INPUT_FILE::ScratchPath() {
  static const std::string* path = InDirectory("/scratch");
  return path->c_str();
}

void FUZZ_INPUT_FILE::RemoveFiles() {
  std::error_code ec;
  std::filesystem::remove_all(Directory(), ec);
}
