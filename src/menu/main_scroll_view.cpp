#include "menu/main_scroll_view.h"

#include "gfx/gfx_font.h"
#include "gui/gui_style.h"
#include "menu/menu_paint.h"
#include "sys/sys_clock.h"

Z_MAIN_SCROLL_VIEW::~Z_MAIN_SCROLL_VIEW() { Release(); }

void Z_MAIN_SCROLL_VIEW::Init(const RECT& rect, uint8_t, const char* text) {
  ClearFields();
  GUI_ELEMENT::Init(rect, 0, 0, GUI_NO_HELP);
  SetFlags(GUI_FLAG_PASSIVE);
  text_ = text;
  firstLine_ = text;
  nextStep_ = GetTickCount();
  offset_ = 1;
}

int Z_MAIN_SCROLL_VIEW::Tick() {
  if (finished_) return 0;
  const uint32_t now = GetTickCount();
  if (TickAfter(now, nextStep_)) {
    nextStep_ = now + kStepMs;
    Invalidate();
  }
  return 1;
}

void Z_MAIN_SCROLL_VIEW::ClearFields() {
  text_ = nullptr;
  firstLine_ = nullptr;
  nextStep_ = 0;
  finished_ = false;
  offset_ = 0;
}

void Z_MAIN_SCROLL_VIEW::Release() { ClearFields(); }

void Z_MAIN_SCROLL_VIEW::Draw(GFX_SURFACE* surface) {
  if (!surface) return;
  DrawDesktopBackground(*this, surface);
  const GUI_TEXT_STYLE* style = Style();
  const GFX_FONT* font = style ? style->font : nullptr;
  bool drewLine = false;
  bool walkedToEnd = true;  // no line of the text lies below the view any more
  if (font && firstLine_) {
    const WIDGET_CANVAS canvas = CanvasOver(surface, AbsoluteRect());
    const int32_t lineHeight = font->LineHeight();
    const char* line = firstLine_;
    int32_t y = Height() - offset_;
    for (;;) {
      if (y >= Height()) {
        walkedToEnd = false;
        break;
      }
      if (*line && *line != GFX_FONT::kNewLine && y >= kTopLimit) {
        const int32_t x = (Width() - font->TextWidth(line)) / 2;
        font->DrawTextColoured(&canvas.surface, canvas.originX + x, canvas.originY + y, line, 0, 0, 1);
        drewLine = true;
      }
      while (*line && *line != GFX_FONT::kNewLine) ++line;
      if (!*line) break;
      ++line;
      y += lineHeight;
    }
  }
  // Finished once no line is shown and none is still to come from below: a text that
  // starts with empty lines is not over before its first words have risen into view.
  if (!drewLine && walkedToEnd) finished_ = true;
  ++offset_;
}
