// The text scanner behind "setup.cfg" and the mission scripts, over a buffer that is not
// zero-terminated (libFuzzer's input is exactly sized, so a read past it is seen). The
// first byte picks the order in which the scanner's reads are tried; the scan goes on
// until a whole round of reads moves the cursor no further (a round may step back onto a
// "-" and read forward again, so rounds are also bounded by the length).
#include <cstddef>
#include <cstdint>

#include "text/text_scanner.h"

namespace {
constexpr int OPERATIONS = 11;

// One read; true when it moved the cursor.
bool Apply(TEXT_SCANNER& scanner, int operation) {
  const char* before = scanner.Cursor();
  char buffer[16];
  int32_t value;
  switch (operation) {
    case 0: scanner.SkipToChar('!'); break;
    case 1: scanner.SkipToNumber(); break;
    case 2: scanner.SkipToWord(); break;
    case 3: {
      const char* letter = scanner.SkipToLetter();
      const char* blank = scanner.SkipToBlank();
      if ((letter && !TEXT_SCANNER::IsLetter(*letter)) || (blank && !TEXT_SCANNER::IsBlank(*blank)))
        __builtin_trap();
      break;
    }
    case 4: scanner.ReadInt(&value); break;
    case 5: scanner.ReadWord(buffer, sizeof buffer); break;
    case 6: scanner.ReadWord(buffer, 1); break;
    case 7: scanner.ReadFileName(buffer, 5); break;
    case 8: scanner.ReadLine(buffer, sizeof buffer); break;
    case 9: scanner.ReadWord(buffer, 0); break;
    default: scanner.SkipToChar('\n'); break;
  }
  // The cursor only moves forward, except that a number's "-" just before it is taken in.
  if (scanner.Cursor() < before && !(scanner.Cursor() == before - 1 && *scanner.Cursor() == '-')) __builtin_trap();
  return scanner.Cursor() != before;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int order = data[0];
  const char* text = reinterpret_cast<const char*>(data + 1);
  const int32_t length = static_cast<int32_t>(size - 1);
  TEXT_SCANNER scanner;
  scanner.Init(text, length);
  for (int32_t round = 0, moved = 1; moved && round <= length + 1; ++round) {
    moved = 0;
    for (int k = 0; k < OPERATIONS; ++k) moved |= Apply(scanner, (k * (order | 1) + order) % OPERATIONS);
    if (scanner.Cursor() < text || scanner.Cursor() > text + length) __builtin_trap();
  }
  return 0;
}
