// The menu's colour remap files "data\gfx\remap.dat" (menu screens) and "remap2.dat"
// (result screens): five tables of 256 bytes, back to back. Table 0 darkens (text
// backgrounds, the chat view), 1 is the dark bevel and pressed shadow of buttons, 2 the
// light bevel, 3 the hover highlight, 4 the text-entry cursor (the colour's opposite).
//
// Each table is computed against the colours the menu shows: the menu palette with the
// system's reserved colours in entries 0-9 and 246-255 and the player colours in 220-225,
// and it maps only onto entries that keep their colour on every menu screen (the entries
// menu art may use).
#include <algorithm>
#include <cstdio>

#include "generator.h"
#include "gfx/gfx_palette.h"
#include "gfx/system_palette.h"
#include "palette_choice.h"
#include "sample_palette.h"
#include "sys/sys_file.h"

namespace {

constexpr int kTables = 5;

struct Colour {
  int r, g, b;
};

GFX_PALETTE ShownPalette() {
  GFX_PALETTE palette;
  sample_palette::Build(palette, sample_palette::kNeutralLevel);
  for (int i = 0; i < SYSTEM_COLOURS_LOW; ++i)
    palette.SetEntry(i, SYSTEM_PALETTE_LOW[i].r, SYSTEM_PALETTE_LOW[i].g, SYSTEM_PALETTE_LOW[i].b);
  for (int i = SYSTEM_COLOURS_HIGH_FIRST; i < 256; ++i) {
    const SYSTEM_COLOUR& c = SYSTEM_PALETTE_HIGH[i - SYSTEM_COLOURS_HIGH_FIRST];
    palette.SetEntry(i, c.r, c.g, c.b);
  }
  for (int i = 0; i < 6; ++i) {
    const SYSTEM_COLOUR& c = MENU_PLAYER_COLOURS[i];
    palette.SetEntry(MENU_PLAYER_COLOUR_FIRST + i, c.r, c.g, c.b);
  }
  return palette;
}

Colour Transform(int table, Colour c) {
  auto clamp = [](int v) { return std::clamp(v, 0, 255); };
  switch (table) {
    case 0: return {c.r * 45 / 100, c.g * 45 / 100, c.b * 50 / 100};
    case 1: return {c.r * 60 / 100, c.g * 60 / 100, c.b * 60 / 100};
    case 2: return {clamp(c.r * 135 / 100 + 30), clamp(c.g * 135 / 100 + 30), clamp(c.b * 135 / 100 + 30)};
    case 3: return {clamp(c.r * 120 / 100 + 25), clamp(c.g * 115 / 100 + 18), clamp(c.b * 105 / 100 + 5)};
    default: return {255 - c.r, 255 - c.g, 255 - c.b};
  }
}

bool WriteRemapFile(const char* name) {
  const GFX_PALETTE palette = ShownPalette();
  const PALETTE_CHOICE choice("data\\gfx\\setup.bbm", true);
  if (!choice.Loaded()) return false;
  uint8_t tables[kTables][256];
  for (int t = 0; t < kTables; ++t)
    for (int i = 0; i < 256; ++i) {
      const Colour c{palette.colours[i * 3], palette.colours[i * 3 + 1], palette.colours[i * 3 + 2]};
      const Colour want = Transform(t, c);
      tables[t][i] = choice.Nearest(want.r, want.g, want.b);
    }
  SYS_FILE file;
  if (file.Open(name) && file.Rewrite() && file.Write(tables, sizeof tables)) return true;
  std::fprintf(stderr, "mkdata: cannot write %s\n", name);
  return false;
}

bool GenerateMenuRemaps() {
  // The result screens' palette has the same colours, so both files hold the same tables.
  return WriteRemapFile("data\\gfx\\remap.dat") && WriteRemapFile("data\\gfx\\remap2.dat");
}

}  // namespace

MKDATA_GENERATOR("menu remaps", 21, GenerateMenuRemaps);
