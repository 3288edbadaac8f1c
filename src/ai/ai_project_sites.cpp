// The site search: rows of the search rectangle from the middle outwards, runs of tiles
// that pass the type's tile test, and below each long enough run the rows the house needs.
#include <algorithm>
#include <cstdlib>

#include "ai/ai_project.h"
#include "ai/ai_project_site_tests.h"
#include "sys/rect.h"
#include "world/definitions/house_type.h"
#include "world/houses/house.h"
#include "world/map/map_area.h"
#include "world/map/world_map.h"
#include "world/searches/house_site_check.h"
#include "world/world.h"

namespace {


struct SITE_SCAN {
  AI_SITE_TESTS tests;
  uint8_t player;
  uint8_t houseType;
  int width, height;        // of the tile rectangle every site needs
  int siteDx, siteDy;       // from the rectangle's top-left tile to the entrance
  AI_SITE* out;
  int max;
  int found = 0;

  bool IsFull() const { return found >= max; }

  // Rows row + 1 .. row + height - 1 below a run starting at column `left` (the run's own
  // row has passed already).
  bool RunFits(int left, int row) const {
    for (int y = row + 1; y < row + height; ++y) {
      if (!g_map->IsInsideSigned(left + width - 1, y)) return false;
      for (int x = left; x < left + width; ++x)
        if (!tests.tile(static_cast<uint8_t>(x), static_cast<uint8_t>(y), player)) return false;
    }
    return true;
  }

  void TryCandidate(int left, int row) {
    if (!RunFits(left, row)) return;
    const int x = left + siteDx, y = row + siteDy;
    if (!g_map->IsInsideSigned(x, y)) return;
    const uint8_t sx = static_cast<uint8_t>(x), sy = static_cast<uint8_t>(y);
    if (!CheckHouseSite(sx, sy, houseType, player, nullptr)) return;
    out[found++] = AI_SITE{sx, sy};
  }

  // One row, left to right or right to left. The anchor must have passed on some tile of
  // the current run; it is looked for only until it has.
  void ScanRow(int row, int left, int right, bool rightToLeft) {
    int run = 0;
    bool anchored = false;
    const int first = rightToLeft ? right - 1 : left;
    const int step = rightToLeft ? -1 : 1;
    for (int x = first; x >= left && x < right && !IsFull(); x += step) {
      const uint8_t tx = static_cast<uint8_t>(x), ty = static_cast<uint8_t>(row);
      if (!tests.tile(tx, ty, player)) {
        run = 0;
        anchored = false;
        continue;
      }
      ++run;
      if (!anchored) anchored = tests.anchor(tx, ty, player);
      if (run >= width && anchored) TryCandidate(rightToLeft ? x : x - width + 1, row);
    }
  }
};

}  // namespace

int AI_PROJECT::FindSites(AI_SITE* out, int max) const {
  if (!g_map || g_map->IsEmpty() || houseType >= HOUSE_TYPE_COUNT || max <= 0) return 0;
  const HOUSE_TYPE& type = g_houseTypes[houseType];
  // PlaceHouse clamps the rectangle already; a record from elsewhere is clamped here.
  RECT rect{searchLeft, searchTop, searchRight, searchBottom};
  if (!g_map->ClampRect(rect)) return 0;
  const int left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
  SITE_SCAN scan{AiSiteTestsFor(houseType),
                 player,
                 houseType,
                 std::max<int>(type.siteScan[0], 1),
                 std::max<int>(type.siteScan[1], 1),
                 type.siteScan[2] + type.entranceX,
                 type.siteScan[3] + type.entranceY,
                 out,
                 max};
  // Ordinary houses keep off the resource areas: their tiles carry the area's mark. The
  // quarry's test reads the marks too, so it gets a clean map rather than whatever the
  // last search left there.
  if (!IsDepositType() || houseType == HT_GATHERER_C) g_map->ClearSearchMarks();
  if (!IsDepositType() && g_map->Areas()) g_map->Areas()->StampTiles(rect);

  // Rows m, m + 1, m - 1, m + 2, ...: the upper half right to left, the lower left to right.
  int up = top + std::abs(bottom - top) / 2;
  int down = up + 1;
  while ((up >= top || down < bottom) && !scan.IsFull()) {
    if (up >= top && up < bottom) scan.ScanRow(up, left, right, true);
    --up;
    if (down < bottom && !scan.IsFull()) scan.ScanRow(down, left, right, false);
    ++down;
  }
  return scan.found;
}
