#include "ingame/game_view_icon_ware.h"

#include "gfx/gfx_bob.h"
#include "gfx/gfx_font.h"
#include "gui/gui_style.h"
#include "ingame/game_button_paint.h"
#include "ingame/ggui_resources.h"

namespace {

constexpr uint8_t LAYOUT_ICON_ABOVE = 0;
constexpr uint8_t LAYOUT_STACKED = 1;
constexpr uint8_t LAYOUT_ICON_LEFT = 2;
// The stacked copies: the last this far left of the right edge, each the next one apart.
constexpr int32_t kStackRightInset = 10;
constexpr int32_t kStackStep = 14;
constexpr int32_t kCountFromBottom = 13;

}  // namespace

void G_ICON_WARE_VIEW::Init(const RECT& rect, const GFX_BOB* icon, int32_t count, uint16_t textId, uint8_t layout,
                            uint16_t id) {
  Clear();
  icon_ = icon;
  count_ = count;
  textId_ = textId;
  layout_ = layout;
  GUI_ELEMENT::Init(rect, id, layout == LAYOUT_STACKED ? 3 : 6, textId);
  SetFlags(GUI_FLAG_PASSIVE);
}

void G_ICON_WARE_VIEW::SetTextId(uint16_t textId) {
  textId_ = textId;
  SetHelpId(textId);
}

void G_ICON_WARE_VIEW::SetRemap(const uint8_t* remap) {
  if (remap == remap_) return;
  remap_ = remap;
  Invalidate();
}

void G_ICON_WARE_VIEW::SetCount(int32_t count) {
  if (count == count_) return;
  count_ = count;
  Invalidate();
}

void G_ICON_WARE_VIEW::SetHighlight(int32_t highlight) {
  if (highlight == highlight_) return;
  highlight_ = highlight;
  Invalidate();
}

void G_ICON_WARE_VIEW::SetIcon(const GFX_BOB* icon) {
  if (icon == icon_) return;
  icon_ = icon;
  Invalidate();
}

void G_ICON_WARE_VIEW::Clear() {
  icon_ = nullptr;
  remap_ = nullptr;
  count_ = 0;
  layout_ = LAYOUT_STACKED;
  highlight_ = 0;
}

// The text on the left, and one copy of the icon per counted piece from the right edge
// leftwards. Only the copies that start inside the view are drawn, so a large count cannot
// paint over the neighbours or keep the frame busy.
void G_ICON_WARE_VIEW::DrawStacked(GFX_SURFACE* surface, const RECT& box) {
  const GUI_TEXT_STYLE* style = Style();
  if (style && style->font)
    style->font->DrawTextInColour(surface, box.left + 3, box.top + Height() / 2 - StyleFontHeight(style) / 2,
                                  GetText(textId_), style->Colour(4));
  const int32_t lastX = box.right - kStackRightInset;
  for (int32_t i = 0; i < count_; ++i) {
    const int32_t x = lastX - kStackStep * i;
    if (x < box.left) break;
    icon_->DrawRemapped(surface, x, box.top + Height() / 2, remap_);
  }
}

void G_ICON_WARE_VIEW::Draw(GFX_SURFACE* surface) {
  DrawParentBackground(surface);
  if (IsDisabled()) return;
  const RECT box = AbsoluteRect();
  PaintSunkenFrame(surface, box);
  if (!icon_) return;
  const GUI_TEXT_STYLE* style = Style();
  char buffer[16];
  if (layout_ == LAYOUT_ICON_ABOVE) {
    icon_->DrawRemapped(surface, box.left + Width() / 2, box.top + 12, remap_);
    const char* text = CountText(count_, buffer);
    DrawStyleText(surface, style, box.left + (Width() - StyleTextWidth(style, text)) / 2, box.bottom - kCountFromBottom,
                  text);
  } else if (layout_ == LAYOUT_STACKED) {
    DrawStacked(surface, box);
  } else if (layout_ == LAYOUT_ICON_LEFT) {
    icon_->DrawRemapped(surface, box.left + icon_->width / 2 + 2, box.top + Height() / 2, remap_);
    const char* text = CountText(count_, buffer);
    DrawStyleText(surface, style, box.right - 3 - StyleTextWidth(style, text), box.bottom - kCountFromBottom, text);
  }
  if (highlight_) OutlineBox(surface, box, GAME_HIGHLIGHT_COLOUR);
}
