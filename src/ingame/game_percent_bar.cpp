/*
 * Turns a value and a maximum into a filled bar with text over it. The setters store the numbers
 * and invalidate; Draw gets the fill width from Percent and the wording from Text, so the bar and
 * a percentage text agree. Values can lie outside 0 to the maximum, since Init stores them
 * unchecked and SetValue limits only the top, so Draw limits the width itself.
 */
#include "ingame/game_percent_bar.h"

#include <algorithm>

#include "gfx/gfx_font.h"
#include "gfx/gfx_palette.h"
#include "gui/gui_style.h"
#include "ingame/game_button_paint.h"
#include "ingame/ggui_resources.h"
#include "text/text_format.h"

namespace {

constexpr uint16_t kDefaultFill = 128;
constexpr int32_t kEdgeThickness = 2;

}  // namespace

void G_REMAP_PERCENT_BAR::Init(const RECT& rect, int32_t maximum, int32_t value, uint8_t textMode, uint8_t textStyle) {
  Clear();
  GUI_ELEMENT::Init(rect, 0, textStyle, GUI_NO_HELP);
  maximum_ = maximum;
  value_ = value;
  mode_ = textMode;
  // Without a palette the fill stays at the default that Clear set, and the edge colour keeps its
  // earlier value.
  if (const GFX_PALETTE* palette = GetGamePalette()) {
    fill_ = palette->Nearest(50, 150, 50);
    edge_ = palette->Nearest(10, 95, 10);
  }
}

void G_REMAP_PERCENT_BAR::SetValue(int32_t value) {
  if (value == value_) return;
  // The limit is the maximum at this moment, so raise the maximum first when both grow. With
  // maximum 50, SetValue(80) stores 50, and a later SetMaximum(100) does not bring back 80.
  value_ = std::min(value, maximum_);
  Invalidate();
}

void G_REMAP_PERCENT_BAR::SetMaximum(int32_t maximum) {
  if (value_ > maximum) value_ = maximum;
  maximum_ = maximum;
  Invalidate();
}

void G_REMAP_PERCENT_BAR::SetColours(uint16_t fill, uint16_t edge) {
  fill_ = fill;
  edge_ = edge;
  Invalidate();
}

void G_REMAP_PERCENT_BAR::SetMode(uint8_t textMode) {
  mode_ = textMode;
  Invalidate();
}

void G_REMAP_PERCENT_BAR::Clear() {
  maximum_ = 0;
  value_ = 0;
  mode_ = TEXT_PERCENT;
  fill_ = kDefaultFill;
}

// A bar without a positive maximum has nothing to be a part of: it shows 0 instead of
// dividing by zero.
int32_t G_REMAP_PERCENT_BAR::Percent() const {
  if (maximum_ <= 0) return 0;
  // Multiplying in 64 bits keeps large values from overflowing: 30,000,000 times 100 no longer
  // fits in 32 bits. Division drops the fraction, so 2 of 3 gives 66.
  return static_cast<int32_t>(static_cast<int64_t>(value_) * 100 / maximum_);
}

void G_REMAP_PERCENT_BAR::Text(char (&out)[32]) const {
  switch (mode_) {
    case TEXT_PERCENT: FormatText(out, sizeof out, "%i%%", {Percent()}); break;
    case TEXT_VALUE_OF_MAXIMUM: FormatText(out, sizeof out, "%i/%i", {value_, maximum_}); break;
    case TEXT_VALUE: FormatText(out, sizeof out, "%i", {value_}); break;
    default: out[0] = 0; break;
  }
}

void G_REMAP_PERCENT_BAR::Draw(GFX_SURFACE* surface) {
  DrawParentBackground(surface);
  const RECT box = AbsoluteRect();
  RemapBox(surface, box, GetGuiColour(GAME_REMAP_DARK));
  // One pixel on each side stays free of fill and shows the darkened ground as a border.
  const int32_t innerWidth = Width() - 2, innerHeight = Height() - 2;
  // The filled part stays inside the bar whatever value the owner set.
  const int32_t filled = std::clamp<int64_t>(static_cast<int64_t>(innerWidth) * Percent() / 100, 0, std::max(innerWidth, 0));
  if (filled > 0) {
    FillBox(surface, box.left + 1, box.top + 1, filled, innerHeight, static_cast<uint8_t>(fill_));
    // The edge colour goes over the fill as a two-pixel strip along the top and left; the minimums
    // keep it inside a very short or flat fill.
    FillBox(surface, box.left + 1, box.top + 1, filled, std::min(kEdgeThickness, innerHeight), static_cast<uint8_t>(edge_));
    FillBox(surface, box.left + 1, box.top + 1, std::min(kEdgeThickness, filled), innerHeight, static_cast<uint8_t>(edge_));
  }
  if (mode_ == TEXT_NONE) return;
  const GUI_TEXT_STYLE* style = Style();
  GFX_SURFACE face = SubSurface(surface);
  if (!style || !style->font || !face.pixels) return;
  char text[32];
  Text(text);
  // The sub-surface is cut to the screen; its corner is the bar's unless the bar reaches off it.
  const int32_t originX = box.left - std::max<int32_t>(box.left, 0), originY = box.top - std::max<int32_t>(box.top, 0);
  // A bar starting at x = -8 has origin -8 in the cut surface, so its text stays centred on the
  // whole bar and not on the visible part.
  const int32_t x = originX + (Width() - StyleTextWidth(style, text)) / 2;
  const int32_t y = originY + (Height() - StyleFontHeight(style)) / 2 - 1;
  // The copy in style colour 2, one pixel to the right, is drawn first so that the main text
  // covers it.
  style->font->DrawTextInColour(&face, x + 1, y, text, style->Colour(2));
  style->font->DrawTextInColour(&face, x, y, text, style->Colour(4));
}
