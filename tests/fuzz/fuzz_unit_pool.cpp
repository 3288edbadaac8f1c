// The unit pool block of a savegame: 2000 unit records behind a pool header. A block that
// loads goes into a small open world as a savegame's would (every unit on the map stands
// on its tile) and the world then runs a few ticks: whatever the load checks let through
// must be safe for the unit code.
#include <cstddef>
#include <cstdint>

#include "fuzz_input_file.h"
#include "fuzz_world.h"
#include "sys/sys_file.h"

namespace {
// The map block of a savegame names the units on their tiles; the first unit claiming a
// tile gets it.
void PlaceUnitsOnTiles(FUZZ_WORLD& world) {
  for (uint32_t i = 0; i <= world.units.Highest(); ++i) {
    if (!world.units.IsUnit(static_cast<int32_t>(i))) continue;
    const UNIT& unit = *world.units.Get(static_cast<uint16_t>(i));
    if (unit.state == US_LEAVING || unit.state == US_INSIDE) continue;
    if (!world.map.IsInside(unit.x, unit.y)) continue;
    MAP_TILE* tile = world.map.TileAt(unit.x, unit.y);
    if (tile->unit == NO_TILE_UNIT) tile->unit = static_cast<int16_t>(i);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SYS_FILE file;
  FUZZ_INPUT_FILE::Open(file, data, size);
  FUZZ_WORLD world;
  if (!world.units.Load(file)) return 0;
  PlaceUnitsOnTiles(world);
  for (int tick = 0; tick < 8; ++tick) {
    world.units.Update();
    if (tick % 4 == 0) world.units.AssignJobsAllPlayers();
  }
  world.units.UpdateConditions();
  return 0;
}
