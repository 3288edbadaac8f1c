/*
 * Runs the base initialisation with style 0, then stores the key.
 */
#include "gui/gui_virtual_button.h"

void GUI_VIRTUAL_BUTTON::Init(const RECT& rect, uint16_t id, uint8_t hotkey) {
  GUI_ELEMENT::Init(rect, id, 0, GUI_NO_HELP);
  hotkey_ = hotkey;
}
