/*
 * Keeps a label copy and an on/off state and draws both as text. Init clears the fields, sets up
 * the element and stores the state before SetText copies the label and invalidates. Later changes
 * go through SetText, SetState or Toggle, and Draw reads the result.
 */
#include "ingame/game_button_switch.h"

#include <string>

#include "gfx/gfx_font.h"
#include "gui/gui_style.h"
#include "ingame/game_button_paint.h"
#include "ingame/ggui_resources.h"
#include "sys/memory.h"

void G_SWITCH_BUTTON::Init(const RECT& rect, uint16_t id, const char* label, uint8_t textStyle, int32_t state) {
  Clear();
  GUI_ELEMENT::Init(rect, id, textStyle, GUI_NO_HELP);
  state_ = state;
  SetText(label);
}

void G_SWITCH_BUTTON::SetText(const char* label) {
  MemFree(label_);
  label_ = label ? MemStrDup(label) : nullptr;
  Invalidate();
}

void G_SWITCH_BUTTON::SetState(int32_t state) {
  if (state == state_) return;
  state_ = state;
  Invalidate();
}

int32_t G_SWITCH_BUTTON::Toggle() {
  // Any nonzero state counts as on, so 5 turns into 0, and 0 turns into 1.
  state_ = !state_;
  Invalidate();
  return state_;
}

void G_SWITCH_BUTTON::Clear() {
  label_ = nullptr;
  state_ = 0;
}

void G_SWITCH_BUTTON::Release() {
  MemFree(label_);
  Clear();
}

void G_SWITCH_BUTTON::Draw(GFX_SURFACE* surface) {
  // Without a label nothing is painted, not even the background.
  if (!label_) return;
  DrawParentBackground(surface);
  const GUI_TEXT_STYLE* style = Style();
  GFX_SURFACE face = SubSurface(surface);
  if (style && style->font && face.pixels) {
    const std::string text = std::string("O ") + label_;
    const uint8_t colour = style->fontColours ? 0 : style->Colour(4);  // 0: the glyphs' own colours
    style->font->DrawTextColoured(&face, 0, 0, text.c_str(), colour, style->Colour(5), 0);
    // Drawn at the same origin as the text, which puts the X on the leading O.
    if (state_) style->font->DrawTextColoured(&face, 0, 0, "X", colour, style->Colour(5), 0);
  }
  // Comes last, so the label is lightened together with its ground.
  if (HasFlags(GUI_FLAG_HOVER)) RemapBox(surface, AbsoluteRect(), GetGuiColour(GAME_REMAP_LIGHT));
}
