#pragma once
// Z_MAIN_BOB_VIEW: a passive picture of the menu (logos, the campaign flags and path dots),
// drawn transparent at the element's top-left with the picture's own offsets, over the
// desktop's background. GUI_FLAG_DISABLED hides the picture (Show).
#include <cstdint>

#include "gui/gui_element.h"

class GFX_BOB;

class Z_MAIN_BOB_VIEW : public GUI_ELEMENT {
 public:
  Z_MAIN_BOB_VIEW() = default;

  void Draw(GFX_SURFACE* surface) override;

  // The element's Init (id 0, style 0, no help); passive; the picture (not owned).
  void Init(const RECT& rect, const GFX_BOB* picture);
  void SetPicture(const GFX_BOB* picture);
  // On shows the picture, off hides it; invalidates.
  void Show(int on);

  const GFX_BOB* Picture() const { return picture_; }
  bool IsShown() const { return !IsDisabled(); }

 private:
  const GFX_BOB* picture_ = nullptr;
};
