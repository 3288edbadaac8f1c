#pragma once
// G_REMAP_PERCENT_BAR: a bar filled in proportion to a value of a maximum (a unit's
// condition, a house's hit points, the school's training), on a darkened ground, with the
// value written over it as a percentage, as "value/maximum", as the value, or not at all.
#include <cstdint>

#include "gui/gui_element.h"

class G_REMAP_PERCENT_BAR : public GUI_ELEMENT {
 public:
  enum TextMode : uint8_t { TEXT_PERCENT = 0, TEXT_VALUE_OF_MAXIMUM = 1, TEXT_VALUE = 2, TEXT_NONE = 3 };

  G_REMAP_PERCENT_BAR() = default;
  ~G_REMAP_PERCENT_BAR() override { Release(); }

  void Draw(GFX_SURFACE* surface) override;

  // Clear; the element (id 0, the style, no help id); the fields; the fill and edge colours
  // are the game palette's nearest to a mid and a dark green.
  void Init(const RECT& rect, int32_t maximum, int32_t value, uint8_t textMode, uint8_t textStyle);
  // When different: value := min(v, maximum); invalidates.
  void SetValue(int32_t value);
  // The value comes down to the new maximum when above it; invalidates.
  void SetMaximum(int32_t maximum);
  void SetColours(uint16_t fill, uint16_t edge);
  void SetMode(uint8_t textMode);
  // Maximum, value and mode 0; fill colour 128.
  void Clear();
  void Release() { Clear(); }

  int32_t Maximum() const { return maximum_; }
  int32_t Value() const { return value_; }
  uint8_t Mode() const { return mode_; }
  uint16_t FillColour() const { return fill_; }
  uint16_t EdgeColour() const { return edge_; }
  // The value in percent of the maximum; 0 while the maximum is not positive.
  int32_t Percent() const;
  // The text drawn over the bar ("" in mode 3).
  void Text(char (&out)[32]) const;

 private:
  int32_t maximum_ = 0;
  int32_t value_ = 0;
  uint8_t mode_ = TEXT_PERCENT;
  uint16_t fill_ = 128;
  uint16_t edge_ = 0;
};
