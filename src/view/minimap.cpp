// The minimap's place on the screen and the main view's position it owns: clamping the
// view to the map, its frame on the minimap, the sound listener at its centre, and the
// screen points of the minimap turned into tiles.
#include "view/minimap.h"

#include <algorithm>

#include "gfx/gfx_bob.h"
#include "session/session_view.h"
#include "sys/sound_manager.h"
#include "sys/sys_devices.h"
#include "world/map/world_map.h"
#include "world/world.h"

GFX_MINIMAP* g_minimap = nullptr;

namespace {
constexpr uint16_t kStartViewTiles = 10;
}  // namespace

int32_t GFX_MINIMAP::MapWidth() const { return g_map && !g_map->IsEmpty() ? g_map->Width() : 0; }
int32_t GFX_MINIMAP::MapHeight() const { return g_map && !g_map->IsEmpty() ? g_map->Height() : 0; }

void GFX_MINIMAP::Create(const RECT& rectangle) {
  Clear();
  rectangle_ = rectangle;
  image_ = new GFX_BOB();
  const int32_t w = std::clamp(MapWidth(), 0, 0xFFFF), h = std::clamp(MapHeight(), 0, 0xFFFF);
  image_->Create(static_cast<uint16_t>(w), static_cast<uint16_t>(h), nullptr);
  viewX_ = viewY_ = 0;
  viewWidth_ = viewHeight_ = kStartViewTiles;
  // Light 0-32 selects shade rows 8 to 24: the minimap's colours stay readable on slopes.
  for (int i = 0; i < MINIMAP_LIGHT_LEVELS; ++i) lightRamp_[i] = ((i - 16) / 2 + 16) * 256;
  UpdateViewFrame();
}

void GFX_MINIMAP::Clear() {
  image_ = nullptr;
  currentRow_ = 0;
  enabled_ = 1;
}

void GFX_MINIMAP::Free() {
  delete image_;
  Clear();
}

void GFX_MINIMAP::Rebuild() {
  const int32_t w = MapWidth(), h = MapHeight();
  // A map larger than the area cannot be centred in it; it starts at the screen's edge and
  // its drawing is clipped there.
  const RECT rectangle{std::max(0, MINIMAP_AREA_LEFT + (MINIMAP_AREA_SIZE - w) / 2),
                       std::max(0, MINIMAP_AREA_TOP + (MINIMAP_AREA_SIZE - h) / 2), 0, 0};
  Free();
  Create(RECT{rectangle.left, rectangle.top, rectangle.left + w, rectangle.top + h});
  ClampView();
  UpdateViewFrame();
}

void GFX_MINIMAP::SetViewSize(int32_t width, int32_t height) {
  viewWidth_ = static_cast<uint16_t>(std::clamp(width, 0, 0xFFFF));
  viewHeight_ = static_cast<uint16_t>(std::clamp(height, 0, 0xFFFF));
  ClampView();
  UpdateViewFrame();
}

void GFX_MINIMAP::SetViewPosition(int32_t x, int32_t y) {
  viewX_ = x;
  viewY_ = y;
  ClampView();
  UpdateViewFrame();
}

void GFX_MINIMAP::MoveView(int32_t dx, int32_t dy) { SetViewPosition(viewX_ + dx, viewY_ + dy); }

void GFX_MINIMAP::CentreViewAt(int32_t screenX, int32_t screenY) {
  SetViewPosition(screenX - rectangle_.left - viewWidth_ / 2, screenY - rectangle_.top - viewHeight_ / 2);
}

int GFX_MINIMAP::PointToTile(int32_t screenX, int32_t screenY, int32_t* tileX, int32_t* tileY) const {
  if (screenX < rectangle_.left || screenY < rectangle_.top || screenX >= rectangle_.right ||
      screenY >= rectangle_.bottom)
    return 0;
  // The map's last column and row carry only corner heights: a point on them names the
  // last usable tile.
  *tileX = std::clamp(screenX - rectangle_.left, 0, std::max(0, MapWidth() - 2));
  *tileY = std::clamp(screenY - rectangle_.top, 0, std::max(0, MapHeight() - 2));
  return 1;
}

void GFX_MINIMAP::ClampView() {
  viewX_ = std::max(viewX_, 0);
  viewY_ = std::max(viewY_, 0);
  if (viewX_ + viewWidth_ > MapWidth() - 1) viewX_ = MapWidth() - viewWidth_ - 1;
  if (viewY_ + viewHeight_ > MapHeight() - 1) viewY_ = MapHeight() - viewHeight_ - 1;
  // A map narrower or shorter than the view keeps the view at its left or top edge.
  viewX_ = std::max(viewX_, 0);
  viewY_ = std::max(viewY_, 0);
}

void GFX_MINIMAP::UpdateViewFrame() {
  viewFrame_ = RECT{rectangle_.left + viewX_, rectangle_.top + viewY_, rectangle_.left + viewX_ + viewWidth_,
                    rectangle_.top + viewY_ + viewHeight_};
  if (g_soundManager) {
    g_soundManager->listenerX = viewX_ + viewWidth_ / 2;
    g_soundManager->listenerY = viewY_ + viewHeight_ / 2;
  }
  // The session record keeps the position for the savegame and the session's rules.
  SetSessionViewPosition(viewX_, viewY_);
}
