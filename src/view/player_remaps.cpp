// The player colour remaps: a sprite's entries 24-31 are its player-colour ramp, replaced
// through the remap of the player it belongs to. The two shifted variants replace the ramp
// by its last entries; the map renderer alternates them to make a selected group's banner
// flash.
#include <algorithm>

#include "session/game_session.h"
#include "view/gfx_tables.h"

const uint8_t GFX_TABLES::kPlayerRamps[kPlayers][kRampEntries] = {
    {24, 25, 26, 27, 28, 29, 30, 31},         {32, 33, 34, 35, 36, 37, 38, 39},
    {104, 105, 106, 107, 108, 109, 110, 111}, {16, 17, 18, 19, 20, 21, 22, 23},
    {96, 97, 98, 99, 100, 101, 102, 103},     {209, 210, 211, 212, 213, 214, 215, 216},
    {0, 0, 0, 0, 0, 0, 0, 0},                 {0, 0, 0, 0, 0, 0, 0, 0},
};

namespace {

void SetIdentity(uint8_t remap[256]) {
  for (int k = 0; k < 256; ++k) remap[k] = static_cast<uint8_t>(k);
}

}  // namespace

void GFX_TABLES::BuildRemaps(const uint8_t newRemaps[kPlayers][kRampEntries]) {
  constexpr int kShifts[2] = {4, 7};
  for (int i = 0; i < kPlayers; ++i) {
    SetIdentity(playerRemaps[i]);
    const bool ownRamp = newRemaps[i][0] != kNoSetting;
    for (int j = 0; j < kRampEntries; ++j)
      playerRemaps[i][kRampFirst + j] = ownRamp ? newRemaps[i][j] : kPlayerRamps[i][j];
    for (int v = 0; v < 2; ++v) {
      SetIdentity(shiftedRemaps[i][v]);
      for (int j = 0; j < kRampEntries; ++j)
        shiftedRemaps[i][v][kRampFirst + j] =
            playerRemaps[i][kRampFirst + std::clamp(j + kShifts[v], 0, kRampEntries - 1)];
    }
  }
}

void GFX_TABLES::BuildRemaps() { BuildRemaps(g_session.playerRemap); }
