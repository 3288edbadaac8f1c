#pragma once
// Raw memory blocks for buffers and string copies. Objects use new/delete; blocks from
// MemAlloc go back only through MemFree. The two are never mixed.
#include <cstddef>

void* MemAlloc(size_t size);
void MemFree(void* block);
// A heap copy of `text` (length + 1 bytes) from MemAlloc; null for a null text.
char* MemStrDup(const char* text);
// Replaces the owned copy `owned` by a copy of `text` (an empty text for a null one); the
// old copy is freed only after the new one is made, so `text` may point into it.
void MemReplaceText(char*& owned, const char* text);
