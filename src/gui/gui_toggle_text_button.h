#pragma once
// GUI_TOGGLE_TEXT_BUTTON: a text button with an on/off state: while on it looks sunk in
// (text moved down-right, dark fill); the owner sets or toggles the state.
#include <cstdint>

#include "gui/gui_element.h"

class GUI_TOGGLE_TEXT_BUTTON : public GUI_ELEMENT {
 public:
  GUI_TOGGLE_TEXT_BUTTON() = default;
  ~GUI_TOGGLE_TEXT_BUTTON() override;

  void Draw(GFX_SURFACE* surface) override;

  // No help; the text is copied.
  void Init(const RECT& rect, const char* text, uint16_t id, uint8_t textStyle, int state, uint8_t hotkey);
  void SetText(const char* text);
  void SetState(int state);
  void Toggle();

  const char* Text() const { return text_; }
  int State() const { return state_; }

 private:
  char* text_ = nullptr;  // owned (MemAlloc)
  int32_t state_ = 0;
};
