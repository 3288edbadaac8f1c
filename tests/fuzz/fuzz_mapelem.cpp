// "mapelem.dat": the 254 map element types. A table that loads is walked as the world
// walks it: every animation frame, the growth chains (type + 1 until a type without
// picture) and the "worked" replacements, which index the table by a byte from the file.
#include <cstddef>
#include <cstdint>

#include "fuzz_definitions.h"
#include "fuzz_input_file.h"
#include "sys/sys_file.h"
#include "world/definitions/definitions.h"

namespace {
uint32_t WalkElementTypes() {
  uint32_t sum = 0;
  for (int type = 0; type < MAP_ELEMENT_TABLE_SIZE; ++type) {
    const MAP_ELEMENT_TYPE& element = g_mapElementTypes[type];
    sum += WalkAnimation(element.animation);
    sum += g_mapElementTypes[element.workedType].animation.FirstSprite();
    int next = type;
    while (g_mapElementTypes[next].grows && next + 1 < MAP_ELEMENT_TABLE_SIZE &&
           g_mapElementTypes[next + 1].animation.FirstSprite() != NO_SPRITE)
      ++next;
    sum += static_cast<uint32_t>(next);
  }
  return sum;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SYS_FILE file;
  FUZZ_INPUT_FILE::Open(file, data, size);
  if (LoadMapElementTypes(file)) {
    for (int type = MAP_ELEMENT_TYPE_COUNT; type < MAP_ELEMENT_TABLE_SIZE; ++type)
      if (g_mapElementTypes[type].animation.FirstSprite() != NO_SPRITE) __builtin_trap();  // rows past the file
    volatile uint32_t sink = WalkElementTypes();
    (void)sink;
  }
  ResetDefinitionTables();
  return 0;
}
