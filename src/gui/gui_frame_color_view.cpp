/*
 * Draws an outline at the element's absolute position and requests a redraw when its colour or
 * rect changes.
 */
#include "gui/gui_frame_color_view.h"

#include "gui/gui_widget_paint.h"

GUI_FRAME_COLOR_VIEW::GUI_FRAME_COLOR_VIEW(const RECT& rect, uint32_t colour) {
  Init(rect, 0, 0, GUI_NO_HELP);
  SetFlags(GUI_FLAG_PASSIVE);
  colour_ = colour;
}

void GUI_FRAME_COLOR_VIEW::SetColour(uint32_t colour) {
  colour_ = colour;
  Invalidate();
}

void GUI_FRAME_COLOR_VIEW::SetRect(const RECT& rect) {
  // Not virtual: a call through a GUI_ELEMENT pointer skips the Invalidate below.
  GUI_ELEMENT::SetRect(rect);
  Invalidate();
}

void GUI_FRAME_COLOR_VIEW::Draw(GFX_SURFACE* surface) {
  PaintFrame(surface, AbsoluteRect(), static_cast<uint8_t>(colour_ & 0xFFFF));
}
