// The fog of war: tiles a player has explored.
#include "gfx/gfx_bob.h"
#include "world/definitions/house_type.h"
#include "world/definitions/unit_type.h"
#include "world/houses/house_pool.h"
#include "world/map/world_map.h"
#include "world/terrain/terrain_editor.h"
#include "world/units/unit_pool.h"
#include "world/world.h"
#include "world/world_sprites.h"

namespace {

constexpr uint16_t MIN_REVEAL_RADIUS = 1;
constexpr uint16_t MAX_REVEAL_RADIUS = 16;
// GUI sprite 419 + radius is the mask of that radius: non-zero pixels mark the tiles.
constexpr uint16_t REVEAL_MASK_SPRITES = 419;

// The mask pixel at (column, row), from the GUI pack's mask or, without one, from a disc
// of the radius in a (2r + 1)-square.
struct REVEAL_MASK {
  const GFX_BOB* sprite;
  int radius;
  int Width() const { return sprite ? sprite->width : 2 * radius + 1; }
  int Height() const { return sprite ? sprite->height : 2 * radius + 1; }
  bool At(int column, int row) const {
    if (sprite) return sprite->pixels && sprite->pixels[static_cast<size_t>(row) * sprite->width + column] != 0;
    const int dx = column - radius, dy = row - radius;
    return dx * dx + dy * dy <= radius * radius;
  }
};

}  // namespace

void TERRAIN_EDITOR::Reveal(uint8_t x, uint8_t y, uint16_t radius, uint8_t player) {
  if (!g_map || g_map->IsEmpty() || player >= 8) return;
  if (radius < MIN_REVEAL_RADIUS) radius = MIN_REVEAL_RADIUS;
  if (radius > MAX_REVEAL_RADIUS) radius = MAX_REVEAL_RADIUS;
  const GFX_BOB* sprite = WorldGuiSprite(static_cast<uint16_t>(REVEAL_MASK_SPRITES + radius));
  const REVEAL_MASK mask{sprite && sprite->pixels ? sprite : nullptr, radius};
  const int left = x - mask.Width() / 2, top = y - mask.Height() / 2;
  RECT rect{left, top, left + mask.Width(), top + mask.Height()};
  if (!g_map->ClampRect(rect)) return;
  for (int32_t ty = rect.top; ty < rect.bottom; ++ty)
    for (int32_t tx = rect.left; tx < rect.right; ++tx) {
      if (!mask.At(tx - left, ty - top)) continue;
      MAP_TILE* tile = g_map->TileAt(static_cast<uint8_t>(tx), static_cast<uint8_t>(ty));
      if (tile->IsExplored(player)) continue;
      tile->SetExplored(player);
      tile->MarkRedraw(player);
    }
}

void TERRAIN_EDITOR::RevealAroundHouse(int16_t house, uint8_t player) {
  if (!g_houses || !g_houses->IsHouse(house)) return;
  const HOUSE& record = *g_houses->Get(house);
  Reveal(record.x, record.y, record.Type().sightRadius, player);
}

void TERRAIN_EDITOR::RevealAroundUnit(uint16_t unit) {
  if (!g_units || !g_units->IsUnit(unit)) return;
  const UNIT& record = *g_units->Get(unit);
  if (record.type >= UNIT_TYPE_COUNT) return;
  Reveal(record.x, record.y, g_unitTypes[record.type].sightRadius, record.owner);
}
