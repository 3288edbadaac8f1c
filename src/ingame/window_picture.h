#pragma once
// The background of the game screen's picture windows (the side panel, the message window):
// their window style's picture, placed at the window's top-left corner.
#include "sys/rect.h"

struct GFX_SURFACE;
class GUI_WINDOW;

// Draws the part of the window's picture that lies in `rect` (relative to the window). It
// is drawn into a view of the surface cut to the rect and to the surface, so no pixel
// reaches past the screen's edge and every part lines up with the whole picture. Nothing
// without a surface, its pixels or a picture.
void DrawWindowPicture(GFX_SURFACE* surface, const GUI_WINDOW& window, const RECT& rect);
