#pragma once
// Painting helpers shared by the toolkit widgets: the filled, bevelled box of the push
// buttons and the colours a text style gives a widget in its states. Every helper keeps
// its writes inside the surface.
#include <cstdint>

#include "gfx/gfx_surface.h"
#include "gui/gui_style.h"
#include "sys/rect.h"

// The rect cut to the surface (empty when nothing of it lies on the surface).
RECT ClipToSurface(const RECT& rect, const GFX_SURFACE* surface);

// Fills the rect and draws the two-pixel bevel (light top/left, dark bottom/right); the
// parts outside the surface are left out.
void PaintBevelledBox(GFX_SURFACE* surface, const RECT& rect, uint8_t light, uint8_t fill, uint8_t dark);

// One-pixel outline just inside the rect; edges outside the surface are left out.
void PaintFrame(GFX_SURFACE* surface, const RECT& rect, uint8_t colour);

// The look of a push button in one state.
struct GUI_BUTTON_LOOK {
  uint8_t light;
  uint8_t fill;
  uint8_t dark;
  uint8_t text;
  int32_t shift;  // the content moves right and down by this much (pressed or on)
};

// Normal: light 0, fill 1, dark 2, text 4; disabled: light 1, fill 2, dark 3, text 2;
// pressed: light 2, dark 0, content moved by 1; hovered: text 6.
GUI_BUTTON_LOOK PushButtonLook(const GUI_TEXT_STYLE& style, uint16_t flags);
