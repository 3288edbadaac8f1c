#include "shell/shell.h"

int RunGame() { return 0; }
