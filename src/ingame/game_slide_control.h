#pragma once
// G_SLIDE_CONTROL: a slider with an icon on the left, a caption along the top and, in its
// lower half, a sunken track with a numbered knob (the ware distribution pages and the
// options page). Positions 0 to the range sit at the centres of range + 1 equal cells of the
// track. Only the knob is hit: it is grabbed with the mouse capture, dragged by its x, and the
// owner reads the position when the click is reported at the release.
#include <cstdint>

#include "gui/gui_element.h"

class GFX_BOB;

class G_SLIDE_CONTROL : public GUI_ELEMENT {
 public:
  // The track: the element's rectangle less 32 pixels on the left (icon) and 10 on the right.
  static constexpr int32_t TRACK_LEFT_INSET = 32;
  static constexpr int32_t TRACK_RIGHT_INSET = 10;

  G_SLIDE_CONTROL() = default;
  ~G_SLIDE_CONTROL() override { Release(); }

  void Draw(GFX_SURFACE* surface) override;
  int HitTest(int32_t x, int32_t y) override;
  int Drag(int32_t x, int32_t y) override;

  // Clear; the element (id, style, no help id); copies the caption (may be null); the knob
  // captures the mouse on a left press and reports on press.
  void Init(const RECT& rect, uint16_t id, const GFX_BOB* icon, const GFX_BOB* secondPicture, const char* caption,
            uint8_t textStyle);
  // Not limited to the range.
  void SetPosition(int32_t position);
  void SetRange(int32_t range);
  // The position a screen x stands for.
  int32_t PositionFromX(int32_t x) const;
  // The x of the knob's centre relative to the element's left edge.
  int32_t KnobX() const;
  // Pointers, caption, position and range 0.
  void Clear();
  // Frees the caption, then Clear.
  void Release();

  int32_t Position() const { return position_; }
  int32_t Range() const { return range_; }
  const GFX_BOB* Icon() const { return icon_; }
  const GFX_BOB* SecondPicture() const { return secondPicture_; }
  const char* Caption() const { return caption_; }
  int32_t TrackWidth() const { return Width() - TRACK_LEFT_INSET - TRACK_RIGHT_INSET; }

 private:
  // The number of cells; a range below 0 counts as 0, so no cell count is ever 0.
  int32_t Cells() const { return (range_ < 0 ? 0 : range_) + 1; }
  void DrawTrack(GFX_SURFACE* surface, const RECT& box, int32_t middle);

  const GFX_BOB* icon_ = nullptr;
  const GFX_BOB* secondPicture_ = nullptr;
  char* caption_ = nullptr;
  int32_t position_ = 0;
  int32_t range_ = 0;
};
