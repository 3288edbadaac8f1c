#pragma once
// A small test surface whose pitch exceeds its width: the bytes right of each row and the
// rows below the last one are guards that no primitive may touch.
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/gfx_surface.h"

constexpr uint8_t kGuard = 0xEE;

struct CANVAS {
  CANVAS(int w, int h, uint8_t fill = 0) : bytes(static_cast<size_t>(w + 3) * (h + 1), kGuard) {
    surface.width = static_cast<uint16_t>(w);
    surface.height = static_cast<uint16_t>(h);
    surface.pitch = static_cast<uint16_t>(w + 3);
    surface.pixels = bytes.data();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) surface.PutPixel(x, y, fill);
  }

  // The visible pixels as one text row per line: '.' for 0, '0'-'9' and 'a'-'z' for 1-35.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int y = 0; y < surface.height; ++y) {
      std::string row;
      for (int x = 0; x < surface.width; ++x) {
        const uint8_t p = surface.GetPixel(x, y);
        row += p == 0 ? '.' : p < 10 ? static_cast<char>('0' + p) : static_cast<char>('a' + p - 10);
      }
      rows.push_back(row);
    }
    return rows;
  }

  // True while every guard byte outside the visible pixels is untouched.
  bool GuardsIntact() const {
    for (size_t i = 0; i < bytes.size(); ++i) {
      const size_t x = i % surface.pitch, y = i / surface.pitch;
      const bool visible = x < surface.width && y < surface.height;
      if (!visible && bytes[i] != kGuard) return false;
    }
    return true;
  }

  std::vector<uint8_t> bytes;
  GFX_SURFACE surface;
};

// Draws text rows like those of CANVAS::Rows into the canvas ('#' and other letters as 1).
inline void Paint(CANVAS& canvas, const std::vector<std::string>& rows) {
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) {
      const char c = rows[y][x];
      canvas.surface.PutPixel(x, y, c == '.' ? 0 : c >= '0' && c <= '9' ? c - '0' : 1);
    }
}
