#pragma once
// Palette indices the map sprites are painted with, from the sample palette's ranges
// (sample_palette.h): each range runs dark to light.
#include <cstdint>

#include "sample_palette.h"

namespace map_colours {
using namespace sample_palette;
constexpr uint8_t Of(int first, int shade) { return static_cast<uint8_t>(first + shade); }
constexpr uint8_t OUTLINE = 2;
constexpr uint8_t BLACK = 1;
constexpr uint8_t WHITE = 15;
// Player colour: the ramp 24-31 that each player's remap replaces.
constexpr uint8_t Player(int shade) { return static_cast<uint8_t>(24 + shade); }
inline uint8_t Grey(int shade) { return Of(kGreys, shade); }        // 0-14
inline uint8_t Leaf(int shade) { return Of(kMeadow, shade); }       // 0-15
inline uint8_t Forest(int shade) { return Of(kForest, shade); }     // 0-7
inline uint8_t Wood(int shade) { return Of(kWood, shade); }         // 0-7
inline uint8_t Earth(int shade) { return Of(kEarth, shade); }       // 0-15
inline uint8_t Rock(int shade) { return Of(kRock, shade); }         // 0-7
inline uint8_t Stone(int shade) { return Of(kStone, shade); }       // 0-7
inline uint8_t Roof(int shade) { return Of(kRoof, shade); }         // 0-7
inline uint8_t Skin(int shade) { return Of(kSkin, shade); }         // 0-7
inline uint8_t Grain(int shade) { return Of(kGrain, shade); }       // 0-7
inline uint8_t Cloth(int shade) { return Of(kCloth, shade); }       // 0-7
inline uint8_t Fire(int shade) { return Of(kFire, shade); }         // 0-7
inline uint8_t Parchment(int shade) { return Of(kParchment, shade); } // 0-8
inline uint8_t Sand(int shade) { return Of(kSand, shade); }         // 0-7
}  // namespace map_colours
