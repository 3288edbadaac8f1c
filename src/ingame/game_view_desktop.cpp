/*
 * Two elements that paint over the desktop's background picture, one showing a help text and the
 * other a message's icon. A setter stores an id and invalidates the element only when the id
 * changes. Draw first repaints the background, then looks up the text or the stored message by
 * that id, so neither element holds a pointer to what it shows.
 */
#include "ingame/game_view_desktop.h"

#include "gfx/gfx_bob.h"
#include "gfx/gfx_font.h"
#include "gui/gui_desktop.h"
#include "gui/gui_style.h"
#include "ingame/game_button_paint.h"
#include "ingame/ggui_resources.h"
#include "ingame/message_store.h"

namespace {

void DrawDesktopBackground(const GUI_ELEMENT& element, GFX_SURFACE* surface) {
  if (GUI_DESKTOP* desktop = element.Desktop()) desktop->DrawBackgroundRect(surface, element.AbsoluteRect());
}

}  // namespace

void G_DESKTOP_HELP_VIEW::Init(const RECT& rect, uint8_t textStyle) {
  Clear();
  GUI_ELEMENT::Init(rect, 0, textStyle, GUI_NO_HELP);
  SetHotkey(0);
  SetFlags(GUI_FLAG_PASSIVE);
}

void G_DESKTOP_HELP_VIEW::SetTextId(uint16_t textId) {
  if (textId == textId_) return;
  textId_ = textId;
  Invalidate();
}

void G_DESKTOP_HELP_VIEW::Draw(GFX_SURFACE* surface) {
  DrawDesktopBackground(*this, surface);
  // The background is already repainted here, so id 0 wipes the previous text.
  if (textId_ == 0) return;
  const GUI_TEXT_STYLE* style = Style();
  if (!style || !style->font) return;
  const RECT box = AbsoluteRect();
  style->font->DrawText(surface, box.left, box.top, GetText(textId_));
}

void G_MESSAGE_ELEMENT::Init(const RECT& rect, uint16_t id, uint8_t textStyle) {
  Clear();
  GUI_ELEMENT::Init(rect, id, textStyle, GUI_NO_HELP);
  SetHotkey(0);
  Enable(0);
}

void G_MESSAGE_ELEMENT::SetMessage(uint16_t index) {
  if (index != message_) {
    message_ = index;
    Invalidate();
  }
  // Stands outside the test, so the enabled state is set again even for an unchanged index.
  Enable(message_ != NO_MESSAGE);
}

void G_MESSAGE_ELEMENT::Draw(GFX_SURFACE* surface) {
  DrawDesktopBackground(*this, surface);
  if (message_ == NO_MESSAGE) return;
  // The store may have lost the record since the icons were filled: then nothing is shown.
  const MESSAGE_ENTRY* entry = g_messageStore.Get(message_);
  if (!entry) return;
  // The kind is an offset from the first message sprite: kind 2 takes the third one.
  const GFX_BOB* icon = GetGuiSprite(static_cast<uint16_t>(GUI_SPRITE_MESSAGE_FIRST + entry->kind));
  if (!icon) return;
  const RECT box = AbsoluteRect();
  if (HasFlags(GUI_FLAG_HOVER))
    icon->DrawRemapped(surface, box.left, box.top, GetGuiColour(GAME_REMAP_HOVER));
  else
    icon->Draw(surface, box.left, box.top);
}
