/*
 * Holds the definition tables and moves them between memory and their files as raw bytes. One
 * block list per file names its tables in file order, and loading and saving share that list, so
 * both use the same layout. After a successful read the loaders correct the fresh data: frame
 * counts are limited and the house cell counts are recomputed. The functions taking a name open
 * the file and hand it to the ones taking an open file.
 */
#include "world/definitions/definitions.h"

#include <cstring>
#include <vector>

#include "sys/sys_file.h"

MAP_ELEMENT_TYPE g_mapElementTypes[MAP_ELEMENT_TABLE_SIZE];
UNIT_TYPE g_unitTypes[UNIT_TYPE_COUNT];
ANIMATION g_carriedWareAnimations[CARRIED_WARE_ANIMATION_COUNT];
HOUSE_TYPE g_houseTypes[HOUSE_TYPE_COUNT];
ANIMATION g_houseSlotAnimationsA[HOUSE_SLOT_ANIMATION_COUNT];
ANIMATION g_houseSlotAnimationsB[HOUSE_SLOT_ANIMATION_COUNT];

namespace {
template <typename T, size_t N>
void ResetAll(T (&table)[N]) {
  for (T& entry : table) entry.Reset();
}

// Takes the array by reference so its length is deduced; a plain pointer does not compile here.
template <size_t N>
void ClampFrameCounts(ANIMATION (&table)[N]) {
  for (ANIMATION& animation : table) animation.ClampFrameCount();
}

// One block of a definition file: where it goes and how big it is.
struct DEFINITION_BLOCK {
  void* table;
  size_t size;
};

// Reads every block into a buffer first and copies them into their tables only when the
// whole file was there, so a short file changes nothing.
int ReadBlocks(SYS_FILE& file, const DEFINITION_BLOCK* blocks, int count) {
  size_t total = 0;
  // For the houses file this adds 1050 + 1050 + 48952 = 51052 bytes, all asked for in a single
  // read.
  for (int i = 0; i < count; ++i) total += blocks[i].size;
  std::vector<uint8_t> buffer(total);
  if (!file.Read(buffer.data(), total)) return 0;
  const uint8_t* source = buffer.data();
  for (int i = 0; i < count; ++i) {
    std::memcpy(blocks[i].table, source, blocks[i].size);
    source += blocks[i].size;
  }
  return 1;
}

// Stops at the first failing write; the blocks before it have already been handed to the file by
// then.
int WriteBlocks(SYS_FILE& file, const DEFINITION_BLOCK* blocks, int count) {
  for (int i = 0; i < count; ++i)
    if (!file.Write(blocks[i].table, blocks[i].size)) return 0;
  return 1;
}

// The size covers the MAP_ELEMENT_TYPE_COUNT records of the file, not sizeof the table, whose
// length is a separate constant. Any entries past that count are neither loaded nor saved.
const DEFINITION_BLOCK MAPELEM_BLOCKS[] = {{g_mapElementTypes, MAPELEM_FILE_SIZE}};
const DEFINITION_BLOCK HOUSES_BLOCKS[] = {{g_houseSlotAnimationsA, sizeof g_houseSlotAnimationsA},
                                          {g_houseSlotAnimationsB, sizeof g_houseSlotAnimationsB},
                                          {g_houseTypes, sizeof g_houseTypes}};
const DEFINITION_BLOCK UNIT_BLOCKS[] = {{g_carriedWareAnimations, sizeof g_carriedWareAnimations},
                                        {g_unitTypes, sizeof g_unitTypes}};

using LoadFn = int (*)(SYS_FILE&);

int LoadNamed(const char* name, LoadFn load) {
  SYS_FILE file;
  if (!file.OpenExisting(name)) return 0;
  return load(file);
}

// Savers have the same signature as loaders, so LoadFn serves for both.
int SaveNamed(const char* name, LoadFn save) {
  SYS_FILE file;
  if (!file.Open(name) || !file.Rewrite()) return 0;
  return save(file);
}

// The tables hold their start values from program start on.
const bool g_tablesReset = (ResetDefinitionTables(), true);
}  // namespace

void MAP_ELEMENT_TYPE::Reset() {
  // The memset must come first: run later it would turn the NO_SPRITE marks back into 0, which
  // counts as a sprite id.
  std::memset(this, 0, sizeof *this);
  animation.Reset();
  workedType = 255;
}

void UNIT_TYPE::Reset() {
  std::memset(this, 0, sizeof *this);
  for (ANIMATION& animation : animations) animation.Reset();
  frameSounds.Reset();
}

// Runs during static initialisation through g_tablesReset. The order against statics of other
// source files is not fixed, so their initialisers cannot count on these start values.
void ResetDefinitionTables() {
  ResetAll(g_mapElementTypes);
  ResetAll(g_unitTypes);
  ResetAll(g_carriedWareAnimations);
  ResetAll(g_houseTypes);
  ResetAll(g_houseSlotAnimationsA);
  ResetAll(g_houseSlotAnimationsB);
}

int LoadMapElementTypes(SYS_FILE& file) {
  if (!ReadBlocks(file, MAPELEM_BLOCKS, 1)) return 0;
  // Stops at the file's record count, like the block that was read. A stored frame count of 40
  // becomes 30 here.
  for (int i = 0; i < MAP_ELEMENT_TYPE_COUNT; ++i) g_mapElementTypes[i].animation.ClampFrameCount();
  return 1;
}

int LoadHouseTypes(SYS_FILE& file) {
  // The 3 is the length of HOUSES_BLOCKS; a block added there needs the new number here and in
  // SaveHouseTypes.
  if (!ReadBlocks(file, HOUSES_BLOCKS, 3)) return 0;
  ClampFrameCounts(g_houseSlotAnimationsA);
  ClampFrameCounts(g_houseSlotAnimationsB);
  for (HOUSE_TYPE& type : g_houseTypes) {
    ClampFrameCounts(type.animations);
    // Replaces the counts stored in the file, because the random cell picks draw an index below
    // them and then search the grid for that cell.
    type.DeriveCellCounts();
  }
  return 1;
}

int LoadUnitTypes(SYS_FILE& file) {
  if (!ReadBlocks(file, UNIT_BLOCKS, 2)) return 0;
  ClampFrameCounts(g_carriedWareAnimations);
  for (UNIT_TYPE& type : g_unitTypes) ClampFrameCounts(type.animations);
  return 1;
}

// Savers write the tables as they stand in memory, so limited frame counts and recomputed cell
// counts go into the file too.
int SaveMapElementTypes(SYS_FILE& file) { return WriteBlocks(file, MAPELEM_BLOCKS, 1); }
int SaveHouseTypes(SYS_FILE& file) { return WriteBlocks(file, HOUSES_BLOCKS, 3); }
int SaveUnitTypes(SYS_FILE& file) { return WriteBlocks(file, UNIT_BLOCKS, 2); }

int LoadMapElementTypesFile(const char* name) { return LoadNamed(name, LoadMapElementTypes); }
int LoadHouseTypesFile(const char* name) { return LoadNamed(name, LoadHouseTypes); }
int LoadUnitTypesFile(const char* name) { return LoadNamed(name, LoadUnitTypes); }
int SaveMapElementTypesFile(const char* name) { return SaveNamed(name, SaveMapElementTypes); }
int SaveHouseTypesFile(const char* name) { return SaveNamed(name, SaveHouseTypes); }
int SaveUnitTypesFile(const char* name) { return SaveNamed(name, SaveUnitTypes); }
