/*
 * Clips part of a window to the surface and paints the window style's picture through a smaller
 * view sharing the same pixels.
 */
#include "ingame/window_picture.h"

#include <algorithm>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_surface.h"
#include "gui/gui_style.h"
#include "gui/gui_window.h"

void DrawWindowPicture(GFX_SURFACE* surface, const GUI_WINDOW& window, const RECT& rect) {
  const GUI_WINDOW_STYLE* style = window.WindowStyle(window.WindowStyleIndex());
  const GFX_BOB* picture = style ? style->picture : nullptr;
  if (!surface || !surface->pixels || !picture) return;
  const RECT& place = window.Rect();
  const int32_t left = std::max<int32_t>(place.left + rect.left, 0);
  const int32_t top = std::max<int32_t>(place.top + rect.top, 0);
  const int32_t right = std::min<int32_t>(place.left + rect.right, surface->width);
  const int32_t bottom = std::min<int32_t>(place.top + rect.bottom, surface->height);
  // Also keeps the unsigned width and height below from wrapping.
  if (right <= left || bottom <= top) return;
  GFX_SURFACE view;
  view.width = static_cast<uint16_t>(right - left);
  view.height = static_cast<uint16_t>(bottom - top);
  // Rows of the view still lie a full surface row apart.
  view.pitch = surface->pitch;
  view.pixels = surface->pixels + left + top * surface->pitch;
  // Window at 100, rect from 20: left is 120, so the picture starts at -20.
  picture->Draw(&view, place.left - left, place.top - top);
}
