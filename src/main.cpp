// The game's entry: it reads no command line and runs in its working directory.
#include "shell/shell.h"

int main() { return RunGame(); }
