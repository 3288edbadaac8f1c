#pragma once
// Maps the game's file names ("data\gfx\res\gui.rx", "Data\Sfx\Speech.pl\...") onto the
// Linux tree: backslashes become slashes and every component is matched case-insensitively
// against what exists, so a data directory copied from any file system works.
#include <string>

// Returns the path to use for `name`. Components that exist are taken with their real
// spelling (an exact match wins over a case-insensitive one); the first component that
// does not exist, and everything after it, keep the spelling given. Relative names are
// resolved against the working directory.
std::string ResolveGamePath(const char* name);

// True when `name` resolves to an existing regular file.
bool GameFileExists(const char* name);
