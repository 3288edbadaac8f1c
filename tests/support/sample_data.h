#pragma once
// A data folder for a test's own working directory that reaches the generated sample data:
// every entry of it is linked but "save", which starts empty, so savegames the test writes
// land in the test's own folder and never in the shared sample.
#include <filesystem>
#include <string>

inline void LinkSampleData(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  const fs::path data = dir / "data";
  fs::create_directories(data / "save");
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(OSTRA_GAME_DIR) / "data")) {
    const std::string name = entry.path().filename().string();
    if (name == "save") continue;
    if (entry.is_directory())
      fs::create_directory_symlink(entry.path(), data / name);
    else
      fs::create_symlink(entry.path(), data / name);
  }
}
