// PATH::Search and the free-ground flood: the checks around the wave flood.
#include "world/paths/path.h"
#include "world/paths/path_search.h"
#include "world/world.h"
#include "world/map/world_map.h"

namespace {
bool IsOnMap(const WORLD_MAP& map, uint8_t x, uint8_t y) { return x < map.Width() && y < map.Height(); }

// The target check of PATH::Search: walkable, and for mode 0 also a road. Units on the
// target are not looked at, whatever the mode.
bool TargetAccepted(uint8_t mode, const MAP_TILE& tile) {
  if (!tile.IsWalkable()) return false;
  return mode != PATH_MODE_ROAD || tile.HasRoad();
}
}  // namespace

int PATH::Search(uint8_t fromX, uint8_t fromY, uint8_t toX, uint8_t toY, uint8_t mode, bool checkTarget,
                 uint16_t limit) {
  if (fromX == toX && fromY == toY) return 1;
  if (!IsUsableWaveLimit(limit) || mode >= PATH_MODE_COUNT) return 0;
  WORLD_MAP* map = g_map;
  if (!map || map->IsEmpty() || !IsOnMap(*map, fromX, fromY) || !IsOnMap(*map, toX, toY)) return 0;
  if (checkTarget && !TargetAccepted(mode, *map->TileAt(toX, toY))) return 0;
  const int32_t targetIndex = static_cast<int32_t>(toY) * map->Width() + toX;
  if (RunWaves(*map, mode, fromX, fromY, targetIndex, limit) != WAVE_RESULT::FOUND) return 0;
  return Backtrack(toX, toY);
}

int FloodFree(WORLD_MAP& map, uint8_t x, uint8_t y, uint16_t rings) {
  if (map.IsEmpty() || !IsOnMap(map, x, y) || !IsUsableWaveLimit(rings)) return 0;
  return RunWaves(map, PATH_MODE_FREE, x, y, -1, rings) == WAVE_RESULT::LIMIT;
}
