/*
 * Paints boxes and outlines that may reach past the surface, and picks a button's colours from its
 * state flags. Fills are cut to the surface first. Outlines use the surface's own frame calls when
 * the whole rect lies on it, and otherwise go line by line, so that a clipped box does not get a
 * false edge at the surface border.
 */
#include "gui/gui_widget_paint.h"

#include <algorithm>

#include "gui/gui_events.h"

RECT ClipToSurface(const RECT& rect, const GFX_SURFACE* surface) {
  RECT clipped{0, 0, 0, 0};
  if (!surface || !surface->pixels) return clipped;
  clipped.left = std::max<int32_t>(rect.left, 0);
  clipped.top = std::max<int32_t>(rect.top, 0);
  clipped.right = std::min<int32_t>(rect.right, surface->width);
  clipped.bottom = std::min<int32_t>(rect.bottom, surface->height);
  // A rect wholly outside ends up inverted here: 700 to 800 on a surface 640 wide gives left 700,
  // right 640, and becomes the zero rect.
  if (clipped.right <= clipped.left || clipped.bottom <= clipped.top) return RECT{0, 0, 0, 0};
  return clipped;
}

namespace {

bool IsEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

bool LiesOnSurface(const RECT& rect, const GFX_SURFACE* surface) {
  return surface && surface->pixels && rect.left >= 0 && rect.top >= 0 && rect.right <= surface->width &&
         rect.bottom <= surface->height && !IsEmpty(rect);
}

// An outline edge by edge through the checked pixel writes (for rects that reach past the
// surface; the plain primitives trust their callers).
void PaintFrameChecked(GFX_SURFACE* surface, const RECT& rect, int32_t thickness, uint8_t topLeft, uint8_t bottomRight) {
  // Each round draws a ring one pixel further in. Right and bottom are exclusive, hence the extra
  // 1. A rect 3 by 3 has a second ring of a single pixel, and a third would stop at the check.
  for (int32_t i = 0; i < thickness; ++i) {
    const int32_t left = rect.left + i, top = rect.top + i;
    const int32_t right = rect.right - 1 - i, bottom = rect.bottom - 1 - i;
    if (right < left || bottom < top) return;
    surface->Line(left, top, right, top, topLeft);
    surface->Line(left, top, left, bottom, topLeft);
    // Bottom and right come last, so the top right and bottom left corners take their colour.
    surface->Line(left, bottom, right, bottom, bottomRight);
    surface->Line(right, top, right, bottom, bottomRight);
  }
}

}  // namespace

void PaintBevelledBox(GFX_SURFACE* surface, const RECT& rect, uint8_t light, uint8_t fill, uint8_t dark) {
  if (!surface || !surface->pixels || IsEmpty(rect)) return;
  RECT area = ClipToSurface(rect, surface);
  surface->FillRect(area, fill);
  if (LiesOnSurface(rect, surface))
    surface->BevelFrame(rect, light, dark);
  else
    PaintFrameChecked(surface, rect, 2, light, dark);
}

void PaintFrame(GFX_SURFACE* surface, const RECT& rect, uint8_t colour) {
  if (!surface || !surface->pixels || IsEmpty(rect)) return;
  if (LiesOnSurface(rect, surface))
    surface->Frame(rect, colour);
  else
    PaintFrameChecked(surface, rect, 1, colour, colour);
}

GUI_BUTTON_LOOK PushButtonLook(const GUI_TEXT_STYLE& style, uint16_t flags) {
  GUI_BUTTON_LOOK look{style.Colour(0), style.Colour(1), style.Colour(2), style.Colour(4), 0};
  // Disabled wins over pressed, and pressed over hovered, so a disabled button neither sinks nor
  // lights up.
  if (flags & GUI_FLAG_DISABLED) {
    look = GUI_BUTTON_LOOK{style.Colour(1), style.Colour(2), style.Colour(3), style.Colour(2), 0};
  } else if (flags & (GUI_FLAG_LEFT_DOWN | GUI_FLAG_RIGHT_DOWN)) {
    look.light = style.Colour(2);
    look.dark = style.Colour(0);
    look.shift = 1;
  } else if (flags & GUI_FLAG_HOVER) {
    look.text = style.Colour(6);
  }
  return look;
}
