/*
 * Paints a textured push button in layers, keeping an owned copy of the text and the corner of its
 * texture patch between draws. Draw works out the pressed state once and hands it to the layer
 * methods, which shift by the same distance so that face, highlight and label move together. The
 * order matters, because bevels, highlight and the disabled darkening remap pixels already on the
 * surface.
 */
#include "menu/main_text_button.h"

#include <algorithm>
#include <cstdlib>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_font.h"
#include "gui/gui_style.h"
#include "menu/menu_paint.h"
#include "menu/menu_resources.h"
#include "sys/memory.h"

namespace {

// A random start for a patch of `patch` pixels in a texture of `texture` pixels. The patch
// keeps a pixel of margin at the far end; a texture without room for that gives 0, so a
// narrow texture draws from its corner instead of dividing by zero or by a negative range.
int16_t RandomPatchStart(int32_t texture, int32_t patch) {
  // The cap keeps the result inside int16_t. With a texture of 256 and a patch of 100 the range is
  // 155, so starts run from 0 to 154 and the patch ends at column 253 at the latest.
  const int32_t range = std::min<int32_t>(texture - patch - 1, INT16_MAX);
  return range > 0 ? static_cast<int16_t>(std::rand() % range) : 0;
}

}  // namespace

Z_MAIN_TEXT_BUTTON::Z_MAIN_TEXT_BUTTON(const RECT& rect, uint16_t id, uint16_t textNumber, uint8_t textStyle,
                                       uint8_t hotkey) {
  Init(rect, id, MenuText(textNumber), textStyle, hotkey);
}

Z_MAIN_TEXT_BUTTON::~Z_MAIN_TEXT_BUTTON() { Release(); }

void Z_MAIN_TEXT_BUTTON::Init(const RECT& rect, uint16_t id, const char* text, uint8_t textStyle, uint8_t hotkey) {
  ClearFields();
  GUI_ELEMENT::Init(rect, id, textStyle, 0);
  hotkey_ = hotkey;
  SetText(text);
}

void Z_MAIN_TEXT_BUTTON::SetText(const char* text) {
  MemFree(text_);
  text_ = MemStrDup(text);
  Invalidate();
}

void Z_MAIN_TEXT_BUTTON::ClearFields() {
  text_ = nullptr;
  patchX_ = -1;
  patchY_ = -1;
}

void Z_MAIN_TEXT_BUTTON::Release() {
  MemFree(text_);
  ClearFields();
}

void Z_MAIN_TEXT_BUTTON::ChoosePatch(const GUI_TEXT_STYLE& style) {
  // patchX_ alone tells whether a patch was chosen, as both starts are set together and are never
  // negative.
  if (patchX_ != -1 || !style.texture) return;
  patchX_ = RandomPatchStart(style.texture->width, Width());
  patchY_ = RandomPatchStart(style.texture->height, Height());
}

void Z_MAIN_TEXT_BUTTON::DrawFace(GFX_SURFACE* surface, const GUI_TEXT_STYLE& style, bool pressed) {
  if (!style.texture || patchX_ < 0) return;
  RECT face = AbsoluteRect();
  if (pressed) {
    face.left += kPressedShift;
    face.top += kPressedShift;
  }
  const WIDGET_CANVAS canvas = CanvasOver(surface, face);
  // The whole picture is drawn shifted back by the patch start: with patchX_ 40, the texture's
  // column 40 lands on the face's left edge.
  style.texture->Draw(&canvas.surface, canvas.originX - patchX_, canvas.originY - patchY_);
}

void Z_MAIN_TEXT_BUTTON::DrawBevels(GFX_SURFACE* surface, bool pressed) {
  const RECT r = AbsoluteRect();
  const int32_t d = pressed ? kPressedShift : 0;
  const uint8_t* darkBevel = MenuRemapTable(MENU_REMAP_DARK_BEVEL);
  if (pressed) {
    // The pushed-in look: a shadow band along the top and the left.
    RemapClipped(surface, RECT{r.left, r.top, r.right, r.top + kBevel}, darkBevel);
    // Starts below the top band, so the corner is not darkened twice.
    RemapClipped(surface, RECT{r.left, r.top + kBevel, r.left + kBevel, r.bottom}, darkBevel);
  }
  const uint8_t* lightBevel = MenuRemapTable(MENU_REMAP_LIGHT_BEVEL);
  for (int32_t i = 0; i < kBevel; ++i) {
    // Each line lies one pixel further in and stops one pixel earlier at the right: unpressed and
    // 100 wide, the top lines cover columns 0-99, 1-98 and 2-97.
    RemapClipped(surface, RECT{r.left + d + i, r.top + d + i, r.right - i, r.top + d + i + 1}, lightBevel);
    RemapClipped(surface, RECT{r.left + d + i, r.top + d + i, r.left + d + i + 1, r.bottom}, lightBevel);
  }
  if (pressed) return;
  for (int32_t i = 0; i < kBevel; ++i) {
    RemapClipped(surface, RECT{r.left + i, r.bottom - 1 - i, r.right - i, r.bottom - i}, darkBevel);
    RemapClipped(surface, RECT{r.right - 1 - i, r.top + i, r.right - i, r.bottom}, darkBevel);
  }
}

void Z_MAIN_TEXT_BUTTON::DrawHighlight(GFX_SURFACE* surface, bool pressed) {
  const RECT r = AbsoluteRect();
  const int32_t d = pressed ? kPressedShift : 0;
  const int32_t left = r.left + kBevel + d, top = r.top + kBevel + d;
  // The size ignores the shift, so a button 100 wide is lit on columns 3 to 96 when up and 6 to 99
  // when pressed, ending exactly at its edge.
  const RECT inner{left, top, left + Width() - 2 * kBevel, top + Height() - 2 * kBevel};
  RemapClipped(surface, inner, MenuRemapTable(MENU_REMAP_HOVER));
}

void Z_MAIN_TEXT_BUTTON::DrawLabel(GFX_SURFACE* surface, const GUI_TEXT_STYLE& style, bool pressed) {
  if (!style.font || !text_) return;
  const int32_t d = pressed ? kPressedShift : 0;
  const WIDGET_CANVAS canvas = CanvasOver(surface, AbsoluteRect());
  const int32_t x = CentredTextX(style.font->TextWidth(text_), Width()) + d;
  const int32_t y = (Height() - style.font->height) / 2 + d;
  DrawShadowedText(&canvas.surface, *style.font, style, canvas.originX + x, canvas.originY + y, text_,
                   style.fontColours != 0);
}

void Z_MAIN_TEXT_BUTTON::Draw(GFX_SURFACE* surface) {
  const GUI_TEXT_STYLE* style = Style();
  if (!style || !surface) return;
  const bool pressed = HasFlags(GUI_FLAG_LEFT_DOWN | GUI_FLAG_RIGHT_DOWN);
  const bool highlighted = pressed || HasFlags(GUI_FLAG_HOVER);
  ChoosePatch(*style);
  // A pressed face leaves a strip free at the top and left, where this background shows under the
  // shadow band.
  DrawParentBackground(surface);
  DrawFace(surface, *style, pressed);
  DrawBevels(surface, pressed);
  if (highlighted && !IsDisabled()) DrawHighlight(surface, pressed);
  DrawLabel(surface, *style, pressed);
  // Comes last so that the label is darkened along with the face.
  if (IsDisabled()) RemapClipped(surface, AbsoluteRect(), MenuRemapTable(MENU_REMAP_DARK_BEVEL));
}
