// mkdata: writes the complete sample data set of the game into a game directory.
// Usage: mkdata <game directory>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "generator.h"

namespace {
// The list is a function-local static, built on the first call, so generators registering during
// static initialisation find it ready whichever source file is initialised first.
std::vector<MkdataGenerator>& Generators() {
  static std::vector<MkdataGenerator> list;
  return list;
}
}  // namespace

bool RegisterMkdataGenerator(const MkdataGenerator& generator) {
  Generators().push_back(generator);
  return true;
}

void MakeDataDirectory(const std::string& path) { std::filesystem::create_directories(path); }

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkdata <game directory>\n");
    return 2;
  }
  std::filesystem::create_directories(argv[1]);
  // From here on the generators' relative paths resolve inside the game directory.
  std::filesystem::current_path(argv[1]);
  std::vector<MkdataGenerator> list = Generators();
  // Registration order across source files is not fixed by the language, so sorting makes the run
  // repeatable.
  std::sort(list.begin(), list.end(), [](const MkdataGenerator& a, const MkdataGenerator& b) {
    return a.order != b.order ? a.order < b.order : std::strcmp(a.name, b.name) < 0;
  });
  for (const MkdataGenerator& generator : list) {
    // Stop at the first failure, since later generators may read this one's output.
    if (!generator.run()) {
      std::fprintf(stderr, "mkdata: generating %s failed\n", generator.name);
      return 1;
    }
  }
  std::printf("mkdata: %zu generators wrote %s\n", list.size(), argv[1]);
  return 0;
}
