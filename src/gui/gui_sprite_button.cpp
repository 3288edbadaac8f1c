/*
 * Paints a bevelled box and then the sprite's silhouette, both coloured by a look chosen from the
 * style and the current flags. Without a style nothing is drawn; without a sprite, only the box.
 */
#include "gui/gui_sprite_button.h"

#include "gfx/gfx_bob.h"
#include "gui/gui_style.h"
#include "gui/gui_widget_paint.h"

void GUI_SPRITE_BUTTON::Init(const RECT& rect, const GFX_BOB* sprite, uint16_t id, uint8_t textStyle,
                             uint8_t hotkey) {
  GUI_ELEMENT::Init(rect, id, textStyle, GUI_NO_HELP);
  hotkey_ = hotkey;
  sprite_ = sprite;
}

void GUI_SPRITE_BUTTON::SetSprite(const GFX_BOB* sprite) {
  sprite_ = sprite;
  Invalidate();
}

void GUI_SPRITE_BUTTON::Draw(GFX_SURFACE* surface) {
  const GUI_TEXT_STYLE* style = Style();
  if (!style) return;
  const GUI_BUTTON_LOOK look = PushButtonLook(*style, flags_);
  const RECT absolute = AbsoluteRect();
  PaintBevelledBox(surface, absolute, look.light, look.fill, look.dark);
  if (!sprite_) return;
  // Centred by its size (the draw still adds the sprite's own offsets).
  const int32_t x = absolute.left + (Width() - sprite_->width) / 2 + look.shift;
  const int32_t y = absolute.top + (Height() - sprite_->height) / 2 + look.shift;
  sprite_->DrawSilhouette(surface, x, y, look.text);
}
