#pragma once
// GFX_SURFACE: the 8-bit drawing target handed to every draw routine: width, height, pitch
// (bytes per row, may exceed the width) and palette-index pixels. Valid only while the
// display's draw callback runs.
#include <cstdint>

struct GFX_SURFACE {
  uint16_t width = 0;
  uint16_t height = 0;
  uint16_t pitch = 0;
  uint8_t* pixels = nullptr;

  uint8_t* Row(int y) const { return pixels + static_cast<int32_t>(y) * pitch; }
};
