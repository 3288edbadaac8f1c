// "pattern.dat": the terrain pattern table. A table that loads drives the movement flags
// of a map whose tiles use every terrain code.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_input_file.h"
#include "sys/sys_file.h"
#include "world/definitions/pattern_table.h"
#include "world/map/world_map.h"
#include "world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SYS_FILE file;
  FUZZ_INPUT_FILE::Open(file, data, size);
  if (ReadTerrainPatterns(file)) {
    WORLD_MAP map;
    if (!map.Create(17, 17, 0)) __builtin_trap();
    g_map = &map;
    for (int32_t t = 0; t < map.TileCount(); ++t) {
      map.Tiles()[t].terrain = static_cast<uint8_t>(t);
      map.Tiles()[t].height = static_cast<uint8_t>(t * 7 % (MAX_TILE_HEIGHT + 1));
    }
    map.RecomputeAll();
    g_map = nullptr;
  }
  std::memset(g_terrainPatterns, 0, sizeof g_terrainPatterns);
  return 0;
}
