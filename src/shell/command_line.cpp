/*
 * Resets the options to full screen, then takes the arguments in order and stops at the first
 * unknown one, so a repeated "--window" is harmless.
 */
#include "shell/command_line.h"

#include <cstdio>
#include <cstring>

bool ParseCommandLine(int argc, const char* const* argv, SHELL_OPTIONS& options) {
  options = SHELL_OPTIONS{};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0) {
      options.fullScreen = false;
      continue;
    }
    std::fprintf(stderr, "Unknown option \"%s\".\nUsage: %s [--window]\n", argv[i], argc > 0 ? argv[0] : "ostra");
    return false;
  }
  return true;
}
