/*
 * Gives the menu widgets their common drawing steps. CanvasOver and RemapClipped first cut an
 * absolute rect to the target surface, so widgets partly outside it need no checks of their own.
 * The text helpers draw at canvas coordinates the caller has already worked out, and choose
 * between the glyphs' own colours and the style's.
 */
#include "menu/menu_paint.h"

#include "gfx/gfx_font.h"
#include "gui/gui_desktop.h"
#include "gui/gui_element.h"
#include "gui/gui_style.h"
#include "gui/gui_widget_paint.h"

WIDGET_CANVAS CanvasOver(const GFX_SURFACE* surface, const RECT& rect) {
  WIDGET_CANVAS canvas{GFX_SURFACE{}, 0, 0};
  const RECT clipped = ClipToSurface(rect, surface);
  if (clipped.right <= clipped.left || clipped.bottom <= clipped.top) return canvas;
  canvas.surface.width = static_cast<uint16_t>(clipped.right - clipped.left);
  canvas.surface.height = static_cast<uint16_t>(clipped.bottom - clipped.top);
  canvas.surface.pitch = surface->pitch;
  // The canvas owns no pixels: it points into the target and keeps its pitch, so drawing on it
  // changes the target directly.
  canvas.surface.pixels = surface->pixels + clipped.left + static_cast<int64_t>(clipped.top) * surface->pitch;
  // A rect starting at -5 is cut to 0 and gives origin -5, so its content keeps its place instead
  // of sliding into view.
  canvas.originX = rect.left - clipped.left;
  canvas.originY = rect.top - clipped.top;
  return canvas;
}

void RemapClipped(GFX_SURFACE* surface, const RECT& rect, const uint8_t* table) {
  if (!table) return;
  const RECT clipped = ClipToSurface(rect, surface);
  if (clipped.right <= clipped.left || clipped.bottom <= clipped.top) return;
  surface->RemapRect(clipped, table);
}

// A text of 60 in a width of 100 starts at 20; one of 120 starts at 0, so its beginning stays
// visible.
int32_t CentredTextX(int32_t textWidth, int32_t width) { return textWidth < width ? (width - textWidth) / 2 : 0; }

void DrawShadowedText(const GFX_SURFACE* surface, const GFX_FONT& font, const GUI_TEXT_STYLE& style, int32_t x,
                      int32_t y, const char* text, bool ownColours) {
  if (ownColours) {
    font.DrawText(surface, x, y, text);
    return;
  }
  // The shadow goes first so that the text covers it where they overlap.
  font.DrawTextColoured(surface, x - 1, y, text, style.Colour(0), style.Colour(5), 0);
  font.DrawTextColoured(surface, x, y, text, style.Colour(4), style.Colour(5), 0);
}

void DrawViewText(const GFX_SURFACE* surface, const GFX_FONT& font, const GUI_TEXT_STYLE& style, int32_t x,
                  int32_t y, const char* text) {
  if (style.fontColours)
    font.DrawText(surface, x, y, text);
  else
    font.DrawTextColoured(surface, x, y, text, style.Colour(4), style.Colour(5), 0);
}

void DrawDesktopBackground(const GUI_ELEMENT& element, GFX_SURFACE* surface) {
  if (GUI_DESKTOP* desktop = element.Desktop()) desktop->DrawBackgroundRect(surface, element.AbsoluteRect());
}
