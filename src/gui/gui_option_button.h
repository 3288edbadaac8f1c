#pragma once
// GUI_OPTION_BUTTON: an on/off option drawn as "O text", with an "X" over the "O" while it
// is on. The owner toggles it in its event handler.
#include <cstdint>

#include "gui/gui_element.h"

class GUI_OPTION_BUTTON : public GUI_ELEMENT {
 public:
  GUI_OPTION_BUTTON() = default;
  ~GUI_OPTION_BUTTON() override;

  void Draw(GFX_SURFACE* surface) override;

  // No help; the text is copied.
  void Init(const RECT& rect, const char* text, uint16_t id, uint8_t textStyle, int state, uint8_t hotkey);
  void SetText(const char* text);
  void Toggle();
  void SetState(int state);

  const char* Text() const { return text_; }
  int State() const { return state_; }

 private:
  char* text_ = nullptr;  // owned (MemAlloc)
  int32_t state_ = 0;     // 0 off, 1 on
};
