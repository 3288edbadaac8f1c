/*
 * Paints a passive text over the desktop's background, with an optional remap beneath it and an
 * optional caret on top. SetText and SetCaret store state and invalidate; Draw then lays down
 * background, remap, aligned text and caret in that order. The caret is given the text's x, so it
 * follows the alignment.
 */
#include "menu/main_text_view.h"

#include <cstring>
#include <string>

#include "gfx/gfx_font.h"
#include "gui/gui_style.h"
#include "menu/menu_paint.h"
#include "sys/memory.h"

namespace {

// Where the text starts inside the view for its alignment.
void AlignText(uint8_t alignment, const GFX_FONT& font, const char* text, int32_t width, int32_t height, int32_t& x,
               int32_t& y) {
  x = 0;
  y = (height - font.height) / 2;
  if (alignment == MAIN_ALIGN_LEFT) return;
  if (alignment == MAIN_ALIGN_TOP_LEFT) {
    y = 0;
    return;
  }
  x = CentredTextX(font.TextWidth(text), width);
}

}  // namespace

Z_MAIN_TEXT_VIEW::~Z_MAIN_TEXT_VIEW() { Release(); }

void Z_MAIN_TEXT_VIEW::Init(const RECT& rect, const char* text, uint8_t textStyle, int32_t background,
                            uint8_t alignment) {
  // Drops the text pointer without freeing it and clears both remap tables, so the tables have to
  // be set after Init.
  ClearFields();
  GUI_ELEMENT::Init(rect, 0, textStyle, GUI_NO_HELP);
  SetFlags(GUI_FLAG_PASSIVE);
  SetText(text);
  alignment_ = alignment;
  background_ = background;
}

void Z_MAIN_TEXT_VIEW::SetText(const char* text) {
  MemFree(text_);
  text_ = MemStrDup(text);
  Invalidate();
}

void Z_MAIN_TEXT_VIEW::SetCaret(uint16_t index) {
  if (caretOn_ && caretIndex_ == index) return;
  caretOn_ = 1;
  caretIndex_ = index;
  Invalidate();
}

void Z_MAIN_TEXT_VIEW::ClearFields() {
  text_ = nullptr;
  caretOn_ = 0;
  caretIndex_ = 0;
  backgroundRemap_ = nullptr;
  caretRemap_ = nullptr;
}

void Z_MAIN_TEXT_VIEW::Release() {
  MemFree(text_);
  ClearFields();
}

void Z_MAIN_TEXT_VIEW::Draw(GFX_SURFACE* surface) {
  if (!surface) return;
  const RECT r = AbsoluteRect();
  DrawDesktopBackground(*this, surface);
  // Works on the background repainted just above, so repeated draws do not darken it further.
  if (background_) RemapClipped(surface, r, backgroundRemap_);
  const GUI_TEXT_STYLE* style = Style();
  if (!style || !style->font || !text_) return;
  int32_t x = 0, y = 0;
  AlignText(alignment_, *style->font, text_, Width(), Height(), x, y);
  if (TextStyleIndex() == 1) {
    x += 2;
    y += 2;
  }
  const WIDGET_CANVAS canvas = CanvasOver(surface, r);
  DrawViewText(&canvas.surface, *style->font, *style, canvas.originX + x, canvas.originY + y, text_);
  if (caretOn_) DrawCaret(surface, *style->font, x);
}

void Z_MAIN_TEXT_VIEW::DrawCaret(GFX_SURFACE* surface, const GFX_FONT& font, int32_t x) {
  const size_t length = std::strlen(text_);
  const size_t k = caretIndex_;
  // For "abc" with index 1 the cell starts after the width of "a" and is as wide as "b"; index 3
  // starts after the whole text and takes a blank's width.
  if (k > 0 && k <= length) x += font.TextWidth(std::string(text_, k).c_str());
  // The cast keeps character codes above 127 from turning negative where char is signed.
  const uint16_t width = font.CharAdvance(static_cast<uint8_t>(k < length ? text_[k] : ' '));
  if (width == 0) return;
  const RECT r = AbsoluteRect();
  RemapClipped(surface, RECT{r.left + x, r.top, r.left + x + width, r.bottom}, caretRemap_);
}
