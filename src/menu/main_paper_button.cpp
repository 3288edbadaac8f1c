/*
 * Keeps a button that is nothing but one text and paints it over the desktop's background. Init
 * and SetText store an owned copy and invalidate the element. Draw repaints the background first,
 * so the previous label disappears, then centres the text and picks its colours from the style and
 * the hover and press flags.
 */
#include "menu/main_paper_button.h"

#include "gfx/gfx_font.h"
#include "gui/gui_style.h"
#include "menu/menu_paint.h"
#include "menu/menu_resources.h"
#include "sys/memory.h"

Z_MAIN_TEXT_PAPER_BUTTON::Z_MAIN_TEXT_PAPER_BUTTON(const RECT& rect, uint16_t id, uint16_t textNumber,
                                                   uint8_t textStyle, uint8_t hotkey) {
  Init(rect, id, MenuText(textNumber), textStyle, hotkey);
}

Z_MAIN_TEXT_PAPER_BUTTON::~Z_MAIN_TEXT_PAPER_BUTTON() { Release(); }

void Z_MAIN_TEXT_PAPER_BUTTON::Init(const RECT& rect, uint16_t id, const char* text, uint8_t textStyle,
                                    uint8_t hotkey) {
  // This nulls the text pointer without freeing it, so a button that already holds a text needs
  // Release before another Init.
  ClearFields();
  GUI_ELEMENT::Init(rect, id, textStyle, 0);
  hotkey_ = hotkey;
  SetText(text);
}

void Z_MAIN_TEXT_PAPER_BUTTON::SetText(const char* text) {
  // The old copy goes before the new one is made, so the argument must not point into this
  // button's own text.
  MemFree(text_);
  text_ = MemStrDup(text);
  Invalidate();
}

void Z_MAIN_TEXT_PAPER_BUTTON::ClearFields() { text_ = nullptr; }

void Z_MAIN_TEXT_PAPER_BUTTON::Release() {
  MemFree(text_);
  ClearFields();
}

void Z_MAIN_TEXT_PAPER_BUTTON::Draw(GFX_SURFACE* surface) {
  if (!surface) return;
  DrawDesktopBackground(*this, surface);
  const GUI_TEXT_STYLE* style = Style();
  if (!style || !style->font || !text_) return;
  const bool highlighted = HasFlags(GUI_FLAG_HOVER | GUI_FLAG_LEFT_DOWN | GUI_FLAG_RIGHT_DOWN);
  const WIDGET_CANVAS canvas = CanvasOver(surface, AbsoluteRect());
  const int32_t x = CentredTextX(style->font->TextWidth(text_), Width());
  const int32_t y = (Height() - style->font->height) / 2;
  // Hovered, the colour passes replace the glyphs' own colours: with colours 0 and 4 alike
  // the label becomes a solid silhouette.
  const bool ownColours = style->fontColours != 0 && !highlighted;
  DrawShadowedText(&canvas.surface, *style->font, *style, canvas.originX + x, canvas.originY + y, text_, ownColours);
}
