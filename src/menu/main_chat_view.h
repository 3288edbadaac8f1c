#pragma once
// Z_MAIN_CHAT_VIEW: the newest lines of the lobby chat on a darkened panel. The lines are
// kept joined by '|' in one text, at most the maximum line count of them: appending a line
// beyond it drops the oldest.
#include <cstdint>

#include "gui/gui_element.h"

class Z_MAIN_CHAT_VIEW : public GUI_ELEMENT {
 public:
  Z_MAIN_CHAT_VIEW() = default;
  ~Z_MAIN_CHAT_VIEW() override;

  void Draw(GFX_SURFACE* surface) override;

  // ClearFields; the element's Init (id 0, no help); passive; the maximum line count (at
  // least 1).
  void Init(const RECT& rect, uint8_t textStyle, uint16_t maxLines);
  // A null or empty line is not added.
  void AppendLine(const char* line);
  // Frees the text; invalidates.
  void ClearText();
  // Text null, maximum 1.
  void ClearFields();
  void Release();

  const char* Text() const { return text_; }
  uint16_t MaxLines() const { return maxLines_; }

 private:
  void KeepNewestLines();

  char* text_ = nullptr;  // owned (MemAlloc): the lines joined by '|'
  uint16_t maxLines_ = 1;
};
