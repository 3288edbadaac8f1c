#pragma once
// GFX_TABLES: the tables the game's renderers share, built once when a game session starts
// and released when it ends: the four terrain texture pages, the 33-row shade table that
// lights them, the game palette with its colour cycling, the eight player colour remaps
// with their two shifted variants, and the five shade rows the widgets and the pause
// screen darken through. One instance, reached through g_gfxTables. Main thread only.
//
// Tables are indexed explicitly (page[v * 256 + u], shade[level * 256 + index]), so they
// need no particular alignment.
#include <cstdint>
#include <vector>

struct GFX_PALETTE;

constexpr const char* SHADE_TABLE_FILE = "data\\gfx\\gouraud.dat";
constexpr const char* TEXTURE_PAGE_FILE_FORMAT = "data\\gfx\\text%d.dat";
constexpr const char* GAME_PALETTE_FILE_FORMAT = "data\\gfx\\pal%d.bbm";

class GFX_TABLES {
 public:
  static constexpr int kPlayers = 8;
  static constexpr int kShadeLevels = 33;      // light 0 (black) .. 32 (brightest)
  static constexpr int kShadeTableBytes = kShadeLevels * 256;  // 8,448
  static constexpr int kPages = 4;
  static constexpr int kPageSize = 256;        // a page is 256 x 256 texels
  static constexpr int kPageBytes = kPageSize * kPageSize;
  static constexpr int kShadeRowCount = 5;
  static constexpr int kRampEntries = 8;       // a sprite's player-colour ramp: entries 24-31
  static constexpr int kRampFirst = 24;
  static constexpr int kMapColourFirst = 229;  // 229 + player: the players' map colours
  static constexpr uint8_t kNoSetting = 255;   // a session colour byte that sets nothing
  // The shade levels of the five shade rows; row 0 darkens the paused screen.
  static constexpr uint8_t kShadeRowLevels[kShadeRowCount] = {4, 20, 7, 18, 30};
  // The fixed player ramps that replace remap entries 24-31.
  static const uint8_t kPlayerRamps[kPlayers][kRampEntries];

  GFX_TABLES() { Clear(); }
  ~GFX_TABLES() { Free(); }
  GFX_TABLES(const GFX_TABLES&) = delete;
  GFX_TABLES& operator=(const GFX_TABLES&) = delete;

  // Allocates every table, loads the palette of the given number, builds the remaps from
  // the session's colour settings, points the shade rows and reads the texture pages and
  // the shade table. Missing files leave their tables as allocated (pages of texel 0, a
  // shade table of zeros, a black palette apart from entries 0 and 255).
  void Create(uint8_t paletteNumber);
  void Free();
  // Every pointer null, palette number 0 (nothing is freed).
  void Clear();

  // Reads the colours of "data\gfx\pal%d.bbm", installs the game's four cycling ranges,
  // sets entries 0 and 255 to yellow and applies the session's map colours. The caller
  // uploads the palette to the display.
  void LoadPalette(uint8_t number);
  // Palette entry 229 + i := the colour of entry mapColours[i], for every i whose byte is
  // not 255. The no-argument form reads the session's SET_MAP_COLOR bytes.
  void SetPlayerColours(const uint8_t mapColours[kPlayers]);
  void SetPlayerColours();
  // The player remaps (fixed ramps, replaced by a player's own ramp when its first byte is
  // not 255) and their shifted variants. The no-argument form reads the session's
  // SET_NEW_REMAP bytes.
  void BuildRemaps(const uint8_t newRemaps[kPlayers][kRampEntries]);
  void BuildRemaps();
  // The four pages from "data\gfx\text%d.dat" (scrambled IFF pictures). A page whose file
  // is missing, unreadable or not 256 x 256 is left as it was.
  void LoadTexturePages();
  // The shade table from / to "data\gfx\gouraud.dat"; 1 when all 8,448 bytes moved. A short
  // or missing file leaves the table as it was.
  int ReadShadeTable();
  int WriteShadeTable() const;

  // Shade row of a light level, the level cut to 0-32 (light comes from maps and saves).
  const uint8_t* ShadeRow(int level) const;

  uint8_t* shadeTable = nullptr;                // kShadeLevels rows of 256 bytes
  uint8_t* texturePages[kPages] = {};           // kPageBytes each, row v at v * 256
  uint8_t playerRemaps[kPlayers][256] = {};
  uint8_t shiftedRemaps[kPlayers][2][256] = {};  // variant 0 shifts the ramp by 4, variant 1 by 7
  const uint8_t* shadeRows[kShadeRowCount] = {};
  GFX_PALETTE* palette = nullptr;
  uint8_t paletteNumber = 0;

 private:
  std::vector<uint8_t> pageBlock_;
  std::vector<uint8_t> shadeBlock_;
};

// The session's tables while a game runs, null otherwise.
extern GFX_TABLES* g_gfxTables;
