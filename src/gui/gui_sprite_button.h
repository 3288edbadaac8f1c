#pragma once
// GUI_SPRITE_BUTTON: a push button like GUI_TEXT_BUTTON with a centred sprite, drawn as a
// silhouette in the text colour, in place of the text. The sprite is not owned.
#include <cstdint>

#include "gui/gui_element.h"

class GFX_BOB;

class GUI_SPRITE_BUTTON : public GUI_ELEMENT {
 public:
  GUI_SPRITE_BUTTON() = default;

  void Draw(GFX_SURFACE* surface) override;

  // No help.
  void Init(const RECT& rect, const GFX_BOB* sprite, uint16_t id, uint8_t textStyle, uint8_t hotkey);
  void SetSprite(const GFX_BOB* sprite);
  const GFX_BOB* Sprite() const { return sprite_; }

 private:
  const GFX_BOB* sprite_ = nullptr;
};
