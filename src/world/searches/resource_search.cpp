// The square-ring search: a rectangle grows by one tile on each side that still can, and
// the new row or column of each side is tested, until the kind's rings are done or it has
// more hits than its limit.
#include "world/searches/resource_search.h"

#include "world/map/map_cursor.h"
#include "world/map/world_map.h"
#include "world/world.h"

namespace {

struct RING_SEARCH {
  const SEARCH_KIND_ROW& row;
  uint8_t player;
  uint8_t* out;
  int hits = 0;

  // Records a passing tile; true once the search has more hits than its limit.
  bool Test(int x, int y) {
    const uint8_t tx = static_cast<uint8_t>(x), ty = static_cast<uint8_t>(y);
    if (!row.passes(tx, ty, player)) return false;
    out[2 * hits] = tx;
    out[2 * hits + 1] = ty;
    ++hits;
    return hits > row.hitLimit;
  }
  bool TestRow(int left, int y, int width) {
    for (int x = left; x < left + width; ++x)
      if (Test(x, y)) return true;
    return false;
  }
  bool TestColumn(int x, int top, int height) {
    for (int y = top; y < top + height; ++y)
      if (Test(x, y)) return true;
    return false;
  }
};

}  // namespace

int FindResourceTiles(uint8_t kind, uint8_t x, uint8_t y, uint8_t* out, uint8_t player) {
  if (kind >= SEARCH_KIND_COUNT || !g_map || g_map->IsEmpty() || !g_mapCursor) return 0;
  // The rings grow from the start tile by cursor steps; from outside the usable range they
  // would test tiles beyond the map.
  if (!g_map->IsInside(x, y)) return 0;
  RING_SEARCH search{SEARCH_KINDS[kind], player, out};
  MAP_CURSOR& cursor = *g_mapCursor;
  cursor.SetPosition(x, y);
  bool north = true, west = true, east = true, south = true;
  int width = 1, height = 1;
  for (int ring = 1; ring < search.row.rings; ++ring) {
    if (north && !cursor.Step(DIR_N)) north = false;
    if (west && !cursor.Step(DIR_W)) west = false;
    const int left = cursor.X(), top = cursor.Y();
    const int oldRight = left + (west ? 1 : 0) + width - 1;
    const int oldBottom = top + (north ? 1 : 0) + height - 1;
    // The rectangle grows only within the usable range: the last column and row carry only
    // corner heights, and a unit sent there would have no east or south neighbours.
    if (east && oldRight + 1 > g_map->Width() - 2) east = false;
    if (south && oldBottom + 1 > g_map->Height() - 2) south = false;
    const int oldHeight = height;
    width += (west ? 1 : 0) + (east ? 1 : 0);
    height += (north ? 1 : 0) + (south ? 1 : 0);
    const int middleTop = top + (north ? 1 : 0);
    if (north && search.TestRow(left, top, width)) break;
    if (south && search.TestRow(left, top + height - 1, width)) break;
    if (west && search.TestColumn(left, middleTop, oldHeight)) break;
    if (east && search.TestColumn(left + width - 1, middleTop, oldHeight)) break;
  }
  return search.hits;
}
