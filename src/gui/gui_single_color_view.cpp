/*
 * Fills the element's rectangle with one colour, and requests a redraw when the colour changes.
 */
#include "gui/gui_single_color_view.h"

#include "gui/gui_widget_paint.h"

GUI_SINGLE_COLOR_VIEW::GUI_SINGLE_COLOR_VIEW(const RECT& rect, uint32_t colour) {
  Init(rect, 0, 0, GUI_NO_HELP);
  SetFlags(GUI_FLAG_PASSIVE);
  colour_ = colour;
}

void GUI_SINGLE_COLOR_VIEW::SetColour(uint32_t colour) {
  colour_ = colour;
  Invalidate();
}

void GUI_SINGLE_COLOR_VIEW::Draw(GFX_SURFACE* surface) {
  if (!surface || !surface->pixels) return;
  // Clipped first so that the fill covers only the part on the surface.
  RECT area = ClipToSurface(AbsoluteRect(), surface);
  surface->FillRect(area, static_cast<uint8_t>(colour_ & 0xFFFF));
}
