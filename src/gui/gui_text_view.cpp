#include "gui/gui_text_view.h"

#include <cstring>
#include <string>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_font.h"
#include "gui/gui_style.h"
#include "sys/memory.h"

namespace {

// How much of a text one line takes: the characters from the start that fit into `width`
// by the font's fitting rule (a blank takes the space advance, '~' nothing, any other
// character its glyph width plus the extra advance; a '|' ends the line and is counted with
// it), and whether the whole rest fitted without meeting a '|'.
struct LINE_FIT {
  size_t count;
  bool restFits;
};

int64_t FittingWidth(const GFX_FONT& font, unsigned char character) {
  if (character == ' ') return font.spaceAdvance;
  if (character == static_cast<unsigned char>(GFX_FONT::kAlternate)) return 0;
  const GFX_BOB* glyph = font.glyphs[character];
  return static_cast<int64_t>(glyph ? glyph->width : 0) + font.extraAdvance;
}

LINE_FIT FitLine(const GFX_FONT& font, const char* text, int32_t width) {
  int64_t used = 0;
  size_t count = 0;
  // The walk stops at the terminator whatever came before it, so a text of nothing but
  // '~' or one that ends in '~' is read no further than its end.
  for (; text[count]; ++count) {
    const unsigned char character = static_cast<unsigned char>(text[count]);
    if (character == static_cast<unsigned char>(GFX_FONT::kNewLine)) return LINE_FIT{count + 1, false};
    used += FittingWidth(font, character);
    if (used > width) return LINE_FIT{count, false};
  }
  return LINE_FIT{count, true};
}

// Left edge of a centred line: the width up to the next '|' centred in the view, or the
// view's left edge when the line is as wide as the view or wider.
int32_t CentredX(const GFX_FONT& font, const char* line, int32_t left, int32_t width) {
  const int32_t lineWidth = font.TextWidth(line);
  return lineWidth >= width ? left : left + (width - lineWidth) / 2;
}

}  // namespace

GUI_TEXT_VIEW::GUI_TEXT_VIEW(const RECT& rect, const char* text, uint8_t textStyle, int32_t alignment) {
  Init(rect, 0, textStyle, GUI_NO_HELP);
  SetFlags(GUI_FLAG_PASSIVE);
  SetText(text);
  alignment_ = alignment;
}

GUI_TEXT_VIEW::~GUI_TEXT_VIEW() { MemFree(text_); }

void GUI_TEXT_VIEW::SetText(const char* text) {
  char* copy = text && *text ? MemStrDup(text) : nullptr;
  MemFree(text_);
  text_ = copy;
  Invalidate();
}

void GUI_TEXT_VIEW::SetAlignment(int32_t alignment) {
  alignment_ = alignment;
  Invalidate();
}

void GUI_TEXT_VIEW::Draw(GFX_SURFACE* surface) {
  DrawParentBackground(surface);
  const GUI_TEXT_STYLE* style = Style();
  if (!text_ || !style || !style->font) return;
  DrawLines(surface, *style);
}

void GUI_TEXT_VIEW::DrawLines(GFX_SURFACE* surface, const GUI_TEXT_STYLE& style) {
  const GFX_FONT& font = *style.font;
  const RECT absolute = AbsoluteRect();
  const int32_t width = Width();
  const uint8_t alignment = static_cast<uint8_t>(alignment_);
  const bool centred = alignment == GUI_ALIGN_CENTRE;
  int32_t x = centred ? CentredX(font, text_, absolute.left, width) : absolute.left;
  int32_t y = alignment == GUI_ALIGN_TOP_LEFT ? absolute.top + 1 : absolute.top + (Height() - font.height) / 2;
  const uint8_t colour = style.fontColours ? 0 : style.Colour(4);
  const uint8_t alternate = style.fontColours ? 0 : style.Colour(5);

  std::string line;
  const char* rest = text_;
  while (*rest) {
    const LINE_FIT fit = FitLine(font, rest, width);
    if (fit.restFits) {
      font.DrawTextColoured(surface, x, y, rest, colour, alternate, 1);
      return;
    }
    if (fit.count == 0) {
      ++rest;  // not even one character fits: it is left out
      continue;
    }
    line.assign(rest, fit.count);
    font.DrawTextColoured(surface, x, y, line.c_str(), colour, alternate, 1);
    rest += fit.count;
    y += font.LineHeight();
    if (centred) x = CentredX(font, rest, absolute.left, width);
  }
}
