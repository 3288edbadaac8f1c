#pragma once
// Painting helpers shared by the menu widgets: a canvas over an element's rect, remaps that
// stay on the surface, the menu's text passes and the desktop background under an element.
#include <cstdint>

#include "gfx/gfx_surface.h"
#include "sys/rect.h"

class GFX_FONT;
class GUI_ELEMENT;
struct GUI_TEXT_STYLE;

// A surface over an absolute rect, cut to the target surface, and where the rect's own
// top-left lies in it: element coordinates (x, y) are surface coordinates
// (originX + x, originY + y). The origin is negative when the rect starts left of or above
// the target; nothing on the target gives an empty surface.
struct WIDGET_CANVAS {
  GFX_SURFACE surface;
  int32_t originX;
  int32_t originY;
};
WIDGET_CANVAS CanvasOver(const GFX_SURFACE* surface, const RECT& rect);

// Remaps the part of the rect that lies on the surface; nothing for a null table.
void RemapClipped(GFX_SURFACE* surface, const RECT& rect, const uint8_t* table);

// Left edge that centres a text of `textWidth` in `width`, or 0 when it is as wide or wider.
int32_t CentredTextX(int32_t textWidth, int32_t width);

// The buttons' label: with the style's font colours off, a shadow pass in colour 0 one pixel
// to the left, then the text in colour 4 (both with colour 5 for two-colour glyphs);
// `ownColours` draws it once in the glyphs' own colours instead.
void DrawShadowedText(const GFX_SURFACE* surface, const GFX_FONT& font, const GUI_TEXT_STYLE& style, int32_t x,
                      int32_t y, const char* text, bool ownColours);
// The views' text: the glyphs' own colours when the style's font-colours flag is set, else
// one pass in colour 4 with colour 5 (no shadow). '|' starts a new line.
void DrawViewText(const GFX_SURFACE* surface, const GFX_FONT& font, const GUI_TEXT_STYLE& style, int32_t x,
                  int32_t y, const char* text);

// The desktop repaints its background under the element's absolute rect (nothing without
// a desktop).
void DrawDesktopBackground(const GUI_ELEMENT& element, GFX_SURFACE* surface);
