#pragma once
// G_ICON_WARE_VIEW: a passive sunken box with an icon and a count, in three layouts:
//   0  the icon at the top, the count centred below it (the barracks' weapons);
//   1  a text on the left and the count as that many copies of the icon on the right,
//      the last at the right edge (a house's input and output stocks);
//   2  the icon on the left, the count right-aligned below the right edge (statistics).
// A count of 0 shows "-". Its help id is its text id; highlighted, a frame surrounds it.
#include <cstdint>

#include "gui/gui_element.h"

class GFX_BOB;

class G_ICON_WARE_VIEW : public GUI_ELEMENT {
 public:
  G_ICON_WARE_VIEW() = default;
  ~G_ICON_WARE_VIEW() override { Release(); }

  void Draw(GFX_SURFACE* surface) override;

  // Clear; the fields; the element with text style 3 for layout 1 and 6 for the others and
  // the text id as its help id; passive.
  void Init(const RECT& rect, const GFX_BOB* icon, int32_t count, uint16_t textId, uint8_t layout, uint16_t id);
  // Text id and help id; not redrawn.
  void SetTextId(uint16_t textId);
  void SetRemap(const uint8_t* remap);
  void SetCount(int32_t count);
  void SetHighlight(int32_t highlight);
  void SetIcon(const GFX_BOB* icon);
  // No icon, no remap, count 0, layout 1, no highlight.
  void Clear();
  void Release() { Clear(); }

  const GFX_BOB* Icon() const { return icon_; }
  int32_t Count() const { return count_; }
  uint16_t TextId() const { return textId_; }
  uint8_t Layout() const { return layout_; }
  int32_t Highlight() const { return highlight_; }

 private:
  void DrawStacked(GFX_SURFACE* surface, const RECT& box);

  const GFX_BOB* icon_ = nullptr;
  const uint8_t* remap_ = nullptr;
  int32_t count_ = 0;
  uint16_t textId_ = 0;
  uint8_t layout_ = 1;
  int32_t highlight_ = 0;
};
