#pragma once
// The file name of the menu's next screenshot: the first of "shot000.pcx" .. "shot999.pcx"
// whose file is missing or empty. The search ends at 999, the last three-digit name, so a
// folder that holds all of them gets no screenshot rather than an endless search.
#include <cstddef>

// Writes the name into `name` and answers true; false when every name is taken.
bool FindFreeScreenshotName(char* name, size_t capacity);

// The highest number the search tries.
constexpr int MENU_LAST_SCREENSHOT = 999;
