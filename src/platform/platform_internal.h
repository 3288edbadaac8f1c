#pragma once
// Shared state of the platform layer's own files (never included outside src/platform/):
// the window and renderer, and the hooks by which the event pump reaches the input state
// and the screen.
#include <SDL.h>

struct PLATFORM_WINDOW_STATE {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool fullScreen = false;
};

PLATFORM_WINDOW_STATE& PlatformWindowState();

// Input (platform_input.cpp): folds a keyboard or mouse event into the state; false for
// events that are not input.
bool PlatformFoldInputEvent(const SDL_Event& event);
// Input: the window gained or lost the focus.
void PlatformInputFocusChanged(bool focused);

// Screen (platform_screen.cpp): shows the last frame again (the window was uncovered).
void PlatformScreenRepaint();
