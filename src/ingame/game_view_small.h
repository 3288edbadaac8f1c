#pragma once
// Three small picture elements of the side panel:
//   GUI_UNIT_ICON_VIEW      a sunken box with the icon of a unit's type, a mark in the corner
//                           while the unit's sub-state is 1 (sprite 176) or 2 (sprite 179),
//                           darkened while disabled or framed while flagged;
//   GUI_IMAGE_ELEMENT       a private copy of a sprite drawn centred over the window
//                           background, lit while hovered;
//   GUI_STATE_IMAGE_BUTTON  a button of three pictures: background, normal and pressed; the
//                           pressed one shows while hovered or latched.
#include <cstdint>

#include "gfx/gfx_bob.h"
#include "gui/gui_element.h"

struct UNIT;

class GUI_UNIT_ICON_VIEW : public GUI_ELEMENT {
 public:
  void Draw(GFX_SURFACE* surface) override;

  void Init(const RECT& rect, uint16_t id, const UNIT* unit, uint16_t helpId);
  // The unit is not owned; null shows the empty box.
  void SetUnit(const UNIT* unit);
  void SetFramed(int32_t framed);

  const UNIT* Unit() const { return unit_; }

 private:
  const UNIT* unit_ = nullptr;
  int32_t framed_ = 0;
};

class GUI_IMAGE_ELEMENT : public GUI_ELEMENT {
 public:
  void Draw(GFX_SURFACE* surface) override;

  // Keeps its own copy of the sprite (null: nothing to show).
  void Init(const RECT& rect, uint16_t id, const GFX_BOB* sprite, uint16_t helpId);
  void SetImage(const GFX_BOB* sprite);

  const GFX_BOB& Image() const { return image_; }

 private:
  GFX_BOB image_;
};

class GUI_STATE_IMAGE_BUTTON : public GUI_ELEMENT {
 public:
  void Draw(GFX_SURFACE* surface) override;

  // The three pictures are not owned; any may be null. Each is drawn at the element's top-left.
  void Init(const RECT& rect, uint16_t id, const GFX_BOB* background, const GFX_BOB* normal, const GFX_BOB* pressed,
            uint16_t helpId);
  void SetLatched(int32_t latched);
  int32_t Latched() const { return latched_; }

 private:
  const GFX_BOB* background_ = nullptr;
  const GFX_BOB* normal_ = nullptr;
  const GFX_BOB* pressed_ = nullptr;
  int32_t latched_ = 0;
};
