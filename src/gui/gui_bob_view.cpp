/*
 * Draws a sprite in one of three placements; each setter stores its value and asks for a redraw.
 * Draw repaints the background before it tests for a hidden or missing sprite, which is how hiding
 * erases the old image.
 */
#include "gui/gui_bob_view.h"

#include "gfx/gfx_bob.h"

GUI_BOB_VIEW::GUI_BOB_VIEW(const RECT& rect, const GFX_BOB* picture, const uint8_t* colourTable, uint8_t mode) {
  Init(rect, 0, 0, GUI_NO_HELP);
  // Must follow Init, which resets the flags to GUI_FLAG_DIRTY.
  SetFlags(GUI_FLAG_PASSIVE);
  picture_ = picture;
  colourTable_ = colourTable;
  mode_ = mode;
}

void GUI_BOB_VIEW::SetPicture(const GFX_BOB* picture) {
  picture_ = picture;
  Invalidate();
}

void GUI_BOB_VIEW::SetParam(const uint8_t* colourTable) {
  if (colourTable == colourTable_) return;
  colourTable_ = colourTable;
  Invalidate();
}

void GUI_BOB_VIEW::SetVisible(int on) {
  if (on)
    ClearFlags(GUI_FLAG_DISABLED);
  else
    SetFlags(GUI_FLAG_DISABLED);
  Invalidate();
}

void GUI_BOB_VIEW::SetMode(uint8_t mode) {
  mode_ = mode;
  Invalidate();
}

void GUI_BOB_VIEW::Draw(GFX_SURFACE* surface) {
  if (!(mode_ & GUI_BOB_NO_BACKGROUND)) DrawParentBackground(surface);
  if (IsDisabled() || !picture_) return;
  const RECT absolute = AbsoluteRect();
  // The mask drops the background bit: mode 0x81 gives 1, centred with no background. Unlisted
  // values fall to the top-left case. The scaled case does not use the colour table.
  switch (mode_ & 0x1F) {
    case GUI_BOB_CENTRED:
      picture_->DrawRemapped(surface, absolute.left + Width() / 2, absolute.top + Height() / 2, colourTable_);
      break;
    case GUI_BOB_SCALED:
      // An element without area (or beyond any surface's size) has nothing to stretch to.
      if (Width() > 0 && Height() > 0 && Width() <= 0xFFFF && Height() <= 0xFFFF)
        picture_->DrawScaled(surface, absolute.left, absolute.top, static_cast<uint16_t>(Width()),
                             static_cast<uint16_t>(Height()));
      break;
    default:
      picture_->DrawRemapped(surface, absolute.left, absolute.top, colourTable_);
      break;
  }
}
