// Placing the project's house: the search rectangle of the current try, the choice among
// the sites found, the plan command with the roads in front, the fields of the farms, and
// the withdrawal of a plan or site that led nowhere.
#include <cstdlib>

#include "ai/ai_project.h"
#include "sys/rect.h"
#include "world/commands/command.h"
#include "world/commands/command_queue.h"
#include "world/houses/house_pool.h"
#include "world/map/map_area.h"
#include "world/map/map_cursor.h"
#include "world/map/tile_distance.h"
#include "world/map/world_map.h"
#include "world/plans/plan_pool.h"
#include "world/searches/resource_search.h"
#include "world/world.h"

namespace {

// The ordinary search rectangle: the target grown by 12 tiles on every side, moved by
// this many tiles per unit of the retry's offset.
constexpr int32_t SEARCH_REACH = 12;
constexpr int32_t SEARCH_STRIDE = 18;

struct OFFSET {
  int8_t dx, dy;
};
// By retry count 1-75: ever further from the town, nearer offsets first.
constexpr OFFSET SEARCH_OFFSETS[AI_LAST_RETRY + 1] = {
    {0, 0},   {1, 0},   {0, -1},  {0, 1},   {-1, -1}, {1, -1},  {-1, 1},  {1, 1},   {-2, 0},  {2, 0},
    {0, -2},  {0, 2},   {-2, -1}, {2, -1},  {-2, 1},  {2, 1},   {-1, -2}, {1, -2},  {-1, 2},  {1, 2},
    {-2, -2}, {2, -2},  {-2, 2},  {2, 2},   {-3, 0},  {3, 0},   {0, -3},  {0, 3},   {-3, -1}, {-3, 1},
    {3, -1},  {3, 1},   {-1, -3}, {1, -3},  {-1, 3},  {1, 3},   {-3, -2}, {-3, 2},  {3, -2},  {3, 2},
    {-2, -3}, {2, -3},  {2, 3},   {-2, 3},  {-3, -3}, {3, -3},  {-3, 3},  {3, 3},   {-4, 0},  {4, 0},
    {-4, 1},  {4, 1},   {-4, -1}, {4, -1},  {0, -4},  {0, 4},   {1, -4},  {1, 4},   {-1, 4},  {-1, -4},
    {2, -4},  {2, 4},   {-2, -4}, {-2, 4},  {3, -4},  {3, 4},   {-3, 4},  {-3, -4}, {-4, -2}, {4, -2},
    {-4, 2},  {4, 2},   {-4, -3}, {4, -3},  {-4, 3},  {4, 3},
};

// The resource area kind each deposit-type house looks for.
uint8_t AreaKindOf(uint8_t houseType) {
  switch (houseType) {
    case 3: return AREA_DEPOSIT_C;
    case 4: return AREA_DEPOSIT_B;
    case 5: return AREA_DEPOSIT_A;
    default: return AREA_ROCK;  // 14, the quarry
  }
}

bool MayPlanRoad(uint8_t player, int x, int y) {
  return g_plans && g_plans->CanPlace(player, PK_ROAD, x, y, 0) != 0;
}

struct FRONT_ROAD {
  int left, right;  // columns relative to the entrance
  int rows;         // rows below the entrance
};

// The roads some types get in front of their door at once: the farms along their field
// side, the storehouse and the inn a wider square.
bool FrontRoadOf(uint8_t houseType, FRONT_ROAD& road) {
  switch (houseType) {
    case 8: road = {-2, 3, 1}; return true;
    case 11:
    case 27: road = {-1, 1, 2}; return true;
    case 28: road = {-3, 2, 1}; return true;
    default: return false;
  }
}

}  // namespace

// Deposit types: the area of the current number, widened where the house stands beside or
// below it. Others: the square around the target of the current try.
int AI_PROJECT::PlaceHouse() {
  RECT rect;
  if (IsDepositType()) {
    const MAP_AREA_LIST* areas = g_map ? g_map->Areas() : nullptr;
    const int index = areas ? areas->NthNearest(targetX, targetY, AreaKindOf(houseType), area) : -1;
    if (index < 0) return AI_STEP_NO_AREA;
    const MAP_AREA& found = *areas->Get(static_cast<uint32_t>(index));
    RectSetXYWH(rect, found.left, found.top, std::abs(found.right - found.left), std::abs(found.bottom - found.top));
    if (houseType == 4 || houseType == 5) {
      rect.left -= 1;
      rect.right += 1;
      rect.bottom += 4;
    } else if (houseType == 14) {
      rect.left -= 3;
      rect.right += 3;
      rect.bottom += 5;
    }
  } else {
    rect = RECT{targetX - SEARCH_REACH, targetY - SEARCH_REACH, targetX + SEARCH_REACH + 1, targetY + SEARCH_REACH + 1};
    const OFFSET offset = SEARCH_OFFSETS[retries <= AI_LAST_RETRY ? retries : 0];
    RectOffset(rect, offset.dx * SEARCH_STRIDE, offset.dy * SEARCH_STRIDE);
  }
  if (!g_map || g_map->IsEmpty() || !g_map->ClampRect(rect)) return AI_STEP_NO_SITE;
  searchLeft = rect.left;
  searchTop = rect.top;
  searchRight = rect.right;
  searchBottom = rect.bottom;

  AI_SITE sites[AI_SITE_CANDIDATES];
  int count = FindSites(sites, AI_SITE_CANDIDATES);
  if (g_mapCursor) g_mapCursor->SetPosition(targetX, targetY);
  // The nearest to the target first (the earlier found on equal distance); a site the
  // plan rules refuse, or whose front tile could carry no road, is dropped.
  while (count > 0) {
    int best = 0;
    int32_t bestDistance = TileDistance(sites[0].x, sites[0].y, targetX, targetY);
    for (int i = 1; i < count; ++i) {
      const int32_t distance = TileDistance(sites[i].x, sites[i].y, targetX, targetY);
      if (distance < bestDistance) {
        best = i;
        bestDistance = distance;
      }
    }
    const AI_SITE site = sites[best];
    for (int i = best; i + 1 < count; ++i) sites[i] = sites[i + 1];
    --count;
    if (!AcceptsSite(site)) continue;
    if (!g_commands || !g_commands->Push(player, CMD_PLACE_PLAN, site.x, site.y, PK_HOUSE_SITE, houseType))
      return AI_STEP_QUEUE_FULL;
    state = AI_STATE_PLAN_ORDERED;
    siteX = site.x;
    siteY = site.y;
    OrderFrontRoads();
    return AI_STEP_GOING;
  }
  return AI_STEP_NO_SITE;
}

bool AI_PROJECT::AcceptsSite(const AI_SITE& site) const {
  if (!g_plans || !g_plans->CanPlace(player, PK_HOUSE_SITE, site.x, site.y, houseType)) return false;
  const int frontY = site.y + 1;
  if (!g_map->IsInsideSigned(site.x, frontY)) return false;
  return g_map->TileAt(site.x, static_cast<uint8_t>(frontY))->HasRoad() || MayPlanRoad(player, site.x, frontY);
}

void AI_PROJECT::OrderFrontRoads() const {
  FRONT_ROAD road;
  if (!FrontRoadOf(houseType, road)) return;
  for (int row = 1; row <= road.rows; ++row)
    for (int dx = road.left; dx <= road.right; ++dx) {
      const int x = siteX + dx, y = siteY + row;
      if (MayPlanRoad(player, x, y)) g_commands->Push(player, CMD_PLACE_PLAN, x, y, PK_ROAD, 0);
    }
}

bool AI_PROJECT::PlaceFields(uint8_t x, uint8_t y, uint8_t kind) const {
  uint8_t searchKind = SK_FIELD_PLAN_C;
  uint8_t planKind = 5;  // refused by the plan pool: no kind 5 plan exists
  if (kind == 1) {
    searchKind = SK_FIELD_PLAN_A;
    planKind = PK_FIELD;
  } else if (kind == 2) {
    searchKind = SK_FIELD_PLAN_B;
    planKind = PK_WINE_FIELD;
  }
  uint8_t tiles[2 * SEARCH_MAX_HITS];
  const int found = FindResourceTiles(searchKind, x, y, tiles, player);
  for (int i = 0; i < found && g_commands; ++i)
    g_commands->Push(player, CMD_PLACE_PLAN, tiles[2 * i], tiles[2 * i + 1], planKind, 0);
  return found > 0;
}

void AI_PROJECT::CancelPlan() {
  if (house == -1) {
    // The plan record may have gone (a builder took it, or it was dropped) and its slot be
    // another plan by now: only the project's own site plan is removed.
    const PLAN* own = g_plans ? g_plans->Get(plan) : nullptr;
    if (own && own->IsUsed() && own->player == player && own->kind == PK_HOUSE_SITE && own->x == siteX &&
        own->y == siteY) {
      int16_t index = plan;
      g_plans->Remove(index);
    }
    plan = -1;
    return;
  }
  // Demolishing an unfinished house of a computer player restarts its project from
  // scratch; the tries made so far must count, or a site that never gets its road would
  // be tried again for ever.
  const uint8_t keptRetries = retries, keptArea = area;
  const int16_t site = house;
  if (g_houses && g_houses->IsOwnedBy(site, player) && !g_houses->Get(site)->IsBuilt()) g_houses->Demolish(site);
  retries = keptRetries;
  area = keptArea;
  house = -1;
}
