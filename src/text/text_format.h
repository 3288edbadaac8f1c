#pragma once
// FormatText: fills the number and text placeholders of a text from a text library.
//
// Texts come from data files, so they are never handed to printf: a stray "%n" or "%s"
// there would read or write memory the caller never passed. This formatter replaces only
// the placeholders it knows and copies everything else as it stands:
//   %%                    a percent sign
//   %d %i %u              the next value as a decimal number
//   %s                    the next value as text
// with optional flags '-' (align left) and '0' (pad numbers with zeros), a width of at most
// two digits and a precision of at most two digits (%2.2d: at least two digits; %.5s: at most
// five characters). Anything else, among it "%n", "%x", "%ld", "%99999d" and a '%' at the
// end of the text, is ordinary text. A placeholder without a value left is copied as it
// stands; a number where text is asked for is written in digits and a text where a number is
// asked for is written as text, so a library with the wrong placeholders shows odd words but
// never reads beyond the values given. A null text (format or value) counts as empty.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

struct TEXT_ARG {
  enum class Kind { NUMBER, TEXT };
  Kind kind;
  int64_t number = 0;
  const char* text = nullptr;

  TEXT_ARG(int32_t value) : kind(Kind::NUMBER), number(value) {}
  TEXT_ARG(uint32_t value) : kind(Kind::NUMBER), number(value) {}
  TEXT_ARG(int64_t value) : kind(Kind::NUMBER), number(value) {}
  TEXT_ARG(const char* value) : kind(Kind::TEXT), text(value) {}
};

// The filled text.
std::string FormatText(const char* format, std::initializer_list<TEXT_ARG> args);
// The filled text cut to size - 1 bytes and zero-terminated in `out` (nothing is written
// when size is 0); returns the length written.
size_t FormatText(char* out, size_t size, const char* format, std::initializer_list<TEXT_ARG> args);
