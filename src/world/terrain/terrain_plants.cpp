// Planting: a woodsman's work puts a young plant on open ground. Which plant grows depends
// on the ground kind; each kind has its own list of starting elements, drawn by the game's
// random generator so every machine plants the same.
#include "world/game_random.h"
#include "world/map/world_map.h"
#include "world/terrain/terrain_editor.h"
#include "world/world.h"

namespace {

constexpr uint8_t PLANTS_MEADOW[12] = {88, 92, 92, 97, 97, 102, 107, 107, 107, 112, 112, 116};  // ground 0, 3
constexpr uint8_t PLANTS_KIND_2[11] = {149, 149, 153, 153, 157, 157, 157, 162, 162, 162, 167};
constexpr uint8_t PLANTS_KIND_8[4] = {92, 121, 121, 121};

template <size_t N>
uint8_t Draw(const uint8_t (&plants)[N]) {
  return plants[g_random->Next(static_cast<uint16_t>(N))];
}

}  // namespace

int TERRAIN_EDITOR::PlaceVariant(uint8_t x, uint8_t y) {
  if (!g_map->IsInside(x, y)) return 0;
  MAP_TILE& tile = *g_map->TileAt(x, y);
  if (!tile.IsOpenGround()) return 0;
  switch (tile.GroundKind()) {
    case 0:
    case 3: tile.element = Draw(PLANTS_MEADOW); break;
    case 2: tile.element = Draw(PLANTS_KIND_2); break;
    case 8: tile.element = Draw(PLANTS_KIND_8); break;
    default: return 0;
  }
  // A plant may block walking or diagonal steps past it.
  g_map->RecomputeMoveFlags(RECT{x - 1, y - 1, x + 2, y + 2});
  return 1;
}
