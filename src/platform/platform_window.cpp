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

}  // namespace

PLATFORM_WINDOW_STATE& PlatformWindowState() { return g_windowState; }

bool PlatformCreateWindow(bool fullScreen) {
  if (g_windowExists) return true;
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    std::fprintf(stderr, "Cannot start the video system: %s\n", SDL_GetError());
    return false;
  }
  Uint32 flags = SDL_WINDOW_SHOWN | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Window* window = SDL_CreateWindow(kWindowTitle, 0, 0, kWindowWidth, kWindowHeight, flags);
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

bool PlatformOnMainThread() { return !g_windowExists || std::this_thread::get_id() == g_mainThread; }
