#include "platform/platform_screen.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/platform_internal.h"
#include "platform/platform_window.h"

namespace {

struct SCREEN_STATE {
  std::recursive_mutex lock;  // the display's lock: drawing, palette changes and showing
  std::vector<uint8_t> pixels;  // height rows of `pitch` bytes, palette indexes
  std::vector<uint32_t> shown;  // width x height true-colour pixels of the last frame shown
  uint32_t palette[256] = {};   // 0xFFRRGGBB per entry
  uint16_t width = 0;
  uint16_t height = 0;
  uint16_t pitch = 0;
  SDL_Texture* texture = nullptr;
  bool exists = false;
  bool lost = false;
  bool pending = false;  // a frame or palette from another thread waits to be shown
};

SCREEN_STATE g_screen;

// Rows padded beyond the width (and to a multiple of 32 bytes), as video memory is, so
// that drawing code which ignores the pitch shows at once.
uint16_t PitchFor(uint16_t width) { return static_cast<uint16_t>((width + 31) / 32 * 32 + 32); }

uint32_t PackColour(uint8_t r, uint8_t g, uint8_t b) {
  return 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

void SetGreyPalette() {
  for (int i = 0; i < 256; ++i) g_screen.palette[i] = PackColour(uint8_t(i), uint8_t(i), uint8_t(i));
}

// A texture showing `shown` (so a repaint before the first frame shows black, not noise).
SDL_Texture* CreateTexture(uint16_t width, uint16_t height, const std::vector<uint32_t>& shown) {
  SDL_Renderer* renderer = PlatformWindowState().renderer;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!texture) {
    std::fprintf(stderr, "Cannot create the screen texture: %s\n", SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(texture, nullptr, shown.data(), width * 4);
  return texture;
}

void RenderShownTexture() {
  SDL_Renderer* renderer = PlatformWindowState().renderer;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, g_screen.texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
}

// Converts the buffer through the palette and shows it. Main thread, lock held.
void ShowFrame() {
  const uint32_t* palette = g_screen.palette;
  for (uint16_t y = 0; y < g_screen.height; ++y) {
    const uint8_t* source = g_screen.pixels.data() + size_t(y) * g_screen.pitch;
    uint32_t* target = g_screen.shown.data() + size_t(y) * g_screen.width;
    for (uint16_t x = 0; x < g_screen.width; ++x) target[x] = palette[source[x]];
  }
  SDL_UpdateTexture(g_screen.texture, nullptr, g_screen.shown.data(), g_screen.width * 4);
  RenderShownTexture();
  g_screen.pending = false;
}

void DestroyLocked() {
  if (g_screen.texture) SDL_DestroyTexture(g_screen.texture);
  g_screen.texture = nullptr;
  g_screen.pixels.clear();
  g_screen.shown.clear();
  g_screen.width = g_screen.height = g_screen.pitch = 0;
  g_screen.exists = g_screen.lost = g_screen.pending = false;
}

}  // namespace

bool PlatformScreenCreate(uint16_t width, uint16_t height) {
  std::lock_guard<std::recursive_mutex> guard(g_screen.lock);
  DestroyLocked();
  if (!PlatformWindowExists() || width == 0 || height == 0) return false;
  std::vector<uint32_t> black(size_t(width) * height, 0xFF000000u);
  SDL_Texture* texture = CreateTexture(width, height, black);
  if (!texture) return false;
  SDL_RenderSetLogicalSize(PlatformWindowState().renderer, width, height);
  g_screen.texture = texture;
  g_screen.width = width;
  g_screen.height = height;
  g_screen.pitch = PitchFor(width);
  g_screen.pixels.assign(size_t(g_screen.pitch) * height, 0);
  g_screen.shown = std::move(black);
  SetGreyPalette();
  g_screen.exists = true;
  return true;
}

void PlatformScreenDestroy() {
  std::lock_guard<std::recursive_mutex> guard(g_screen.lock);
  DestroyLocked();
}

bool PlatformScreenExists() {
  std::lock_guard<std::recursive_mutex> guard(g_screen.lock);
  return g_screen.exists;
}

bool PlatformScreenPresent(PLATFORM_DRAW_FUNCTION draw, void* context) {
  std::lock_guard<std::recursive_mutex> guard(g_screen.lock);
  if (!g_screen.exists || g_screen.lost) return false;
  PLATFORM_SCREEN_PIXELS screen{g_screen.pixels.data(), g_screen.width, g_screen.height, g_screen.pitch};
  draw(context, screen);
  if (PlatformOnMainThread()) {
    ShowFrame();
  } else {
    g_screen.pending = true;  // only the main thread may talk to the window
  }
  return true;
}

void PlatformScreenSetPalette(const uint8_t* rgb) {
  std::lock_guard<std::recursive_mutex> guard(g_screen.lock);
  for (int i = 0; i < 256; ++i) g_screen.palette[i] = PackColour(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
  if (!PlatformOnMainThread()) g_screen.pending = true;
}

void PlatformScreenShowPending() {
  std::lock_guard<std::recursive_mutex> guard(g_screen.lock);
  if (g_screen.pending && g_screen.exists && !g_screen.lost && PlatformOnMainThread()) ShowFrame();
}

void PlatformScreenRepaint() {
  std::lock_guard<std::recursive_mutex> guard(g_screen.lock);
  if (g_screen.exists && !g_screen.lost && PlatformOnMainThread()) RenderShownTexture();
}

bool PlatformScreenIsLost() {
  std::lock_guard<std::recursive_mutex> guard(g_screen.lock);
  return g_screen.lost;
}

void PlatformScreenMarkLost() {
  std::lock_guard<std::recursive_mutex> guard(g_screen.lock);
  if (g_screen.exists) g_screen.lost = true;
}

bool PlatformScreenRestore() {
  std::lock_guard<std::recursive_mutex> guard(g_screen.lock);
  if (!g_screen.exists) return false;
  if (!g_screen.lost) return true;
  // The renderer may have dropped the texture's contents (or the texture itself): make a
  // new one. The 8-bit buffer itself is never lost.
  SDL_Texture* texture = CreateTexture(g_screen.width, g_screen.height, g_screen.shown);
  if (!texture) return false;
  SDL_DestroyTexture(g_screen.texture);
  g_screen.texture = texture;
  g_screen.lost = false;
  return true;
}

uint32_t PlatformScreenShownPixel(int x, int y) {
  std::lock_guard<std::recursive_mutex> guard(g_screen.lock);
  if (x < 0 || y < 0 || x >= g_screen.width || y >= g_screen.height) return 0;
  return g_screen.shown[size_t(y) * g_screen.width + size_t(x)] & 0xFFFFFFu;
}
