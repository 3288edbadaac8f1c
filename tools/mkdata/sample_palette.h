#pragma once
// The sample data set's palette, designed for a medieval landscape: every palette file of
// the data set ("data\gfx\pal%d.bbm" and the menu's pictures) carries this layout, the
// game palettes at six brightness levels. Generators that draw with palette indices
// (texture pages, pictures) use the ranges below; others read the written palette files.
//
//   0        black (transparent in sprites)      128-135  roof tiles, terracotta
//   1-15     greys, black to white               136-143  snow and ice
//   16-23    player 3 ramp (magenta)             144-151  deep water (still)
//   24-31    player 0 ramp (red), the ramp       152-159  ripe grain, straw, ochre
//            every sprite's player colour uses   160-167  cool stone, slate
//   32-39    player 1 ramp (blue)                168-175  dark forest greens
//   40-55    meadow greens, dark to light        176-183  cloth: purples
//   56-63    dry grass, olive                    184-191  fire and lamp oranges
//   64-79    earth browns, dark to light         192-199  moss and swamp greens
//   80-87    sand                                200-208  parchment
//   88-95    warm rock greys                     209-216  player 5 ramp (dark grey)
//   96-103   player 4 ramp (yellow)              217-223  panel browns and gold; 223 ink
//   104-111  player 2 ramp (green)               224-228  cycling: highlight shimmer (gold)
//   112-119  wood                                229-236  the eight players' map colours
//   120-127  skin                                237-239  cycling: embers
//                                                240-247  cycling: water waves
//                                                248-250  cycling: flicker
//                                                251-254  pure red, green, blue, cream
//                                                255      white
#include <cstdint>

struct GFX_PALETTE;

namespace sample_palette {

constexpr int kGreys = 1;          // 15 entries
constexpr int kMeadow = 40;        // 16
constexpr int kDryGrass = 56;      // 8
constexpr int kEarth = 64;         // 16
constexpr int kSand = 80;          // 8
constexpr int kRock = 88;          // 8
constexpr int kWood = 112;         // 8
constexpr int kSkin = 120;         // 8
constexpr int kRoof = 128;         // 8
constexpr int kSnow = 136;         // 8
constexpr int kDeepWater = 144;    // 8
constexpr int kGrain = 152;        // 8
constexpr int kStone = 160;        // 8
constexpr int kForest = 168;       // 8
constexpr int kCloth = 176;        // 8
constexpr int kFire = 184;         // 8
constexpr int kMoss = 192;         // 8
constexpr int kParchment = 200;    // 9
constexpr int kPanel = 217;        // 7
constexpr int kHighlight = 224;    // 5, cycling every tick
constexpr int kMapColours = 229;   // 8
constexpr int kEmbers = 237;       // 3, cycling every third tick
constexpr int kWaves = 240;        // 8, cycling every tick
constexpr int kFlicker = 248;      // 3, cycling every third tick

// The number of game palette files ("data\gfx\pal%d.bbm", the PALETTE setting 0-5).
constexpr int kLevels = 6;
// The setting's default level, the unchanged colours; lower is darker, higher brighter.
constexpr int kNeutralLevel = 1;

// Fills the 256 colours at a brightness level (0-5) and adds the cycling ranges the game
// sets on its palette.
void Build(GFX_PALETTE& palette, int level = kNeutralLevel);

}  // namespace sample_palette
