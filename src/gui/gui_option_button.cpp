/*
 * Keeps its own copy of the label and draws box and label as one string, with the mark painted
 * over its first character. State changes only through Toggle, SetState or Init.
 */
#include "gui/gui_option_button.h"

#include <cstdio>

#include "gfx/gfx_font.h"
#include "gui/gui_style.h"
#include "sys/memory.h"

GUI_OPTION_BUTTON::~GUI_OPTION_BUTTON() { MemFree(text_); }

void GUI_OPTION_BUTTON::Init(const RECT& rect, const char* text, uint16_t id, uint8_t textStyle, int state,
                             uint8_t hotkey) {
  GUI_ELEMENT::Init(rect, id, textStyle, GUI_NO_HELP);
  // Set after the base Init, which clears the hotkey.
  hotkey_ = hotkey;
  MemReplaceText(text_, text);
  state_ = state;
}

void GUI_OPTION_BUTTON::SetText(const char* text) {
  MemReplaceText(text_, text);
  Invalidate();
}

void GUI_OPTION_BUTTON::Toggle() {
  state_ = !state_;
  Invalidate();
}

void GUI_OPTION_BUTTON::SetState(int state) {
  state_ = state;
  Invalidate();
}

void GUI_OPTION_BUTTON::Draw(GFX_SURFACE* surface) {
  DrawParentBackground(surface);
  const GUI_TEXT_STYLE* style = Style();
  if (!style || !style->font) return;
  // The box and the text in one line of at most 120 bytes (longer texts are cut).
  char line[120];
  // The prefix takes 2 bytes and the terminator 1, leaving 117 for the text.
  std::snprintf(line, sizeof line, "O %s", text_ ? text_ : "");
  const RECT absolute = AbsoluteRect();
  const int32_t x = absolute.left + 2;
  // Centres the line: height 20 with a font height of 8 starts 6 pixels down.
  const int32_t y = absolute.top + (Height() - style->font->height) / 2;
  // Glyphs with their own colours get no shadow and no hover or disabled variant.
  if (style->fontColours) {
    style->font->DrawText(surface, x, y, line);
    if (state_) style->font->DrawText(surface, x, y, "X");
    return;
  }
  const bool disabled = IsDisabled();
  // Disabled wins over hover.
  const uint8_t textColour = disabled ? style->Colour(2) : HasFlags(GUI_FLAG_HOVER) ? style->Colour(6) : style->Colour(4);
  const uint8_t shadow = disabled ? style->Colour(3) : style->Colour(2);
  // The shadow goes first, one pixel to the right, so the text covers it.
  style->font->DrawTextInColour(surface, x + 1, y, line, shadow);
  style->font->DrawTextColoured(surface, x, y, line, textColour, style->Colour(5), 0);
  if (state_) style->font->DrawTextInColour(surface, x, y, "X", textColour);
}
