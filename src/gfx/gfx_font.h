#pragma once
// GFX_FONT: a bitmap font of up to 256 glyph sprites, one per byte value, read from a ".fnt"
// file. Texts are byte strings with two control characters: '|' starts a new line and '~'
// draws the next glyph in the alternate colour. Main thread only.
//
// ".fnt" file (little-endian): the 264-byte FONT_FILE_HEADER below, then one sprite record
// (GFX_BOB) per code whose presence byte is 1, in increasing code order.
#include <cstddef>
#include <cstdint>

class GFX_BOB;
struct GFX_SURFACE;
class SYS_FILE;

#pragma pack(push, 1)
struct FONT_FILE_HEADER {
  uint16_t height;
  uint16_t spaceAdvance;  // the advance of a blank
  int32_t extraAdvance;   // added after every glyph
  uint8_t present[256];   // 1 = a glyph record follows for this code, any other value = none
};
#pragma pack(pop)
static_assert(sizeof(FONT_FILE_HEADER) == 264);
static_assert(offsetof(FONT_FILE_HEADER, spaceAdvance) == 2);
static_assert(offsetof(FONT_FILE_HEADER, extraAdvance) == 4);
static_assert(offsetof(FONT_FILE_HEADER, present) == 8);

// The largest extra advance a font file may carry, either way: far beyond any screen, and
// small enough that pen positions stay plain arithmetic. Fonts made in code may hold any
// advance; the pen and the widths are summed in 64 bits.
constexpr int32_t FONT_ADVANCE_LIMIT = 32767;

class GFX_FONT {
 public:
  static constexpr char kNewLine = '|';
  static constexpr char kAlternate = '~';

  uint16_t spaceAdvance = 0;
  uint16_t height = 0;
  int32_t extraAdvance = 0;
  GFX_BOB* glyphs[256] = {};  // indexed by the unsigned byte value; owned; null = no glyph

  GFX_FONT() = default;
  ~GFX_FONT() { Release(); }
  GFX_FONT(const GFX_FONT&) = delete;
  GFX_FONT& operator=(const GFX_FONT&) = delete;

  // Opens an existing font file, reads it and closes it; 0 when it is missing or malformed.
  int LoadFile(const char* name);
  // Header, presence table and glyphs. A file that ends early, holds a glyph larger than
  // its remaining bytes, or an advance or glyph offset beyond the limits (FONT_ADVANCE_LIMIT,
  // SPRITE_OFFSET_LIMIT) is refused: the font is then empty and the result 0.
  int Read(SYS_FILE* file);
  // The same layout, presence written as 1 or 0; 0 when a write fails or the extra advance
  // lies beyond FONT_ADVANCE_LIMIT.
  int Write(SYS_FILE* file) const;
  // Release, then Read.
  int Reload(SYS_FILE* file);
  // An empty font with these metrics (glyphs held before are deleted).
  void Init(uint16_t fontHeight, int32_t extra, uint16_t space);
  // Replaces the glyph of a code by a copy of the sprite's size and pixels (offsets 0).
  // A sprite without pixels leaves the slot empty and returns 0.
  int SetGlyph(uint8_t code, const GFX_BOB* sprite);
  // All 256 glyph pointers null (without deleting).
  void ClearGlyphs();
  // Deletes every glyph, then ClearGlyphs.
  void Release();

  // Glyphs in their own colours.
  void DrawText(const GFX_SURFACE* surface, int32_t x, int32_t y, const char* text) const;
  // Every glyph as a silhouette in the colour ('~' uses the same colour).
  void DrawTextInColour(const GFX_SURFACE* surface, int32_t x, int32_t y, const char* text, uint8_t colour) const;
  // The general form: colour 0 means the glyphs' own colours, else silhouettes in the colour;
  // a glyph after '~' is a silhouette in the alternate colour. With stopAtNewLine only the
  // first line is drawn.
  void DrawTextColoured(const GFX_SURFACE* surface, int32_t x, int32_t y, const char* text, uint8_t colour,
                        uint8_t alternate, int stopAtNewLine) const;

  // Width of the text up to its end or its first '|' (16-bit, as the interface counts it).
  uint16_t TextWidth(const char* text) const;
  // height x 4 / 3.
  uint16_t LineHeight() const;
  // The space advance for a blank, else the glyph's width, else 0 (no extra advance).
  uint16_t CharAdvance(uint8_t character) const;
  // Index of the character under the pixel offset x: i + 1 at the first '|', 0xFFFF when
  // x lies past the end of the text.
  uint16_t IndexAtX(int32_t x, const char* text) const;

 private:
  // What TextWidth counts for one byte other than the end and '|'.
  int64_t CountedWidth(uint8_t character) const;
};
