#pragma once
// The terrain pattern table: one 6-byte TERRAIN_PATTERN per terrain code (tile byte 0),
// read raw from "data\defines\pattern.dat". The map's movement flags read bytes 1, 2 and 5;
// the minimap reads byte 0.
#include <cstddef>
#include <cstdint>

class SYS_FILE;

constexpr int TERRAIN_PATTERN_COUNT = 256;
constexpr const char* PATTERN_FILE = "data\\defines\\pattern.dat";

#pragma pack(push, 1)
struct TERRAIN_PATTERN {
  uint8_t minimapColour;  // palette index on the minimap
  uint8_t walkable;       // non-zero: units may walk on it
  uint8_t building;       // non-zero: houses, roads and fields may go on it
  uint8_t unused[2];      // not read by the game
  uint8_t groundKind;     // animals' habitat, field and planting rules
};
#pragma pack(pop)
static_assert(sizeof(TERRAIN_PATTERN) == 6);
static_assert(offsetof(TERRAIN_PATTERN, groundKind) == 5);

extern TERRAIN_PATTERN g_terrainPatterns[TERRAIN_PATTERN_COUNT];

// Reads the 1,536-byte table from an open file; 1 when it was all there. A short file
// leaves the table unchanged.
int ReadTerrainPatterns(SYS_FILE& file);
int WriteTerrainPatterns(SYS_FILE& file);
// The same with a file name; reading never creates the file, writing replaces it.
int LoadTerrainPatternFile(const char* name = PATTERN_FILE);
int SaveTerrainPatternFile(const char* name = PATTERN_FILE);
