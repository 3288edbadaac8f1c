/*
 * Each draw repaints the desktop's background first and puts the picture on top only if one is set
 * and the element is enabled, so hiding or swapping it takes just a changed field and an
 * Invalidate.
 */
#include "menu/main_bob_view.h"

#include "gfx/gfx_bob.h"
#include "menu/menu_paint.h"

void Z_MAIN_BOB_VIEW::Init(const RECT& rect, const GFX_BOB* picture) {
  GUI_ELEMENT::Init(rect, 0, 0, GUI_NO_HELP);
  SetFlags(GUI_FLAG_PASSIVE);
  picture_ = picture;
}

void Z_MAIN_BOB_VIEW::SetPicture(const GFX_BOB* picture) {
  picture_ = picture;
  Invalidate();
}

void Z_MAIN_BOB_VIEW::Show(int on) {
  if (on)
    ClearFlags(GUI_FLAG_DISABLED);
  else
    SetFlags(GUI_FLAG_DISABLED);
  Invalidate();
}

void Z_MAIN_BOB_VIEW::Draw(GFX_SURFACE* surface) {
  if (!surface) return;
  DrawDesktopBackground(*this, surface);
  if (IsDisabled() || !picture_) return;
  const RECT r = AbsoluteRect();
  picture_->Draw(surface, r.left, r.top);
}
