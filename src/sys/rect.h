#pragma once
// Rectangles in the Windows RECT layout: left, top, right, bottom as signed 32-bit values.
// Built from x, y, width, height, a rectangle of width w covers columns left .. left + w - 1
// when drawn; RectContains still counts the right and bottom edges as inside.
#include <cstdint>

#pragma pack(push, 1)
struct RECT {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};
#pragma pack(pop)
static_assert(sizeof(RECT) == 16);

void RectClear(RECT& r);
void RectSetXYWH(RECT& r, int32_t x, int32_t y, int32_t w, int32_t h);
void RectSetSize(RECT& r, int32_t w, int32_t h);
void RectOffset(RECT& r, int32_t dx, int32_t dy);
void RectMoveTo(RECT& r, int32_t x, int32_t y);
int RectContains(const RECT& r, int32_t x, int32_t y);
void RectInflate(RECT& r, int32_t dx, int32_t dy);
int RectIntersects(const RECT& r, const RECT& other);
int RectIntersection(const RECT& r, const RECT& other, RECT& out);
// The Windows PtInRect rule used by GUI hit tests: right and bottom edges excluded.
int PtInRect(const RECT& r, int32_t x, int32_t y);
