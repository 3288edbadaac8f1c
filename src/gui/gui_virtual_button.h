#pragma once
// GUI_VIRTUAL_BUTTON: an invisible element that turns a screen rectangle and/or a key into
// events: screen-edge scroll zones, the map area, key bindings, list rows. It draws
// nothing. Owners add flag bits where they need them (GUI_FLAG_LEFT_ON_PRESS for repeating
// scroll zones, GUI_FLAG_HOVER_EVENTS for the map area). With the rect 0,0,0,0 it is a pure
// key binding.
#include <cstdint>

#include "gui/gui_element.h"

class GUI_VIRTUAL_BUTTON : public GUI_ELEMENT {
 public:
  GUI_VIRTUAL_BUTTON() = default;
  // Text style 0, no help; hotkey = the scan code (0 = none).
  void Init(const RECT& rect, uint16_t id, uint8_t hotkey);
};
