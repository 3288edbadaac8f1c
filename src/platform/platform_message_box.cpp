#include "platform/platform_message_box.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/platform_internal.h"
#include "platform/platform_window.h"

namespace {

// Drivers without a screen to show a box on: a box there would fail or wait for nobody.
bool HeadlessDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) driver = SDL_getenv("SDL_VIDEODRIVER");
  return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

}  // namespace

void PlatformShowMessageBox(const char* caption, const char* text) {
  if (!caption) caption = "";
  if (!text) text = "";
  // The error stream always gets the message as well: the terminal that started the game
  // keeps it after the box is gone, and it is there where no box can be shown.
  std::fprintf(stderr, "%s: %s\n", caption, text);
  if (HeadlessDriver()) return;
  SDL_Window* owner = PlatformWindowExists() ? PlatformWindowState().window : nullptr;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, owner);
}
