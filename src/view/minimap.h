#pragma once
// GFX_MINIMAP: the overview map in the top-left corner of the game screen, one pixel per
// tile, and the owner of the main view's position (its top-left tile). Every move of the
// view goes through it and also moves the sound listener to the view's centre tile. Its
// picture is refreshed one map row per drawn frame, cycling through the rows. Main thread
// only.
#include <cstdint>

#include "sys/rect.h"

struct GFX_SURFACE;
class GFX_BOB;

// The area the minimap is centred in.
constexpr int32_t MINIMAP_AREA_LEFT = 12;
constexpr int32_t MINIMAP_AREA_TOP = 13;
constexpr int32_t MINIMAP_AREA_SIZE = 176;
constexpr uint8_t MINIMAP_UNEXPLORED = 3;
constexpr uint8_t MINIMAP_FRAME_COLOUR = 4;
constexpr uint8_t MINIMAP_PLAYER_COLOURS = 229;  // + player
constexpr int MINIMAP_LIGHT_LEVELS = 33;

class GFX_MINIMAP {
 public:
  GFX_MINIMAP() { Clear(); }
  ~GFX_MINIMAP() { Free(); }
  GFX_MINIMAP(const GFX_MINIMAP&) = delete;
  GFX_MINIMAP& operator=(const GFX_MINIMAP&) = delete;

  // Clear; the rectangle; a zero-filled image of the map's size; the view at (0, 0) of
  // 10 x 10 tiles; the light ramp; UpdateViewFrame.
  void Create(const RECT& rectangle);
  void Clear();
  void Free();
  // For a world just created or loaded: the rectangle centred in the minimap area, a new
  // image, the view kept on the map. The view's size and position are reset by Create;
  // callers set them again.
  void Rebuild();

  // The colours of map row y into image row y.
  void RenderRow(int32_t y);
  // Every row, then the current row 0.
  void RestartRows();
  // When enabled: the current row refreshed and advanced, the image and the view frame.
  void Draw(GFX_SURFACE* surface);

  void SetViewSize(int32_t width, int32_t height);
  void SetViewPosition(int32_t x, int32_t y);
  void MoveView(int32_t dx, int32_t dy);
  // The view centred at a screen point of the minimap (a left click on it).
  void CentreViewAt(int32_t screenX, int32_t screenY);
  // The tile under a screen point: 1 and the tile when the point lies on the minimap (its
  // right and bottom pixels excluded), 0 otherwise.
  int PointToTile(int32_t screenX, int32_t screenY, int32_t* tileX, int32_t* tileY) const;
  void ClampView();
  void UpdateViewFrame();
  void SetEnabled(int32_t flag) { enabled_ = flag; }

  // Palette index of map tile (x, y) for the local player.
  uint8_t TileColour(int32_t x, int32_t y) const;

  const RECT& Rectangle() const { return rectangle_; }
  const RECT& ViewFrame() const { return viewFrame_; }
  const GFX_BOB* Image() const { return image_; }
  int32_t ViewX() const { return viewX_; }
  int32_t ViewY() const { return viewY_; }
  int32_t ViewWidth() const { return viewWidth_; }
  int32_t ViewHeight() const { return viewHeight_; }
  uint16_t CurrentRow() const { return currentRow_; }
  int32_t Enabled() const { return enabled_; }
  int32_t LightRamp(int level) const { return lightRamp_[level]; }

 private:
  int32_t MapWidth() const;
  int32_t MapHeight() const;

  // RECT is a packed record; aligned here so its fields can be read by reference.
  alignas(4) RECT rectangle_{};
  GFX_BOB* image_ = nullptr;
  uint16_t currentRow_ = 0;
  alignas(4) RECT viewFrame_{};
  uint16_t viewWidth_ = 10;
  uint16_t viewHeight_ = 10;
  int32_t viewX_ = 0;
  int32_t viewY_ = 0;
  int32_t lightRamp_[MINIMAP_LIGHT_LEVELS] = {};
  int32_t enabled_ = 1;
};

// The session's minimap while a game runs, null otherwise.
extern GFX_MINIMAP* g_minimap;
