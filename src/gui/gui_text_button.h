#pragma once
// GUI_TEXT_BUTTON: a push button with a centred text on a filled rect in a two-pixel bevel.
// It looks pressed while a button or its key is down on it and lights its text while
// hovered; disabled it draws in the next colours of its style.
#include <cstdint>

#include "gui/gui_element.h"

class GUI_TEXT_BUTTON : public GUI_ELEMENT {
 public:
  GUI_TEXT_BUTTON() = default;
  ~GUI_TEXT_BUTTON() override;

  void Draw(GFX_SURFACE* surface) override;

  // No help; the text is copied.
  void Init(const RECT& rect, const char* text, uint16_t id, uint8_t textStyle, uint8_t hotkey);
  void SetText(const char* text);
  const char* Text() const { return text_; }

 private:
  char* text_ = nullptr;  // owned (MemAlloc)
};
