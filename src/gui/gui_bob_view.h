#pragma once
// GUI_BOB_VIEW: a passive sprite in its rect: at the top-left, anchored at the centre (the
// sprite's own offsets place it around that point) or stretched to the rect, optionally
// through a 256-byte colour table. Hidden while GUI_FLAG_DISABLED is set (SetVisible).
#include <cstdint>

#include "gui/gui_element.h"

class GFX_BOB;

// Draw modes (bits 0-4 of the mode byte) and the flag bit that skips the background.
constexpr uint8_t GUI_BOB_TOP_LEFT = 0;
constexpr uint8_t GUI_BOB_CENTRED = 1;
constexpr uint8_t GUI_BOB_SCALED = 2;
constexpr uint8_t GUI_BOB_NO_BACKGROUND = 0x80;

class GUI_BOB_VIEW : public GUI_ELEMENT {
 public:
  GUI_BOB_VIEW() = default;
  // Id 0, style 0, no help, passive. Neither the picture nor the table is owned.
  GUI_BOB_VIEW(const RECT& rect, const GFX_BOB* picture, const uint8_t* colourTable, uint8_t mode);

  void Draw(GFX_SURFACE* surface) override;

  void SetPicture(const GFX_BOB* picture);
  // Only a different table invalidates.
  void SetParam(const uint8_t* colourTable);
  void SetVisible(int on);
  void SetMode(uint8_t mode);

  const GFX_BOB* Picture() const { return picture_; }
  const uint8_t* ColourTable() const { return colourTable_; }
  uint8_t Mode() const { return mode_; }

 private:
  const GFX_BOB* picture_ = nullptr;
  const uint8_t* colourTable_ = nullptr;
  uint8_t mode_ = 0;
};
