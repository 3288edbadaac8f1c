// Sector scans over the tile array, with the mask read beside it.
#include "world/searches/sector_scan.h"

#include "gfx/gfx_bob.h"
#include "sys/rect.h"
#include "world/map/world_map.h"
#include "world/units/unit_pool.h"
#include "world/world.h"
#include "world/world_events.h"
#include "world/world_sprites.h"

namespace {

constexpr uint16_t NO_HOSTILE = 0xFFFF;
constexpr uint8_t LAST_HUMAN_PLAYER = 5;

// Returns null for an orientation above 8 and also for a mask without pixels or size, so one null
// test covers every case in which there is nothing to scan.
const GFX_BOB* Mask(uint8_t orientation) {
  if (orientation >= SECTOR_ORIENTATIONS) return nullptr;
  const GFX_BOB* mask = WorldGuiSprite(static_cast<uint16_t>(SECTOR_MASK_FIRST_SPRITE + orientation));
  return mask && mask->pixels && mask->width > 0 && mask->height > 0 ? mask : nullptr;
}

// The mask's top-left tile for the orientation, relative to (x, y).
void PlaceMask(uint8_t orientation, int w, int h, int x, int y, int& left, int& top) {
  // With a mask 7 wide and 5 high at (20, 30), orientation 0 gives left 17 and top 25: its rows 25
  // to 29 end just above the start tile. Orientation 2 gives left 20 and top 28, so its first
  // column is the start column itself.
  static constexpr int8_t COLUMN[SECTOR_ORIENTATIONS] = {1, 0, 0, 0, 1, 2, 2, 2, 1};  // 0 at x, 1 half, 2 full width left
  static constexpr int8_t ROW[SECTOR_ORIENTATIONS] = {2, 2, 1, 0, 0, 0, 1, 2, 1};
  left = x - (COLUMN[orientation] == 0 ? 0 : COLUMN[orientation] == 1 ? w / 2 : w);
  top = y - (ROW[orientation] == 0 ? 0 : ROW[orientation] == 1 ? h / 2 : h);
}

// Calls visit(unit) for every unit on a sector tile, row by row, until it returns true.
template <class VISIT>
void WalkSector(uint8_t orientation, uint8_t x, uint8_t y, VISIT&& visit) {
  const GFX_BOB* mask = Mask(orientation);
  if (!mask || !g_map || g_map->IsEmpty()) return;
  int left, top;
  PlaceMask(orientation, mask->width, mask->height, x, y, left, top);
  RECT rect;
  RectSetXYWH(rect, left, top, mask->width, mask->height);
  if (!g_map->ClampRect(rect)) return;
  for (int ty = rect.top; ty < rect.bottom; ++ty) {
    // Mask pixels are counted from the unclamped left and top, which keeps the picture aligned
    // when the map edge cuts it. With left at -2, the first tile tested is column 0 and it reads
    // mask column 2.
    const uint8_t* maskRow = mask->pixels + static_cast<size_t>(ty - top) * mask->width;
    const MAP_TILE* tile = g_map->TileAt(static_cast<uint8_t>(rect.left), static_cast<uint8_t>(ty));
    for (int tx = rect.left; tx < rect.right; ++tx, ++tile) {
      if (maskRow[tx - left] == 0 || tile->unit == NO_TILE_UNIT) continue;
      if (visit(static_cast<uint16_t>(tile->unit))) return;
    }
  }
}

}  // namespace

bool IsPlayerHostileTo(uint8_t other, uint8_t player) {
  // Owners above 5 are turned away before the alliance lookup.
  if (other > LAST_HUMAN_PLAYER || other == player) return false;
  return !WorldIsAllied(player, other);
}

int ScanEnemiesInSector(uint8_t orientation, uint8_t x, uint8_t y, uint16_t* out, int maxCount, uint8_t player) {
  int count = 0;
  // The visitor stores a unit before it compares the count, so a limit of 0 must be caught here or
  // one id would still be written.
  if (maxCount <= 0) return 0;
  WalkSector(orientation, x, y, [&](uint16_t unit) {
    // Only the player's own units are skipped; units of allies and of owners above 5 are reported
    // too.
    if (!g_units || !g_units->IsUnit(unit) || g_units->Get(unit)->owner == player) return false;
    out[count++] = unit;
    return count >= maxCount;
  });
  return count;
}

uint16_t ScanHostilesInSector(uint8_t orientation, uint8_t x, uint8_t y, uint8_t player) {
  uint16_t found = NO_HOSTILE;
  WalkSector(orientation, x, y, [&](uint16_t unit) {
    if (!g_units || !g_units->IsUnit(unit) || !IsPlayerHostileTo(g_units->Get(unit)->owner, player)) return false;
    // The walk stops at the first match in row order, so this is the northernmost hostile, and the
    // westernmost within its row, not the nearest.
    found = unit;
    return true;
  });
  return found;
}
