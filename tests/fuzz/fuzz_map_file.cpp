// The map block read from a map file (a mission's map), where the tiles' unit and house ids
// are cleared and stray owners and plan markers mended rather than refused; fuzz_map reads
// the same block as a savegame's world map. A map file's tiles are used as read, movement
// flags included, so a block that loads becomes the map of a small world whose units walk
// across it for a few ticks (each routed to a far corner), and then the whole map is
// recomputed, its redraw marks spread and its search marks cleared.
#include <cstddef>
#include <cstdint>

#include "fuzz_input_file.h"
#include "fuzz_world.h"
#include "sys/sys_file.h"
#include "world/map/map_area.h"

namespace {

constexpr int UNIT_COUNT = 6;
const uint8_t UNIT_TYPES[UNIT_COUNT] = {0, 1, 9, 14, 24, 30};

void WalkUnits(FUZZ_WORLD& world) {
  const int32_t width = world.map.Width() - 1, height = world.map.Height() - 1;  // the usable range
  for (int k = 0; k < UNIT_COUNT; ++k) {
    const uint8_t x = static_cast<uint8_t>((k * 37 + 1) % width), y = static_cast<uint8_t>((k * 23 + 2) % height);
    const uint16_t unit = world.units.CreateUnit(UNIT_TYPES[k], static_cast<uint8_t>(k % 2), x, y);
    if (unit != NO_UNIT)
      world.units.Get(unit)->RouteTo(static_cast<uint8_t>(width - 1 - x), static_cast<uint8_t>(height - 1 - y), k % 2,
                                     k % 3 == 0);
  }
  for (int tick = 0; tick < 24; ++tick) {
    world.units.Update();
    if (tick % 8 == 0) world.units.AssignJobsAllPlayers();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SYS_FILE file;
  FUZZ_INPUT_FILE::Open(file, data, size);
  FUZZ_WORLD world;
  if (!world.map.Load(file, MAP_BLOCK_SOURCE::MAP_FILE)) return 0;
  world.cursor.Init(world.map.Width(), world.map.Height(), 0, 0);
  for (int32_t t = 0; t < world.map.TileCount(); ++t)
    if (world.map.Tiles()[t].unit != NO_TILE_UNIT || world.map.Tiles()[t].house != NO_TILE_HOUSE)
      __builtin_trap();  // a map file's ids must be gone
  const MAP_AREA_LIST* areas = world.map.Areas();
  for (uint32_t i = 0; areas && i < areas->Pool().Capacity(); ++i) {
    const MAP_AREA* area = areas->Get(i);
    RECT rect{area->left, area->top, area->right, area->bottom};
    world.map.ClampRect(rect);
  }
  WalkUnits(world);
  world.map.RecomputeAll();
  world.map.SpreadRedrawMarks();
  world.map.ClearRedrawMarks();
  world.map.ClearSearchMarks();
  return 0;
}
