#include "menu/menu_screenshot.h"

#include <cstdio>

#include "sys/sys_file.h"

bool FindFreeScreenshotName(char* name, size_t capacity) {
  for (int n = 0; n <= MENU_LAST_SCREENSHOT; ++n) {
    std::snprintf(name, capacity, "shot%.3d.pcx", n);
    // Open creates a missing file; closing it while still empty deletes it again.
    SYS_FILE probe;
    if (!probe.Open(name)) continue;
    const bool free = probe.Size() == 0;
    probe.Close();
    if (free) return true;
  }
  return false;
}
