// "houses.dat": the two slot blocks and the 29 house types. A table that loads is walked:
// every animation and frame sound, the derived cell counts (which must agree with the
// plan grid), and the plan-grid searches of builders and attackers on a small world.
#include <cstddef>
#include <cstdint>

#include "fuzz_definitions.h"
#include "fuzz_input_file.h"
#include "fuzz_world.h"
#include "sys/sys_file.h"
#include "world/definitions/definitions.h"

namespace {
uint32_t WalkHouseType(const HOUSE_TYPE& type) {
  if (type.workCellCount != type.CountCells(PLAN_WORK) || type.footprintCellCount != type.CountFootprintCells())
    __builtin_trap();  // the counts are derived from the grid on load
  uint32_t sum = WalkAnimations(type.animations) + WalkFrameSounds(type.frameSounds);
  const uint8_t centre = FUZZ_WORLD::SIZE / 2;
  for (int n = 0; n <= PLAN_GRID_SIZE * PLAN_GRID_SIZE; ++n) {
    uint8_t x = centre, y = centre;
    sum += static_cast<uint32_t>(type.NthLevelCell(x, y, n)) + x + y;
  }
  for (uint8_t corner : {uint8_t{0}, centre, uint8_t{FUZZ_WORLD::SIZE - 2}}) {
    uint8_t x = corner, y = corner;
    sum += static_cast<uint32_t>(type.RandomFootprintCell(x, y)) + x + y;
    x = y = corner;
    sum += static_cast<uint32_t>(type.RandomWorkCell(x, y)) + x + y;
  }
  return sum;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SYS_FILE file;
  FUZZ_INPUT_FILE::Open(file, data, size);
  if (LoadHouseTypes(file)) {
    FUZZ_WORLD world;
    uint32_t sum = WalkAnimations(g_houseSlotAnimationsA) + WalkAnimations(g_houseSlotAnimationsB);
    for (const HOUSE_TYPE& type : g_houseTypes) sum += WalkHouseType(type);
    volatile uint32_t sink = sum;
    (void)sink;
  }
  ResetDefinitionTables();
  return 0;
}
