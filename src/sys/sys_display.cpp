/*
 * Turns a rectangle or mode into a platform screen and carries each frame from the caller's draw
 * function to it. Present leads to PresentWith, which hands DrawThroughSurface to the platform.
 * usable_ is set only by a successful CreateScreen and gates every later use of the screen.
 */
#include "sys/sys_display.h"

#include "gfx/gfx_palette.h"
#include "platform/platform_message_box.h"
#include "platform/platform_screen.h"
#include "platform/platform_window.h"

namespace {

// Packs function and context into the one pointer the platform passes on. It lives on
// PresentWith's stack, so it ends with that call.
struct PRESENT_CONTEXT {
  void (*draw)(void*, GFX_SURFACE*);
  void* context;
};

void DrawThroughSurface(void* context, const PLATFORM_SCREEN_PIXELS& screen) {
  const PRESENT_CONTEXT& present = *static_cast<const PRESENT_CONTEXT*>(context);
  // A local view of the screen's pixels: the draw function must not keep its address.
  GFX_SURFACE surface;
  surface.width = screen.width;
  surface.height = screen.height;
  surface.pitch = screen.pitch;
  surface.pixels = screen.pixels;
  present.draw(present.context, &surface);
}

}  // namespace

SYS_DISPLAY::~SYS_DISPLAY() { Release(); }

void SYS_DISPLAY::SetSize(uint16_t width, uint16_t height) {
  width_ = width;
  height_ = height;
  RectSetXYWH(screenRect_, 0, 0, width, height);
}

int SYS_DISPLAY::CreateScreen() {
  usable_ = false;
  if (!PlatformWindowExists()) {
    ShowError(kErrorNoWindow);
    return 0;
  }
  if (!PlatformScreenCreate(width_, height_)) {
    ShowError(width_ == 0 || height_ == 0 ? kErrorInvalidMode : kErrorOutOfVideoMemory);
    return 0;
  }
  usable_ = true;
  return 1;
}

int SYS_DISPLAY::Init(const RECT& rect, uint16_t flags) {
  Release();
  int32_t width = rect.right - rect.left;
  int32_t height = rect.bottom - rect.top;
  // Checked before the casts: a width of 65536 would otherwise become 0 in 16 bits.
  if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) {
    ShowError(kErrorInvalidMode);
    return 0;
  }
  SetSize(static_cast<uint16_t>(width), static_cast<uint16_t>(height));
  if (flags & kFlag16Bit) {
    ShowError(kErrorInvalidMode);
    return 0;
  }
  return CreateScreen();
}

void SYS_DISPLAY::Release() {
  if (usable_) PlatformScreenDestroy();
  usable_ = false;
}

void SYS_DISPLAY::PresentWith(void (*draw)(void*, GFX_SURFACE*), void* context) {
  if (!usable_) return;
  PRESENT_CONTEXT present{draw, context};
  PlatformScreenPresent(&DrawThroughSurface, &present);
}

void SYS_DISPLAY::Present(DRAW_CALLBACK callback) {
  if (!callback) return;
  // A capturing lambda cannot convert to DRAW_CALLBACK, so this picks the template overload
  // instead of calling itself.
  Present([callback](GFX_SURFACE* surface) { callback(surface); });
}

void SYS_DISPLAY::SetPalette(const GFX_PALETTE& palette) {
  if (usable_) PlatformScreenSetPalette(palette.colours);
}

int SYS_DISPLAY::SetMode(uint16_t width, uint16_t height, uint16_t bitsPerPixel) {
  // A depth other than 8 is only reported; the new screen is made all the same.
  if (bitsPerPixel != 8) ShowError(kErrorInvalidMode);
  SetSize(width, height);
  return CreateScreen();
}

void SYS_DISPLAY::RestoreSurface() {
  if (usable_) PlatformScreenRestore();
}

// A display that is not usable counts as not lost.
bool SYS_DISPLAY::IsSurfaceLost() const { return usable_ && PlatformScreenIsLost(); }

void SYS_DISPLAY::ShowError(uint32_t result) const { PlatformShowMessageBox("ERROR", FindErrorText(result)); }
