// "unit.dat": the carried-ware animations and the 35 unit types. A table that loads is
// walked: every animation by action and direction, and every frame sound.
#include <cstddef>
#include <cstdint>

#include "fuzz_definitions.h"
#include "fuzz_input_file.h"
#include "sys/sys_file.h"
#include "world/definitions/definitions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SYS_FILE file;
  FUZZ_INPUT_FILE::Open(file, data, size);
  if (LoadUnitTypes(file)) {
    uint32_t sum = WalkAnimations(g_carriedWareAnimations);
    for (const UNIT_TYPE& type : g_unitTypes) {
      for (int action = 0; action < UNIT_ACTION_COUNT; ++action)
        for (int direction = 0; direction < UNIT_DIRECTION_COUNT; ++direction)
          sum += WalkAnimation(type.Animation(action, direction));
      sum += WalkFrameSounds(type.frameSounds);
    }
    volatile uint32_t sink = sum;
    (void)sink;
  }
  ResetDefinitionTables();
  return 0;
}
