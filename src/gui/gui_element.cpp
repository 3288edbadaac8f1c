/*
 * Gives widgets their shared state and their link to the owning window. Position, style lookup,
 * desktop access, background repainting and redraw requests all go through parent_, so without a
 * window they fall back to the bare rect, null or no action.
 */
#include "gui/gui_element.h"

#include <algorithm>

#include "gui/gui_desktop.h"
#include "gui/gui_window.h"

GUI_ELEMENT::~GUI_ELEMENT() = default;

void GUI_ELEMENT::Draw(GFX_SURFACE*) {}

int GUI_ELEMENT::HitTest(int32_t x, int32_t y) { return PtInRect(AbsoluteRect(), x, y); }

int GUI_ELEMENT::Drag(int32_t, int32_t) { return 1; }

void GUI_ELEMENT::Init(const RECT& rect, uint16_t id, uint8_t textStyle, uint16_t helpId) {
  rect_ = rect;
  id_ = id;
  textStyle_ = textStyle;
  helpId_ = helpId;
  // Replaces all flags, so widgets must set their own after this call.
  flags_ = GUI_FLAG_DIRTY;
  hotkey_ = 0;
  // The window link stays: an element initialised again while it sits in a window must
  // still be the window's (a cut link would leave it listed but unowned).
}

RECT GUI_ELEMENT::AbsoluteRect() const {
  RECT absolute = rect_;
  // Only the direct window's corner is added: left 10 in a window at left 100 gives 110.
  if (parent_) RectOffset(absolute, parent_->Rect().left, parent_->Rect().top);
  return absolute;
}

void GUI_ELEMENT::Invalidate() {
  if (parent_) parent_->InvalidateElement(this);
}

void GUI_ELEMENT::Enable(int on) {
  const bool disabled = !on;
  if (disabled == IsDisabled()) return;
  if (disabled)
    SetFlags(GUI_FLAG_DISABLED);
  else
    ClearFlags(GUI_FLAG_DISABLED);
  Invalidate();
}

const GUI_TEXT_STYLE* GUI_ELEMENT::Style() const { return parent_ ? parent_->TextStyle(textStyle_) : nullptr; }

GUI_DESKTOP* GUI_ELEMENT::Desktop() const { return parent_ ? parent_->Desktop() : nullptr; }

GFX_SURFACE GUI_ELEMENT::SubSurface(const GFX_SURFACE* surface) const {
  GFX_SURFACE sub;
  if (!surface || !surface->pixels) return sub;
  const RECT absolute = AbsoluteRect();
  // Clips to the surface: a rect from -5 to 20 becomes 0 to 20, width 20. Pixel 0 of the result is
  // then the clipped corner, not the element's own.
  const int32_t left = std::max<int32_t>(absolute.left, 0);
  const int32_t top = std::max<int32_t>(absolute.top, 0);
  const int32_t right = std::min<int32_t>(absolute.right, surface->width);
  const int32_t bottom = std::min<int32_t>(absolute.bottom, surface->height);
  if (right <= left || bottom <= top) return sub;
  sub.width = static_cast<uint16_t>(right - left);
  sub.height = static_cast<uint16_t>(bottom - top);
  sub.pitch = surface->pitch;
  // The pitch stays that of the full surface, since rows are still that far apart.
  sub.pixels = surface->pixels + left + static_cast<int64_t>(top) * surface->pitch;
  return sub;
}

void GUI_ELEMENT::DrawParentBackground(GFX_SURFACE* surface) {
  if (parent_) parent_->DrawBackgroundRect(surface, rect_, textStyle_);
}
