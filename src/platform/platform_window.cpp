#include "platform/platform_window.h"

#include <atomic>
#include <cstdio>
#include <thread>

#include "platform/platform_input.h"
#include "platform/platform_internal.h"
#include "platform/platform_screen.h"

namespace {

constexpr const char* kWindowTitle = "Ostravelinquadorame";
constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

PLATFORM_WINDOW_STATE g_windowState;
std::thread::id g_mainThread;
std::atomic<bool> g_windowExists{false};

SDL_Renderer* CreateRenderer(SDL_Window* window) {
  // Any renderer the system offers; the software one always works (also under the dummy
  // video driver). No vertical-sync wait: frames are drawn as fast as they are presented.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return renderer;
}

// The desktop's full screen. The window is also made as large as the desktop and without
// a frame, so it covers the screen where no window manager makes it full screen (a bare
// X server).
SDL_Window* CreateFullScreenWindow() {
  SDL_Rect desktop{0, 0, kWindowWidth, kWindowHeight};
  if (SDL_GetDisplayBounds(0, &desktop) != 0) desktop = {0, 0, kWindowWidth, kWindowHeight};
  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
  return SDL_CreateWindow(kWindowTitle, desktop.x, desktop.y, desktop.w, desktop.h, flags);
}

}  // namespace

PLATFORM_WINDOW_STATE& PlatformWindowState() { return g_windowState; }

bool PlatformCreateWindow(bool fullScreen) {
  if (g_windowExists) return true;
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    std::fprintf(stderr, "Cannot start the video system: %s\n", SDL_GetError());
    return false;
  }
  // The renderer maps mouse motion over the scaled picture back to the 800 x 600 screen
  // (relative motion included), so a sweep across the whole desktop crosses the whole screen.
  SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "1");
  // Scaled up with its aspect kept; what the picture does not cover stays black.
  SDL_SetHint(SDL_HINT_RENDER_LOGICAL_SIZE_MODE, "letterbox");
  SDL_Window* window = fullScreen ? CreateFullScreenWindow()
                                  : SDL_CreateWindow(kWindowTitle, 0, 0, kWindowWidth, kWindowHeight, SDL_WINDOW_SHOWN);
  SDL_Renderer* renderer = window ? CreateRenderer(window) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "Cannot create the window: %s\n", SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(kSubsystems);
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_ShowCursor(SDL_DISABLE);  // the game draws its own cursor
  SDL_StopTextInput();          // keys are read by scan code; no text composition
  g_windowState = {window, renderer, fullScreen};
  g_mainThread = std::this_thread::get_id();
  PlatformResetInput();
  g_windowExists = true;
  return true;
}

void PlatformDestroyWindow() {
  if (!g_windowExists) return;
  PlatformScreenDestroy();
  PlatformUnacquire(PLATFORM_INPUT_DEVICE::MOUSE);
  PlatformUnacquire(PLATFORM_INPUT_DEVICE::KEYBOARD);
  g_windowExists = false;
  SDL_DestroyRenderer(g_windowState.renderer);
  SDL_DestroyWindow(g_windowState.window);
  g_windowState = {};
  PlatformResetInput();
  SDL_QuitSubSystem(kSubsystems);
}

bool PlatformWindowExists() { return g_windowExists; }

bool PlatformWindowIsFullScreen() { return g_windowExists && g_windowState.fullScreen; }

uint32_t PlatformWindowId() { return g_windowExists ? SDL_GetWindowID(g_windowState.window) : 0; }

bool PlatformOnMainThread() { return !g_windowExists || std::this_thread::get_id() == g_mainThread; }
