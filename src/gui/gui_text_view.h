#pragma once
// GUI_TEXT_VIEW: a passive text in its rect, wrapped at the first character that would
// overflow the width ('|' starts a new line, '~' draws the next glyph in colour 5).
// Alignment 0: left, centred vertically; 1: left from the top; 2: each line centred
// horizontally, the first line centred vertically.
#include <cstdint>

#include "gui/gui_element.h"

constexpr int32_t GUI_ALIGN_LEFT = 0;
constexpr int32_t GUI_ALIGN_TOP_LEFT = 1;
constexpr int32_t GUI_ALIGN_CENTRE = 2;

class GUI_TEXT_VIEW : public GUI_ELEMENT {
 public:
  GUI_TEXT_VIEW() = default;
  // Id 0, no help, passive; the text is copied.
  GUI_TEXT_VIEW(const RECT& rect, const char* text, uint8_t textStyle, int32_t alignment);
  ~GUI_TEXT_VIEW() override;

  void Draw(GFX_SURFACE* surface) override;

  // The old text is freed; a null or empty text leaves none; invalidates.
  void SetText(const char* text);
  void SetAlignment(int32_t alignment);
  const char* Text() const { return text_; }
  int32_t Alignment() const { return alignment_; }

 private:
  void DrawLines(GFX_SURFACE* surface, const GUI_TEXT_STYLE& style);

  char* text_ = nullptr;  // owned (MemAlloc); null when empty
  int32_t alignment_ = 0;
};
