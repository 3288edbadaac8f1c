/*
 * Loads a palette's 256 RGB colours once, then answers each colour request by scanning entries 1
 * to 254 for the closest permitted one. The menu flag given at construction selects which static
 * filter applies. After a failed load the table stays black, so all distances tie and the first
 * permitted entry wins.
 */
#include "palette_choice.h"

#include <cstdio>
#include <cstring>

#include "gfx/gfx_palette.h"
#include "gfx/iff_picture.h"
#include "gfx/system_palette.h"

PALETTE_CHOICE::PALETTE_CHOICE(const char* paletteFile, bool menuArt) : menuArt_(menuArt) {
  GFX_PALETTE palette;
  loaded_ = IffLoadPaletteOnly(paletteFile, palette) != 0;
  if (loaded_)
    std::memcpy(colours_, palette.colours, sizeof colours_);
  else
    std::fprintf(stderr, "mkdata: cannot read the colours of %s\n", paletteFile);
}

bool PALETTE_CHOICE::Usable(int entry) {
  return entry > 0 && entry < 255 && !(entry >= 24 && entry <= 31) && !(entry >= 224 && entry <= 250);
}

bool PALETTE_CHOICE::UsableInMenu(int entry) {
  return Usable(entry) && !IsSystemColour(entry) &&
         !(entry >= MENU_PLAYER_COLOUR_FIRST && entry < MENU_PLAYER_COLOUR_FIRST + 6);
}

uint8_t PALETTE_CHOICE::Nearest(int r, int g, int b) const {
  int best = menuArt_ ? 10 : 1;
  long bestDistance = -1;
  for (int entry = 1; entry < 255; ++entry) {
    if (!(menuArt_ ? UsableInMenu(entry) : Usable(entry))) continue;
    const uint8_t* rgb = colours_ + entry * 3;
    const long dr = rgb[0] - r, dg = rgb[1] - g, db = rgb[2] - b;
    // Weighted by how strongly the eye sees each primary, so greys stay grey.
    const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    // Strict comparison keeps the lowest index on ties. A difference of 10 in one primary alone
    // costs 300 for red, 400 for green and 200 for blue.
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = entry;
    }
  }
  return static_cast<uint8_t>(best);
}
