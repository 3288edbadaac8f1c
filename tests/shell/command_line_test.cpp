// The command line: "--window" is the one option; anything else is refused with the usage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/command_line.h"

namespace {

struct COMMAND_LINE_CASE {
  std::vector<const char*> arguments;  // after the program name
  bool accepted;
  bool fullScreen;
};

TEST(CommandLine, WindowIsTheOnlyOption) {
  const COMMAND_LINE_CASE cases[] = {
      {{}, true, true},
      {{"--window"}, true, false},
      {{"--window", "--window"}, true, false},
      {{"--Window"}, false, true},
      {{"--window", "extra"}, false, true},
      {{""}, false, true},
  };
  for (const COMMAND_LINE_CASE& c : cases) {
    std::vector<const char*> argv{"ostra"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    SHELL_OPTIONS options;
    options.fullScreen = !c.fullScreen;  // whatever was there before is replaced
    testing::internal::CaptureStderr();
    bool accepted = ParseCommandLine(int(argv.size()), argv.data(), options);
    std::string errors = testing::internal::GetCapturedStderr();
    std::string label = c.arguments.empty() ? "(none)" : c.arguments.back();
    EXPECT_EQ(accepted, c.accepted) << label;
    if (accepted) {
      EXPECT_EQ(options.fullScreen, c.fullScreen) << label;
      EXPECT_EQ(errors, "") << label;
    } else {
      EXPECT_NE(errors.find("Usage: ostra [--window]"), std::string::npos) << errors;
    }
  }
}

}  // namespace
