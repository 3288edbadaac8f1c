#pragma once
// GUI_FRAME_COLOR_VIEW: a passive one-pixel rectangle outline in one palette colour (the
// list box moves its selection frame with SetRect).
#include <cstdint>

#include "gui/gui_element.h"

class GUI_FRAME_COLOR_VIEW : public GUI_ELEMENT {
 public:
  GUI_FRAME_COLOR_VIEW() = default;
  // Id 0, style 0, no help, passive; the low 16 bits of the colour are the palette index.
  GUI_FRAME_COLOR_VIEW(const RECT& rect, uint32_t colour);

  void Draw(GFX_SURFACE* surface) override;

  void SetColour(uint32_t colour);
  // Replaces the element rect and invalidates.
  void SetRect(const RECT& rect);
  uint32_t Colour() const { return colour_; }

 private:
  uint32_t colour_ = 0;
};
