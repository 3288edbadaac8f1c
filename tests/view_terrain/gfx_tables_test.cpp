// The graphics tables: player remaps and their variants, map colours, the UV table, the
// shade rows and what missing or damaged files leave.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "gfx/gfx_palette.h"
#include "gfx/iff_picture.h"
#include "support/temp_dir.h"
#include "sys/sys_file.h"
#include "view/gfx_tables.h"
#include "view/terrain_uv_table.h"

namespace {

// Settings with nothing chosen: a remap row whose first byte is 255 gets the fixed ramp, and a map
// colour of 255 changes no palette entry. Tests overwrite just the slots they need.
struct NoSettings {
  uint8_t remaps[8][8];
  uint8_t colours[8];
  NoSettings() {
    std::memset(remaps, 0, sizeof remaps);
    for (auto& r : remaps) r[0] = 255;
    std::memset(colours, 255, sizeof colours);
  }
};

TEST(GfxTables, PlayerRemapsReplaceOnlyTheRampWithTheFixedOrTheMissionsColours) {
  GFX_TABLES tables;
  NoSettings settings;
  // Row 4 now starts with 180 instead of 255, so its eight bytes are used as given: byte j lands
  // at entry 24 + j, and entry 31 becomes 187.
  for (int j = 0; j < 8; ++j) settings.remaps[4][j] = static_cast<uint8_t>(180 + j);  // player 4's own ramp
  tables.BuildRemaps(settings.remaps);
  EXPECT_EQ(tables.playerRemaps[2][24], 104);
  EXPECT_EQ(tables.playerRemaps[2][31], 111);
  EXPECT_EQ(tables.playerRemaps[5][27], 212);
  EXPECT_EQ(tables.playerRemaps[6][26], 0);
  EXPECT_EQ(tables.playerRemaps[4][24], 180);
  EXPECT_EQ(tables.playerRemaps[4][31], 187);
  // Entries outside 24-31 must map to themselves for all eight players, or colours that don't
  // belong to a player would change too.
  for (int p = 0; p < 8; ++p)
    for (int k = 0; k < 256; ++k)
      if (k < 24 || k > 31) {
        ASSERT_EQ(tables.playerRemaps[p][k], k) << "player " << p << " entry " << k;
      }
}

TEST(GfxTables, ShiftedVariantsReplaceTheRampByItsLastEntries) {
  GFX_TABLES tables;
  NoSettings settings;
  tables.BuildRemaps(settings.remaps);
  // Variant 1 flattens the whole ramp to its last colour, while variant 0 moves four entries up
  // and stops at the end: 24 gives 28, 27 gives 31, and 28-31 stay at 31.
  for (int k = 24; k < 32; ++k) EXPECT_EQ(tables.shiftedRemaps[0][1][k], 31) << k;
  EXPECT_EQ(tables.shiftedRemaps[0][0][24], 28);
  EXPECT_EQ(tables.shiftedRemaps[0][0][27], 31);
  for (int k = 28; k < 32; ++k) EXPECT_EQ(tables.shiftedRemaps[0][0][k], 31);
  // The shift applies to the player's own ramp: player 2 starts at 104, so entry 24 gives 104 + 4
  // = 108.
  EXPECT_EQ(tables.shiftedRemaps[2][0][24], 108);
  EXPECT_EQ(tables.shiftedRemaps[2][1][100], 100);
}

TEST(GfxTables, MapColoursCopyTheChosenEntryAndAByteOf255LeavesThePalette) {
  GFX_TABLES tables;
  GFX_PALETTE palette;
  tables.palette = &palette;
  palette.SetEntry(10, 1, 2, 3);
  palette.SetEntry(229, 9, 9, 9);
  palette.SetEntry(231, 7, 7, 7);
  NoSettings settings;
  // Player p's map colour sits at palette entry 229 + p, so this copies entry 10 to 231. Player 0
  // keeps 255, which leaves 229 as it was.
  settings.colours[2] = 10;
  tables.SetPlayerColours(settings.colours);
  EXPECT_EQ(palette.Entry(229)[0], 9);
  EXPECT_EQ(palette.Entry(231)[0], 1);
  EXPECT_EQ(palette.Entry(231)[2], 3);
  // The palette is a local destroyed before tables, so tables must not still point at it when its
  // own destruction runs.
  tables.palette = nullptr;
}

TEST(GfxTables, TheUvTableTurnsEachCellAQuarterTurnPerRotation) {
  TERRAIN_TABLES tables;
  EXPECT_EQ(TERRAIN_UV_TABLE[0][1][CORNER_TL].u, 0);
  EXPECT_EQ(TERRAIN_UV_TABLE[0][1][CORNER_TL].v, 8191);
  // Cell 9: column 1, row 1 of the page.
  EXPECT_EQ(TERRAIN_UV_TABLE[9][0][CORNER_TL].u, 32 * 256);
  // Coordinates count 1/256 texel, so a 32-texel cell spans 8192. The right edge is 31 * 256 =
  // 7936, the start of the last texel; the bottom edge is 8191, one unit short of the next cell.
  EXPECT_EQ(TERRAIN_UV_TABLE[9][0][CORNER_BR].u, 32 * 256 + 7936);
  EXPECT_EQ(TERRAIN_UV_TABLE[9][0][CORNER_BR].v, 32 * 256 + 8191);
  // Four turns come back: rotation r's TL is rotation r + 1's TR.
  for (int r = 0; r < 4; ++r) {
    const TERRAIN_UV a = TERRAIN_UV_TABLE[63][r][CORNER_TL], b = TERRAIN_UV_TABLE[63][(r + 1) % 4][CORNER_TR];
    EXPECT_EQ(a.u, b.u);
    EXPECT_EQ(a.v, b.v);
  }
}

TEST(GfxTables, GeneratedDataFillsPagesShadeTableAndPalette) {
  GFX_TABLES tables;
  tables.Create(1);
  ASSERT_NE(tables.shadeTable, nullptr);
  // The sample shade table keeps colours at daylight and darkens toward black.
  for (int k = 0; k < 256; ++k) EXPECT_EQ(tables.ShadeRow(16)[k], k);
  // Levels outside 0-32 are clamped, so -5 reads row 0 and 99 reads row 32.
  EXPECT_EQ(tables.ShadeRow(-5), tables.ShadeRow(0));
  EXPECT_EQ(tables.ShadeRow(99), tables.ShadeRow(32));
  // The shadeRows entries point into shadeTable itself, here at levels 4 and 30, so they hold no
  // copies.
  EXPECT_EQ(tables.shadeRows[0], tables.shadeTable + 4 * 256);
  EXPECT_EQ(tables.shadeRows[4], tables.shadeTable + 30 * 256);
  int filled = 0;
  for (int n = 0; n < 4; ++n) filled += tables.texturePages[n][1000] != 0;
  EXPECT_EQ(filled, 4);
  EXPECT_EQ(tables.palette->rangeCount, 4);
  EXPECT_EQ(tables.palette->Entry(255)[2], 0);  // yellow
  EXPECT_EQ(tables.paletteNumber, 1);
  tables.Free();
  EXPECT_EQ(tables.shadeTable, nullptr);
  EXPECT_EQ(tables.palette, nullptr);
}

TEST(GfxTables, MissingShortOrMisshapenFilesLeaveTheirTablesAsAllocated) {
  TempWorkDir dir;
  std::filesystem::create_directories(dir.Path() / "data" / "gfx");
  {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before
    // Create reads them.
    std::ofstream(dir.Path() / "data" / "gfx" / "gouraud.dat", std::ios::binary) << std::string(100, 'x');
    // A valid picture of the wrong width: its pixels are all 7, so any that reached page 0 would
    // show up as non-zero.
    std::vector<uint8_t> pixels(128 * 256, 7), colours(768, 0);
    ASSERT_TRUE(IffWritePicture("data\\gfx\\text0.dat", 128, 256, pixels.data(), 128, colours.data(), IFF_BYTERUN1, 1));
    std::ofstream(dir.Path() / "data" / "gfx" / "text1.dat", std::ios::binary) << "FORM";
  }
  GFX_TABLES tables;
  tables.Create(3);
  for (int k = 0; k < GFX_TABLES::kShadeTableBytes; ++k) ASSERT_EQ(tables.shadeTable[k], 0);
  for (int n = 0; n < 4; ++n) EXPECT_EQ(tables.texturePages[n][5], 0) << "page " << n;
  EXPECT_EQ(tables.palette->Entry(0)[0], 255);
  EXPECT_EQ(tables.palette->Entry(100)[0], 0);
}

TEST(GfxTables, TheShadeTableWrittenIsTheOneReadBack) {
  TempWorkDir dir;
  std::filesystem::create_directories(dir.Path() / "data" / "gfx");
  GFX_TABLES tables;
  tables.Create(0);
  // 31 is odd, so 256 consecutive bytes take 256 different values, and a shifted or truncated read
  // shows up.
  for (int k = 0; k < GFX_TABLES::kShadeTableBytes; ++k) tables.shadeTable[k] = static_cast<uint8_t>(k * 31);
  ASSERT_EQ(tables.WriteShadeTable(), 1);
  // Wiped so that the comparison below can pass only on bytes that came back from the file.
  std::memset(tables.shadeTable, 0, GFX_TABLES::kShadeTableBytes);
  ASSERT_EQ(tables.ReadShadeTable(), 1);
  for (int k = 0; k < GFX_TABLES::kShadeTableBytes; ++k) ASSERT_EQ(tables.shadeTable[k], static_cast<uint8_t>(k * 31));
}

}  // namespace
