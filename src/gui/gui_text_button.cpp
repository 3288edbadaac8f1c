/*
 * Draws a centred text on a bevelled box, with colours and text offset taken from PushButtonLook
 * for the current flags. The button holds its own copy of the text, which Init and SetText replace
 * and the destructor frees.
 */
#include "gui/gui_text_button.h"

#include "gfx/gfx_font.h"
#include "gui/gui_style.h"
#include "gui/gui_widget_paint.h"
#include "sys/memory.h"

GUI_TEXT_BUTTON::~GUI_TEXT_BUTTON() { MemFree(text_); }

void GUI_TEXT_BUTTON::Init(const RECT& rect, const char* text, uint16_t id, uint8_t textStyle, uint8_t hotkey) {
  GUI_ELEMENT::Init(rect, id, textStyle, GUI_NO_HELP);
  hotkey_ = hotkey;
  MemReplaceText(text_, text);
}

void GUI_TEXT_BUTTON::SetText(const char* text) {
  MemReplaceText(text_, text);
  Invalidate();
}

void GUI_TEXT_BUTTON::Draw(GFX_SURFACE* surface) {
  const GUI_TEXT_STYLE* style = Style();
  if (!style) return;
  const GUI_BUTTON_LOOK look = PushButtonLook(*style, flags_);
  const RECT absolute = AbsoluteRect();
  PaintBevelledBox(surface, absolute, look.light, look.fill, look.dark);
  if (!style->font || !text_) return;
  // In a button 100 wide, a text 40 wide starts 30 from the left edge, or 31 while pressed.
  const int32_t x = absolute.left + (Width() - style->font->TextWidth(text_)) / 2 + look.shift;
  const int32_t y = absolute.top + (Height() - style->font->height) / 2 + look.shift;
  if (style->fontColours) {
    style->font->DrawText(surface, x, y, text_);
    return;
  }
  // Drawn first, one pixel to the right, so the text itself lands on top.
  style->font->DrawTextInColour(surface, x + 1, y, text_, style->Colour(2));
  style->font->DrawTextColoured(surface, x, y, text_, look.text, style->Colour(5), 0);
}
