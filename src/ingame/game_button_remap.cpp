/*
 * Paints push buttons in layers: window background, a piece of the style's texture, the shadow
 * when pressed, the bevel, then highlight and content. The base class supplies the layers and each
 * button's Draw fixes their order, which matters because shading works on the pixels already
 * painted. While pressed, SinkDepth moves the face, bevel, highlight and text, and the icon has a
 * smaller shift of its own. The texture offsets are chosen at the first draw that has a texture
 * and stay until Clear, which both Init methods call.
 */
#include "ingame/game_button_remap.h"

#include <algorithm>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_font.h"
#include "gui/gui_style.h"
#include "ingame/game_button_paint.h"
#include "ingame/ggui_resources.h"
#include "sys/memory.h"

namespace {

constexpr int32_t kBevelWidth = 3;
// The shade rows of the bevel: 20 - k lighter towards the outside, 4 + k darker.
constexpr int kLightBevelRow = 20;
constexpr int kDarkBevelRow = 4;
// How far a pressed icon moves right and down.
constexpr int32_t kPressedIconShift = 2;

// An offset into the texture for a button of `size` at `place`: the place modulo the room
// the texture leaves. A texture no larger than the button leaves no room: offset 0.
uint16_t TextureOffset(int32_t place, int32_t textureSize, int32_t size) {
  // The result stays below the room, so offset plus size ends inside the texture. Place 100 with
  // texture 128 and size 60 leaves room 67 and gives offset 33.
  const int32_t room = textureSize - size - 1;
  if (room <= 0) return 0;
  return static_cast<uint16_t>(static_cast<uint32_t>(place) % static_cast<uint32_t>(room));
}

}  // namespace

void G_REMAP_BUTTON_BASE::ChooseTextureOffset(const GFX_BOB* texture) {
  // Without a texture there is nothing to choose from yet; the choice waits for one.
  if (!texture || (textureX_ != OFFSET_NOT_CHOSEN && textureY_ != OFFSET_NOT_CHOSEN)) return;
  // Rect() is used here, not AbsoluteRect() as in the drawing code, so the grain does not depend
  // on where the window stands at the first draw.
  textureX_ = TextureOffset(Rect().left, texture->width, Width());
  textureY_ = TextureOffset(Rect().top, texture->height, Height());
}

G_REMAP_BUTTON_BASE::FACE G_REMAP_BUTTON_BASE::Face(const GFX_SURFACE* surface, int32_t inset) const {
  FACE face;
  if (!surface || !surface->pixels) return face;
  const RECT box = AbsoluteRect();
  // The inset moves only the top and left edges; right and bottom stay at the button's own edges.
  const int32_t left = std::max<int32_t>(box.left + inset, 0), top = std::max<int32_t>(box.top + inset, 0);
  const int32_t right = std::min<int32_t>(box.right, surface->width);
  const int32_t bottom = std::min<int32_t>(box.bottom, surface->height);
  if (right <= left || bottom <= top) return face;
  face.surface.width = static_cast<uint16_t>(right - left);
  face.surface.height = static_cast<uint16_t>(bottom - top);
  face.surface.pitch = surface->pitch;
  // The face shares the surface's pixels and pitch, so drawing into it writes straight to the
  // surface and it must not outlive those pixels.
  face.surface.pixels = surface->pixels + left + static_cast<int64_t>(top) * surface->pitch;
  // Zero or negative by the amount cut off: a button at x = -5 without inset gives -5, and one at
  // x = 20 with inset 3 gives -3. Content placed from this origin therefore keeps its position
  // when part of the button is clipped.
  face.originX = box.left - left;
  face.originY = box.top - top;
  return face;
}

void G_REMAP_BUTTON_BASE::DrawTexturedFace(GFX_SURFACE* surface, const uint8_t* remap) {
  const GUI_TEXT_STYLE* style = Style();
  const GFX_BOB* texture = style ? style->texture : nullptr;
  ChooseTextureOffset(texture);
  DrawParentBackground(surface);
  const int32_t sink = SinkDepth();
  if (texture) {
    const FACE face = Face(surface, sink);
    // The texture's own corner lies at the inset corner, so a pressed face shows the same
    // grain moved down and right.
    if (face.surface.pixels)
      texture->DrawRemapped(&face.surface, face.originX + sink - textureX_, face.originY + sink - textureY_, remap);
  }
  if (sink) {
    const RECT box = AbsoluteRect();
    const uint8_t* dark = GetGuiColour(GAME_REMAP_DARK);
    RemapBox(surface, box.left, box.top, Width(), sink, dark);
    // The left strip starts below the top one, so the shared corner is darkened only once.
    RemapBox(surface, box.left, box.top + sink, sink, Height() - sink, dark);
  }
}

void G_REMAP_BUTTON_BASE::DrawBevel(GFX_SURFACE* surface) {
  const RECT box = AbsoluteRect();
  const int32_t l = box.left, t = box.top, r = box.right, b = box.bottom, d = SinkDepth();
  // Each step draws one ring further in, with k = 0 outermost: light rows 20, 19, 18 and dark rows
  // 4, 5, 6. The sink depth moves the top and left lines only. Lines cross near the corners, where
  // pixels pass through more than one table, so reordering the calls can change the corners.
  for (int32_t k = 0; k < kBevelWidth; ++k) {
    const uint8_t* light = GetShadeRow(static_cast<uint8_t>(kLightBevelRow - k));
    RemapRow(surface, l + d + k, r - k, t + d + k, light);
    RemapColumn(surface, t + d + k, b, l + d + k, light);
    if (IsPressed()) continue;
    const uint8_t* dark = GetShadeRow(static_cast<uint8_t>(kDarkBevelRow + k));
    RemapRow(surface, l + d + k, r - k, b - k - 1, dark);
    RemapColumn(surface, t + d + k, b, r - k - 1, dark);
  }
}

void G_REMAP_BUTTON_BASE::DrawHighlight(GFX_SURFACE* surface) {
  if (!HasFlags(GUI_FLAG_HOVER) && !IsPressed()) return;
  const RECT box = AbsoluteRect();
  const int32_t d = SinkDepth();
  // The size leaves out the bevel but not the sink depth, so the area slides instead of shrinking.
  // A button 40 wide is lit over x 3 to 36 at rest and 6 to 39 when pressed, where no dark bevel
  // is drawn on the right.
  RemapBox(surface, box.left + d + kBevelWidth, box.top + d + kBevelWidth, Width() - 2 * kBevelWidth,
           Height() - 2 * kBevelWidth, GetGuiColour(GAME_REMAP_HOVER));
}

void G_ICON_REMAP_BUTTON::Init(const RECT& rect, uint16_t id, const GFX_BOB* icon, uint8_t textStyle, uint16_t helpId,
                               uint8_t hotkey) {
  // Clearing first makes the next draw choose offsets for the new rectangle. It also drops the
  // background remap, so SetBackground has to follow Init.
  Clear();
  GUI_ELEMENT::Init(rect, id, textStyle, helpId);
  SetHotkey(hotkey);
  icon_ = icon;
}

void G_ICON_REMAP_BUTTON::SetIcon(const GFX_BOB* icon) {
  if (icon == icon_) return;
  icon_ = icon;
  Invalidate();
}

void G_ICON_REMAP_BUTTON::SetBackground(const uint8_t* remap) {
  // Only the pointer is compared and kept: the table must stay alive while it is set, and new
  // contents behind the same pointer cause no redraw.
  if (remap == backgroundRemap_) return;
  backgroundRemap_ = remap;
  Invalidate();
}

void G_ICON_REMAP_BUTTON::Clear() {
  icon_ = nullptr;
  textureX_ = textureY_ = OFFSET_NOT_CHOSEN;
  backgroundRemap_ = nullptr;
}

void G_ICON_REMAP_BUTTON::Draw(GFX_SURFACE* surface) {
  DrawTexturedFace(surface, backgroundRemap_);
  DrawBevel(surface);
  const RECT box = AbsoluteRect();
  const int32_t shift = IsPressed() ? kPressedIconShift : 0;
  const FACE face = Face(surface, 0);
  if (icon_ && face.surface.pixels)
    icon_->Draw(&face.surface, face.originX + Width() / 2 + shift, face.originY + Height() / 2 + shift);
  // Darkening comes last so that it covers the icon and bevel too; a disabled button gets no
  // highlight.
  if (IsDisabled())
    RemapBox(surface, box, GetGuiColour(GAME_REMAP_DARK));
  else
    DrawHighlight(surface);
}

void G_TEXT_REMAP_BUTTON::Init(const RECT& rect, uint16_t id, const char* text, uint8_t textStyle, uint16_t helpId,
                               uint8_t hotkey) {
  Clear();
  GUI_ELEMENT::Init(rect, id, textStyle, helpId);
  SetHotkey(hotkey);
  SetText(text);
}

void G_TEXT_REMAP_BUTTON::SetText(const char* text) {
  MemFree(text_);
  text_ = text ? MemStrDup(text) : nullptr;
}

void G_TEXT_REMAP_BUTTON::Clear() {
  // The pointer is dropped without being freed, so a button that owns a text needs Release, not
  // Clear.
  text_ = nullptr;
  textureX_ = textureY_ = OFFSET_NOT_CHOSEN;
}

void G_TEXT_REMAP_BUTTON::Release() {
  MemFree(text_);
  Clear();
}

void G_TEXT_REMAP_BUTTON::Draw(GFX_SURFACE* surface) {
  DrawTexturedFace(surface, nullptr);
  DrawBevel(surface);
  // Drawn before the text, so hovering lightens the ground but not the letters; the icon button
  // lights its icon as well.
  if (!IsDisabled()) DrawHighlight(surface);
  const GUI_TEXT_STYLE* style = Style();
  const RECT box = AbsoluteRect();
  const FACE face = Face(surface, 0);
  if (text_ && style && style->font && face.surface.pixels) {
    const int32_t d = SinkDepth();
    // Centres the text: a button 100 wide with a text of 40 starts it at 30, or at 33 while
    // pressed. A text wider than the button gets a negative start and loses both ends.
    const int32_t x = face.originX + (Width() - StyleTextWidth(style, text_)) / 2 + d;
    const int32_t y = face.originY + (Height() - StyleFontHeight(style)) / 2 + d;
    if (style->fontColours) {
      style->font->DrawText(&face.surface, x, y, text_);
    } else {
      // A copy in style colour 0, one pixel right and down, has to come first so that the text in
      // colour 4 lies over it.
      style->font->DrawTextInColour(&face.surface, x + 1, y + 1, text_, style->Colour(0));
      style->font->DrawTextInColour(&face.surface, x, y, text_, style->Colour(4));
    }
  }
  if (IsDisabled()) RemapBox(surface, box, GetGuiColour(GAME_REMAP_DARK));
}
