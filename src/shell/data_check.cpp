/*
 * Looks for the data folder through the game's own path lookup and, when it is not there, builds a
 * message around the current directory.
 */
#include "shell/data_check.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/platform_message_box.h"
#include "sys/file_path.h"

namespace fs = std::filesystem;

namespace {

std::string WorkingDirectory() {
  // The error-code overload does not throw, so a failed query still leaves wording that fits the
  // message.
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  return ec ? std::string("the working directory") : cwd.string();
}

}  // namespace

bool CheckDataDirectory() {
  std::error_code ec;
  if (fs::is_directory(ResolveGamePath("data"), ec)) return true;
  std::string text = "The folder \"data\" is missing in " + WorkingDirectory() +
                     ".\nStart the game in the folder that holds data/ and setup.cfg.";
  PlatformShowMessageBox("ERROR", text.c_str());
  return false;
}
