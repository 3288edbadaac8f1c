#include "test_town.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "sim_world.h"
#include "world/commands/command_queue.h"
#include "world/definitions/house_type.h"
#include "world/groups/group.h"
#include "world/groups/group_pool.h"
#include "world/houses/house_pool.h"
#include "world/houses/house_work_tables.h"
#include "world/map/map_cursor.h"
#include "world/map/world_map.h"
#include "world/paths/path_pool.h"
#include "world/plans/plan_pool.h"
#include "world/terrain/terrain_editor.h"
#include "world/units/unit_pool.h"
#include "world/wares/stock.h"
#include "world/world.h"

const TOWN_LOT TEST_TOWN_LOTS[TEST_TOWN_LOT_COUNT] = {
    // North row, doors on the street at y 43.
    {9, 30, 42}, {9, 33, 42}, {0, 37, 42}, {22, 41, 42}, {7, 45, 42}, {1, 50, 42}, {15, 55, 42}, {17, 59, 42}, {27, 63, 42}, {14, 67, 42},
    // Middle row, street at y 48.
    {2, 31, 47}, {10, 36, 47}, {19, 41, 47}, {20, 46, 47}, {24, 50, 47}, {25, 54, 47}, {27, 59, 47}, {13, 64, 47},
    // South row with the store, street at y 53; fields and vineyards south of it.
    {21, 32, 52}, {12, 38, 52}, {16, 43, 52}, {11, 48, 52}, {28, 53, 52}, {8, 57, 52}, {8, 61, 52},
    // The mines on the north mountain.
    {5, 42, 24}, {4, 49, 24}, {3, 58, 25},
};

namespace {

constexpr uint8_t P = TEST_TOWN_PLAYER;
constexpr uint8_t STREET_ROWS[] = {43, 48, 53};
constexpr uint8_t STREET_WEST = 28, STREET_EAST = 68, CROSS_STREETS[] = {28, 66};
// Lanes between the houses that join neighbouring streets in the middle of the town, so
// serfs need not walk round by the ends: {column, first row, last row}.
struct LANE {
  uint8_t x, fromY, toY;
};
constexpr LANE LANES[] = {{48, 44, 47}, {56, 44, 47}, {45, 49, 52}, {55, 49, 52}};
constexpr uint8_t SERF = 0, BUILDER = 9, RECRUIT = 13;
constexpr int SERFS = 40, BUILDERS = 2, RECRUITS = 3;
constexpr uint8_t ELEMENT_RIPE_WINE = 57;

struct START_WARE {
  uint8_t ware;
  uint16_t count;
};
// Logs, stone, timber, ores, coal, iron, gold, wine, grain, bread, flour, leather,
// sausages, pigs, hides, and a few of every weapon. A guest eats one portion of each food
// kind to be full, so the store holds a full meal for every citizen and more, until the
// fields and the food chains have come up.
constexpr START_WARE START_WARES[] = {
    {0, 20}, {1, 40}, {2, 40}, {3, 10}, {4, 10}, {5, 20}, {6, 10}, {7, 10}, {8, 100}, {9, 60},
    {10, 150}, {11, 20}, {12, 10}, {13, 150}, {14, 5}, {15, 5}, {16, 2}, {17, 2}, {18, 2}, {19, 2},
    {20, 2}, {21, 2}, {22, 2}, {23, 2}, {24, 2}, {25, 2}, {26, 2},
};
// The town trains recruits until it has this many soldiers and recruits.
constexpr uint32_t TOWN_ARMY_LIMIT = 12;

void LayRow(uint8_t y, uint8_t fromX, uint8_t toX) {
  for (int x = fromX; x <= toX; ++x) g_terrainEditor->PlaceRoad(static_cast<uint8_t>(x), y, P);
}

void LayColumn(uint8_t x, uint8_t fromY, uint8_t toY) {
  for (int y = fromY; y <= toY; ++y) g_terrainEditor->PlaceRoad(x, static_cast<uint8_t>(y), P);
}

// A road along the walking route from (x, y) to (toX, toY); false when there is none.
bool LayRoadAlongRoute(uint8_t x, uint8_t y, uint8_t toX, uint8_t toY) {
  int16_t index = g_paths->Alloc();
  if (index < 0) return false;
  PATH& path = *g_paths->Get(index);
  const bool found = path.Search(x, y, toX, toY, PATH_MODE_ANY, true, PATH_WALK_LIMIT);
  if (found) {
    g_terrainEditor->PlaceRoad(x, y, P);
    g_mapCursor->SetPosition(x, y);
    for (uint8_t d = path.PopDirection(); d != PATH_NO_DIRECTION; d = path.PopDirection()) {
      if (!g_mapCursor->Step(d)) break;
      g_terrainEditor->PlaceRoad(g_mapCursor->X(), g_mapCursor->Y(), P);
    }
  }
  g_paths->Free(index);
  return found;
}

bool PlaceHouses(std::string& error) {
  for (const TOWN_LOT& lot : TEST_TOWN_LOTS) {
    if (g_houses->PlaceFinishedHouse(lot.x, lot.y, lot.type, P) != NO_HOUSE) continue;
    error = "house type " + std::to_string(lot.type) + " cannot be placed at " + std::to_string(lot.x) + "," +
            std::to_string(lot.y);
    return false;
  }
  return true;
}

bool LayRoads(std::string& error) {
  for (uint8_t y : STREET_ROWS) LayRow(y, STREET_WEST, STREET_EAST);
  for (uint8_t x : CROSS_STREETS) LayColumn(x, STREET_ROWS[0], STREET_ROWS[2]);
  for (const LANE& lane : LANES) LayColumn(lane.x, lane.fromY, lane.toY);
  for (const TOWN_LOT& lot : TEST_TOWN_LOTS) {
    if (lot.y >= STREET_ROWS[0]) continue;  // a mine on the mountain
    const int16_t house = g_map->TileAt(lot.x, lot.y)->house;
    uint8_t fx, fy;
    g_houses->Get(house)->FrontTile(fx, fy);
    if (LayRoadAlongRoute(fx, fy, fx, STREET_ROWS[0])) continue;
    error = "no way from the mine at " + std::to_string(lot.x) + "," + std::to_string(lot.y) + " to the town";
    return false;
  }
  return true;
}

// Crop fields east of the winery and vineyards west of it, in reach of the farms and the
// winery; half the vineyards ripe from the start.
void LayFields() {
  for (int y = 55; y <= 60; ++y) {
    for (int x = 55; x <= 67; ++x) g_terrainEditor->SetField(P, FIELD_CROP, static_cast<uint8_t>(x), static_cast<uint8_t>(y));
    for (int x = 46; x <= 53; ++x) {
      g_terrainEditor->SetField(P, FIELD_WINE, static_cast<uint8_t>(x), static_cast<uint8_t>(y));
      if ((x + y) % 2 == 0) g_map->TileAt(static_cast<uint8_t>(x), static_cast<uint8_t>(y))->element = ELEMENT_RIPE_WINE;
    }
  }
  g_map->RecomputeMoveFlags(RECT{45, 54, 69, 62});
}

void FillStore() {
  for (const START_WARE& start : START_WARES) g_stocks->AddWareToNth(P, start.ware, start.count, 1);
}

bool CreateUnits(uint8_t type, int count, std::string& error) {
  for (int i = 0; i < count; ++i) {
    if (g_units->CreateUnitNearStore(type, P) != NO_UNIT) continue;
    error = "no room for a unit of type " + std::to_string(type) + " near the store";
    return false;
  }
  return true;
}

// Serfs and builders, recruits for the barracks and one worker for every house.
bool CreatePeople(std::string& error) {
  if (!CreateUnits(SERF, SERFS, error) || !CreateUnits(BUILDER, BUILDERS, error) || !CreateUnits(RECRUIT, RECRUITS, error))
    return false;
  for (const TOWN_LOT& lot : TEST_TOWN_LOTS) {
    const uint8_t worker = g_houseTypes[lot.type].workerType;
    if (worker != NO_WORKER_TYPE && worker != RECRUIT && !CreateUnits(worker, 1, error)) return false;
  }
  return true;
}

constexpr uint32_t PLAYER_PERIOD = 100;
constexpr uint8_t FIRST_SOLDIER = 14, LAST_SOLDIER = 23, SOLDIER_TYPES = 10;

// The player's clicks become commands, run at the next tick like the side panel's.
void KeepSchoolBusy(HOUSE& school) {
  if (CountUnits(P, RECRUIT, LAST_SOLDIER) >= TOWN_ARMY_LIMIT) return;
  for (uint8_t slot : school.a.school.queue)
    if (slot == SCHOOL_QUEUE_EMPTY) g_commands->Push(P, CMD_SCHOOL_QUEUE_ADD, school.index, RECRUIT, 0, 0);
}

// What a player orders at the start: ten of every weapon, recruits at the school.
void GiveOrders() {
  for (uint32_t i = 0; i <= g_houses->Highest(); ++i) {
    if (!g_houses->IsOwnedBy(static_cast<int32_t>(i), P)) continue;
    HOUSE& house = *g_houses->Get(static_cast<int16_t>(i));
    if (house.IsWorkshop()) {
      for (uint8_t slot = 0; slot < HOUSE_WARE_COUNT; ++slot)
        if (house.Type().outputWares[slot] >= 0) g_houses->ChangeOrderBy10(house.index, P, slot, true);
    } else if (house.type == HT_SCHOOL) {
      KeepSchoolBusy(house);
    }
  }
}

void EquipSoldiers(HOUSE& barracks, uint32_t tick) {
  const uint8_t first = static_cast<uint8_t>((tick / PLAYER_PERIOD) % SOLDIER_TYPES);
  for (uint8_t n = 0; n < SOLDIER_TYPES; ++n) {
    const uint8_t type = static_cast<uint8_t>(FIRST_SOLDIER + (first + n) % SOLDIER_TYPES);
    if (barracks.BarracksCanEquip(type)) {
      g_commands->Push(P, CMD_EQUIP_SOLDIER, barracks.index, type, 0, 0);
      return;
    }
  }
}

// A group whose leader is hungry is told to ask for food; its soldiers eat where they stand.
void FeedHungryGroups() {
  constexpr uint8_t HUNGRY = 60;
  for (uint32_t i = 0; i <= g_groups->Highest(); ++i) {
    if (!g_groups->IsGroup(static_cast<int32_t>(i))) continue;
    const GROUP& group = *g_groups->Get(static_cast<uint16_t>(i));
    if (group.owner != P || !g_units->IsUnit(group.leader)) continue;
    const UNIT& leader = *g_units->Get(group.leader);
    if (leader.condition < HUNGRY && !leader.t.soldier.foodRequest)
      g_commands->Push(P, CMD_FEED, group.leader, 0, 0, 0);
  }
}

}  // namespace

void RunTownPlayer(uint32_t tick) {
  if (tick % PLAYER_PERIOD != 0 || !g_houses || !g_commands) return;
  for (uint32_t i = 0; i <= g_houses->Highest(); ++i) {
    if (!g_houses->IsOwnedBy(static_cast<int32_t>(i), P)) continue;
    HOUSE& house = *g_houses->Get(static_cast<int16_t>(i));
    if (!house.IsBuilt()) continue;
    if (house.type == HT_SCHOOL) KeepSchoolBusy(house);
    if (house.type == HT_BARRACKS) EquipSoldiers(house, tick);
  }
  if (g_groups) FeedHungryGroups();
}

bool BuildTestTown(std::string& error) {
  if (!g_map || !g_houses || !g_units || !g_stocks || !g_terrainEditor || !g_paths || !g_commands) {
    error = "no world to build the town in";
    return false;
  }
  if (!PlaceHouses(error) || !LayRoads(error)) return false;
  LayFields();
  FillStore();
  if (!CreatePeople(error)) return false;
  GiveOrders();
  return true;
}

// --- The town's growth from plans.

namespace {

TOWN_PLANS g_townPlans;
constexpr int SITE_SEARCH_RADIUS = 16;

const HOUSE* FirstStorehouse() {
  for (uint32_t i = 0; i <= g_houses->Highest(); ++i)
    if (g_houses->IsOwnedBy(static_cast<int32_t>(i), P) && g_houses->Get(static_cast<int16_t>(i))->type == HT_STOREHOUSE)
      return g_houses->Get(static_cast<int16_t>(i));
  return nullptr;
}

// The nearest entrance around (x, y), ring by ring, where the site may be planned and its
// front tile may carry a road.
bool FindSite(uint8_t type, uint8_t x, uint8_t y, uint8_t& siteX, uint8_t& siteY) {
  for (int ring = 2; ring <= SITE_SEARCH_RADIUS; ++ring)
    for (int dy = -ring; dy <= ring; ++dy)
      for (int dx = -ring; dx <= ring; ++dx) {
        if (std::abs(dx) != ring && std::abs(dy) != ring) continue;
        const int ex = x + dx, ey = y + dy;
        if (!g_map->IsInsideSigned(ex, ey + 1)) continue;
        if (!g_plans->CanPlace(P, PK_HOUSE_SITE, ex, ey, type)) continue;
        const MAP_TILE* front = g_map->TileAt(static_cast<uint8_t>(ex), static_cast<uint8_t>(ey + 1));
        if (!front->HasRoad() && !g_plans->CanPlace(P, PK_ROAD, ex, ey + 1, 0)) continue;
        siteX = static_cast<uint8_t>(ex);
        siteY = static_cast<uint8_t>(ey);
        return true;
      }
  return false;
}

bool NearestRoad(uint8_t x, uint8_t y, uint8_t& roadX, uint8_t& roadY) {
  int best = -1;
  for (int ty = 0; ty < g_map->Height(); ++ty)
    for (int tx = 0; tx < g_map->Width(); ++tx) {
      if (!g_map->TileAt(static_cast<uint8_t>(tx), static_cast<uint8_t>(ty))->HasRoad()) continue;
      const int distance = std::abs(tx - x) + std::abs(ty - y);
      if (best >= 0 && distance >= best) continue;
      best = distance;
      roadX = static_cast<uint8_t>(tx);
      roadY = static_cast<uint8_t>(ty);
    }
  return best >= 0;
}

// While the road's route is searched, the planned site's footprint is kept out of it as
// the finished house will be: the cells count as not walkable.
class SITE_BLOCKED {
 public:
  SITE_BLOCKED(uint8_t type, uint8_t entranceX, uint8_t entranceY) {
    const HOUSE_TYPE& houseType = g_houseTypes[type];
    for (int row = 0; row < PLAN_GRID_SIZE; ++row)
      for (int column = 0; column < PLAN_GRID_SIZE; ++column) {
        if (!(houseType.PlanCell(column, row) & PLAN_FOOTPRINT)) continue;
        const int x = entranceX - houseType.entranceX - PLAN_GRID_CENTRE + column;
        const int y = entranceY - houseType.entranceY - PLAN_GRID_CENTRE + row;
        if (!g_map->IsInsideSigned(x, y)) continue;
        MAP_TILE* tile = g_map->TileAt(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
        cells_.push_back({tile, tile->moveFlags});
        tile->moveFlags = 0;
      }
  }
  ~SITE_BLOCKED() {
    for (const auto& [tile, flags] : cells_) tile->moveFlags = flags;
  }
  SITE_BLOCKED(const SITE_BLOCKED&) = delete;
  SITE_BLOCKED& operator=(const SITE_BLOCKED&) = delete;

 private:
  std::vector<std::pair<MAP_TILE*, uint8_t>> cells_;
};

// Road plans along the walking route from the site's front tile to the nearest road, up
// to the first tile that already has one.
bool PlanRoad(uint8_t x, uint8_t y, std::string& error) {
  uint8_t roadX, roadY;
  if (!NearestRoad(x, y, roadX, roadY)) {
    error = "the town has no road to join";
    return false;
  }
  int16_t index = g_paths->Alloc();
  if (index < 0) {
    error = "no path record for the planned road";
    return false;
  }
  PATH& path = *g_paths->Get(index);
  bool found;
  {
    SITE_BLOCKED site(g_townPlans.houseType, g_townPlans.entranceX, g_townPlans.entranceY);
    found = path.Search(x, y, roadX, roadY, PATH_MODE_ANY, true, PATH_WALK_LIMIT);
  }
  MAP_CURSOR cursor = *g_mapCursor;
  cursor.SetPosition(x, y);
  for (bool more = found; more;) {
    const uint8_t tx = cursor.X(), ty = cursor.Y();
    if (g_map->TileAt(tx, ty)->HasRoad()) break;
    if (g_plans->CanPlace(P, PK_ROAD, tx, ty, 0)) {
      g_commands->Push(P, CMD_PLACE_PLAN, tx, ty, PK_ROAD, 0);
      g_townPlans.road.push_back({tx, ty});
    }
    const uint8_t direction = path.PopDirection();
    more = direction != PATH_NO_DIRECTION && cursor.Step(direction);
  }
  g_paths->Free(index);
  if (g_townPlans.road.empty()) {
    error = "no road could be planned from the site to the town";
    return false;
  }
  return true;
}

// A crop field on the first tile beside the planned road that takes one.
bool PlanField(std::string& error) {
  for (const auto& [x, y] : g_townPlans.road)
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int fx = x + dx, fy = y + dy;
        if (!g_plans->CanPlace(P, PK_FIELD, fx, fy, 0)) continue;
        g_commands->Push(P, CMD_PLACE_PLAN, fx, fy, PK_FIELD, 0);
        g_townPlans.fieldX = static_cast<uint8_t>(fx);
        g_townPlans.fieldY = static_cast<uint8_t>(fy);
        return true;
      }
  error = "no tile for a field beside the planned road";
  return false;
}

}  // namespace

bool PlanTownExtension(std::string& error) {
  g_townPlans = TOWN_PLANS();
  const HOUSE* store = g_plans && g_houses && g_map && g_paths ? FirstStorehouse() : nullptr;
  if (!store) {
    error = "no storehouse to plan beside";
    return false;
  }
  const uint8_t type = TOWN_PLANNED_HOUSE_TYPE;
  uint8_t ex, ey;
  if (!FindSite(type, store->x, store->y, ex, ey)) {
    error = "no place for a house site near the storehouse";
    return false;
  }
  // The plans go through the command queue, as a player's clicks do, each step executed
  // as a tick would before the next is planned: the road's route and the field then keep
  // clear of what is planned already.
  if (!g_commands || !g_commands->Push(P, CMD_PLACE_PLAN, ex, ey, PK_HOUSE_SITE, type)) {
    error = "the house site plan was refused";
    return false;
  }
  g_commands->Execute();
  if (g_plans->SiteCount(P) == 0) {
    error = "the house site plan was refused";
    return false;
  }
  g_townPlans.houseType = type;
  g_townPlans.entranceX = ex;
  g_townPlans.entranceY = ey;
  if (!PlanRoad(ex, static_cast<uint8_t>(ey + 1), error)) return false;
  g_commands->Execute();
  if (!PlanField(error)) return false;
  g_commands->Execute();
  return true;
}

const TOWN_PLANS& PlannedTownExtension() { return g_townPlans; }
