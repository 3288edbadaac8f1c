/*
 * Lays an undrawn element over the minimap's rectangle to receive input; without a minimap its
 * rectangle stays unchanged.
 */
#include "ingame/minimap_element.h"

#include "view/minimap.h"

void G_MAPOVERVIEW::Init(uint16_t id) {
  GUI_ELEMENT::Init(RECT{0, 0, 0, 0}, id, 0, GUI_NO_HELP);
  UpdateRect();
  SetFlags(GUI_FLAG_LEFT_ON_PRESS | GUI_FLAG_KEY_ON_PRESS);
}

void G_MAPOVERVIEW::Draw(GFX_SURFACE*) {}

void G_MAPOVERVIEW::UpdateRect() {
  if (g_minimap) SetRect(g_minimap->Rectangle());
}
