/*
 * Draws three picture elements for a unit, a single image and a button with two faces. Their
 * setters store the new state and invalidate the element, and Draw works out the look from that
 * state plus the hover or disabled flag. The unit and the button's pictures are borrowed pointers
 * that must outlive their use here, while the image element copies its sprite and does not need
 * the source afterwards.
 */
#include "ingame/game_view_small.h"

#include "ingame/game_button_paint.h"
#include "ingame/ggui_resources.h"
#include "world/units/unit.h"

namespace {

constexpr uint16_t GUI_SPRITE_SUB_STATE_1 = 176;
constexpr uint16_t GUI_SPRITE_SUB_STATE_2 = 179;

}  // namespace

void GUI_UNIT_ICON_VIEW::Init(const RECT& rect, uint16_t id, const UNIT* unit, uint16_t helpId) {
  GUI_ELEMENT::Init(rect, id, 0, helpId);
  unit_ = unit;
  framed_ = 0;
}

void GUI_UNIT_ICON_VIEW::SetUnit(const UNIT* unit) {
  // Compares the pointer only: a new type or sub-state inside the same unit does not invalidate
  // the view.
  if (unit == unit_) return;
  unit_ = unit;
  Invalidate();
}

void GUI_UNIT_ICON_VIEW::SetFramed(int32_t framed) {
  if (framed == framed_) return;
  framed_ = framed;
  Invalidate();
}

void GUI_UNIT_ICON_VIEW::Draw(GFX_SURFACE* surface) {
  DrawParentBackground(surface);
  const RECT box = AbsoluteRect();
  PaintSunkenFrame(surface, box);
  // The type is read at every draw, so a unit whose slot has become free leaves just the empty
  // frame.
  if (unit_ && unit_->type != UNIT_SLOT_FREE) {
    if (const GFX_BOB* icon = GuiUnitIcon(unit_->type)) icon->Draw(surface, box.left + Width() / 2, box.top + Height() / 2);
    // Other sub-states give 0, which means no mark and skips the sprite lookup.
    const uint16_t mark = unit_->subState == 1 ? GUI_SPRITE_SUB_STATE_1 : unit_->subState == 2 ? GUI_SPRITE_SUB_STATE_2 : 0;
    if (const GFX_BOB* sprite = mark ? GetGuiSprite(mark) : nullptr) sprite->Draw(surface, box.left + 2, box.top + 2);
  }
  const RECT inner{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
  // Disabled wins over framed, so a framed view shows no outline while it is disabled.
  if (IsDisabled())
    RemapBox(surface, inner, GetGuiColour(GAME_REMAP_DARK));
  else if (framed_)
    OutlineBox(surface, inner, GAME_HIGHLIGHT_COLOUR);
}

void GUI_IMAGE_ELEMENT::Init(const RECT& rect, uint16_t id, const GFX_BOB* sprite, uint16_t helpId) {
  GUI_ELEMENT::Init(rect, id, 0, helpId);
  SetImage(sprite);
}

void GUI_IMAGE_ELEMENT::SetImage(const GFX_BOB* sprite) {
  // Releasing first means that a null sprite, one without pixels or a failed Create does not leave
  // the old picture behind.
  image_.Release();
  if (sprite && sprite->pixels && image_.Create(sprite->width, sprite->height, sprite->pixels)) {
    image_.xOffset = sprite->xOffset;
    image_.yOffset = sprite->yOffset;
  }
  Invalidate();
}

void GUI_IMAGE_ELEMENT::Draw(GFX_SURFACE* surface) {
  DrawParentBackground(surface);
  if (!image_.pixels) return;
  const RECT box = AbsoluteRect();
  // Centred by its size; the copy's offsets are left out.
  const int32_t x = box.left + (Width() - image_.width) / 2 - image_.xOffset;
  // With height 60, an image 20 high and yOffset 3, y is top + 20 - 3 = top + 17.
  const int32_t y = box.top + (Height() - image_.height) / 2 - image_.yOffset;
  image_.DrawRemapped(surface, x, y, HasFlags(GUI_FLAG_HOVER) ? GetGuiColour(GAME_REMAP_HOVER) : nullptr);
}

void GUI_STATE_IMAGE_BUTTON::Init(const RECT& rect, uint16_t id, const GFX_BOB* background, const GFX_BOB* normal,
                                  const GFX_BOB* pressed, uint16_t helpId) {
  GUI_ELEMENT::Init(rect, id, 0, helpId);
  background_ = background;
  normal_ = normal;
  pressed_ = pressed;
  latched_ = 0;
}

void GUI_STATE_IMAGE_BUTTON::SetLatched(int32_t latched) {
  if (latched == latched_) return;
  latched_ = latched;
  Invalidate();
}

void GUI_STATE_IMAGE_BUTTON::Draw(GFX_SURFACE* surface) {
  const RECT box = AbsoluteRect();
  if (background_) background_->Draw(surface, box.left, box.top);
  // Hover and latch select the same face; if pressed_ is null, normal_ does not stand in for it.
  const GFX_BOB* face = HasFlags(GUI_FLAG_HOVER) || latched_ ? pressed_ : normal_;
  if (face) face->Draw(surface, box.left, box.top);
}
