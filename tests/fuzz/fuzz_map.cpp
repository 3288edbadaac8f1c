// The map block (a map file, and the world map of a savegame): width, height, raw tiles and
// the resource-area list. A block that loads is then used the way a new game uses it: every
// derived byte recomputed, redraw marks spread, search marks cleared, and the same block
// loaded again over the loaded map.
#include <cstddef>
#include <cstdint>

#include "fuzz_input_file.h"
#include "sys/sys_file.h"
#include "world/map/map_area.h"
#include "world/map/world_map.h"
#include "world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SYS_FILE file;
  FUZZ_INPUT_FILE::Open(file, data, size);
  WORLD_MAP map;
  if (!map.Load(file)) return 0;
  g_map = &map;
  const MAP_AREA_LIST* areas = map.Areas();
  for (uint32_t i = 0; areas && i < areas->Pool().Capacity(); ++i) {
    const MAP_AREA* area = areas->Get(i);
    RECT rect{area->left, area->top, area->right, area->bottom};
    map.ClampRect(rect);
  }
  map.RecomputeAll();
  map.SpreadRedrawMarks();
  map.ClearRedrawMarks();
  map.ClearSearchMarks();
  if (file.Seek(0) && !map.Reload(file)) __builtin_trap();  // the same good block must load again
  g_map = nullptr;
  return 0;
}
