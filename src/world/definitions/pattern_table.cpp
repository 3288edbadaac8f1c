/*
 * Moves the terrain pattern table between memory and disk as one raw block; the file-name versions
 * open a SYS_FILE and pass it on.
 */
#include "world/definitions/pattern_table.h"

#include <cstring>

#include "sys/sys_file.h"

TERRAIN_PATTERN g_terrainPatterns[TERRAIN_PATTERN_COUNT];

int ReadTerrainPatterns(SYS_FILE& file) {
  // A local array takes the read, so a partial one never reaches g_terrainPatterns.
  TERRAIN_PATTERN table[TERRAIN_PATTERN_COUNT];
  if (!file.Read(table, sizeof table)) return 0;
  std::memcpy(g_terrainPatterns, table, sizeof table);
  return 1;
}

int WriteTerrainPatterns(SYS_FILE& file) { return file.Write(g_terrainPatterns, sizeof g_terrainPatterns); }

int LoadTerrainPatternFile(const char* name) {
  SYS_FILE file;
  if (!file.OpenExisting(name)) return 0;
  return ReadTerrainPatterns(file);
}

int SaveTerrainPatternFile(const char* name) {
  SYS_FILE file;
  if (!file.Open(name) || !file.Rewrite()) return 0;
  return WriteTerrainPatterns(file);
}
