/*
 * Clips and draws the spans, boxes and text that widgets are built from. Shaded boxes go through
 * RemapRow one row at a time, so their column limits are checked there, while FillBox clips for
 * itself and writes the colour directly. A remap reads the pixel already on the surface, so
 * shading an area twice can change it twice, whereas a fill can be repeated without effect. The
 * style helpers accept a missing style or font and then draw nothing or measure 0.
 */
#include "ingame/game_button_paint.h"

#include <algorithm>

#include "gfx/gfx_font.h"
#include "gui/gui_style.h"
#include "ingame/ggui_resources.h"
#include "text/text_format.h"

void RemapRow(GFX_SURFACE* surface, int32_t x0, int32_t x1, int32_t y, const uint8_t* table) {
  if (!surface || !surface->pixels || !table || y < 0 || y >= surface->height) return;
  // Clipping comes before the casts to 16 bits, because a negative start would wrap to a large
  // column. With x0 = -4 and x1 = 10 the span becomes columns 0 to 9.
  x0 = std::max<int32_t>(x0, 0);
  x1 = std::min<int32_t>(x1, surface->width);
  if (x1 > x0) surface->RemapHSpan(static_cast<uint16_t>(x0), static_cast<uint16_t>(x1), static_cast<uint16_t>(y), table);
}

void RemapColumn(GFX_SURFACE* surface, int32_t y0, int32_t y1, int32_t x, const uint8_t* table) {
  if (!surface || !surface->pixels || !table || x < 0 || x >= surface->width) return;
  y0 = std::max<int32_t>(y0, 0);
  y1 = std::min<int32_t>(y1, surface->height);
  if (y1 > y0) surface->RemapVSpan(static_cast<uint16_t>(y0), static_cast<uint16_t>(y1), static_cast<uint16_t>(x), table);
}

void RemapBox(GFX_SURFACE* surface, int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* table) {
  // Rows above the surface are skipped by the start value and rows below it by the break: y = -2
  // with height 5 touches rows 0 to 2.
  for (int32_t row = std::max<int32_t>(y, 0); row < y + height; ++row) {
    if (surface && row >= surface->height) break;
    RemapRow(surface, x, x + width, row, table);
  }
}

void RemapBox(GFX_SURFACE* surface, const RECT& rect, const uint8_t* table) {
  RemapBox(surface, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, table);
}

void FillBox(GFX_SURFACE* surface, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t colour) {
  if (!surface || !surface->pixels) return;
  const int32_t left = std::max<int32_t>(x, 0), right = std::min<int32_t>(x + width, surface->width);
  const int32_t top = std::max<int32_t>(y, 0), bottom = std::min<int32_t>(y + height, surface->height);
  for (int32_t row = top; row < bottom; ++row)
    for (int32_t column = left; column < right; ++column) surface->Row(row)[column] = colour;
}

void OutlineBox(GFX_SURFACE* surface, const RECT& rect, uint8_t colour) {
  const int32_t w = rect.right - rect.left, h = rect.bottom - rect.top;
  if (w <= 0 || h <= 0) return;
  FillBox(surface, rect.left, rect.top, w, 1, colour);
  FillBox(surface, rect.left, rect.bottom - 1, w, 1, colour);
  FillBox(surface, rect.left, rect.top, 1, h, colour);
  FillBox(surface, rect.right - 1, rect.top, 1, h, colour);
}

void PaintSunkenFrame(GFX_SURFACE* surface, const RECT& rect) {
  const int32_t l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  const uint8_t* dark = GetGuiColour(GAME_REMAP_DARK);
  const uint8_t* light = GetGuiColour(GAME_REMAP_LIGHT);
  // For a rectangle from (0, 0) to (10, 8), the dark edges cover x 0 to 8 on row 0 and y 0 to 7 in
  // column 0; the light ones cover x 1 to 8 on row 7 and y 1 to 6 in column 9. The inside overlaps
  // none of them, so it gets the tint alone.
  RemapRow(surface, l, r - 1, t, dark);
  RemapColumn(surface, t, b, l, dark);
  RemapRow(surface, l + 1, r - 1, b - 1, light);
  RemapColumn(surface, t + 1, b - 1, r - 1, light);
  RemapBox(surface, l + 1, t + 1, r - l - 2, b - t - 2, GetGuiColour(GAME_REMAP_TINT));
}

void DrawStyleText(const GFX_SURFACE* surface, const GUI_TEXT_STYLE* style, int32_t x, int32_t y, const char* text) {
  if (!style || !style->font || !text) return;
  if (style->fontColours)
    style->font->DrawText(surface, x, y, text);
  else
    style->font->DrawTextInColour(surface, x, y, text, style->Colour(4));
}

int32_t StyleTextWidth(const GUI_TEXT_STYLE* style, const char* text) {
  return style && style->font && text ? style->font->TextWidth(text) : 0;
}

int32_t StyleFontHeight(const GUI_TEXT_STYLE* style) { return style && style->font ? style->font->height : 0; }

int32_t StyleLineHeight(const GUI_TEXT_STYLE* style) { return style && style->font ? style->font->LineHeight() : 0; }

const char* CountText(int32_t count, char (&buffer)[16]) {
  // Zero leaves the buffer untouched, so callers must use the returned pointer and not read the
  // buffer.
  if (count == 0) return "-";
  FormatText(buffer, sizeof buffer, "%d", {count});
  return buffer;
}
