#pragma once
// Z_MAIN_TEXT_BUTTON: the main menu's push button. Its face is a patch of the text style's
// texture picture, chosen at random on the first draw and kept for the button's life, so
// every button shows its own cut of the texture. Around it a three-pixel bevel made by
// remapping the face (light top and left, dark bottom and right); pressed, the face moves
// three pixels right and down under a dark band at the top and left and loses the dark
// bevel; hovered or pressed it is lit; disabled it is darkened as a whole and never lit.
// The remap tables come from the menu resources (menu_resources.h).
#include <cstdint>

#include "gui/gui_element.h"

class Z_MAIN_TEXT_BUTTON : public GUI_ELEMENT {
 public:
  // How far a pressed button's face and text move right and down.
  static constexpr int32_t kPressedShift = 3;
  // Width of the bevels.
  static constexpr int32_t kBevel = 3;

  Z_MAIN_TEXT_BUTTON() = default;
  // Takes text `textNumber` from the menu text library (none when it is missing).
  Z_MAIN_TEXT_BUTTON(const RECT& rect, uint16_t id, uint16_t textNumber, uint8_t textStyle, uint8_t hotkey);
  ~Z_MAIN_TEXT_BUTTON() override;

  void Draw(GFX_SURFACE* surface) override;

  // ClearFields, the element's Init (help id 0), the hotkey (scan code, 0 none), SetText.
  void Init(const RECT& rect, uint16_t id, const char* text, uint8_t textStyle, uint8_t hotkey);
  // Frees the old copy and keeps a copy of the text (null for a null text); invalidates.
  void SetText(const char* text);
  // Text null, patch not chosen.
  void ClearFields();
  // Frees the text, then ClearFields.
  void Release();

  const char* Text() const { return text_; }
  // The top-left of the texture patch; -1 until the first draw chose it.
  int16_t PatchX() const { return patchX_; }
  int16_t PatchY() const { return patchY_; }

 private:
  void ChoosePatch(const GUI_TEXT_STYLE& style);
  void DrawFace(GFX_SURFACE* surface, const GUI_TEXT_STYLE& style, bool pressed);
  void DrawBevels(GFX_SURFACE* surface, bool pressed);
  void DrawHighlight(GFX_SURFACE* surface, bool pressed);
  void DrawLabel(GFX_SURFACE* surface, const GUI_TEXT_STYLE& style, bool pressed);

  char* text_ = nullptr;  // owned (MemAlloc)
  int16_t patchX_ = -1;
  int16_t patchY_ = -1;
};
