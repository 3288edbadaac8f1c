#pragma once
// TERRAIN_TABLES: the terrain texture-coordinate table and the terrain pattern table.
//
// TERRAIN_UV_TABLE: one entry per 32 x 32 cell of a texture page (cell c at column c % 8
// and row c / 8), each with four rotations of the four tile corners in the order top-left,
// bottom-right, bottom-left, top-right, as (u, v) in 8.8 fixed point (texels x 256). A
// rotation step turns the texture a quarter turn clockwise on the tile.
#include <cstdint>

class SYS_FILE;

constexpr int TERRAIN_CELLS = 64;
constexpr int TERRAIN_ROTATIONS = 4;
enum TERRAIN_CORNER { CORNER_TL = 0, CORNER_BR = 1, CORNER_BL = 2, CORNER_TR = 3 };
// The cell's extent in 8.8: u stops at 31.0, v just under 32.
constexpr int32_t TERRAIN_CELL_U_EXTENT = 7936;
constexpr int32_t TERRAIN_CELL_V_EXTENT = 8191;

struct TERRAIN_UV {
  int32_t u;
  int32_t v;
};

extern TERRAIN_UV TERRAIN_UV_TABLE[TERRAIN_CELLS][TERRAIN_ROTATIONS][4];

class TERRAIN_TABLES {
 public:
  // Builds the UV table.
  TERRAIN_TABLES() { BuildUvTable(); }
  static void BuildUvTable();
  // Reads the 1,536-byte pattern table from the open file; 1 when it was all there.
  static int ReadPatterns(SYS_FILE& file);
};
