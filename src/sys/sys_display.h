#pragma once
// SYS_DISPLAY: the screen. An 8-bit screen of 800 x 600 (640 x 480 while a video plays)
// with a 256-entry palette. All drawing happens inside Present: the draw callback gets a
// GFX_SURFACE over the screen buffer (its pitch exceeds its width), and the frame is shown
// when the callback returns. The buffer keeps its contents from frame to frame.
//
// The screen can be lost (the full-screen window lost the focus, or the renderer reset its
// texture); frames then draw nothing until RestoreSurface, which the shell calls when the
// application is active again before it redraws the current desktop.
//
// Threads: the main thread draws; while the network notice is shown, the network worker
// presents instead (the main thread then waits and shows the worker's frames as it pumps).
#include <cstdint>
#include <utility>

#include "gfx/gfx_surface.h"
#include "sys/rect.h"

struct GFX_PALETTE;

class SYS_DISPLAY {
 public:
  using DRAW_CALLBACK = void (*)(GFX_SURFACE* surface);

  // Init flags. Only 0 is used by the game: the display then takes the window as it was
  // made (a plain window or full screen). The windowed, cooperative-level and GDI variants
  // need nothing of their own here; 16 bits per pixel is not offered.
  static constexpr uint16_t kFlagWindowed = 1;
  static constexpr uint16_t kFlagAltCooperation = 2;
  static constexpr uint16_t kFlag16Bit = 4;
  static constexpr uint16_t kFlagGdi = 8;

  // Result codes of the error table (the display's error vocabulary).
  static constexpr uint32_t kErrorGeneric = 0x80004005u;
  static constexpr uint32_t kErrorInvalidMode = 0x88760078u;
  static constexpr uint32_t kErrorOutOfVideoMemory = 0x8876017Cu;
  static constexpr uint32_t kErrorSurfaceLost = 0x887601C2u;
  static constexpr uint32_t kErrorNoWindow = 0x88760239u;

  SYS_DISPLAY() = default;
  ~SYS_DISPLAY();
  SYS_DISPLAY(const SYS_DISPLAY&) = delete;
  SYS_DISPLAY& operator=(const SYS_DISPLAY&) = delete;

  // Sets the size from `rect` and creates the screen in the window (PlatformCreateWindow
  // first). 1 when the display is usable; a failure is shown in the "ERROR" box first.
  int Init(const RECT& rect, uint16_t flags);
  // Gives the screen up; Present then draws nothing.
  void Release();

  // One frame: the callback draws into the screen, which is shown afterwards. Nothing is
  // drawn while the display is not usable or its screen is lost.
  void Present(DRAW_CALLBACK callback);
  template <class DRAW>
  void Present(DRAW&& draw) {
    PresentWith(&CallDraw<DRAW>, const_cast<void*>(static_cast<const void*>(&draw)));
  }

  // Uploads the 256 colours (the cycling ranges are the palette's own business).
  void SetPalette(const GFX_PALETTE& palette);
  // New screen size (the video's 640 x 480 and back): a new, black screen with a grey
  // palette. Only 8 bits per pixel exist; another depth is reported and 8 is used. 1 when
  // the display is usable afterwards.
  int SetMode(uint16_t width, uint16_t height, uint16_t bitsPerPixel);
  // After reactivation: re-creates a lost screen (the palette stays as it was).
  void RestoreSurface();

  // The "ERROR" message box with the table text of `result`.
  void ShowError(uint32_t result) const;
  // The table text of a result code; "DD:END" for a code not in the table.
  static const char* FindErrorText(uint32_t result);

  uint16_t Width() const { return width_; }
  uint16_t Height() const { return height_; }
  const RECT& ScreenRect() const { return screenRect_; }
  bool IsUsable() const { return usable_; }
  bool IsSurfaceLost() const;

 private:
  template <class DRAW>
  static void CallDraw(void* context, GFX_SURFACE* surface) {
    (*static_cast<std::remove_reference_t<DRAW>*>(context))(surface);
  }
  void PresentWith(void (*draw)(void*, GFX_SURFACE*), void* context);
  int CreateScreen();
  void SetSize(uint16_t width, uint16_t height);

  uint16_t width_ = 0;
  uint16_t height_ = 0;
  alignas(4) RECT screenRect_{0, 0, 0, 0};  // RECT is packed; keep its fields aligned here
  bool usable_ = false;
};
