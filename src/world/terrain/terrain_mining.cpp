// Mining: a mine takes one level of deposit from the tiles of its kind around it.
#include "sys/rect.h"
#include "world/game_random.h"
#include "world/map/world_map.h"
#include "world/terrain/terrain_editor.h"
#include "world/world.h"

namespace {

constexpr int DEPOSIT_KINDS = 3;
constexpr int DEPOSIT_LEVELS = 4;
constexpr uint8_t FIRST_DEPOSIT_CODE = 144;
// The ground an exhausted deposit tile becomes, drawn at random per kind.
constexpr uint8_t EXHAUSTED_GROUND[DEPOSIT_KINDS][6] = {
    {156, 157, 157, 158, 158, 159},
    {160, 161, 162, 163, 164, 164},
    {35, 35, 37, 37, 35, 36},
};

// Distance of a row or column from the nearer edge of the rectangle (0 on the edge).
int RingDistance(int offset, int size) { return offset > size - 3 ? size - 1 - offset : offset; }

// The outer ring keeps its last level and the second ring its very last one, so a mine
// digs from the middle of its area outwards.
bool LevelMayBeTaken(int level, int ringX, int ringY) {
  if (ringX == 0 || ringY == 0) return level >= 2;
  if (ringX == 1 || ringY == 1) return level >= 1;
  return true;
}

}  // namespace

int TERRAIN_EDITOR::MineDeposit(uint8_t kind, int left, int top, int width, int height) {
  if (kind >= DEPOSIT_KINDS || !g_map || g_map->IsEmpty()) return 0;
  RECT area;
  RectSetXYWH(area, left, top, width, height);
  if (!g_map->ClampRect(area)) return 0;
  const int firstCode = FIRST_DEPOSIT_CODE + DEPOSIT_LEVELS * kind;
  int bestLevel = -1, bestX = 0, bestY = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    const int ringY = RingDistance(y > top ? y - top : top - y, height);
    for (int x = area.left; x < area.right; ++x) {
      const int level = g_map->TileAt(static_cast<uint8_t>(x), static_cast<uint8_t>(y))->terrain - firstCode;
      if (level < 0 || level >= DEPOSIT_LEVELS || level < bestLevel) continue;
      const int ringX = RingDistance(x > left ? x - left : left - x, width);
      if (!LevelMayBeTaken(level, ringX, ringY)) continue;
      bestLevel = level, bestX = x, bestY = y;
    }
  }
  if (bestLevel < 0) return 0;
  const uint8_t tx = static_cast<uint8_t>(bestX), ty = static_cast<uint8_t>(bestY);
  const uint8_t code = bestLevel == 0 ? EXHAUSTED_GROUND[kind][g_random->Next(6)]
                                      : static_cast<uint8_t>(g_map->TileAt(tx, ty)->terrain - 1);
  g_map->TileAt(tx, ty)->terrain = code;
  RECT around;
  RectSetXYWH(around, bestX - 2, bestY - 2, 5, 5);
  g_map->RecomputeRect(around, ALL_PLAYERS);
  return 1;
}
