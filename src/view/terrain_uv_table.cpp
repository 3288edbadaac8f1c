// The terrain texture-coordinate table and the pattern table reader.
#include "view/terrain_uv_table.h"

#include "world/definitions/pattern_table.h"

TERRAIN_UV TERRAIN_UV_TABLE[TERRAIN_CELLS][TERRAIN_ROTATIONS][4];

namespace {

// Which corner of the cell each tile corner (TL, BR, BL, TR) takes, per rotation: every
// step turns the texture a quarter turn clockwise.
constexpr TERRAIN_CORNER kRotatedCorners[TERRAIN_ROTATIONS][4] = {
    {CORNER_TL, CORNER_BR, CORNER_BL, CORNER_TR},
    {CORNER_BL, CORNER_TR, CORNER_BR, CORNER_TL},
    {CORNER_BR, CORNER_TL, CORNER_TR, CORNER_BL},
    {CORNER_TR, CORNER_BL, CORNER_TL, CORNER_BR},
};

}  // namespace

void TERRAIN_TABLES::BuildUvTable() {
  for (int c = 0; c < TERRAIN_CELLS; ++c) {
    const int32_t u = (c % 8) * 32 * 256, v = (c / 8) * 32 * 256;
    TERRAIN_UV corners[4];
    corners[CORNER_TL] = {u, v};
    corners[CORNER_BR] = {u + TERRAIN_CELL_U_EXTENT, v + TERRAIN_CELL_V_EXTENT};
    corners[CORNER_BL] = {u, v + TERRAIN_CELL_V_EXTENT};
    corners[CORNER_TR] = {u + TERRAIN_CELL_U_EXTENT, v};
    for (int r = 0; r < TERRAIN_ROTATIONS; ++r)
      for (int k = 0; k < 4; ++k) TERRAIN_UV_TABLE[c][r][k] = corners[kRotatedCorners[r][k]];
  }
}

int TERRAIN_TABLES::ReadPatterns(SYS_FILE& file) { return ReadTerrainPatterns(file); }
