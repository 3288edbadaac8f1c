#pragma once
// G_MAPOVERVIEW: the invisible element (id 1) over the minimap, so that clicks on the
// minimap reach the desktop (a left click centres the view there, a right click sends the
// selected group). Clicks are reported on press and again while held, so dragging over
// the minimap moves the view along.
#include <cstdint>

#include "gui/gui_element.h"

class G_MAPOVERVIEW : public GUI_ELEMENT {
 public:
  G_MAPOVERVIEW() = default;
  ~G_MAPOVERVIEW() override = default;

  // The minimap's screen rectangle, the id, text style 0, no help; clicks and keys on press.
  void Init(uint16_t id);
  void Draw(GFX_SURFACE* surface) override;
  // The minimap's rectangle again (after the map size changed).
  void UpdateRect();
};
