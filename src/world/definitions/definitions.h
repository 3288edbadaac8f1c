#pragma once
// The definition tables and their files. The game's types of units, houses and map
// elements are data: three files under "data\defines\" are read whole, as raw images, into
// static tables (declared in the headers included here) that exist for the whole run.
//
// Before any file is read every animation has no sprites and no frames and every frame
// sound table is empty; a file then overwrites its tables completely. A file that is
// missing or too short is refused as a whole and leaves its tables as they were.
#include "world/definitions/animation.h"
#include "world/definitions/house_type.h"
#include "world/definitions/map_element_type.h"
#include "world/definitions/sine_table.h"
#include "world/definitions/unit_type.h"

class SYS_FILE;

constexpr const char* MAPELEM_FILE = "data\\defines\\mapelem.dat";
constexpr const char* HOUSES_FILE = "data\\defines\\houses.dat";
constexpr const char* UNIT_FILE = "data\\defines\\unit.dat";

// Sizes of the three files.
constexpr uint32_t MAPELEM_FILE_SIZE = MAP_ELEMENT_TYPE_COUNT * sizeof(MAP_ELEMENT_TYPE);
constexpr uint32_t HOUSES_FILE_SIZE =
    2 * HOUSE_SLOT_ANIMATION_COUNT * sizeof(ANIMATION) + HOUSE_TYPE_COUNT * sizeof(HOUSE_TYPE);
constexpr uint32_t UNIT_FILE_SIZE =
    CARRIED_WARE_ANIMATION_COUNT * sizeof(ANIMATION) + UNIT_TYPE_COUNT * sizeof(UNIT_TYPE);
static_assert(MAPELEM_FILE_SIZE == 25146);
static_assert(HOUSES_FILE_SIZE == 2100 + 48952);
static_assert(UNIT_FILE_SIZE == 15120 + 276430);

// Puts every table back to its start values (before any file).
void ResetDefinitionTables();

// Loaders: read the file's layout from the current position of an open file. 1 when all of
// it was there; otherwise 0 and the tables are unchanged. Frame counts above 30 are cut to
// 30 and the house types' cell counts are taken from their plan grids.
int LoadMapElementTypes(SYS_FILE& file);
int LoadHouseTypes(SYS_FILE& file);
int LoadUnitTypes(SYS_FILE& file);
// Savers: write the same layouts; 1 when every write succeeded.
int SaveMapElementTypes(SYS_FILE& file);
int SaveHouseTypes(SYS_FILE& file);
int SaveUnitTypes(SYS_FILE& file);

// The same by file name: loading never creates a missing file; saving replaces the file.
int LoadMapElementTypesFile(const char* name = MAPELEM_FILE);
int LoadHouseTypesFile(const char* name = HOUSES_FILE);
int LoadUnitTypesFile(const char* name = UNIT_FILE);
int SaveMapElementTypesFile(const char* name = MAPELEM_FILE);
int SaveHouseTypesFile(const char* name = HOUSES_FILE);
int SaveUnitTypesFile(const char* name = UNIT_FILE);
