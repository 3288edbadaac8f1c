#pragma once
// The two style records a desktop keeps in numbered slots and every widget and window reads
// by index: GUI_TEXT_STYLE (font, whether glyphs keep their own colours, eight colour
// indices, a texture picture) and GUI_WINDOW_STYLE (seven words; word 1 is the background
// colour, word 6 the background picture; the other words belong to the desktop that fills
// them).
//
// Colour use by the toolkit widgets: 0, 1, 2 and 4 in the normal state; disabled takes each
// colour from the next slot (0 from 1, 1 from 2, 2 from 3, text 4 from 2); 5 is the second
// colour of two-colour glyphs; 6 the text colour while hovered; 2 (normal) or 3 (disabled)
// the shadow colour.
#include <cstdint>

class GFX_BOB;
class GFX_FONT;

struct GUI_TEXT_STYLE {
  const GFX_FONT* font = nullptr;
  int32_t fontColours = 0;  // non-zero: glyphs in their own pixels; zero: in the colours given
  uint16_t colours[8] = {};
  const GFX_BOB* texture = nullptr;  // a picture that textured buttons cut their background from

  // Empties the whole slot, so a cleared style carries no colours of its former use.
  void Clear() { *this = GUI_TEXT_STYLE{}; }
  uint8_t Colour(int slot) const { return static_cast<uint8_t>(colours[slot & 7]); }
};

struct GUI_WINDOW_STYLE {
  int32_t word0 = 0;
  int32_t backgroundColour = 0;  // word 1: palette index the base window fills with
  int32_t word2 = 0;
  int32_t word3 = 0;
  int32_t word4 = 0;
  int32_t word5 = 0;
  const GFX_BOB* picture = nullptr;  // word 6: background picture, drawn by windows that use one

  // Empties the whole slot.
  void Clear() { *this = GUI_WINDOW_STYLE{}; }
};
