#pragma once
// A small drawing target for the graphics harnesses: its pixels are a heap block of exactly
// pitch x height bytes, so the address sanitizer sees any write past the surface.
#include <cstdint>
#include <vector>

#include "gfx/gfx_surface.h"

// A draw position far outside any screen (a map scrolled a long way, a caller's bad
// sum), still far from the int32 limits: values read from a file must not overflow there.
constexpr int32_t FAR_AWAY = 1 << 24;

class FUZZ_SURFACE {
 public:
  static constexpr uint16_t WIDTH = 64;
  static constexpr uint16_t HEIGHT = 48;
  static constexpr uint16_t PITCH = 72;

  FUZZ_SURFACE() : pixels_(static_cast<size_t>(PITCH) * HEIGHT) {
    surface.width = WIDTH;
    surface.height = HEIGHT;
    surface.pitch = PITCH;
    surface.pixels = pixels_.data();
  }

  GFX_SURFACE surface;

 private:
  std::vector<uint8_t> pixels_;
};
