#pragma once
// The game's command line. Its only option is "--window": an 800 x 600 window instead of
// the desktop's full screen (for tests and desktops).

struct SHELL_OPTIONS {
  bool fullScreen = true;
};

// Reads the arguments after the program name. False for anything it does not know, after
// the usage line went to the error stream.
bool ParseCommandLine(int argc, const char* const* argv, SHELL_OPTIONS& options);
