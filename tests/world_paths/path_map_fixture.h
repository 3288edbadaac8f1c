#pragma once
// Small maps for path tests, drawn as text and installed as the world's map (g_map) for
// the life of the fixture.
//
//   '.' walkable ground     'o' walkable ground with a post on its north-west corner
//   '#' not walkable        'r' road
//   'u' ground with a unit  'U' road with a unit
//   'S' start, 'T' target   (walkable ground)
//
// A post stands for a map element that blocks diagonal steps. The diagonal exit bits are
// derived from the posts as the map derives them from its elements: a tile may leave
// north-east unless a post stands at (x + 1, y), south-east unless at (x + 1, y + 1),
// south-west unless at (x, y + 1), north-west unless at (x, y). So a diagonal that crosses
// a post is refused both ways. Without diagonals every corner carries a post.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "world/map/map_cursor.h"
#include "world/map/map_tile.h"
#include "world/paths/path.h"
#include "world/world.h"
#include "world/map/world_map.h"

class PATH_MAP_FIXTURE {
 public:
  explicit PATH_MAP_FIXTURE(const std::vector<std::string>& rows, bool diagonals = true) : rows_(rows) {
    const int32_t height = static_cast<int32_t>(rows.size());
    const int32_t width = height ? static_cast<int32_t>(rows[0].size()) : 0;
    if (!map.Create(width, height, 0)) throw std::runtime_error("fixture map size refused");
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x) Place(x, y, rows[y].at(x), diagonals);
    g_map = &map;
  }
  ~PATH_MAP_FIXTURE() { g_map = nullptr; }
  PATH_MAP_FIXTURE(const PATH_MAP_FIXTURE&) = delete;
  PATH_MAP_FIXTURE& operator=(const PATH_MAP_FIXTURE&) = delete;

  MAP_TILE& Tile(int x, int y) { return *map.TileAt(static_cast<uint8_t>(x), static_cast<uint8_t>(y)); }
  uint16_t Mark(int x, int y) { return Tile(x, y).searchMark; }

  WORLD_MAP map;
  uint8_t startX = 0, startY = 0, targetX = 0, targetY = 0;

 private:
  bool HasPost(int32_t x, int32_t y, bool diagonals) const {
    if (y >= static_cast<int32_t>(rows_.size()) || x >= static_cast<int32_t>(rows_[y].size())) return false;
    return !diagonals || rows_[y][x] == 'o';
  }

  void Place(int32_t x, int32_t y, char c, bool diagonals) {
    MAP_TILE& tile = Tile(x, y);
    if (c == 'S') startX = static_cast<uint8_t>(x), startY = static_cast<uint8_t>(y);
    if (c == 'T') targetX = static_cast<uint8_t>(x), targetY = static_cast<uint8_t>(y);
    if (c == 'r' || c == 'U') tile.SetOverlay(1, 0);
    if (c == 'u' || c == 'U') tile.unit = 7;
    if (c == '#') {
      tile.moveFlags = 0;
      return;
    }
    uint8_t flags = MOVE_WALKABLE;
    if (!HasPost(x + 1, y, diagonals)) flags |= MOVE_DIAG_NE;
    if (!HasPost(x + 1, y + 1, diagonals)) flags |= MOVE_DIAG_SE;
    if (!HasPost(x, y + 1, diagonals)) flags |= MOVE_DIAG_SW;
    if (!HasPost(x, y, diagonals)) flags |= MOVE_DIAG_NW;
    tile.moveFlags = flags;
  }

  std::vector<std::string> rows_;
};

// A path as PATH_POOL::Alloc leaves it, with run lengths left over from an earlier use.
inline PATH FreshPath() {
  PATH path;
  for (uint8_t& d : path.directions) d = PATH_NO_DIRECTION;
  for (uint8_t& s : path.steps) s = 9;
  path.runCount = 1;
  path.cursor = 0;
  return path;
}

// The steps still in the path as direction names ("E E N"), popped until its end.
inline std::string Route(PATH& path) {
  static const char* const NAMES[8] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
  std::string route;
  for (int guard = 0; guard < 70000; ++guard) {
    const uint8_t d = path.PopDirection();
    if (d == PATH_NO_DIRECTION) return route;
    if (!route.empty()) route += ' ';
    route += d < 8 ? NAMES[d] : "?";
  }
  return route + " ...";
}
