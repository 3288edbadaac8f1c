#pragma once
// GUI_SINGLE_COLOR_VIEW: a passive rectangle filled with one palette colour.
#include <cstdint>

#include "gui/gui_element.h"

class GUI_SINGLE_COLOR_VIEW : public GUI_ELEMENT {
 public:
  GUI_SINGLE_COLOR_VIEW() = default;
  // Id 0, style 0, no help, passive; the low 16 bits of the colour are the palette index.
  GUI_SINGLE_COLOR_VIEW(const RECT& rect, uint32_t colour);

  void Draw(GFX_SURFACE* surface) override;

  void SetColour(uint32_t colour);
  uint32_t Colour() const { return colour_; }

 private:
  uint32_t colour_ = 0;
};
