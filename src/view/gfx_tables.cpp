// The graphics tables' lifecycle and files: allocation, the game palette, the texture pages
// and the shade table.
#include "view/gfx_tables.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_palette.h"
#include "gfx/iff_picture.h"
#include "session/game_session.h"
#include "sys/atomic_file.h"
#include "sys/sys_file.h"

GFX_TABLES* g_gfxTables = nullptr;

// Resets pointers only: the two blocks keep their memory and the palette is not deleted, so built
// tables need Free instead. The player remaps keep their contents.
void GFX_TABLES::Clear() {
  shadeTable = nullptr;
  for (uint8_t*& page : texturePages) page = nullptr;
  for (const uint8_t*& row : shadeRows) row = nullptr;
  palette = nullptr;
  paletteNumber = 0;
}

// The order matters: LoadPalette returns at once without a palette object, and the page and shade
// pointers must aim into their blocks before file data is copied there. Freeing first keeps a
// second Create from leaking the old palette.
void GFX_TABLES::Create(uint8_t number) {
  Free();
  pageBlock_.assign(static_cast<size_t>(kPages) * kPageBytes, 0);
  shadeBlock_.assign(kShadeTableBytes, 0);
  for (int n = 0; n < kPages; ++n) texturePages[n] = pageBlock_.data() + static_cast<size_t>(n) * kPageBytes;
  shadeTable = shadeBlock_.data();
  palette = new GFX_PALETTE();
  LoadPalette(number);
  BuildRemaps();
  // Level 4 puts row 0 at byte 1024. The rows point into the table, so they show what
  // ReadShadeTable copies in afterwards.
  for (int i = 0; i < kShadeRowCount; ++i) shadeRows[i] = shadeTable + kShadeRowLevels[i] * 256;
  LoadTexturePages();
  ReadShadeTable();
}

void GFX_TABLES::Free() {
  delete palette;
  pageBlock_.clear();
  pageBlock_.shrink_to_fit();
  shadeBlock_.clear();
  shadeBlock_.shrink_to_fit();
  Clear();
}

void GFX_TABLES::LoadPalette(uint8_t number) {
  if (!palette) return;
  paletteNumber = number;
  char name[32];
  std::snprintf(name, sizeof name, GAME_PALETTE_FILE_FORMAT, static_cast<int>(number));
  IffLoadPaletteOnly(name, *palette);
  // Water, fire and the other animated colours of the game palette.
  palette->rangeCount = 0;
  palette->AddCycleRange(240, 8, 0);
  palette->AddCycleRange(248, 3, 2);
  palette->AddCycleRange(224, 5, 0);
  palette->AddCycleRange(237, 3, 2);
  // Set after the load, so these replace what the file gave both entries. The player colours come
  // last because they are copied out of the loaded palette.
  palette->SetEntry(0, 255, 255, 0);
  palette->SetEntry(255, 255, 255, 0);
  SetPlayerColours();
}

void GFX_TABLES::SetPlayerColours(const uint8_t mapColours[kPlayers]) {
  if (!palette) return;
  for (int i = 0; i < kPlayers; ++i) {
    // With mapColours[2] at 40, entry 40 is copied to entry 231.
    if (mapColours[i] == kNoSetting) continue;
    uint8_t rgb[3];
    std::memcpy(rgb, palette->Entry(mapColours[i]), sizeof rgb);
    palette->SetEntryRgb(kMapColourFirst + i, rgb);
  }
}

void GFX_TABLES::SetPlayerColours() { SetPlayerColours(g_session.playerMapColour); }

void GFX_TABLES::LoadTexturePages() {
  if (pageBlock_.empty()) return;
  for (int n = 0; n < kPages; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, TEXTURE_PAGE_FILE_FORMAT, n);
    GFX_BOB* picture = IffLoadPicture(name, 1);
    // A page of another size would be read with the wrong rows: keep the page as it is.
    if (picture && picture->pixels && picture->width == kPageSize && picture->height == kPageSize)
      std::memcpy(texturePages[n], picture->pixels, kPageBytes);
    else
      std::fprintf(stderr, "Texture page \"%s\" missing or not %d x %d.\n", name, kPageSize, kPageSize);
    delete picture;
  }
}

int GFX_TABLES::ReadShadeTable() {
  if (!shadeTable) return 0;
  SYS_FILE file;
  if (!file.OpenExisting(SHADE_TABLE_FILE) || file.Size() < static_cast<uint32_t>(kShadeTableBytes)) return 0;
  // The temporary buffer keeps the current table whole when the read fails. A longer file is
  // accepted, but only its first 8,448 bytes are used.
  std::vector<uint8_t> bytes(kShadeTableBytes);
  if (!file.Read(bytes.data(), bytes.size())) return 0;
  std::memcpy(shadeTable, bytes.data(), bytes.size());
  return 1;
}

int GFX_TABLES::WriteShadeTable() const {
  if (!shadeTable) return 0;
  ATOMIC_FILE out;
  if (!out.Begin(SHADE_TABLE_FILE)) return 0;
  // Commit is reached only when the whole table was written.
  if (!out.File().Write(shadeTable, kShadeTableBytes)) return 0;
  return out.Commit();
}

const uint8_t* GFX_TABLES::ShadeRow(int level) const {
  if (!shadeTable) return nullptr;
  // Level 40 is cut to 32 and gives offset 8192, the last row; level -3 gives row 0.
  return shadeTable + std::clamp(level, 0, kShadeLevels - 1) * 256;
}
