#pragma once
// Z_MAIN_TEXT_VIEW: a passive text in the menu: one or more lines ('|' starts a new one) on
// the desktop's background, optionally darkened through a remap table, and optionally with
// a caret: the character cell at the caret index shown through a second remap table (the
// text-entry window uses it; a caret at the end of the text is a blank's width).
#include <cstdint>

#include "gui/gui_element.h"

// Alignments: left and centred vertically; top-left; any other value centres both ways.
constexpr uint8_t MAIN_ALIGN_LEFT = 0;
constexpr uint8_t MAIN_ALIGN_TOP_LEFT = 1;
constexpr uint8_t MAIN_ALIGN_CENTRE = 2;

class Z_MAIN_TEXT_VIEW : public GUI_ELEMENT {
 public:
  Z_MAIN_TEXT_VIEW() = default;
  ~Z_MAIN_TEXT_VIEW() override;

  void Draw(GFX_SURFACE* surface) override;

  // ClearFields; the element's Init (id 0, no help); passive; SetText; alignment and
  // background flag. The owner then sets the remap tables it wants.
  void Init(const RECT& rect, const char* text, uint8_t textStyle, int32_t background, uint8_t alignment);
  // Frees the old copy; a null text leaves none, any other is copied; invalidates.
  void SetText(const char* text);
  // Caret on at the index; nothing happens when it is already on there.
  void SetCaret(uint16_t index);
  // Neither table is owned; null means "no remap".
  void SetBackgroundRemap(const uint8_t* table) { backgroundRemap_ = table; }
  void SetCaretRemap(const uint8_t* table) { caretRemap_ = table; }
  // Text, caret and both remap tables cleared.
  void ClearFields();
  // Frees the text, then ClearFields.
  void Release();

  const char* Text() const { return text_; }
  uint8_t Alignment() const { return alignment_; }
  int32_t Background() const { return background_; }
  int32_t CaretOn() const { return caretOn_; }
  uint16_t CaretIndex() const { return caretIndex_; }
  const uint8_t* BackgroundRemap() const { return backgroundRemap_; }
  const uint8_t* CaretRemap() const { return caretRemap_; }

 private:
  void DrawCaret(GFX_SURFACE* surface, const GFX_FONT& font, int32_t x);

  char* text_ = nullptr;  // owned (MemAlloc), may be null
  uint8_t alignment_ = MAIN_ALIGN_LEFT;
  int32_t background_ = 0;
  int32_t caretOn_ = 0;
  uint16_t caretIndex_ = 0;
  const uint8_t* backgroundRemap_ = nullptr;
  const uint8_t* caretRemap_ = nullptr;
};
