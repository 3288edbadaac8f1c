/*
 * Edits one line of text in a zero-filled heap buffer and mirrors each change in a text view. Keys
 * arrive as events from off-screen buttons, and OnEvent sorts them by id into typing, editing or a
 * report to the parent. Insert and SetText build a new buffer and swap it in, while RemoveAt
 * shifts bytes in place; RefreshView then passes the text and cursor on. Create has to run before
 * typing can work, because the view it makes supplies the font that decides which characters are
 * accepted.
 */
#include "menu/main_input_window.h"

#include <algorithm>
#include <cstring>

#include "gfx/gfx_font.h"
#include "gui/gui_style.h"
#include "gui/gui_virtual_button.h"
#include "menu/main_input_layout.h"
#include "menu/main_text_view.h"
#include "sys/memory.h"

namespace {

// The edit keys in the order they are bound.
struct EDIT_KEY {
  uint16_t id;
  uint8_t scanCode;
};
constexpr EDIT_KEY kEditKeys[] = {
    {INPUT_ID_ENTER, 0x1C},  {INPUT_ID_BACKSPACE, 0x0E}, {INPUT_ID_ESCAPE, 0x01},
    {INPUT_ID_INSERT, 0xD2}, {INPUT_ID_DELETE, 0xD3},    {INPUT_ID_RIGHT, 0xCD},
    {INPUT_ID_LEFT, 0xCB},   {INPUT_ID_HOME, 0xC7},      {INPUT_ID_END, 0xCF},
};

// The key buttons are pure key bindings, placed far off the screen.
constexpr RECT kOffScreen{2000, 2000, 2010, 2010};

// The largest text a buffer can take: the capacity is a 16-bit count of bytes.
constexpr size_t kMaxTextLength = 0xFFFE;

// A zero-filled block of `capacity` bytes (at least one, for the terminator).
char* NewBuffer(uint16_t capacity) {
  // Zero-filling lets callers copy characters without writing a terminator, as long as they leave
  // the last byte alone.
  const size_t size = std::max<size_t>(capacity, 1);
  auto* buffer = static_cast<char*>(MemAlloc(size));
  if (buffer) std::memset(buffer, 0, size);
  return buffer;
}

}  // namespace

Z_MAIN_INPUT_WINDOW::~Z_MAIN_INPUT_WINDOW() { Clear(); }

void Z_MAIN_INPUT_WINDOW::DrawBackground(GFX_SURFACE*) {}

// The view belongs to the element list that GUI_WINDOW::Clear empties, so its pointer is just
// dropped here, not deleted.
void Z_MAIN_INPUT_WINDOW::Clear() {
  MemFree(text_);
  GUI_WINDOW::Clear();
  text_ = nullptr;
  capacity_ = 0;
  cursor_ = 0;
  view_ = nullptr;
  resultId_ = 0;
}

void Z_MAIN_INPUT_WINDOW::Create(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t style,
                                 uint16_t capacity, uint16_t resultId, const uint8_t* backgroundRemap,
                                 const uint8_t* caretRemap) {
  // Clearing first lets Create be called again on a window already in use without leaking the old
  // buffer.
  Clear();
  Init(left, top, right, bottom, style);
  view_ = new Z_MAIN_TEXT_VIEW;
  view_->Init(RECT{0, 0, right - left, bottom - top}, "", style, 1, MAIN_ALIGN_LEFT);
  view_->SetBackgroundRemap(backgroundRemap);
  view_->SetCaretRemap(caretRemap);
  AddElement(view_);
  capacity_ = std::max<uint16_t>(capacity, 1);
  resultId_ = resultId;
  AddKeyButtons();
  // If this allocation fails, Text() yields "" and Insert refuses every character until SetText
  // manages to allocate a buffer.
  text_ = NewBuffer(capacity_);
  RefreshView();
}

void Z_MAIN_INPUT_WINDOW::AddKeyButtons() {
  for (int row = 0; row < INPUT_KEY_COUNT; ++row) {
    auto* key = new GUI_VIRTUAL_BUTTON;
    // The id carries the layout row, which OnEvent recovers by subtraction. The 48 rows take ids
    // 50000 to 50047, clear of the edit keys from 50100.
    key->Init(kOffScreen, static_cast<uint16_t>(INPUT_ID_FIRST_CHARACTER + row), kInputKeyLayout[row].scanCode);
    AddElement(key);
  }
  for (const EDIT_KEY& edit : kEditKeys) {
    auto* key = new GUI_VIRTUAL_BUTTON;
    key->Init(kOffScreen, edit.id, edit.scanCode);
    AddElement(key);
  }
}

void Z_MAIN_INPUT_WINDOW::SetText(const char* text) {
  if (text) {
    // The cap keeps length + 1 at 0xFFFF or below, so the cast to 16 bits loses nothing.
    const size_t length = std::min(std::strlen(text), kMaxTextLength);
    const uint16_t capacity = std::max<uint16_t>(capacity_, static_cast<uint16_t>(length + 1));
    // The copy is made before the old buffer is freed, so a failed allocation keeps the old text,
    // and the argument may point into the current text.
    if (char* buffer = NewBuffer(capacity)) {
      std::memcpy(buffer, text, length);
      MemFree(text_);
      text_ = buffer;
      capacity_ = capacity;
    }
  } else if (text_) {
    text_[0] = '\0';
  }
  cursor_ = 0;
  RefreshView();
}

void Z_MAIN_INPUT_WINDOW::RefreshView() {
  if (!view_) return;
  view_->SetText(Text());
  view_->SetCaret(cursor_);
}

uint16_t Z_MAIN_INPUT_WINDOW::TextLength() const { return static_cast<uint16_t>(std::strlen(Text())); }

// Shift wins when Shift and Alt are both held. The row is not checked here; OnEvent passes 0 to
// 47.
char Z_MAIN_INPUT_WINDOW::CharacterFor(int row, uint32_t modifiers) {
  const INPUT_KEY_ROW& key = kInputKeyLayout[row];
  if (modifiers & GUI_MOD_SHIFT) return key.shift;
  if (modifiers & GUI_MOD_ALT) return key.alt;
  return key.plain;
}

int Z_MAIN_INPUT_WINDOW::OnEvent(uint16_t id, uint16_t event, uint32_t modifiers) {
  if (event != GUI_EVENT_KEY) return GUI_WINDOW::OnEvent(id, event, modifiers);
  if (id >= INPUT_ID_FIRST_CHARACTER && id < INPUT_ID_FIRST_CHARACTER + INPUT_KEY_COUNT) {
    Insert(CharacterFor(id - INPUT_ID_FIRST_CHARACTER, modifiers));
    return 1;
  }
  // This test must precede the range test below, because the Escape id, 50102, lies inside that
  // range.
  if (id == INPUT_ID_ENTER || id == INPUT_ID_ESCAPE) return GUI_WINDOW::OnEvent(resultId_, GUI_EVENT_KEY, modifiers);
  if (id >= INPUT_ID_BACKSPACE && id <= INPUT_ID_END) {
    EditKey(id);
    return 1;
  }
  return GUI_WINDOW::OnEvent(id, event, modifiers);
}

void Z_MAIN_INPUT_WINDOW::EditKey(uint16_t id) {
  switch (id) {
    case INPUT_ID_BACKSPACE:
      if (cursor_ > 0) {
        // Removing comes before the cursor step: "abc" with the cursor at 2 loses the b at index
        // 1, and the cursor then stands at 1, before the c.
        RemoveAt(static_cast<uint16_t>(cursor_ - 1));
        --cursor_;
      }
      break;
    case INPUT_ID_DELETE:
      RemoveAt(cursor_);
      break;
    case INPUT_ID_LEFT:
      if (cursor_ > 0) --cursor_;
      break;
    case INPUT_ID_RIGHT:
      MoveRight();
      break;
    case INPUT_ID_HOME:
      cursor_ = 0;
      break;
    case INPUT_ID_END:
      cursor_ = TextLength();
      break;
    default:  // Insert: no overwrite mode
      break;
  }
  RefreshView();
}

void Z_MAIN_INPUT_WINDOW::MoveRight() {
  // The cursor stops on the last character a full buffer can hold: with capacity 8 that is index
  // 6, so the next key typed there replaces that character. End can go one further, to 7, where
  // Insert drops what is typed.
  if (cursor_ + 2 < capacity_ && cursor_ < TextLength()) ++cursor_;
}

void Z_MAIN_INPUT_WINDOW::RemoveAt(uint16_t index) {
  const uint16_t length = TextLength();
  if (!text_ || index >= length) return;
  // The count includes the terminator: removing index 1 of "abc" moves two bytes, the c and the
  // zero.
  std::memmove(text_ + index, text_ + index + 1, length - index);
}

bool Z_MAIN_INPUT_WINDOW::HasGlyph(char character) const {
  if (character == ' ') return true;
  const GUI_TEXT_STYLE* style = view_ ? view_->Style() : nullptr;
  // The cast keeps characters above 127 from reaching the font as negative numbers.
  return style && style->font && style->font->CharAdvance(static_cast<uint8_t>(character)) != 0;
}

bool Z_MAIN_INPUT_WINDOW::FitsWidth(const char* text) const {
  const GUI_TEXT_STYLE* style = view_ ? view_->Style() : nullptr;
  // With no font to measure by, nothing fits, so Insert refuses even a space.
  if (!style || !style->font) return false;
  return style->font->TextWidth(text) <= Width();
}

void Z_MAIN_INPUT_WINDOW::Insert(char character) {
  // The last byte of the buffer is the terminator's: a character that would go there is
  // dropped, so the text is always terminated within the buffer.
  if (!text_ || !HasGlyph(character) || cursor_ + 1 >= capacity_) return;
  // The new text is assembled in a second buffer, so a refusal for width leaves the current text
  // untouched.
  char* buffer = NewBuffer(capacity_);
  if (!buffer) return;
  const size_t keep = static_cast<size_t>(capacity_) - 1;  // characters the buffer can hold
  const size_t length = TextLength();
  // Without this clamp the unsigned length - cursor_ below could wrap to a huge count.
  if (cursor_ > length) cursor_ = static_cast<uint16_t>(length);
  std::memcpy(buffer, text_, cursor_);
  buffer[cursor_] = character;
  // The rest moves right by one; in a full buffer its last character falls off.
  const size_t rest = std::min(length - cursor_, keep - cursor_ - 1);
  // With capacity 5, typing x at cursor 1 of "abcd" copies min(3, 2) = 2 characters and gives
  // "axbc"; the d is lost.
  std::memcpy(buffer + cursor_ + 1, text_ + cursor_, rest);
  if (!FitsWidth(buffer)) {
    MemFree(buffer);
    return;
  }
  MemFree(text_);
  text_ = buffer;
  // Must follow the swap, since MoveRight measures the new text.
  MoveRight();
  RefreshView();
}
