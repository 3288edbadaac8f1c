// The game's entry: it runs in its working directory, which holds data/ and setup.cfg, full
// screen unless started with "--window".
#include "shell/command_line.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  SHELL_OPTIONS options;
  if (!ParseCommandLine(argc, argv, options)) return 2;
  return RunGame(options);
}
