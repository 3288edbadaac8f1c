#include "test_town.h"

#include "world/definitions/house_type.h"
#include "world/houses/house_pool.h"
#include "world/map/map_cursor.h"
#include "world/map/world_map.h"
#include "world/paths/path_pool.h"
#include "world/terrain/terrain_editor.h"
#include "world/units/unit_pool.h"
#include "world/wares/stock.h"
#include "world/world.h"

const TOWN_LOT TEST_TOWN_LOTS[TEST_TOWN_LOT_COUNT] = {
    // North row, doors on the street at y 43.
    {9, 30, 42}, {9, 33, 42}, {0, 37, 42}, {22, 41, 42}, {7, 45, 42}, {1, 50, 42}, {15, 55, 42}, {17, 59, 42}, {14, 67, 42},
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
constexpr uint8_t SERF = 0, BUILDER = 9, RECRUIT = 13;
constexpr int SERFS = 30, BUILDERS = 2, RECRUITS = 3;
constexpr uint8_t ELEMENT_RIPE_WINE = 57;

struct START_WARE {
  uint8_t ware;
  uint16_t count;
};
// Logs, stone, timber, ores, coal, iron, gold, wine, grain, bread, flour, leather,
// sausages, pigs, hides, and a few of every weapon.
constexpr START_WARE START_WARES[] = {
    {0, 20}, {1, 40}, {2, 40}, {3, 10}, {4, 10}, {5, 20}, {6, 10}, {7, 10}, {8, 10}, {9, 20},
    {10, 20}, {11, 10}, {12, 10}, {13, 20}, {14, 5}, {15, 5}, {16, 2}, {17, 2}, {18, 2}, {19, 2},
    {20, 2}, {21, 2}, {22, 2}, {23, 2}, {24, 2}, {25, 2}, {26, 2},
};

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

void KeepSchoolBusy(HOUSE& school);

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

constexpr uint32_t PLAYER_PERIOD = 100;
constexpr uint8_t FIRST_SOLDIER = 14, SOLDIER_TYPES = 10;

void KeepSchoolBusy(HOUSE& school) {
  while (school.SchoolHasFreeSlot()) school.SchoolQueueAdd(RECRUIT);
}

void EquipSoldiers(HOUSE& barracks, uint32_t tick) {
  const uint8_t first = static_cast<uint8_t>((tick / PLAYER_PERIOD) % SOLDIER_TYPES);
  for (uint8_t n = 0; n < SOLDIER_TYPES; ++n) {
    const uint8_t type = static_cast<uint8_t>(FIRST_SOLDIER + (first + n) % SOLDIER_TYPES);
    if (barracks.BarracksCanEquip(type)) {
      barracks.BarracksEquip(type);
      return;
    }
  }
}

}  // namespace

void RunTownPlayer(uint32_t tick) {
  if (tick % PLAYER_PERIOD != 0 || !g_houses) return;
  for (uint32_t i = 0; i <= g_houses->Highest(); ++i) {
    if (!g_houses->IsOwnedBy(static_cast<int32_t>(i), P)) continue;
    HOUSE& house = *g_houses->Get(static_cast<int16_t>(i));
    if (!house.IsBuilt()) continue;
    if (house.type == HT_SCHOOL) KeepSchoolBusy(house);
    if (house.type == HT_BARRACKS) EquipSoldiers(house, tick);
  }
}

bool BuildTestTown(std::string& error) {
  if (!g_map || !g_houses || !g_units || !g_stocks || !g_terrainEditor || !g_paths) {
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
