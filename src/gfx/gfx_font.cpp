/*
 * Keeps one optional sprite per byte value and turns byte strings into draws and pixel
 * measurements. Loading checks the header, then reads a glyph for each marked code against the
 * bytes left in the file. Drawing moves a pen through the text, while TextWidth and IndexAtX add
 * up CountedWidth instead. The two must agree on every advance, so a change to how the pen moves
 * in DrawTextColoured belongs in CountedWidth as well, or measured text no longer matches drawn
 * text.
 */
#include "gfx/gfx_font.h"

#include <cstdint>
#include <cstring>

#include "gfx/gfx_bob.h"
#include "sys/sys_file.h"

namespace {
bool FitsInt32(int64_t value) { return value >= INT32_MIN && value <= INT32_MAX; }
}  // namespace

int GFX_FONT::LoadFile(const char* name) {
  SYS_FILE file;
  if (!file.OpenExisting(name)) {
    Release();
    return 0;
  }
  return Read(&file);
}

int GFX_FONT::Read(SYS_FILE* file) {
  Release();
  const uint32_t size = file->Size(), position = file->Tell();
  uint32_t bytesLeft = size > position ? size - position : 0;
  FONT_FILE_HEADER header;
  if (bytesLeft < sizeof header || !file->Read(&header, sizeof header)) return 0;
  bytesLeft -= sizeof header;
  // Checked before any metric is stored, so a refused header does not change height or the
  // advances.
  if (header.extraAdvance < -FONT_ADVANCE_LIMIT || header.extraAdvance > FONT_ADVANCE_LIMIT) return 0;
  height = header.height;
  spaceAdvance = header.spaceAdvance;
  extraAdvance = header.extraAdvance;
  for (int code = 0; code < 256; ++code) {
    // Exactly 1 marks a glyph here, while a sprite pack takes any non-zero byte.
    if (header.present[code] != 1) continue;
    glyphs[code] = new GFX_BOB;
    if (!glyphs[code]->Read(file, &bytesLeft)) {
      Release();
      return 0;
    }
  }
  return 1;
}

int GFX_FONT::Write(SYS_FILE* file) const {
  if (extraAdvance < -FONT_ADVANCE_LIMIT || extraAdvance > FONT_ADVANCE_LIMIT) return 0;  // Read would refuse it
  FONT_FILE_HEADER header{height, spaceAdvance, extraAdvance, {}};
  for (int code = 0; code < 256; ++code) header.present[code] = glyphs[code] ? 1 : 0;
  if (!file->Write(&header, sizeof header)) return 0;
  for (const GFX_BOB* glyph : glyphs)
    if (glyph && !glyph->Write(file)) return 0;
  return 1;
}

int GFX_FONT::Reload(SYS_FILE* file) {
  Release();
  return Read(file);
}

void GFX_FONT::Init(uint16_t fontHeight, int32_t extra, uint16_t space) {
  Release();
  height = fontHeight;
  extraAdvance = extra;
  spaceAdvance = space;
}

int GFX_FONT::SetGlyph(uint8_t code, const GFX_BOB* sprite) {
  // The old glyph goes first, so a failed copy leaves the code without a glyph.
  delete glyphs[code];
  glyphs[code] = nullptr;
  if (!sprite || !sprite->pixels) return 0;
  GFX_BOB* copy = new GFX_BOB;
  if (!copy->Create(sprite->width, sprite->height, sprite->pixels)) {
    delete copy;
    return 0;
  }
  glyphs[code] = copy;
  return 1;
}

void GFX_FONT::ClearGlyphs() {
  // Live glyphs must be deleted or held elsewhere before this, or nothing owns them any more.
  for (GFX_BOB*& glyph : glyphs) glyph = nullptr;
}

// Only the glyphs go; height and the advances keep their values.
void GFX_FONT::Release() {
  for (GFX_BOB* glyph : glyphs) delete glyph;
  ClearGlyphs();
}

void GFX_FONT::DrawText(const GFX_SURFACE* surface, int32_t x, int32_t y, const char* text) const {
  DrawTextColoured(surface, x, y, text, 0, 0, 0);
}

void GFX_FONT::DrawTextInColour(const GFX_SURFACE* surface, int32_t x, int32_t y, const char* text,
                                uint8_t colour) const {
  DrawTextColoured(surface, x, y, text, colour, colour, 0);
}

void GFX_FONT::DrawTextColoured(const GFX_SURFACE* surface, int32_t x, int32_t y, const char* text, uint8_t colour,
                                uint8_t alternate, int stopAtNewLine) const {
  if (!text) return;
  // The pen moves in 64 bits: a long text or a large advance cannot overflow it, and a pen
  // beyond the 32-bit range draws nothing (no surface reaches that far).
  int64_t penX = x, penY = y;
  bool alternateNext = false;
  // Read as unsigned so that bytes from 128 up index the glyph table instead of turning negative.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p == ' ') {
      penX += spaceAdvance;
    } else if (*p == kNewLine) {
      if (stopAtNewLine) return;
      penY += LineHeight();
      penX = x;
    } else if (*p == kAlternate) {
      // The mark waits for the next code that has a glyph: blanks, line breaks and codes without a
      // glyph leave it set.
      alternateNext = true;
    } else {
      if (const GFX_BOB* glyph = glyphs[*p]) {
        // A glyph out of range is not drawn but still uses up the mark and moves the pen, so later
        // glyphs keep their places.
        const bool visible = FitsInt32(penX) && FitsInt32(penY);
        const int32_t drawX = visible ? static_cast<int32_t>(penX) : 0;
        const int32_t drawY = visible ? static_cast<int32_t>(penY) : 0;
        if (alternateNext) {
          if (visible) glyph->DrawSilhouette(surface, drawX, drawY, alternate);
          alternateNext = false;
        } else if (colour) {
          if (visible) glyph->DrawSilhouette(surface, drawX, drawY, colour);
        } else if (visible) {
          glyph->Draw(surface, drawX, drawY);
        }
        penX += glyph->width;
      }
      // Also added for a code without a glyph: with an extra advance of 1, a glyph 7 wide moves
      // the pen by 8 and a missing one by 1.
      penX += extraAdvance;
    }
  }
}

int64_t GFX_FONT::CountedWidth(uint8_t character) const {
  if (character == ' ') return spaceAdvance;
  if (character == static_cast<uint8_t>(kAlternate)) return 0;
  const GFX_BOB* glyph = glyphs[character];
  return static_cast<int64_t>(glyph ? glyph->width : 0) + extraAdvance;
}

uint16_t GFX_FONT::TextWidth(const char* text) const {
  if (!text) return 0;
  uint16_t width = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p && *p != kNewLine; ++p)
    width = static_cast<uint16_t>(width + CountedWidth(*p));
  return width;
}

// Multiplying before dividing keeps the fraction until the end: a height of 10 gives 40 / 3 = 13.
uint16_t GFX_FONT::LineHeight() const { return static_cast<uint16_t>(height * 4 / 3); }

uint16_t GFX_FONT::CharAdvance(uint8_t character) const {
  if (character == ' ') return spaceAdvance;
  return glyphs[character] ? glyphs[character]->width : 0;
}

uint16_t GFX_FONT::IndexAtX(int32_t x, const char* text) const {
  if (!text) return 0xFFFF;
  int64_t width = 0;
  for (uint16_t i = 0; text[i]; ++i) {
    const uint8_t character = static_cast<uint8_t>(text[i]);
    if (character == kNewLine) return static_cast<uint16_t>(i + 1);
    width += CountedWidth(character);
    // The comparison is strict, so with two glyphs 8 wide and no extra advance, x = 7 gives index
    // 0 and x = 8 gives index 1.
    if (width > x) return i;
    // Index 0xFFFF would read as "past the end", and one step further the 16-bit counter would
    // wrap to 0 and never finish.
    if (i == 0xFFFE) break;
  }
  return 0xFFFF;
}
