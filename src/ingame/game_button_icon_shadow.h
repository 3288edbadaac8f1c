#pragma once
// G_ICON_SHADOW_BUTTON: a sunken square with an icon in the middle, used for the house and
// tool buttons of the build page, the store's ware buttons and the school's queue. It can
// show a number under the icon (the icon moves up to make room), a marker in the top-right
// corner, a selection frame and a caption along the bottom. Disabled, it shows the "not
// available" sign instead of the icon; hovered, its inside lights up.
#include <cstdint>

#include "gui/gui_element.h"

class GFX_BOB;

class G_ICON_SHADOW_BUTTON : public GUI_ELEMENT {
 public:
  static constexpr int32_t NO_NUMBER = -1;

  G_ICON_SHADOW_BUTTON() = default;
  ~G_ICON_SHADOW_BUTTON() override { Release(); }

  void Draw(GFX_SURFACE* surface) override;

  // Clear, then the element with text style 1 and the help id; the icon is drawn through
  // the remap (null: its own colours).
  void Init(const RECT& rect, uint16_t id, const GFX_BOB* icon, uint16_t helpId, const uint8_t* iconRemap,
            uint8_t hotkey);
  // -1 hides the number; 0 shows "-".
  void SetNumber(int32_t number);
  void SetMarker(int32_t marker);
  void SetSelected(int32_t selected);
  void SetIcon(const GFX_BOB* icon);
  void SetIconRemap(const uint8_t* remap);
  // Flips the selection; always invalidates. Returns the new value.
  int32_t ToggleSelected();
  // Copies the caption and shows it; always invalidates.
  void SetCaption(const char* caption);
  void HideCaption();
  // An extra value kept with the button for its owner (not drawn); invalidates.
  void SetAux(uint8_t value);
  void ClearAux();
  // No icon, no remap, not selected, no caption, no extra value, marker 0, no number.
  void Clear();
  // Frees the caption, then Clear.
  void Release();

  const GFX_BOB* Icon() const { return icon_; }
  int32_t Number() const { return number_; }
  int32_t Marker() const { return marker_; }
  int32_t Selected() const { return selected_; }
  const char* Caption() const { return caption_; }
  bool HasAux() const { return hasAux_ != 0; }
  uint8_t Aux() const { return aux_; }

 private:
  const GFX_BOB* icon_ = nullptr;
  const uint8_t* iconRemap_ = nullptr;
  int32_t selected_ = 0;
  int32_t captionShown_ = 0;
  int32_t hasAux_ = 0;
  int32_t marker_ = 0;
  uint8_t aux_ = 0;
  char* caption_ = nullptr;
  int32_t number_ = NO_NUMBER;
};
