#pragma once
// G_ICON_GROUP_BUTTON: the unit page's preview of a soldier group's formation: one small
// figure per member, in rows of the group's width. Larger formations use smaller figures
// (base icon + 0 for up to two in either direction, up to + 5 for seven and more).
#include <cstdint>

#include "gui/gui_element.h"

class G_ICON_GROUP_BUTTON : public GUI_ELEMENT {
 public:
  G_ICON_GROUP_BUTTON() = default;
  ~G_ICON_GROUP_BUTTON() override { Release(); }

  void Draw(GFX_SURFACE* surface) override;

  // Clear, then a passive element of text style 2 whose figures are GUI sprite baseIcon + n.
  void Init(const RECT& rect, uint16_t baseIcon);
  void SetCount(uint16_t count);
  void SetPerRow(uint16_t perRow);
  // One member per row, no members, no icon.
  void Clear();
  void Release() { Clear(); }

  uint16_t Count() const { return count_; }
  uint16_t PerRow() const { return perRow_; }
  // The GUI sprite number the figures use for the current formation; 0 when none is drawn.
  uint16_t FigureSprite() const;

 private:
  uint16_t perRow_ = 1;
  uint16_t count_ = 0;
  uint16_t baseIcon_ = 0;
};
