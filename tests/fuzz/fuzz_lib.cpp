// ".lib" text libraries. Every text of a library that loads is read to its end (a text
// that ran past the data block would be seen), a text is added to a free slot, and the
// library is written and read back with the same slots.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_input_file.h"
#include "sys/sys_file.h"
#include "text/text_library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SYS_FILE file;
  FUZZ_INPUT_FILE::Open(file, data, size);
  TEXT_LIBRARY library;
  if (!library.Read(file)) {
    if (library.Count() != 0 || library.GetText(0)) __builtin_trap();  // a refused library is empty
    return 0;
  }
  size_t total = 0;
  uint16_t freeSlot = TEXT_LIBRARY::NO_TEXT;
  for (uint32_t i = 0; i < library.Count(); ++i) {
    const char* text = library.GetText(static_cast<uint16_t>(i));
    if (text)
      total += std::strlen(text);
    else if (freeSlot == TEXT_LIBRARY::NO_TEXT)
      freeSlot = static_cast<uint16_t>(i);
  }
  if (library.GetText(library.Count())) __builtin_trap();
  if (freeSlot != TEXT_LIBRARY::NO_TEXT) library.AddText(freeSlot, "added");

  SYS_FILE out;
  out.Open(FUZZ_INPUT_FILE::ScratchPath());
  if (!out.Rewrite() || !library.Write(out) || !out.Seek(0)) __builtin_trap();
  TEXT_LIBRARY again;
  if (!again.Read(out) || again.Count() != library.Count()) __builtin_trap();  // what was written reads back
  for (uint32_t i = 0; i < library.Count(); ++i) {
    const char* a = library.GetText(static_cast<uint16_t>(i));
    const char* b = again.GetText(static_cast<uint16_t>(i));
    if ((a == nullptr) != (b == nullptr) || (a && std::strcmp(a, b) != 0)) __builtin_trap();
  }
  volatile size_t sink = total;
  (void)sink;
  return 0;
}
