/*
 * Holds a sprite of one byte per pixel in its own buffer, paints it onto a surface, fills it from
 * other images and stores it in files. The plain, remapped, silhouette and opaque draws share
 * DrawClipped, which adds the sprite's offsets, cuts the rectangle with Clip and hands each
 * visible run to a pixel rule; the scaled and sheared draws have loops of their own. Create must
 * supply the buffer before pixels are copied in, and it resets the offsets, so these are set after
 * it.
 */
#include "gfx/gfx_bob.h"

#include <cstdint>
#include <cstring>

#include "gfx/gfx_surface.h"
#include "sys/memory.h"
#include "sys/sys_file.h"

namespace {

// The pixel rules of the clipped rectangle draws. Each is a plain byte loop over one
// visible run of a source row; the transparent ones test for 0 per pixel.
struct PlainPixels {
  void operator()(uint8_t* target, const uint8_t* source, int32_t count) const {
    for (int32_t i = 0; i < count; ++i)
      if (source[i]) target[i] = source[i];
  }
};

struct RemappedPixels {
  const uint8_t* table;
  void operator()(uint8_t* target, const uint8_t* source, int32_t count) const {
    // Transparency is decided on the source value, before the lookup: entry 0 of the table is
    // never read, and a pixel that the table maps to 0 is still written.
    for (int32_t i = 0; i < count; ++i)
      if (source[i]) target[i] = table[source[i]];
  }
};

struct SilhouettePixels {
  uint8_t colour;
  void operator()(uint8_t* target, const uint8_t* source, int32_t count) const {
    for (int32_t i = 0; i < count; ++i)
      if (source[i]) target[i] = colour;
  }
};

struct OpaquePixels {
  void operator()(uint8_t* target, const uint8_t* source, int32_t count) const {
    // Zeros are copied too, so the sprite's whole rectangle covers the target.
    std::memcpy(target, source, static_cast<size_t>(count));
  }
};

// A draw position: the caller's position plus the sprite's offset, summed in 64 bits. False
// when it lies outside the 32-bit range, where no part of any sprite can meet a surface.
bool OffsetPosition(int32_t position, int32_t offset, int32_t* sum) {
  const int64_t wide = static_cast<int64_t>(position) + offset;
  if (wide < INT32_MIN || wide > INT32_MAX) return false;
  *sum = static_cast<int32_t>(wide);
  return true;
}

// Draws `rows` rows of a sprite at (x, y) plus its offsets, clipped to the surface.
template <typename Pixels>
void DrawClipped(const GFX_BOB& bob, const GFX_SURFACE* surface, int32_t atX, int32_t atY, uint16_t rows,
                 Pixels pixels) {
  if (!bob.pixels || !surface || !surface->pixels) return;
  int32_t x = 0, y = 0;
  if (!OffsetPosition(atX, bob.xOffset, &x) || !OffsetPosition(atY, bob.yOffset, &y)) return;
  int32_t left = x, top = y, w = bob.width, h = rows;
  // Clip accepts an empty rectangle that lies inside the surface, hence the extra size checks.
  if (!GFX_BOB::Clip(surface, &left, &top, &w, &h) || w <= 0 || h <= 0) return;
  // Skips what was cut off at the top and left: a sprite 10 wide at x = -3 is clipped to left 0
  // and w 7, and left - x = 3 starts each row at source column 3.
  const uint8_t* source = bob.pixels + static_cast<size_t>(top - y) * bob.width + (left - x);
  uint8_t* target = surface->Row(top) + left;
  for (int32_t row = 0; row < h; ++row) {
    pixels(target, source, w);
    // Steps by the full sprite width, not the clipped w, to stay on the same source column.
    source += bob.width;
    target += surface->pitch;
  }
}

// Clips one axis of a visible rectangle: a negative start moves to 0, the size stops at the limit.
void ClipAxis(int32_t* start, int32_t* size, int32_t limit) {
  // With start -3, size 10 and limit 5, the size first drops to 7 and the start moves to 0, then
  // the size is cut to 5. Clip has made sure of an overlap beforehand, so a non-empty size stays
  // positive.
  if (*start < 0) {
    *size += *start;
    *start = 0;
  }
  if (*start + *size > limit) *size = limit - *start;
}

bool IsFileOffset(int32_t offset) { return offset >= -SPRITE_OFFSET_LIMIT && offset <= SPRITE_OFFSET_LIMIT; }

// Negates in unsigned arithmetic because -INT32_MIN doesn't fit an int32_t; the result there is
// 2147483648.
uint32_t MagnitudeOf(int32_t value) {
  return value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
}

}  // namespace

// Frees the old pixels first, so source must not point into this sprite's own buffer. A null
// source gives an all-transparent sprite, and a zero width or height succeeds without a buffer. If
// the allocation fails, the sprite stays empty with size 0.
int GFX_BOB::Create(uint16_t w, uint16_t h, const uint8_t* source) {
  Release();
  size_t size = static_cast<size_t>(w) * h;
  if (size > 0) {
    pixels = static_cast<uint8_t*>(MemAlloc(size));
    if (!pixels) return 0;
    if (source)
      std::memcpy(pixels, source, size);
    else
      std::memset(pixels, 0, size);
  }
  width = w;
  height = h;
  return 1;
}

void GFX_BOB::Release() {
  MemFree(pixels);
  Clear();
}

// Forgets the buffer without freeing it; a sprite that still owns pixels has to go through
// Release.
void GFX_BOB::Clear() {
  width = 0;
  height = 0;
  xOffset = 0;
  yOffset = 0;
  pixels = nullptr;
}

void GFX_BOB::Draw(const GFX_SURFACE* surface, int32_t x, int32_t y) const { DrawRemapped(surface, x, y, nullptr); }

void GFX_BOB::DrawRemapped(const GFX_SURFACE* surface, int32_t x, int32_t y, const uint8_t* table) const {
  DrawRows(surface, x, y, table, height);
}

// rows must not exceed the sprite's height, since that many source rows are read; DrawTopRows caps
// its count for this reason. A null table selects the plain copy.
void GFX_BOB::DrawRows(const GFX_SURFACE* surface, int32_t x, int32_t y, const uint8_t* table,
                       uint16_t rows) const {
  if (table)
    DrawClipped(*this, surface, x, y, rows, RemappedPixels{table});
  else
    DrawClipped(*this, surface, x, y, rows, PlainPixels{});
}

void GFX_BOB::DrawSilhouette(const GFX_SURFACE* surface, int32_t x, int32_t y, uint8_t colour) const {
  DrawClipped(*this, surface, x, y, height, SilhouettePixels{colour});
}

void GFX_BOB::DrawOpaque(const GFX_SURFACE* surface, int32_t x, int32_t y) const {
  DrawClipped(*this, surface, x, y, height, OpaquePixels{});
}

void GFX_BOB::DrawTopRows(const GFX_SURFACE* surface, int32_t x, int32_t y, const uint8_t* table,
                          uint16_t n) const {
  DrawRows(surface, x, y, table, n < height ? n : height);
}

// Ignores the sprite's offsets, unlike the other draws: x and y are the top-left corner itself.
void GFX_BOB::DrawScaled(const GFX_SURFACE* surface, int32_t x, int32_t y, uint16_t w, uint16_t h) const {
  if (!pixels || w == 0 || h == 0 || !surface || !surface->pixels) return;
  // Source steps are kept in thousandths of a pixel and rounded down, so the last index stays
  // inside the sprite. A width of 10 drawn 4 wide steps by 2500 and reads columns 0, 2, 5 and 7.
  const uint32_t stepX = static_cast<uint32_t>(width) * 1000 / w;
  const uint32_t stepY = static_cast<uint32_t>(height) * 1000 / h;
  uint32_t sourceY = 0;
  for (int32_t i = 0; i < h; ++i, sourceY += stepY) {
    const int64_t targetY = static_cast<int64_t>(y) + i;
    if (targetY < 0 || targetY >= surface->height) continue;
    const uint8_t* sourceRow = pixels + static_cast<size_t>(sourceY / 1000) * width;
    uint8_t* targetRow = surface->Row(static_cast<int32_t>(targetY));
    uint32_t sourceX = 0;
    for (int32_t j = 0; j < w; ++j, sourceX += stepX) {
      const int64_t targetX = static_cast<int64_t>(x) + j;
      if (targetX < 0 || targetX >= surface->width) continue;
      const uint8_t p = sourceRow[sourceX / 1000];
      if (p) targetRow[targetX] = p;
    }
  }
}

// Draws the sprite with its axes swapped: source row k becomes screen column k, and its pixels run
// downwards. The shear shifts successive columns down when positive and up when negative, and
// column 0 starts at y plus the offset either way.
void GFX_BOB::DrawSheared(const GFX_SURFACE* surface, int32_t x, int32_t y, int32_t shear) const {
  if (!pixels || height == 0 || !surface || !surface->pixels) return;
  const uint32_t magnitude = MagnitudeOf(shear);
  // The footprint: one column per source row, width + |shear| rows tall.
  const int64_t footTop64 = static_cast<int64_t>(y) + yOffset - (shear < 0 ? magnitude : 0);
  const int64_t footRows64 = static_cast<int64_t>(width) + magnitude;
  if (footTop64 < INT32_MIN || footRows64 > INT32_MAX) return;
  int32_t left = 0;
  if (!OffsetPosition(x, xOffset, &left)) return;
  int32_t top = static_cast<int32_t>(footTop64);
  int32_t columns = height, rows = static_cast<int32_t>(footRows64);
  const int32_t footLeft = left, footTop = top;
  // Only the clipped column range is used further on; rows are clipped again for each column, as
  // each starts at its own height.
  if (!Clip(surface, &left, &top, &columns, &rows) || columns <= 0) return;

  const uint64_t step = static_cast<uint64_t>(magnitude) * 256 / height;
  const uint64_t fullDrop = static_cast<uint64_t>(magnitude) * 256;
  for (int32_t k = left - footLeft; k < left - footLeft + columns; ++k) {
    // With height 4 and shear 8 the step is 512 (2 rows in 1/256 units), giving drops 0, 2, 4, 6.
    // Shear -8 gives 8, 6, 4, 2, counted from a footprint top that lies 8 rows higher.
    const uint64_t drop = shear >= 0 ? (k * step) >> 8 : (fullDrop - k * step) >> 8;
    const int64_t columnTop = footTop + static_cast<int64_t>(drop);
    // Clip the column to the visible rows of the surface.
    int64_t first = columnTop < 0 ? -columnTop : 0;
    int64_t last = width;
    if (columnTop + last > surface->height) last = surface->height - columnTop;
    const uint8_t* source = pixels + static_cast<size_t>(k) * width;
    uint8_t* target = surface->pixels + (footLeft + k);
    for (int64_t i = first; i < last; ++i) {
      const uint8_t p = source[i];
      if (p) target[(columnTop + i) * surface->pitch] = p;
    }
  }
}

// Returns 0 and leaves the rectangle untouched when nothing overlaps; one that merely touches an
// edge counts as outside. The ends are summed in 64 bits so that large positions don't overflow
// the test.
int GFX_BOB::Clip(const GFX_SURFACE* surface, int32_t* x, int32_t* y, int32_t* w, int32_t* h) {
  const int64_t right = static_cast<int64_t>(*x) + *w, bottom = static_cast<int64_t>(*y) + *h;
  if (!(*x < surface->width && right > 0 && *y < surface->height && bottom > 0)) return 0;
  ClipAxis(x, w, surface->width);
  ClipAxis(y, h, surface->height);
  return 1;
}

// Needs a buffer from Create and keeps its size. Sprite pixels that fall outside the surface
// retain their old values.
void GFX_BOB::GrabFromSurface(const GFX_SURFACE* surface, int32_t x, int32_t y) {
  if (!pixels || !surface || !surface->pixels) return;
  int32_t left = x, top = y, w = width, h = height;
  if (!Clip(surface, &left, &top, &w, &h) || w <= 0 || h <= 0) return;
  uint8_t* target = pixels + static_cast<size_t>(top - y) * width + (left - x);
  const uint8_t* source = surface->Row(top) + left;
  for (int32_t row = 0; row < h; ++row) {
    std::memcpy(target, source, static_cast<size_t>(w));
    target += width;
    source += surface->pitch;
  }
}

void GFX_BOB::CopyFromBuffer(const uint8_t* source, uint32_t sourcePitch) {
  if (!pixels || !source) return;
  for (uint32_t row = 0; row < height; ++row)
    std::memcpy(pixels + static_cast<size_t>(row) * width, source + static_cast<size_t>(row) * sourcePitch, width);
}

// Where the area reaches beyond the other sprite, GetPixel answers 0, so those pixels become
// transparent instead of keeping their old values.
void GFX_BOB::CopyFromBob(const GFX_BOB* other, int32_t x, int32_t y) {
  if (!pixels || !other) return;
  for (int32_t row = 0; row < height; ++row)
    for (int32_t column = 0; column < width; ++column)
      pixels[static_cast<size_t>(row) * width + column] = other->GetPixel(x + column, y + row);
}

uint8_t GFX_BOB::GetPixel(int32_t x, int32_t y) const {
  if (!pixels || x < 0 || y < 0 || x >= width || y >= height) return 0;
  return pixels[static_cast<size_t>(y) * width + x];
}

// The header goes out before the pixels, so a failed pixel write leaves a header without its data
// in the file. An empty sprite is a header alone.
int GFX_BOB::Write(SYS_FILE* file) const {
  const size_t size = static_cast<size_t>(width) * height;
  if (size > 0 && !pixels) return 0;
  // A record that Read would refuse is not written either.
  if (!IsFileOffset(xOffset) || !IsFileOffset(yOffset)) return 0;
  const SPRITE_RECORD_HEADER header{width, height, xOffset, yOffset};
  if (!file->Write(&header, sizeof header)) return 0;
  return size == 0 || file->Write(pixels, size);
}

int GFX_BOB::Read(SYS_FILE* file) {
  const uint32_t size = file->Size(), position = file->Tell();
  uint32_t bytesLeft = size > position ? size - position : 0;
  return Read(file, &bytesLeft);
}

// Takes the bytes it reads off bytesLeft, so one count can serve several records in a row. The old
// contents are released first, and a failure leaves the sprite empty.
int GFX_BOB::Read(SYS_FILE* file, uint32_t* bytesLeft) {
  Release();
  SPRITE_RECORD_HEADER header;
  if (*bytesLeft < sizeof header || !file->Read(&header, sizeof header)) return 0;
  *bytesLeft -= sizeof header;
  if (!IsFileOffset(header.xOffset) || !IsFileOffset(header.yOffset)) return 0;
  const uint32_t size = static_cast<uint32_t>(header.width) * header.height;
  // A record claiming more pixels than the file still holds is refused before allocating.
  if (size > *bytesLeft || !Create(header.width, header.height, nullptr)) return 0;
  if (size > 0 && !file->Read(pixels, size)) {
    Release();
    return 0;
  }
  *bytesLeft -= size;
  // Set only now because Create clears the offsets.
  xOffset = header.xOffset;
  yOffset = header.yOffset;
  return 1;
}

int GFX_BOB::Reload(SYS_FILE* file) {
  Release();
  return Read(file);
}
