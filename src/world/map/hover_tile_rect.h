#pragma once
// HOVER_TILE_RECT: the tile rectangle under the mouse (1 x 1 tiles in the game), one
// instance created and deleted with the world managers (g_hoverTile, world.h); not saved.
// The map view writes it on every hover; the mouse command mode and the placement preview
// read it. Every change keeps it inside the usable map range, so its position can be given
// to any tile operation.
#include <cstdint>

class HOVER_TILE_RECT {
 public:
  HOVER_TILE_RECT() = default;

  void SetPosition(int32_t x, int32_t y);
  void Move(int32_t dx, int32_t dy);
  void SetSize(uint16_t width, uint16_t height);
  void ResetPosition();
  // Negative x or y becomes 0; a rectangle reaching past the last usable column or row is
  // moved back inside. Without a map only the negative sides are cut.
  void Clamp();

  int32_t X() const { return x_; }
  int32_t Y() const { return y_; }
  uint16_t Width() const { return width_; }
  uint16_t Height() const { return height_; }

 private:
  uint16_t width_ = 1;
  uint16_t height_ = 1;
  int32_t x_ = 1;
  int32_t y_ = 1;
  int32_t reserved1_ = 1;  // kept with the record's layout; nothing reads them
  int32_t reserved2_ = 0;
};
static_assert(sizeof(HOVER_TILE_RECT) == 20);

// Where the world's creation and the world loader put the hovered tile.
constexpr int32_t HOVER_TILE_START = 10;
