#pragma once
// The two textured push buttons of the game: G_ICON_REMAP_BUTTON (an icon: the side panel's
// tabs, the army and house-page buttons) and G_TEXT_REMAP_BUTTON (a text: menu entries, the
// message window's buttons). Both cut their background out of the text style's texture
// picture, each at a spot fixed by the button's place in its window, so neighbouring
// buttons show different grain and a button keeps its grain when redrawn. The edge is a
// three-pixel bevel of shade rows; pressed, the content sinks three pixels into a shadow.
#include <cstdint>

#include "gui/gui_element.h"

class GFX_BOB;

// What the two buttons share: the texture offset and the bevelled, sinking look.
class G_REMAP_BUTTON_BASE : public GUI_ELEMENT {
 public:
  static constexpr uint16_t OFFSET_NOT_CHOSEN = 0xFFFF;

  uint16_t TextureX() const { return textureX_; }
  uint16_t TextureY() const { return textureY_; }
  bool IsPressed() const { return HasFlags(GUI_FLAG_LEFT_DOWN | GUI_FLAG_RIGHT_DOWN); }

 protected:
  // A surface over the button without its top and left `inset` pixels, cut to the surface,
  // and where the button's top-left corner lies in it (left of or above the surface's own
  // corner when the button reaches off screen). Content drawn into it stays in the button.
  struct FACE {
    GFX_SURFACE surface;
    int32_t originX = 0, originY = 0;
  };
  FACE Face(const GFX_SURFACE* surface, int32_t inset) const;
  // Fixes the texture offset at the first draw (from the element's place in its window).
  void ChooseTextureOffset(const GFX_BOB* texture);
  // Window background, texture (through `remap` when given) and, when pressed, the shadow.
  void DrawTexturedFace(GFX_SURFACE* surface, const uint8_t* remap);
  // The three-pixel bevel; when pressed only its light half, moved in by the sink depth.
  void DrawBevel(GFX_SURFACE* surface);
  // The lightened inside while hovered or pressed.
  void DrawHighlight(GFX_SURFACE* surface);
  // How far the content sinks while pressed.
  int32_t SinkDepth() const { return IsPressed() ? 3 : 0; }

  uint16_t textureX_ = OFFSET_NOT_CHOSEN;
  uint16_t textureY_ = OFFSET_NOT_CHOSEN;
};

class G_ICON_REMAP_BUTTON : public G_REMAP_BUTTON_BASE {
 public:
  G_ICON_REMAP_BUTTON() = default;
  ~G_ICON_REMAP_BUTTON() override { Release(); }

  void Draw(GFX_SURFACE* surface) override;

  void Init(const RECT& rect, uint16_t id, const GFX_BOB* icon, uint8_t textStyle, uint16_t helpId, uint8_t hotkey);
  void SetIcon(const GFX_BOB* icon);
  // The remap the background texture is drawn through (the school's button shows the
  // player's colours this way); null for none.
  void SetBackground(const uint8_t* remap);
  // No icon, offsets not chosen, no remap.
  void Clear();
  void Release() { Clear(); }

  const GFX_BOB* Icon() const { return icon_; }

 private:
  const GFX_BOB* icon_ = nullptr;
  const uint8_t* backgroundRemap_ = nullptr;
};

class G_TEXT_REMAP_BUTTON : public G_REMAP_BUTTON_BASE {
 public:
  G_TEXT_REMAP_BUTTON() = default;
  ~G_TEXT_REMAP_BUTTON() override { Release(); }

  void Draw(GFX_SURFACE* surface) override;

  void Init(const RECT& rect, uint16_t id, const char* text, uint8_t textStyle, uint16_t helpId, uint8_t hotkey);
  // Replaces the copy of the text; the caller invalidates when it wants the change shown.
  void SetText(const char* text);
  // No text, offsets not chosen.
  void Clear();
  // Frees the text, then Clear.
  void Release();

  const char* Text() const { return text_; }

 private:
  char* text_ = nullptr;
};
