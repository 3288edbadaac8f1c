#pragma once
// TEXT_SCANNER: a cursor over a text buffer in memory, used to parse the keyword text files
// (the settings file and the mission scripts).
//
// The buffer need not be zero-terminated: the scan ends at base + length, and also at a zero
// byte, whichever comes first ("the end" below). No operation reads outside the buffer.
// Every read that finds nothing puts the cursor back where it was and returns 0.
//
// Characters are classified by a fixed 128-entry table indexed by the byte's low 7 bits, so
// a byte of 128 or more is classified as that byte minus 128:
//   letter  "A"-"Z", "a"-"z", "_" and ":"
//   digit   "0"-"9"
//   blank   the control characters 1-31, the blank and "("
// Everything else (0, 127, "!", "-", ".", "\", ")" ...) is none of these. A word character is
// a letter or a digit.
#include <cstddef>
#include <cstdint>

class TEXT_SCANNER {
 public:
  void Init(const char* buffer, int32_t length);

  static bool IsLetter(char c);
  static bool IsDigit(char c);
  static bool IsBlank(char c);
  static bool IsWordChar(char c);

  // Moves the cursor to the next `c` at or after it; 0 (cursor unchanged) when there is none.
  int SkipToChar(char c);
  // Moves the cursor to the next digit, or to the "-" right before it; 0 when there is none.
  int SkipToNumber();
  // Moves the cursor to the next word character; 0 when there is none.
  int SkipToWord();
  // The position of the next letter / blank at or after the cursor, or null; the cursor stays.
  const char* SkipToLetter() const;
  const char* SkipToBlank() const;

  // Reads the next decimal integer (skipping anything before it; a "-" right before the
  // digits makes it negative). Digits beyond the int32 range wrap around.
  int ReadInt(int32_t* value);
  // Copies the next run of word characters into `buffer` (at most capacity - 1 of them, then
  // a terminating zero; the rest of a longer word is passed over). 0 when there is no word.
  int ReadWord(char* buffer, size_t capacity);
  // As ReadWord, with "." and "\" also taken as part of the name.
  int ReadFileName(char* buffer, size_t capacity);
  // From the next word character up to a carriage return, line feed or the end, bounded like
  // ReadWord; the cursor stops at the line end. 0 when there is no word character.
  int ReadLine(char* buffer, size_t capacity);

  static size_t StringLength(const char* text);

  const char* Cursor() const { return cursor_; }

 private:
  bool AtEnd(const char* p) const { return p >= end_ || *p == 0; }
  // Skips to the next word character and copies the run of characters accepted by `take`.
  int ReadRun(char* buffer, size_t capacity, bool (*take)(char));

  const char* cursor_ = nullptr;
  const char* saved_ = nullptr;  // where a failed read puts the cursor back
  const char* base_ = nullptr;
  int32_t length_ = 0;
  const char* end_ = nullptr;    // base + length
};
