// The house pool block of a savegame: 500 house records behind a pool header, then one
// build-up picture per house under construction. The map block that comes before it in a
// savegame names every house on its centre tile; the harness gives each record of the input
// its tile first (the first record claiming a tile gets it), so that what the load checks
// are reached. A block that loads then runs the way the game runs it: workers move into the
// houses waiting for one, a few seconds of house ticks and animations pass, builders work
// on every site, and every house is demolished.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_economy.h"
#include "fuzz_input_file.h"
#include "sys/sys_file.h"

namespace {

void NameHousesOnTiles(FUZZ_ECONOMY& economy, const uint8_t* data, size_t size) {
  WORLD_MAP& map = economy.world.map;
  for (uint32_t i = 0; i < HOUSE_POOL::CAPACITY; ++i) {
    const size_t offset = RECORD_POOL::HEADER_SIZE + static_cast<size_t>(i) * sizeof(HOUSE);
    if (offset + sizeof(HOUSE) > size) return;
    HOUSE house;
    std::memcpy(&house, data + offset, sizeof house);
    if (!house.IsUsed() || !map.IsInside(house.x, house.y)) continue;
    MAP_TILE* tile = map.TileAt(house.x, house.y);
    if (tile->house == NO_TILE_HOUSE) tile->house = static_cast<int16_t>(i);
  }
}

// A builder's work on every site: the construction wares arrive and the builder works
// until the house needs nothing more (bounded like the unit's own work loop).
void BuildEverySite(HOUSE_POOL& houses) {
  for (uint32_t i = 0; i <= houses.Highest(); ++i) {
    const int16_t index = static_cast<int16_t>(i);
    if (!houses.IsHouse(index) || houses.Get(index)->IsBuilt()) continue;
    HOUSE& house = *houses.Get(index);
    house.AddWare(CONSTRUCTION_WARE[house.p.construction.stage ? 1 : 0]);
    for (int call = 0; call < 64 && houses.IsHouse(index) && house.NeedsBuildWork(); ++call) house.BuildStep();
  }
}

// A worker walked up to the front tile of every house waiting for one and steps inside.
void WorkersMoveIn(ECONOMY_WORLD& world) {
  for (uint32_t i = 0; i <= world.houses.Highest(); ++i) {
    const int16_t index = static_cast<int16_t>(i);
    if (!world.houses.IsHouse(index) || world.houses.Get(index)->state != HS_AWAIT_WORKER) continue;
    const HOUSE& house = *world.houses.Get(index);
    if (house.Type().workerType == NO_WORKER_TYPE) continue;
    uint8_t fx, fy;
    house.FrontTile(fx, fy);
    if (!world.map.IsInside(fx, fy) || world.map.TileAt(fx, fy)->unit != NO_TILE_UNIT) continue;
    const uint16_t worker = world.units.CreateUnit(house.Type().workerType, house.owner, fx, fy);
    if (worker == NO_UNIT) continue;
    world.units.Get(worker)->home = index;
    world.units.AddResident(index, worker);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SYS_FILE file;
  FUZZ_INPUT_FILE::Open(file, data, size);
  FUZZ_ECONOMY economy;
  NameHousesOnTiles(economy, data, size);
  HOUSE_POOL& houses = economy.world.houses;
  if (!houses.Load(file)) return 0;
  WorkersMoveIn(economy.world);
  for (int second = 0; second < 3; ++second) economy.RunSecond();
  BuildEverySite(houses);
  economy.RunSecond();
  for (uint32_t i = 0; i <= houses.Highest(); ++i)
    if (houses.IsHouse(static_cast<int32_t>(i))) houses.Demolish(static_cast<int16_t>(i));
  return 0;
}
