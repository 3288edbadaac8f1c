/*
 * Turns a game file name with backslashes and any letter case into a path that fits the disk.
 * ResolveGamePath walks the name part by part, asking FindCaseInsensitive for the real spelling
 * where the given one does not exist; GameFileExists tests the outcome.
 */
#include "sys/file_path.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// Finds the entry of `dir` whose name equals `part` ignoring ASCII case; empty when none.
std::string FindCaseInsensitive(const fs::path& dir, const std::string& part) {
  std::error_code ec;
  // The first part of a relative name arrives with an empty directory, which stands for the
  // working directory.
  fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec);
  if (ec) return {};
  for (const fs::directory_entry& entry : it) {
    std::string candidate = entry.path().filename().string();
    if (EqualIgnoringCase(candidate, part)) return candidate;
  }
  return {};
}

}  // namespace

std::string ResolveGamePath(const char* name) {
  std::string text = name ? name : "";
  for (char& c : text)
    if (c == '\\') c = '/';
  if (text.empty()) return text;

  fs::path resolved;
  size_t pos = 0;
  if (text[0] == '/') {
    resolved = "/";
    pos = 1;
  }
  bool matching = true;
  // The last part has no slash after it, so pos ends at size + 1 and stops the loop. Doubled
  // slashes give empty parts, which are skipped.
  while (pos <= text.size()) {
    size_t slash = text.find('/', pos);
    if (slash == std::string::npos) slash = text.size();
    std::string part = text.substr(pos, slash - pos);
    pos = slash + 1;
    if (part.empty() || part == ".") continue;
    if (matching && part != "..") {
      std::error_code ec;
      // An exact match wins over one that differs in case. With "Data" on disk, "data\x.dat"
      // continues in "Data"; after a part without a match, the rest is appended unsearched, so
      // names of new files resolve too.
      if (!fs::exists(resolved / part, ec)) {
        std::string found = FindCaseInsensitive(resolved, part);
        if (found.empty())
          matching = false;  // keep the given spelling from here on
        else
          part = found;
      }
    }
    resolved /= part;
  }
  return resolved.string();
}

bool GameFileExists(const char* name) {
  std::error_code ec;
  return fs::is_regular_file(ResolveGamePath(name), ec);
}
