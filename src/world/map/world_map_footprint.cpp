// Finding the house a footprint tile belongs to.
#include <vector>

#include "world/map/map_cursor.h"
#include "world/world.h"
#include "world/map/world_map.h"

namespace {
struct TILE_POSITION {
  uint8_t x, y;
};
constexpr uint8_t ORTHOGONAL_DIRECTIONS[4] = {DIR_N, DIR_E, DIR_S, DIR_W};
}  // namespace

int WORLD_MAP::FindHouseOfFootprint(uint8_t x, uint8_t y) {
  // Breadth first through connected footprint tiles until one holds a house id. Touching
  // footprints of several houses form one region, so a wave may grow beyond what a single
  // house needs: the waves grow as needed (never beyond the map).
  MAP_CURSOR local(width_, height_, x, y);
  MAP_CURSOR& cursor = g_mapCursor ? *g_mapCursor : local;
  ClearSearchMarks();
  std::vector<TILE_POSITION> wave{{x, y}}, next;
  while (!wave.empty()) {
    next.clear();
    for (const TILE_POSITION& position : wave) {
      for (uint8_t direction : ORTHOGONAL_DIRECTIONS) {
        cursor.SetPosition(position.x, position.y);
        if (!cursor.Step(direction)) continue;
        MAP_TILE* tile = TileAt(cursor.X(), cursor.Y());
        if (tile->searchMark == 0) {
          if (tile->IsFootprint()) {
            if (tile->house != NO_TILE_HOUSE) return tile->house;
            next.push_back({cursor.X(), cursor.Y()});
          }
          tile->searchMark = 1;
          NoteSearchMarks(cursor.X(), cursor.Y(), cursor.X() + 1, cursor.Y() + 1);
        }
        cursor.StepBack(direction);
      }
    }
    wave.swap(next);
  }
  return -1;
}

uint8_t WORLD_MAP::DirectionToHouseTile(uint8_t targetX, uint8_t targetY, uint8_t x, uint8_t y) const {
  auto isFootprint = [this](int tx, int ty) {
    return tx >= 0 && ty >= 0 && tx < width_ && ty < height_ && TileAt(tx, ty)->IsFootprint();
  };
  if (targetX > x && isFootprint(x + 1, y)) return DIR_E;
  if (targetX < x && isFootprint(x - 1, y)) return DIR_W;
  if (targetY < y && isFootprint(x, y - 1)) return DIR_N;
  if (isFootprint(x, y + 1)) return DIR_S;
  return DIR_N;
}
