#pragma once
// GFX_BOB: the game's sprite. A small 8-bit picture with a drawing offset; palette index 0
// is transparent. It is drawn into a GFX_SURFACE plainly, through a 256-byte colour remap
// (player and highlight colours), as a one-colour silhouette, opaque, scaled, or turned and
// sheared along a slope (borders and fences on the map). Every draw that honours offsets
// clips against the surface; DrawScaled does not clip (its callers keep it inside).
//
// The stream form (inside ".rx" packs and ".fnt" fonts) is the 12-byte SPRITE_RECORD_HEADER
// below followed by width x height pixel bytes, row by row. Main thread only.
#include <cstddef>
#include <cstdint>

struct GFX_SURFACE;
class SYS_FILE;

#pragma pack(push, 1)
// Header of one sprite record in a file; little-endian, as the game's files are.
struct SPRITE_RECORD_HEADER {
  uint16_t width;
  uint16_t height;
  int32_t xOffset;
  int32_t yOffset;
};
#pragma pack(pop)
static_assert(sizeof(SPRITE_RECORD_HEADER) == 12);
static_assert(offsetof(SPRITE_RECORD_HEADER, xOffset) == 4);
static_assert(offsetof(SPRITE_RECORD_HEADER, yOffset) == 8);

// The largest drawing offset a sprite record in a file may carry, either way: far beyond
// any screen, and small enough that a position plus an offset is plain arithmetic. Sprites
// made in code may hold any offset; the draws add offsets in 64 bits.
constexpr int32_t SPRITE_OFFSET_LIMIT = 32767;

class GFX_BOB {
 public:
  uint16_t width = 0;
  uint16_t height = 0;
  int32_t xOffset = 0;       // added to x by every draw that honours offsets
  int32_t yOffset = 0;       // added to y likewise
  uint8_t* pixels = nullptr;  // width x height, row-major, no padding; owned (MemAlloc); null when empty

  GFX_BOB() = default;
  ~GFX_BOB() { Release(); }
  GFX_BOB(const GFX_BOB&) = delete;
  GFX_BOB& operator=(const GFX_BOB&) = delete;

  // Allocates width x height pixels copied from `source`, or zero-filled when it is null;
  // offsets 0. Pixels the sprite already held are freed first. 0 when allocation fails
  // (the sprite is then empty). A 0 x 0 sprite is valid and holds no pixels.
  int Create(uint16_t w, uint16_t h, const uint8_t* source);
  // Frees the pixels and clears the sprite.
  void Release();
  // Clears the fields without freeing (for a sprite whose pixels were handed elsewhere).
  void Clear();

  // Transparent draw at (x + xOffset, y + yOffset).
  void Draw(const GFX_SURFACE* surface, int32_t x, int32_t y) const;
  // Transparent draw; each non-zero pixel p is written as table[p] when a table is given.
  void DrawRemapped(const GFX_SURFACE* surface, int32_t x, int32_t y, const uint8_t* table) const;
  // Every non-zero pixel is written in `colour`; offsets honoured.
  void DrawSilhouette(const GFX_SURFACE* surface, int32_t x, int32_t y, uint8_t colour) const;
  // Every pixel, 0 included, is copied; offsets honoured.
  void DrawOpaque(const GFX_SURFACE* surface, int32_t x, int32_t y) const;
  // Only the first n rows (all of them when n >= height), through DrawRemapped.
  void DrawTopRows(const GFX_SURFACE* surface, int32_t x, int32_t y, const uint8_t* table, uint16_t n) const;
  // Stretched to w x h at (x, y); offsets not honoured. Callers keep the target inside the
  // surface; pixels that would fall outside it are skipped rather than written out of
  // bounds. Nothing is drawn for a zero target size or an empty sprite.
  void DrawScaled(const GFX_SURFACE* surface, int32_t x, int32_t y, uint16_t w, uint16_t h) const;
  // Turned (source row k becomes target column k) and sheared by `shear` rows from the left
  // end to the right end; clipped. Used for borders and fences along a slope.
  void DrawSheared(const GFX_SURFACE* surface, int32_t x, int32_t y, int32_t shear) const;

  // The clipping rule shared by the draws and the grab: 1 when anything of the rectangle
  // (x, y, w, h) lies on the surface, which then holds the visible part; 0 leaves all four
  // values unchanged.
  static int Clip(const GFX_SURFACE* surface, int32_t* x, int32_t* y, int32_t* w, int32_t* h);

  // Copies the surface rectangle (x, y, width, height) into the pixels, clipped like a draw
  // (offsets not added); pixels outside the clipped part keep their values.
  void GrabFromSurface(const GFX_SURFACE* surface, int32_t x, int32_t y);
  // Fills all pixels from a buffer with the given pitch (the caller provides height rows).
  void CopyFromBuffer(const uint8_t* source, uint32_t sourcePitch);
  // Fills all pixels from the other sprite's pixels at (x, y); pixels that would come from
  // outside the other sprite become 0.
  void CopyFromBob(const GFX_BOB* other, int32_t x, int32_t y);
  // The pixel, or 0 outside the sprite.
  uint8_t GetPixel(int32_t x, int32_t y) const;

  // Writes the sprite record; 0 when a write fails, a non-empty sprite has no pixels, or an
  // offset lies beyond SPRITE_OFFSET_LIMIT (a record no reader would take).
  int Write(SYS_FILE* file) const;
  // Reads one sprite record. 0 when the file ends early, the record claims more pixel
  // bytes than the file holds, or an offset lies beyond SPRITE_OFFSET_LIMIT; the sprite is
  // then empty.
  int Read(SYS_FILE* file);
  // The same within a budget of bytes the caller knows are left in the file (packs and
  // fonts read many records and track the budget themselves); the budget shrinks by the
  // bytes consumed.
  int Read(SYS_FILE* file, uint32_t* bytesLeft);
  // Release, then Read.
  int Reload(SYS_FILE* file);

 private:
  void DrawRows(const GFX_SURFACE* surface, int32_t x, int32_t y, const uint8_t* table, uint16_t rows) const;
};
