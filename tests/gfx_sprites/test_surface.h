#pragma once
// A drawing target for the sprite and font tests: a surface whose pitch is wider than its
// width and which sits between guard rows, so a draw that writes outside the visible area
// shows up as a changed guard byte.
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "gfx/gfx_surface.h"

class TestSurface {
 public:
  static constexpr uint8_t kGuard = 0xEE;
  static constexpr int kPadColumns = 5;
  static constexpr int kGuardRows = 3;

  TestSurface(uint16_t width, uint16_t height, uint8_t background = 0)
      : pitch_(width + kPadColumns), rows_(height + 2 * kGuardRows),
        buffer_(static_cast<size_t>(pitch_) * rows_, kGuard) {
    surface.width = width;
    surface.height = height;
    surface.pitch = static_cast<uint16_t>(pitch_);
    surface.pixels = buffer_.data() + static_cast<size_t>(kGuardRows) * pitch_;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) surface.pixels[y * pitch_ + x] = background;
  }

  uint8_t At(int x, int y) const { return surface.pixels[y * pitch_ + x]; }
  const GFX_SURFACE* Get() const { return &surface; }

  // True when no byte outside the visible width x height area was written.
  bool GuardsIntact() const {
    for (int row = 0; row < rows_; ++row) {
      const int y = row - kGuardRows;
      for (int x = 0; x < pitch_; ++x) {
        const bool visible = y >= 0 && y < surface.height && x < surface.width;
        if (!visible && buffer_[static_cast<size_t>(row) * pitch_ + x] != kGuard) return false;
      }
    }
    return true;
  }

  GFX_SURFACE surface;

 private:
  int pitch_;
  int rows_;
  std::vector<uint8_t> buffer_;
};

// A fresh directory below the system's temporary directory, removed with the object.
class TempDirectory {
 public:
  explicit TempDirectory(const std::string& tag) {
    path_ = std::filesystem::temp_directory_path() /
            (tag + "-" + std::to_string(std::random_device{}()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(path_);
  }
  ~TempDirectory() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
};
