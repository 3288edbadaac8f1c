/*
 * Draws a group's formation as a grid of small figures, choosing a sprite by the grid's larger
 * side and spreading the figures over the element's box. Changed counts invalidate the element,
 * and Draw works the layout out anew.
 */
#include "ingame/game_button_icon_group.h"

#include <algorithm>

#include "gfx/gfx_bob.h"
#include "ingame/ggui_resources.h"

void G_ICON_GROUP_BUTTON::Init(const RECT& rect, uint16_t baseIcon) {
  Clear();
  GUI_ELEMENT::Init(rect, 0, 2, GUI_NO_HELP);
  SetFlags(GUI_FLAG_PASSIVE);
  baseIcon_ = baseIcon;
}

void G_ICON_GROUP_BUTTON::SetCount(uint16_t count) {
  if (count == count_) return;
  count_ = count;
  Invalidate();
}

void G_ICON_GROUP_BUTTON::SetPerRow(uint16_t perRow) {
  if (perRow == perRow_) return;
  perRow_ = perRow;
  Invalidate();
}

void G_ICON_GROUP_BUTTON::Clear() {
  perRow_ = 1;
  count_ = 0;
  baseIcon_ = 0;
}

uint16_t G_ICON_GROUP_BUTTON::FigureSprite() const {
  // A zero here also stops Draw before it divides by the row width.
  if (count_ == 0 || perRow_ == 0 || baseIcon_ == 0) return 0;
  const int32_t rows = (count_ + perRow_ - 1) / perRow_;
  const int32_t extent = std::max<int32_t>(rows, perRow_);
  // Nine members in rows of four make three rows, so the extent is 4 and the step 2.
  const int32_t step = extent <= 2 ? 0 : std::min<int32_t>(extent - 2, 5);
  return static_cast<uint16_t>(baseIcon_ + step);
}

void G_ICON_GROUP_BUTTON::Draw(GFX_SURFACE* surface) {
  DrawParentBackground(surface);
  const uint16_t sprite = FigureSprite();
  if (sprite == 0) return;
  const GFX_BOB* figure = GetGuiSprite(sprite);
  if (!figure) return;
  const RECT box = AbsoluteRect();
  const int32_t w = Width(), h = Height(), perRow = perRow_;
  const int32_t rows = (count_ + perRow - 1) / perRow;
  for (int32_t i = 0; i < count_; ++i) {
    const int32_t column = i % perRow, row = i / perRow;
    // With a width of 100 and three per row, figures start at 20, 53 and 86.
    figure->Draw(surface, box.left + w / (perRow + 2) + column * w / perRow, box.top + h / (rows + 2) + row * h / rows);
  }
}
