// Writes the definition files and the terrain pattern table of the sample data set.
#include <cstdio>

#include "definitions_content.h"
#include "generator.h"
#include "palette_choice.h"
#include "world/definitions/definitions.h"
#include "world/definitions/pattern_table.h"

namespace {
bool WriteDefinitions() {
  MakeDataDirectory("data/defines");
  ComposeMapElementTypes();
  ComposeUnitTypes();
  ComposeHouseTypes();
  ComposeTerrainPatterns(PALETTE_CHOICE("data\\gfx\\pal0.bbm"));
  const bool ok = SaveMapElementTypesFile(MAPELEM_FILE) && SaveUnitTypesFile(UNIT_FILE) &&
                  SaveHouseTypesFile(HOUSES_FILE) && SaveTerrainPatternFile(PATTERN_FILE);
  if (!ok) std::fprintf(stderr, "mkdata: cannot write the definition files\n");
  return ok;
}
}  // namespace

// After the palettes (minimap colours are chosen from them); the maps come later and use
// these tables.
MKDATA_GENERATOR("definitions", 70, WriteDefinitions);
