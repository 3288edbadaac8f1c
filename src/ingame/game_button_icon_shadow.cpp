/*
 * Paints a square button in layers from a few state fields. The setters store a value and
 * invalidate the element, most of them only on a real change, while Clear and Release reset
 * without invalidating. Icon and remap are kept as plain pointers that are never freed here, so
 * they must outlive their use; the caption is the button's own copy.
 */
#include "ingame/game_button_icon_shadow.h"

#include "gfx/gfx_bob.h"
#include "gfx/gfx_font.h"
#include "gui/gui_style.h"
#include "ingame/game_button_paint.h"
#include "ingame/ggui_resources.h"
#include "sys/memory.h"

namespace {

// Where the number sits: its top this far above the button's bottom; the icon moves up by
// kNumberLift to make room.
constexpr int32_t kNumberFromBottom = 13;
constexpr int32_t kNumberLift = 7;

}  // namespace

void G_ICON_SHADOW_BUTTON::Init(const RECT& rect, uint16_t id, const GFX_BOB* icon, uint16_t helpId,
                                const uint8_t* iconRemap, uint8_t hotkey) {
  Clear();
  GUI_ELEMENT::Init(rect, id, 1, helpId);
  SetHotkey(hotkey);
  icon_ = icon;
  iconRemap_ = iconRemap;
}

void G_ICON_SHADOW_BUTTON::SetNumber(int32_t number) {
  if (number == number_) return;
  number_ = number;
  Invalidate();
}

void G_ICON_SHADOW_BUTTON::SetMarker(int32_t marker) {
  if (marker == marker_) return;
  marker_ = marker;
  Invalidate();
}

void G_ICON_SHADOW_BUTTON::SetSelected(int32_t selected) {
  if (selected == selected_) return;
  selected_ = selected;
  Invalidate();
}

void G_ICON_SHADOW_BUTTON::SetIcon(const GFX_BOB* icon) {
  if (icon == icon_) return;
  icon_ = icon;
  Invalidate();
}

void G_ICON_SHADOW_BUTTON::SetIconRemap(const uint8_t* remap) {
  if (remap == iconRemap_) return;
  iconRemap_ = remap;
  Invalidate();
}

int32_t G_ICON_SHADOW_BUTTON::ToggleSelected() {
  selected_ = !selected_;
  Invalidate();
  return selected_;
}

// A null caption still sets captionShown_, but Draw also tests caption_ and writes nothing.
void G_ICON_SHADOW_BUTTON::SetCaption(const char* caption) {
  MemFree(caption_);
  caption_ = caption ? MemStrDup(caption) : nullptr;
  captionShown_ = 1;
  Invalidate();
}

// Keeps the text; only SetCaption turns it on again.
void G_ICON_SHADOW_BUTTON::HideCaption() {
  if (!captionShown_) return;
  captionShown_ = 0;
  Invalidate();
}

void G_ICON_SHADOW_BUTTON::SetAux(uint8_t value) {
  aux_ = value;
  hasAux_ = 1;
  Invalidate();
}

void G_ICON_SHADOW_BUTTON::ClearAux() {
  aux_ = 0;
  hasAux_ = 0;
  Invalidate();
}

// Only forgets the caption pointer. Freeing it is Release's part, which must happen before this
// call loses the address.
void G_ICON_SHADOW_BUTTON::Clear() {
  icon_ = nullptr;
  iconRemap_ = nullptr;
  selected_ = 0;
  captionShown_ = 0;
  hasAux_ = 0;
  marker_ = 0;
  aux_ = 0;
  caption_ = nullptr;
  number_ = NO_NUMBER;
}

void G_ICON_SHADOW_BUTTON::Release() {
  MemFree(caption_);
  // Nulling the pointer after the free keeps a later Release, such as the destructor's, from
  // freeing the same text twice.
  Clear();
}

void G_ICON_SHADOW_BUTTON::Draw(GFX_SURFACE* surface) {
  DrawParentBackground(surface);
  const RECT box = AbsoluteRect();
  PaintSunkenFrame(surface, box);
  const GUI_TEXT_STYLE* style = Style();
  const int32_t cx = box.left + Width() / 2;
  int32_t cy = box.top + Height() / 2;
  if (number_ != NO_NUMBER) {
    char buffer[16];
    const char* text = CountText(number_, buffer);
    DrawStyleText(surface, style, box.left + (Width() - StyleTextWidth(style, text)) / 2, box.bottom - kNumberFromBottom,
                  text);
    // In a button 40 high the centre moves from 20 to 13 below the top. The "not available" sign
    // uses the same raised centre.
    cy -= kNumberLift;
  }
  if (marker_)
    if (const GFX_BOB* marker = GetGuiSprite(GUI_SPRITE_MARKER)) marker->Draw(surface, box.right - 12, box.top);
  // One pixel in on each side, so the selection outline and the hover remap spare the outermost
  // edge.
  const RECT inner{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
  if (IsDisabled()) {
    if (const GFX_BOB* sign = GetGuiSprite(GUI_SPRITE_NOT_AVAILABLE)) sign->Draw(surface, cx, cy);
  } else {
    if (selected_) OutlineBox(surface, inner, GAME_HIGHLIGHT_COLOUR);
    if (icon_) icon_->DrawRemapped(surface, cx, cy, iconRemap_);
  }
  if (captionShown_ && caption_ && style && style->font)
    style->font->DrawTextInColour(surface, box.left + (Width() - StyleTextWidth(style, caption_)) / 2,
                                  box.bottom - StyleLineHeight(style), caption_, style->Colour(4));
  // Comes last because it recolours what is already drawn; earlier, the icon and caption would be
  // painted over it unlit. It applies to disabled buttons too.
  if (HasFlags(GUI_FLAG_HOVER)) RemapBox(surface, inner, GetGuiColour(GAME_REMAP_HOVER));
}
