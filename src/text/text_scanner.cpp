/*
 * Walks a cursor through a text buffer and pulls out integers, words, file names and lines. Only
 * pointers are kept, so the buffer given to Init must stay alive and in place while scanning. A
 * read notes the cursor in saved_, lets a skip function find the start, then consumes characters
 * and leaves the cursor behind them for the next read. Word, file name and line reads share
 * ReadRun and differ only in the predicate that ends the run.
 */
#include "text/text_scanner.h"

#include <array>

namespace {

enum : uint8_t { CLASS_NONE = 0, CLASS_LETTER = 1, CLASS_DIGIT = 2, CLASS_BLANK = 4 };

constexpr std::array<uint8_t, 128> BuildClassTable() {
  std::array<uint8_t, 128> table{};
  for (int c = 1; c <= 32; ++c) table[c] = CLASS_BLANK;
  table['('] = CLASS_BLANK;
  for (int c = '0'; c <= '9'; ++c) table[c] = CLASS_DIGIT;
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = CLASS_LETTER;
  for (int c = 'a'; c <= 'z'; ++c) table[c] = CLASS_LETTER;
  table['_'] = CLASS_LETTER;
  table[':'] = CLASS_LETTER;
  return table;
}

constexpr std::array<uint8_t, 128> kClasses = BuildClassTable();

// The mask keeps the index within the 128 entries even for a negative char: byte 0xC1 becomes 0x41
// and counts as a letter.
uint8_t ClassOf(char c) { return kClasses[static_cast<uint8_t>(c) & 0x7F]; }

bool IsFileNameChar(char c) { return TEXT_SCANNER::IsWordChar(c) || c == '.' || c == '\\'; }
bool IsLineChar(char c) { return c != '\r' && c != '\n'; }

}  // namespace

void TEXT_SCANNER::Init(const char* buffer, int32_t length) {
  base_ = cursor_ = saved_ = buffer;
  // A null buffer or a length below 1 makes end_ equal base_, so AtEnd stops before a byte is
  // read.
  length_ = buffer && length > 0 ? length : 0;
  end_ = base_ + length_;
}

bool TEXT_SCANNER::IsLetter(char c) { return ClassOf(c) == CLASS_LETTER; }
bool TEXT_SCANNER::IsDigit(char c) { return ClassOf(c) == CLASS_DIGIT; }
bool TEXT_SCANNER::IsBlank(char c) { return ClassOf(c) == CLASS_BLANK; }
bool TEXT_SCANNER::IsWordChar(char c) { return (ClassOf(c) & (CLASS_LETTER | CLASS_DIGIT)) != 0; }

int TEXT_SCANNER::SkipToChar(char c) {
  for (const char* p = cursor_; !AtEnd(p); ++p) {
    if (*p == c) {
      cursor_ = p;
      return 1;
    }
  }
  return 0;
}

// After 5 is read from "5-3" the cursor stands on the minus, so the next ReadInt gives -3.
int TEXT_SCANNER::SkipToNumber() {
  for (const char* p = cursor_; !AtEnd(p); ++p) {
    if (!IsDigit(*p)) continue;
    // The sign may sit just before the cursor's start, but never before the buffer.
    if (p > base_ && p[-1] == '-') --p;
    cursor_ = p;
    return 1;
  }
  return 0;
}

int TEXT_SCANNER::SkipToWord() {
  for (const char* p = cursor_; !AtEnd(p); ++p) {
    if (IsWordChar(*p)) {
      cursor_ = p;
      return 1;
    }
  }
  return 0;
}

const char* TEXT_SCANNER::SkipToLetter() const {
  for (const char* p = cursor_; !AtEnd(p); ++p)
    if (IsLetter(*p)) return p;
  return nullptr;
}

const char* TEXT_SCANNER::SkipToBlank() const {
  for (const char* p = cursor_; !AtEnd(p); ++p)
    if (IsBlank(*p)) return p;
  return nullptr;
}

int TEXT_SCANNER::ReadInt(int32_t* value) {
  saved_ = cursor_;
  if (!SkipToNumber()) {
    cursor_ = saved_;
    return 0;
  }
  bool negative = false;
  if (*cursor_ == '-') {
    negative = true;
    ++cursor_;
  }
  // Unsigned arithmetic: values beyond the int32 range wrap instead of overflowing.
  uint32_t number = 0;
  while (!AtEnd(cursor_) && IsDigit(*cursor_)) {
    number = number * 10u + static_cast<uint32_t>(*cursor_ - '0');
    ++cursor_;
  }
  // For "-12" this turns 12 into 4294967284, which the cast reads as -12.
  if (negative) number = 0u - number;
  *value = static_cast<int32_t>(number);
  return 1;
}

int TEXT_SCANNER::ReadRun(char* buffer, size_t capacity, bool (*take)(char)) {
  saved_ = cursor_;
  if (capacity == 0 || !SkipToWord()) {
    cursor_ = saved_;
    return 0;
  }
  size_t stored = 0;
  while (!AtEnd(cursor_) && take(*cursor_)) {
    // One byte stays reserved for the zero: with capacity 4, HOUSE is stored as HOU, yet the
    // cursor passes the E.
    if (stored + 1 < capacity) buffer[stored++] = *cursor_;
    ++cursor_;
  }
  buffer[stored] = 0;
  return 1;
}

int TEXT_SCANNER::ReadWord(char* buffer, size_t capacity) { return ReadRun(buffer, capacity, IsWordChar); }

int TEXT_SCANNER::ReadFileName(char* buffer, size_t capacity) { return ReadRun(buffer, capacity, IsFileNameChar); }

// ReadRun starts at a word character, so empty lines and leading signs are skipped and the text
// may come from a later line.
int TEXT_SCANNER::ReadLine(char* buffer, size_t capacity) { return ReadRun(buffer, capacity, IsLineChar); }

size_t TEXT_SCANNER::StringLength(const char* text) {
  size_t length = 0;
  if (text)
    while (text[length]) ++length;
  return length;
}
