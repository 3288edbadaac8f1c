/*
 * Wraps malloc and free and builds string copies on them; when a copy cannot be allocated,
 * MemReplaceText still frees the old text and leaves null.
 */
#include "sys/memory.h"

#include <cstdlib>
#include <cstring>

void* MemAlloc(size_t size) { return std::malloc(size ? size : 1); }

void MemFree(void* block) { std::free(block); }

char* MemStrDup(const char* text) {
  if (!text) return nullptr;
  size_t length = std::strlen(text);
  char* copy = static_cast<char*>(MemAlloc(length + 1));
  if (copy) std::memcpy(copy, text, length + 1);
  return copy;
}

void MemReplaceText(char*& owned, const char* text) {
  char* copy = MemStrDup(text ? text : "");
  MemFree(owned);
  owned = copy;
}
