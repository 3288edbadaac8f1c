/*
 * Fills a blank map with rows of streets and staffed houses, then adds serfs, stocks and jobs
 * until the set totals are reached. The order matters: workers come with their houses, and the
 * serfs make up the rest of the unit total, while the stores can be filled only once storehouses
 * stand. The functions that walk the streets derive the same number of rows from the same
 * constants. RefreshBusyWorld is the last step of the start and can be repeated during a run.
 */
#include "busy_world.h"

#include "session/game_session.h"
#include "sim_world.h"
#include "world/definitions/house_type.h"
#include "world/record_pool.h"
#include "world/houses/house_pool.h"
#include "world/map/map_cursor.h"
#include "world/map/world_map.h"
#include "world/terrain/terrain_editor.h"
#include "world/units/unit_pool.h"
#include "world/wares/job_pool.h"
#include "world/wares/stock.h"
#include "world/world.h"

namespace {

constexpr int MAP_SIZE = 256;
constexpr uint8_t GROUND_HEIGHT = 15;
// 500 houses at 40 per row make 13 rows. The last lot of a row is at x = 7 + 6 * 39 = 241, west of
// the east road, and the last row is at y = 8 + 7 * 12 = 92.
constexpr int FIRST_ROW_Y = 8, ROW_SPACING = 7, FIRST_LOT_X = 7, LOT_SPACING = 6, LOTS_PER_ROW = 40;
constexpr uint8_t WEST_ROAD = 3, EAST_ROAD = 250;
constexpr uint8_t SERF = 0;
constexpr uint8_t STORE_WARE_COUNT = 50;
constexpr uint8_t STOCK_FILL = 3;
// Every producing kind of house, a storehouse among every twenty.
constexpr uint8_t LOT_TYPES[] = {11, 9, 0, 14, 8, 22, 7, 16, 24, 25, 28, 1, 15, 2, 10, 19, 20, 12, 27, 13};

// The result fits a byte up to row 35 (y = 253); more rows would wrap round to the top of the map.
uint8_t RowY(int row) { return static_cast<uint8_t>(FIRST_ROW_Y + ROW_SPACING * row); }
uint8_t PlayerOfRow(int row) { return static_cast<uint8_t>(row % BUSY_PLAYERS); }

// Raises stocks to STOCK_FILL but never lowers them, so calling it again is harmless to fuller
// slots. A negative ware number marks a slot the house type does not use. Storehouses are left to
// FillStores.
void FillHouse(HOUSE& house) {
  if (!house.IsBuilt() || house.type == HT_STOREHOUSE) return;
  const HOUSE_TYPE& type = house.Type();
  for (int slot = 0; slot < HOUSE_WARE_COUNT; ++slot) {
    if (type.inputWares[slot] >= 0 && house.p.stocks.input[slot] < STOCK_FILL) house.p.stocks.input[slot] = STOCK_FILL;
    if (type.outputWares[slot] >= 0 && house.p.stocks.output[slot] < STOCK_FILL) house.p.stocks.output[slot] = STOCK_FILL;
  }
  if (house.IsWorkshop())
    for (uint8_t& order : house.a.workshop.orders) order = 10;
}

// BUSY_HOUSES / 20 is 25, the storehouses of the four players together, and so an upper bound for
// each one's own. This runs at the start only; RefreshBusyWorld does not repeat it.
void FillStores() {
  for (uint8_t player = 0; player < BUSY_PLAYERS; ++player)
    for (int n = 1; n <= BUSY_HOUSES / 20; ++n)
      for (uint8_t ware = 0; ware < WARE_KINDS; ++ware) g_stocks->AddWareToNth(player, ware, STORE_WARE_COUNT, n);
}

bool PlaceStaffedHouse(uint8_t type, uint8_t x, uint8_t y, uint8_t owner) {
  const int16_t index = g_houses->PlaceFinishedHouse(x, y, type, owner);
  if (index == NO_HOUSE) return false;
  HOUSE& house = *g_houses->Get(index);
  const uint8_t workerType = house.Type().workerType;
  if (workerType != NO_WORKER_TYPE) {
    uint8_t fx, fy;
    house.FrontTile(fx, fy);
    const uint16_t worker = g_units->CreateUnit(workerType, owner, fx, fy);
    if (worker == NO_UNIT) return false;
    // The link is kept on both sides: the unit knows its home and the house its resident.
    g_units->Get(worker)->home = index;
    g_units->AddResident(index, worker);
  }
  FillHouse(house);
  return true;
}

bool LayStreetsAndHouses(std::string& error) {
  const int rows = (BUSY_HOUSES + LOTS_PER_ROW - 1) / LOTS_PER_ROW;
  int placed = 0;
  for (int row = 0; row < rows; ++row) {
    const uint8_t street = static_cast<uint8_t>(RowY(row) + 1);
    for (int x = WEST_ROAD; x <= EAST_ROAD; ++x) g_terrainEditor->PlaceRoad(static_cast<uint8_t>(x), street, PlayerOfRow(row));
    // `placed` runs on from row to row, so the last row ends after 20 lots, when 500 is reached.
    for (int lot = 0; lot < LOTS_PER_ROW && placed < BUSY_HOUSES; ++lot, ++placed) {
      // sizeof gives the number of entries because each is one byte.
      const uint8_t type = LOT_TYPES[placed % sizeof LOT_TYPES];
      const uint8_t x = static_cast<uint8_t>(FIRST_LOT_X + LOT_SPACING * lot);
      if (PlaceStaffedHouse(type, x, RowY(row), PlayerOfRow(row))) continue;
      error = "the busy world has no room for house type " + std::to_string(type);
      return false;
    }
  }
  // The two side roads run from the first street (y = 9) to the last (y = 93) and join the streets
  // of different players; they belong to player 0.
  for (uint8_t x : {WEST_ROAD, EAST_ROAD})
    for (int y = RowY(0) + 1; y <= RowY(rows - 1) + 1; ++y) g_terrainEditor->PlaceRoad(x, static_cast<uint8_t>(y), 0);
  return true;
}

// Serfs on the streets, each on a free road tile of its player's street.
bool AddSerfs(std::string& error) {
  const int rows = (BUSY_HOUSES + LOTS_PER_ROW - 1) / LOTS_PER_ROW;
  // Goes through the rows first and then one column east: n = 0 to 12 take x = 4 on the 13
  // streets, n = 13 starts again on row 0 with x = 5. After x = 249 the columns begin anew.
  for (int n = 0; g_units->UsedCount() < BUSY_UNITS; ++n) {
    const int row = n % rows;
    const uint8_t x = static_cast<uint8_t>(WEST_ROAD + 1 + (n / rows) % (EAST_ROAD - WEST_ROAD - 1));
    const uint8_t y = static_cast<uint8_t>(RowY(row) + 1);
    // Occupied tiles and failed creations do not raise the unit count, so this bound of 40,000
    // tries is what ends the loop on full streets.
    if (n > 20 * BUSY_UNITS) {
      error = "no room for the busy world's serfs";
      return false;
    }
    if (g_map->TileAt(x, y)->unit != NO_TILE_UNIT) continue;
    g_units->CreateUnit(SERF, PlayerOfRow(row), x, y);
  }
  return true;
}

}  // namespace

void RefreshBusyWorld() {
  for (uint32_t i = 0; i <= g_houses->Highest(); ++i)
    if (g_houses->IsHouse(static_cast<int32_t>(i))) FillHouse(*g_houses->Get(static_cast<int16_t>(i)));
  const int rows = (BUSY_HOUSES + LOTS_PER_ROW - 1) / LOTS_PER_ROW;
  for (int n = 0; g_jobs->Records().Used() < BUSY_JOBS; ++n) {
    const int row = n % rows;
    // Steps of 7 scatter the demands and still reach each of the 246 columns, as 7 and 246 share
    // no factor: n = 40 gives 280 % 246 = 34, thus x = 38.
    const uint8_t x = static_cast<uint8_t>(WEST_ROAD + 1 + (n * 7) % (EAST_ROAD - WEST_ROAD - 1));
    if (g_jobs->AddSiteDemand(x, static_cast<uint8_t>(RowY(row) + 1), PlayerOfRow(row), static_cast<uint8_t>(n % 3)) == NO_JOB)
      break;
  }
}

bool StartBusyWorld(SIM_WORLD& sim, std::string& error) {
  if (!sim.StartBlank(MAP_SIZE, GROUND_HEIGHT, error)) return false;
  g_session.SetPlayerCount(BUSY_PLAYERS);
  for (int p = 0; p < BUSY_PLAYERS; ++p) g_session.players[p].active = 1;
  if (!LayStreetsAndHouses(error) || !AddSerfs(error)) return false;
  FillStores();
  RefreshBusyWorld();
  return true;
}
