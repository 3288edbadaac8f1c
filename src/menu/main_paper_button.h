#pragma once
// Z_MAIN_TEXT_PAPER_BUTTON: the flat button on the briefing paper: only its text on the
// desktop's background (the paper and the map under it). Hovered or pressed, or in a style
// without the glyphs' own colours, the text is drawn as a shadow in colour 0 one pixel to
// the left and the text in colour 4 over it; otherwise in the glyphs' own colours.
#include <cstdint>

#include "gui/gui_element.h"

class Z_MAIN_TEXT_PAPER_BUTTON : public GUI_ELEMENT {
 public:
  Z_MAIN_TEXT_PAPER_BUTTON() = default;
  // Takes text `textNumber` from the menu text library (none when it is missing).
  Z_MAIN_TEXT_PAPER_BUTTON(const RECT& rect, uint16_t id, uint16_t textNumber, uint8_t textStyle, uint8_t hotkey);
  ~Z_MAIN_TEXT_PAPER_BUTTON() override;

  void Draw(GFX_SURFACE* surface) override;

  // ClearFields, the element's Init (help id 0), the hotkey, SetText.
  void Init(const RECT& rect, uint16_t id, const char* text, uint8_t textStyle, uint8_t hotkey);
  void SetText(const char* text);
  void ClearFields();
  void Release();

  const char* Text() const { return text_; }

 private:
  char* text_ = nullptr;  // owned (MemAlloc)
};
