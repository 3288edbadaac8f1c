#pragma once
// Z_MAIN_INPUT_WINDOW: a one-line text editor driven entirely by bound keys: the 48
// character keys of the layout table (plain, Shift and Alt columns), Left, Right, Home,
// End, Backspace and Delete; Enter and Esc both report the window's result id (event 7,
// the modifiers of the key) to the parent. The text lives in a buffer of `capacity` bytes
// that always keeps its terminator: it holds at most capacity - 1 characters, a character
// typed into a full buffer pushes the last one out, and one that would go to the last byte
// is dropped. A character without a glyph in the view's font, or one that would make the
// text wider than the window, is refused. The menu uses it for player and session names,
// the in-game message window for chat lines.
#include <cstdint>

#include "gui/gui_window.h"

class Z_MAIN_TEXT_VIEW;

// Element ids: the character keys (+ row of the layout table) and the edit keys.
constexpr uint16_t INPUT_ID_FIRST_CHARACTER = 50000;
constexpr uint16_t INPUT_ID_ENTER = 50100;
constexpr uint16_t INPUT_ID_BACKSPACE = 50101;
constexpr uint16_t INPUT_ID_ESCAPE = 50102;
constexpr uint16_t INPUT_ID_INSERT = 50103;
constexpr uint16_t INPUT_ID_DELETE = 50104;
constexpr uint16_t INPUT_ID_LEFT = 50105;
constexpr uint16_t INPUT_ID_RIGHT = 50106;
constexpr uint16_t INPUT_ID_HOME = 50107;
constexpr uint16_t INPUT_ID_END = 50108;

class Z_MAIN_INPUT_WINDOW : public GUI_WINDOW {
 public:
  Z_MAIN_INPUT_WINDOW() = default;
  // Clear, then the window.
  ~Z_MAIN_INPUT_WINDOW() override;

  // The text view paints the window's background.
  void DrawBackground(GFX_SURFACE* surface) override;
  int OnEvent(uint16_t id, uint16_t event, uint32_t modifiers) override;
  // Frees the text buffer, clears the window, every field zero.
  void Clear() override;

  // The window at the absolute rect, in the style (window style and the view's text style),
  // with a buffer of `capacity` bytes (at least 1) holding the empty text. The view
  // darkens its background with `backgroundRemap` and shows the caret through `caretRemap`
  // (neither owned, either may be null).
  void Create(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t style, uint16_t capacity,
              uint16_t resultId, const uint8_t* backgroundRemap, const uint8_t* caretRemap);
  // A copy of the text (the capacity grows to hold it); null empties the buffer. Cursor 0.
  void SetText(const char* text);
  // The view shows the buffer and the caret at the cursor.
  void RefreshView();

  // The text typed so far ("" when there is no buffer).
  const char* Text() const { return text_ ? text_ : ""; }
  uint16_t Capacity() const { return capacity_; }
  uint16_t Cursor() const { return cursor_; }
  uint16_t ResultId() const { return resultId_; }
  Z_MAIN_TEXT_VIEW* View() const { return view_; }

 private:
  void AddKeyButtons();
  uint16_t TextLength() const;
  // The character key of the layout row in the column the modifiers choose.
  static char CharacterFor(int row, uint32_t modifiers);
  void Insert(char character);
  bool HasGlyph(char character) const;
  bool FitsWidth(const char* text) const;
  void EditKey(uint16_t id);
  void MoveRight();
  void RemoveAt(uint16_t index);

  char* text_ = nullptr;  // owned (MemAlloc), capacity_ bytes, zero-terminated
  uint16_t capacity_ = 0;
  uint16_t cursor_ = 0;
  Z_MAIN_TEXT_VIEW* view_ = nullptr;  // owned through the element list
  uint16_t resultId_ = 0;
};
