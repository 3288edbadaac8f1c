#include "ai/ai_builder_roads.h"

#include <vector>

#include "world/commands/command.h"
#include "world/commands/command_queue.h"
#include "world/houses/house_pool.h"
#include "world/map/map_cursor.h"
#include "world/map/tile_distance.h"
#include "world/map/world_map.h"
#include "world/plans/plan_pool.h"
#include "world/units/unit.h"
#include "world/units/unit_pool.h"
#include "world/world.h"
#include "world/world_events.h"

namespace {

// Search marks of the road search. Reached tiles get 2v in wave v (2v - 1 when already a
// road, so that a way along roads ranks lower and the walk back follows it).
constexpr uint16_t MARK_UNSEEN = 0;
constexpr uint16_t MARK_START = 1;
constexpr uint16_t MARK_SEEN = 0xFFFF;
constexpr size_t WAVE_LIMIT = 800;
constexpr int TOWN_HOUSES = 4;
constexpr int32_t TOWN_DISTANCE = 21;

struct STEP {
  int dx, dy;
};
// North, east, south, west: the road search moves only straight.
constexpr STEP STRAIGHT[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

struct TILE_POS {
  uint8_t x, y;
};

MAP_TILE& TileAt(TILE_POS p) { return *g_map->TileAt(p.x, p.y); }

bool MayCarryRoad(const MAP_TILE& tile, uint8_t player) {
  if (tile.FieldKind() != FIELD_NONE) return false;
  if (!tile.HasRoad() && !(tile.moveFlags & MOVE_ROAD_OK)) return false;
  const uint8_t plan = tile.GetPlanKind(player);
  return plan == 0 || plan == PK_ROAD;
}

// A tile that needs no new road plan: a road, the player's road plan, or a builder laying
// a road (or other tile work) on it right now.
bool NeedsNoOrder(const MAP_TILE& tile, uint8_t player) {
  if (tile.HasRoad() || tile.GetPlanKind(player) == PK_ROAD) return true;
  if (tile.unit == NO_TILE_UNIT || !g_units || !g_units->IsUnit(tile.unit)) return false;
  const UNIT& unit = *g_units->Get(static_cast<uint16_t>(tile.unit));
  return unit.IsBuilder() && unit.state == US_WORKING && unit.subState == USS_BUILDER_PLAN_WORK;
}

void NoteMark(TILE_POS p) { g_map->NoteSearchMarks(p.x, p.y, p.x + 1, p.y + 1); }

// The wave search; true when the destination was reached (and marked).
bool SearchWaves(uint8_t player, TILE_POS from, TILE_POS to) {
  const int32_t limit = (TileDistance(from.x, from.y, to.x, to.y) + 3) * 2;
  g_map->ClearSearchMarks();
  TileAt(from).searchMark = MARK_START;
  NoteMark(from);
  std::vector<TILE_POS> wave{from}, next;
  next.reserve(WAVE_LIMIT);
  for (int32_t v = 2; v < limit && !wave.empty(); ++v) {
    next.clear();
    for (const TILE_POS& p : wave)
      for (const STEP& step : STRAIGHT) {
        const int nx = p.x + step.dx, ny = p.y + step.dy;
        if (!g_map->IsInsideSigned(nx, ny)) continue;
        const TILE_POS n{static_cast<uint8_t>(nx), static_cast<uint8_t>(ny)};
        MAP_TILE& tile = TileAt(n);
        if (tile.searchMark != MARK_UNSEEN) continue;
        tile.searchMark = MARK_SEEN;
        NoteMark(n);
        if (!MayCarryRoad(tile, player)) continue;
        tile.searchMark = static_cast<uint16_t>(tile.HasRoad() ? 2 * v - 1 : 2 * v);
        if (n.x == to.x && n.y == to.y) return true;
        if (next.size() < WAVE_LIMIT) next.push_back(n);
      }
    wave.swap(next);
  }
  return false;
}

// The walk back from the destination to the start along ever lower marks: every tile of
// the way that still needs a road plan. Empty with `ok` false when the marks break off.
std::vector<TILE_POS> WayBack(uint8_t player, TILE_POS to, bool& ok) {
  std::vector<TILE_POS> order;
  TILE_POS p = to;
  ok = false;
  // Each step lowers the mark, so the walk is never longer than the map has tiles.
  for (int32_t guard = g_map->TileCount(); guard > 0; --guard) {
    const MAP_TILE& tile = TileAt(p);
    if (!NeedsNoOrder(tile, player)) order.push_back(p);
    if (tile.searchMark == MARK_START) {
      ok = true;
      return order;
    }
    uint16_t best = tile.searchMark;
    TILE_POS bestPos = p;
    for (const STEP& step : STRAIGHT) {
      const int nx = p.x + step.dx, ny = p.y + step.dy;
      if (!g_map->IsInsideSigned(nx, ny)) continue;
      const uint16_t mark = g_map->TileAt(static_cast<uint8_t>(nx), static_cast<uint8_t>(ny))->searchMark;
      if (mark == MARK_UNSEEN || mark == MARK_SEEN || mark >= best) continue;
      best = mark;
      bestPos = TILE_POS{static_cast<uint8_t>(nx), static_cast<uint8_t>(ny)};
    }
    if (bestPos.x == p.x && bestPos.y == p.y) return {};
    p = bestPos;
  }
  return {};
}

// Pushes the road plans; the whole road or nothing, so a full queue never leaves half a
// road ordered.
int OrderRoadPieces(uint8_t player, const std::vector<TILE_POS>& pieces) {
  if (static_cast<int>(pieces.size()) > AiCommandRoom()) return AI_ROAD_QUEUE_FULL;
  int count = 0;
  for (const TILE_POS& p : pieces) {
    if (!g_commands->Push(player, CMD_PLACE_PLAN, p.x, p.y, PK_ROAD, 0)) return AI_ROAD_QUEUE_FULL;
    ++count;
  }
  return count;
}

struct NEAR_HOUSE {
  int16_t index;
  int32_t distance;
};

}  // namespace

int AiCommandRoom() {
  if (!g_commands) return 0;
  if (WorldIsNetworkGame()) return COMMAND_QUEUE::LOCAL_CAPACITY - g_commands->LocalCount();
  return COMMAND_QUEUE::PRIMARY_CAPACITY - g_commands->PrimaryCount();
}

int AiPlanRoad(uint8_t player, uint8_t fromX, uint8_t fromY, uint8_t toX, uint8_t toY) {
  if (!g_map || g_map->IsEmpty() || !g_commands) return AI_ROAD_NONE;
  if (!g_map->IsInside(fromX, fromY) || !g_map->IsInside(toX, toY)) return AI_ROAD_NONE;
  if (fromX == toX && fromY == toY) return 0;
  if (!SearchWaves(player, TILE_POS{fromX, fromY}, TILE_POS{toX, toY})) return AI_ROAD_NONE;
  bool ok = false;
  const std::vector<TILE_POS> pieces = WayBack(player, TILE_POS{toX, toY}, ok);
  if (!ok) return AI_ROAD_NONE;
  return OrderRoadPieces(player, pieces);
}

int RoadToTown(uint8_t player, uint8_t x, uint8_t y) {
  if (!g_houses) return AI_ROAD_NO_HOUSE_NEAR;
  if (g_mapCursor) g_mapCursor->SetPosition(x, y);
  // The nearest few, nearest first; an equal distance goes behind the houses already
  // listed, so the lower index stays in front.
  std::vector<NEAR_HOUSE> nearest;
  for (uint32_t i = 0; i <= g_houses->Highest(); ++i) {
    if (!g_houses->IsOwnedBy(static_cast<int32_t>(i), player)) continue;
    uint8_t ex, ey;
    g_houses->Get(static_cast<int16_t>(i))->GetEntrance(ex, ey);
    const int32_t distance = TileDistance(x, y, ex, ey);
    if (distance <= 0 || distance >= TOWN_DISTANCE) continue;
    auto place = nearest.begin();
    while (place != nearest.end() && place->distance <= distance) ++place;
    nearest.insert(place, NEAR_HOUSE{static_cast<int16_t>(i), distance});
    if (nearest.size() > TOWN_HOUSES) nearest.pop_back();
  }
  if (nearest.empty()) return AI_ROAD_NO_HOUSE_NEAR;
  for (const NEAR_HOUSE& house : nearest) {
    uint8_t ex, ey;
    g_houses->Get(house.index)->GetEntrance(ex, ey);
    const int result = AiPlanRoad(player, x, y, ex, ey);
    if (result != AI_ROAD_NONE) return result;
  }
  return AI_ROAD_NONE;
}
