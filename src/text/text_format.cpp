#include "text/text_format.h"

#include <algorithm>
#include <cstring>

namespace {

// What a placeholder asked for, once it was read completely.
struct PLACEHOLDER {
  bool leftAlign = false;
  bool zeroPad = false;
  int width = 0;
  int precision = -1;  // none
  char conversion = 0;
  size_t length = 0;   // characters of the format it spans, '%' included
};

constexpr int kMaxDigits = 2;  // widths and precisions of more digits are not placeholders

// Reads up to two digits; false when there are more.
bool ReadSmallNumber(const char* p, size_t* at, int* value) {
  int digits = 0;
  *value = 0;
  while (p[*at] >= '0' && p[*at] <= '9') {
    if (++digits > kMaxDigits) return false;
    *value = *value * 10 + (p[*at] - '0');
    ++*at;
  }
  return true;
}

// Parses the placeholder that starts at format[0] == '%'; false when it is not one we know.
bool ParsePlaceholder(const char* format, PLACEHOLDER* out) {
  size_t at = 1;
  for (; format[at] == '-' || format[at] == '0'; ++at) (format[at] == '-' ? out->leftAlign : out->zeroPad) = true;
  if (!ReadSmallNumber(format, &at, &out->width)) return false;
  if (format[at] == '.') {
    ++at;
    if (!ReadSmallNumber(format, &at, &out->precision)) return false;
  }
  const char c = format[at];
  if (c != 'd' && c != 'i' && c != 'u' && c != 's') return false;
  out->conversion = c;
  out->length = at + 1;
  return true;
}

std::string Digits(int64_t value, int precision) {
  const bool negative = value < 0;
  // Through the unsigned magnitude, so the most negative value has a magnitude too.
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude);
  if (precision == 0 && value == 0) digits.clear();
  if (precision > static_cast<int>(digits.size())) digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

std::string NumberField(int64_t value, const PLACEHOLDER& p) {
  std::string field = Digits(value, p.precision);
  const size_t width = static_cast<size_t>(p.width);
  if (field.size() >= width) return field;
  const size_t pad = width - field.size();
  if (p.leftAlign) return field + std::string(pad, ' ');
  if (p.zeroPad && p.precision < 0) {
    const size_t sign = field[0] == '-' ? 1 : 0;
    return field.insert(sign, pad, '0');
  }
  return std::string(pad, ' ') + field;
}

std::string TextField(const char* text, const PLACEHOLDER& p) {
  std::string field = text ? text : "";
  if (p.precision >= 0 && field.size() > static_cast<size_t>(p.precision)) field.resize(static_cast<size_t>(p.precision));
  const size_t width = static_cast<size_t>(p.width);
  if (field.size() >= width) return field;
  return p.leftAlign ? field + std::string(width - field.size(), ' ') : std::string(width - field.size(), ' ') + field;
}

std::string Field(const TEXT_ARG& arg, const PLACEHOLDER& p) {
  const bool wantsText = p.conversion == 's';
  if (arg.kind == TEXT_ARG::Kind::NUMBER) {
    if (wantsText) return TextField(Digits(arg.number, -1).c_str(), p);
    // %u shows the value's 32-bit pattern, as the game's counters are 32-bit.
    return NumberField(p.conversion == 'u' ? static_cast<int64_t>(static_cast<uint32_t>(arg.number)) : arg.number, p);
  }
  return TextField(arg.text, p);
}

}  // namespace

std::string FormatText(const char* format, std::initializer_list<TEXT_ARG> args) {
  std::string result;
  if (!format) return result;
  const TEXT_ARG* next = args.begin();
  for (const char* p = format; *p;) {
    if (*p != '%') {
      result += *p++;
      continue;
    }
    if (p[1] == '%') {
      result += '%';
      p += 2;
      continue;
    }
    PLACEHOLDER placeholder;
    if (!ParsePlaceholder(p, &placeholder) || next == args.end()) {
      result += *p++;  // not ours, or no value left: the '%' is plain text
      continue;
    }
    result += Field(*next++, placeholder);
    p += placeholder.length;
  }
  return result;
}

size_t FormatText(char* out, size_t size, const char* format, std::initializer_list<TEXT_ARG> args) {
  if (!out || size == 0) return 0;
  const std::string text = FormatText(format, args);
  const size_t length = std::min(text.size(), size - 1);
  std::memcpy(out, text.data(), length);
  out[length] = 0;
  return length;
}
