#pragma once
// G_SWITCH_BUTTON: an on/off switch drawn as its label behind an "O", with an "X" over the
// "O" while on (the recipient and alliance switches of the message window). Hovered, it
// lights up.
#include <cstdint>

#include "gui/gui_element.h"

class G_SWITCH_BUTTON : public GUI_ELEMENT {
 public:
  G_SWITCH_BUTTON() = default;
  ~G_SWITCH_BUTTON() override { Release(); }

  void Draw(GFX_SURFACE* surface) override;

  void Init(const RECT& rect, uint16_t id, const char* label, uint8_t textStyle, int32_t state);
  // Replaces the copy of the label; always invalidates.
  void SetText(const char* label);
  void SetState(int32_t state);
  // Flips the state; always invalidates. Returns the new state.
  int32_t Toggle();
  // No label, off.
  void Clear();
  // Frees the label, then Clear.
  void Release();

  const char* Text() const { return label_; }
  int32_t State() const { return state_; }

 private:
  char* label_ = nullptr;
  int32_t state_ = 0;
};
