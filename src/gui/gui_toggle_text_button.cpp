/*
 * Paints a text button whose on/off state, not the mouse or key, decides whether it looks sunk.
 * Init, SetState and Toggle write the state, and Draw reads it to replace or shift the look that
 * PushButtonLook gives. A click does not change the state here, so the owner has to call SetState
 * or Toggle.
 */
#include "gui/gui_toggle_text_button.h"

#include "gfx/gfx_font.h"
#include "gui/gui_style.h"
#include "gui/gui_widget_paint.h"
#include "sys/memory.h"

GUI_TOGGLE_TEXT_BUTTON::~GUI_TOGGLE_TEXT_BUTTON() { MemFree(text_); }

void GUI_TOGGLE_TEXT_BUTTON::Init(const RECT& rect, const char* text, uint16_t id, uint8_t textStyle, int state,
                                  uint8_t hotkey) {
  GUI_ELEMENT::Init(rect, id, textStyle, GUI_NO_HELP);
  hotkey_ = hotkey;
  MemReplaceText(text_, text);
  state_ = state;
}

void GUI_TOGGLE_TEXT_BUTTON::SetText(const char* text) {
  MemReplaceText(text_, text);
  Invalidate();
}

void GUI_TOGGLE_TEXT_BUTTON::SetState(int state) {
  state_ = state;
  Invalidate();
}

void GUI_TOGGLE_TEXT_BUTTON::Toggle() {
  // Any non-zero state becomes 0, and 0 becomes 1.
  state_ = !state_;
  Invalidate();
}

void GUI_TOGGLE_TEXT_BUTTON::Draw(GFX_SURFACE* surface) {
  const GUI_TEXT_STYLE* style = Style();
  if (!style) return;
  // The text button's looks without the pressed one: the state shows instead.
  GUI_BUTTON_LOOK look = PushButtonLook(*style, static_cast<uint16_t>(flags_ & ~(GUI_FLAG_LEFT_DOWN | GUI_FLAG_RIGHT_DOWN)));
  if (state_) {
    // The on colours also replace the hover text colour. A disabled button keeps its disabled
    // colours and shows the state by the shift alone.
    if (!IsDisabled()) look = GUI_BUTTON_LOOK{style->Colour(3), style->Colour(2), style->Colour(0), style->Colour(1), 0};
    look.shift = 2;
  }
  const RECT absolute = AbsoluteRect();
  PaintBevelledBox(surface, absolute, look.light, look.fill, look.dark);
  if (!style->font || !text_) return;
  const int32_t x = absolute.left + (Width() - style->font->TextWidth(text_)) / 2 + look.shift;
  const int32_t y = absolute.top + (Height() - style->font->height) / 2 + look.shift;
  if (style->fontColours) {
    style->font->DrawText(surface, x, y, text_);
    return;
  }
  style->font->DrawTextInColour(surface, x + 1, y, text_, style->Colour(2));
  style->font->DrawTextInColour(surface, x, y, text_, look.text);
}
