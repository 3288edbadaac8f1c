/*
 * Keeps the chat as one joined string that is rebuilt on each append, trimmed from the front and
 * drawn in one call. Appending and clearing replace the owned text and invalidate the element;
 * Draw only reads it, and darkens the panel even while there is no text.
 */
#include "menu/main_chat_view.h"

#include <cstring>
#include <string>

#include "gfx/gfx_font.h"
#include "gui/gui_style.h"
#include "menu/menu_paint.h"
#include "menu/menu_resources.h"
#include "sys/memory.h"

namespace {
// Where the lines start inside the panel.
constexpr int32_t kTextLeft = 2;
constexpr int32_t kTextTop = 3;
}  // namespace

Z_MAIN_CHAT_VIEW::~Z_MAIN_CHAT_VIEW() { Release(); }

void Z_MAIN_CHAT_VIEW::Init(const RECT& rect, uint8_t textStyle, uint16_t maxLines) {
  ClearFields();
  GUI_ELEMENT::Init(rect, 0, textStyle, GUI_NO_HELP);
  SetFlags(GUI_FLAG_PASSIVE);
  // A view of no lines would drop every line it receives; it keeps at least one.
  maxLines_ = maxLines ? maxLines : 1;
}

void Z_MAIN_CHAT_VIEW::AppendLine(const char* line) {
  if (!line || !*line) return;
  // The old text is still read here, so it is freed only after the new copy exists.
  std::string joined = text_ ? std::string(text_) + GFX_FONT::kNewLine + line : std::string(line);
  char* copy = MemStrDup(joined.c_str());
  if (!copy) return;  // out of memory: the chat stays as it was
  MemFree(text_);
  text_ = copy;
  KeepNewestLines();
  Invalidate();
}

// Counts separators from the end, so a '|' inside an appended line counts as a line break too.
// With a maximum of 2, "a|b|c" reaches its third line at index 1, and "b|c" moves to the front.
void Z_MAIN_CHAT_VIEW::KeepNewestLines() {
  uint32_t lines = 1;
  for (size_t i = std::strlen(text_); i-- > 0;) {
    if (text_[i] != GFX_FONT::kNewLine) continue;
    if (++lines > maxLines_) {
      std::memmove(text_, text_ + i + 1, std::strlen(text_ + i + 1) + 1);
      return;
    }
  }
}

void Z_MAIN_CHAT_VIEW::ClearText() {
  MemFree(text_);
  text_ = nullptr;
  Invalidate();
}

void Z_MAIN_CHAT_VIEW::ClearFields() {
  text_ = nullptr;
  maxLines_ = 1;
}

void Z_MAIN_CHAT_VIEW::Release() {
  MemFree(text_);
  ClearFields();
}

void Z_MAIN_CHAT_VIEW::Draw(GFX_SURFACE* surface) {
  if (!surface) return;
  const RECT r = AbsoluteRect();
  DrawDesktopBackground(*this, surface);
  RemapClipped(surface, r, MenuRemapTable(MENU_REMAP_DARKEN));
  const GUI_TEXT_STYLE* style = Style();
  if (!style || !style->font || !text_) return;
  const WIDGET_CANVAS canvas = CanvasOver(surface, r);
  DrawViewText(&canvas.surface, *style->font, *style, canvas.originX + kTextLeft, canvas.originY + kTextTop, text_);
}
