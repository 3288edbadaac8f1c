// Drawing the menu: the two draw callbacks handed to the display, the frame with its
// background picture and cursor, the background under an element, and the screenshot.
#include "gfx/gfx_bob.h"
#include "gfx/gfx_bob_list.h"
#include "gfx/gfx_palette.h"
#include "gfx/pcx_writer.h"
#include "menu/main_desktop.h"
#include "menu/menu_screenshot.h"
#include "sys/sys_devices.h"
#include "sys/sys_input.h"

namespace {

constexpr int32_t kResultBackground = 6;
constexpr int32_t kCampaignMap = 11;
constexpr int32_t kBriefingPaper = 14;
constexpr int32_t kMenuBackground = 1;

}  // namespace

// A static function has no object, so the desktop is found through g_menuDesktop. The screenshot
// comes after DrawFrame and so holds the finished frame, including any cursor.
void Z_MAIN_DESKTOP::DrawCallback(GFX_SURFACE* surface) {
  Z_MAIN_DESKTOP* desktop = g_menuDesktop;
  if (!desktop || !surface) return;
  desktop->DrawFrame(surface);
  if (desktop->screenshotRequested_) desktop->SaveRequestedScreenshot(*surface);
}

void Z_MAIN_DESKTOP::ClearCallback(GFX_SURFACE* surface) {
  if (!surface) return;
  RECT all{0, 0, surface->width, surface->height};
  surface->FillRect(all, 0);
}

void Z_MAIN_DESKTOP::SaveRequestedScreenshot(const GFX_SURFACE& surface) {
  // Cleared before anything can fail: without a free name or a palette the request is dropped
  // instead of being tried again on every frame.
  screenshotRequested_ = 0;
  char name[16];
  if (!FindFreeScreenshotName(name, sizeof name) || !palette_) return;
  PcxWriteScreenshot(name, surface, palette_->colours);
}

void Z_MAIN_DESKTOP::DrawFrame(GFX_SURFACE* surface) {
  SYS_MOUSE* mouse = g_input ? g_input->Mouse() : nullptr;
  // The pixels saved under the cursor go back before anything is drawn; restoring them later would
  // put old pixels over the new frame.
  if (mouse) mouse->RestoreUnderCursor(surface);
  if (backgroundDirty_) {
    DrawScreenBackground(surface, 0, 0);
    backgroundDirty_ = 0;
  }
  Draw(surface);
  if (mouse) {
    // Saved once the elements are drawn but before the cursor is, so the next restore brings back
    // the picture without the cursor.
    mouse->SaveUnderCursor(surface);
    mouse->DrawCursor(surface);
  }
}

void Z_MAIN_DESKTOP::DrawScreenBackground(GFX_SURFACE* surface, int32_t x, int32_t y) const {
  const auto picture = [this](int32_t index) { return pictures_ ? pictures_->Get(index) : nullptr; };
  switch (currentScreen_) {
    case MENU_SCREEN_VICTORY:
    case MENU_SCREEN_DEFEAT:
      if (const GFX_BOB* bob = picture(kResultBackground)) bob->DrawOpaque(surface, x, y);
      break;
    case MENU_SCREEN_BRIEFING:
      if (const GFX_BOB* bob = picture(kCampaignMap)) bob->DrawOpaque(surface, x, y);
      // The paper's position is relative to the map, so it shifts by the same x and y when only a
      // part is repainted.
      if (const GFX_BOB* bob = picture(kBriefingPaper)) bob->Draw(surface, x + paperX_, y + paperY_);
      break;
    case MENU_SCREEN_PUBLISHER_SPLASH:
    case MENU_SCREEN_STUDIO_SPLASH: break;
    default:
      if (const GFX_BOB* bob = picture(kMenuBackground)) bob->DrawOpaque(surface, x, y);
      break;
  }
}

// A surface over the rect (cut to the screen) shows the part of the full-screen picture
// that lies under it.
void Z_MAIN_DESKTOP::DrawBackgroundRect(GFX_SURFACE* surface, const RECT& rect) {
  if (!surface) return;
  RECT cut = rect;
  if (cut.left < 0) cut.left = 0;
  if (cut.top < 0) cut.top = 0;
  if (cut.right > surface->width) cut.right = surface->width;
  if (cut.bottom > surface->height) cut.bottom = surface->height;
  if (cut.right <= cut.left || cut.bottom <= cut.top) return;
  GFX_SURFACE view;
  view.width = static_cast<uint16_t>(cut.right - cut.left);
  view.height = static_cast<uint16_t>(cut.bottom - cut.top);
  // The view shares the surface's pixels, so it needs the full pitch to step from row to row.
  view.pitch = surface->pitch;
  view.pixels = surface->pixels + cut.left + static_cast<int32_t>(cut.top) * surface->pitch;
  // For a rect at (100, 50) the picture is drawn at (-100, -50), which puts its pixel (100, 50) in
  // the view's top-left corner.
  DrawScreenBackground(&view, -cut.left, -cut.top);
}
