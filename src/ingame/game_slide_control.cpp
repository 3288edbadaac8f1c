/*
 * Maps between a position and a place on a track of equal cells. KnobX turns the position into a
 * pixel for Draw and HitTest, and PositionFromX turns a dragged x back into a position, so both
 * must use the same track inset and cell count. Drag stores its result through SetPosition, which
 * invalidates only when the position changes, so the knob moves from cell to cell.
 */
#include "ingame/game_slide_control.h"

#include "gfx/gfx_bob.h"
#include "gfx/gfx_font.h"
#include "gui/gui_style.h"
#include "ingame/game_button_paint.h"
#include "ingame/ggui_resources.h"
#include "sys/memory.h"
#include "text/text_format.h"

void G_SLIDE_CONTROL::Init(const RECT& rect, uint16_t id, const GFX_BOB* icon, const GFX_BOB* secondPicture,
                           const char* caption, uint8_t textStyle) {
  // Position and range return to 0 here, so the owner sets them after Init; until the range is
  // nonzero no knob is drawn.
  Clear();
  GUI_ELEMENT::Init(rect, id, textStyle, GUI_NO_HELP);
  icon_ = icon;
  secondPicture_ = secondPicture;
  caption_ = caption ? MemStrDup(caption) : nullptr;
  SetFlags(GUI_FLAG_CAPTURE | GUI_FLAG_LEFT_ON_PRESS | GUI_FLAG_RIGHT_ON_PRESS | GUI_FLAG_KEY_ON_PRESS);
}

void G_SLIDE_CONTROL::SetPosition(int32_t position) {
  if (position == position_) return;
  position_ = position;
  Invalidate();
}

void G_SLIDE_CONTROL::SetRange(int32_t range) {
  if (range == range_) return;
  range_ = range;
  Invalidate();
}

int32_t G_SLIDE_CONTROL::PositionFromX(int32_t x) const {
  const int32_t along = x - (AbsoluteRect().left + TRACK_LEFT_INSET), width = TrackWidth();
  // An x beyond either end of the track gives the first or last position, so a drag may leave the
  // track. With a track of 100 and range 4 there are five cells of 20 pixels, and 45 pixels along
  // gives 45 * 5 / 100 = 2.
  if (along < 0) return 0;
  if (along >= width) return range_;
  return static_cast<int32_t>(static_cast<int64_t>(along) * Cells() / width);
}

int32_t G_SLIDE_CONTROL::KnobX() const {
  const int64_t width = TrackWidth(), cells = Cells();
  // The start of the cell plus half a cell: with track 100, range 4 and position 2 this is 40 + 10
  // + 32 = 82. PositionFromX maps that place, 50 along the track, back to 2.
  return static_cast<int32_t>(width * position_ / cells + width / cells / 2 + TRACK_LEFT_INSET);
}

int G_SLIDE_CONTROL::HitTest(int32_t x, int32_t y) {
  const RECT box = AbsoluteRect();
  const int32_t middle = box.top + Height() / 2;
  const RECT lowerHalf{box.left, middle, box.right, box.bottom};
  if (!PtInRect(lowerHalf, x, y)) return 0;
  const GFX_BOB* knob = GetGuiSprite(GUI_SPRITE_SLIDER_KNOB);
  if (!knob) return 0;
  // The same centre as in Draw; change both together or the knob will be grabbed beside its
  // picture.
  const int32_t cx = box.left + KnobX(), cy = middle + (box.bottom - middle) / 2;
  // The right and bottom edges add the full size to the left and top, so an odd width loses no
  // pixel to the halving: 15 runs from cx - 7 to cx + 8.
  const RECT knobRect{cx - knob->width / 2, cy - knob->height / 2, cx - knob->width / 2 + knob->width,
                      cy - knob->height / 2 + knob->height};
  return PtInRect(knobRect, x, y);
}

int G_SLIDE_CONTROL::Drag(int32_t x, int32_t) {
  SetPosition(PositionFromX(x));
  return 1;
}

void G_SLIDE_CONTROL::Clear() {
  icon_ = nullptr;
  secondPicture_ = nullptr;
  // The caption is only forgotten here; Release frees it first.
  caption_ = nullptr;
  position_ = 0;
  range_ = 0;
}

void G_SLIDE_CONTROL::Release() {
  MemFree(caption_);
  Clear();
}

// The sunken track in the lower half: dark top and left edges, light bottom and right edges,
// the inside darkened slightly.
void G_SLIDE_CONTROL::DrawTrack(GFX_SURFACE* surface, const RECT& box, int32_t m) {
  const int32_t left = box.left + TRACK_LEFT_INSET, right = box.right - TRACK_RIGHT_INSET, tw = TrackWidth();
  const int32_t b = box.bottom;
  const uint8_t* dark = GetGuiColour(GAME_REMAP_DARK);
  const uint8_t* light = GetGuiColour(GAME_REMAP_LIGHT);
  // The track keeps two pixels clear above and below. With the middle at 20 and the bottom at 40,
  // the dark top edge covers rows 22 and 23, the light bottom edge rows 36 and 37, and the tint
  // rows 24 to 35.
  RemapBox(surface, left, m + 2, tw, 2, dark);
  RemapBox(surface, left, m + 2, 2, b - m - 4, dark);
  RemapBox(surface, left, b - 4, tw, 2, light);
  RemapBox(surface, right - 3, m + 2, 2, b - m - 4, light);
  RemapBox(surface, left + 2, m + 4, tw - 4, b - m - 8, GetGuiColour(GAME_REMAP_TINT));
}

void G_SLIDE_CONTROL::Draw(GFX_SURFACE* surface) {
  const GUI_TEXT_STYLE* style = Style();
  if (!style) return;
  DrawParentBackground(surface);
  const RECT box = AbsoluteRect();
  if (icon_) icon_->Draw(surface, box.left + 15, box.top + Height() / 2);
  DrawStyleText(surface, style, box.left + 36, box.top, caption_);
  const int32_t m = box.top + Height() / 2;
  DrawTrack(surface, box, m);
  // With range 0 the icon, caption and empty track are still shown, but no knob or number.
  if (range_ == 0) return;
  const GFX_BOB* knob = GetGuiSprite(GUI_SPRITE_SLIDER_KNOB);
  const int32_t kx = box.left + KnobX(), ky = m + (box.bottom - m) / 2;
  if (knob) {
    const bool lit = HasFlags(GUI_FLAG_HOVER | GUI_FLAG_LEFT_DOWN | GUI_FLAG_RIGHT_DOWN);
    knob->DrawRemapped(surface, kx, ky, lit ? GetGuiColour(GAME_REMAP_HOVER) : nullptr);
  }
  char number[16];
  FormatText(number, sizeof number, "%d", {position_});
  // Drawn after the knob so that the number lies on top, centred on it, and is not lightened with
  // it.
  DrawStyleText(surface, style, kx - StyleTextWidth(style, number) / 2, ky - StyleLineHeight(style) / 2, number);
}
