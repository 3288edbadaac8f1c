// The sample palette's colours: ramps between hand-picked end colours, then a brightness
// curve per level.
#include "sample_palette.h"

#include <algorithm>
#include <cmath>

#include "gfx/gfx_palette.h"

namespace sample_palette {
namespace {

// Components are kept as int and narrowed to a byte only when an entry is set, so the differences
// and products in Ramp are worked out in full.
struct RGB {
  int r, g, b;
};

// `count` entries from `dark` to `light`, both included.
void Ramp(GFX_PALETTE& p, int first, int count, RGB dark, RGB light) {
  for (int i = 0; i < count; ++i) {
    // Position along the ramp in thousandths. With 8 entries, i = 3 gives 3000 / 7 = 428, and the
    // last i gives exactly 1000, so `light` is hit without rounding loss. A single entry takes
    // `dark` and avoids dividing by zero.
    const int t = count > 1 ? i * 1000 / (count - 1) : 0;
    // Player 0's red at t = 428 is 70 + 185 * 428 / 1000 = 149. A component may also fall from
    // dark to light, since the signed difference handles both directions.
    p.SetEntry(first + i, static_cast<uint8_t>(dark.r + (light.r - dark.r) * t / 1000),
               static_cast<uint8_t>(dark.g + (light.g - dark.g) * t / 1000),
               static_cast<uint8_t>(dark.b + (light.b - dark.b) * t / 1000));
  }
}

// The length of the list alone decides how many entries are written, so one colour too many would
// overwrite the start of the next range.
void List(GFX_PALETTE& p, int first, std::initializer_list<RGB> colours) {
  int i = first;
  for (const RGB& c : colours) p.SetEntry(i++, static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b));
}

// The ramps do not lie in player order, so an entry cannot be computed as a base plus player * 8.
void PlayerRamps(GFX_PALETTE& p) {
  Ramp(p, 24, 8, {70, 0, 0}, {255, 150, 130});    // player 0, red
  Ramp(p, 32, 8, {0, 10, 80}, {150, 180, 255});   // player 1, blue
  Ramp(p, 104, 8, {0, 55, 0}, {160, 255, 140});   // player 2, green
  Ramp(p, 16, 8, {70, 0, 70}, {255, 160, 255});   // player 3, magenta
  Ramp(p, 96, 8, {80, 65, 0}, {255, 255, 160});   // player 4, yellow
  Ramp(p, 209, 8, {12, 12, 14}, {130, 130, 140}); // player 5, dark grey
  // One flat colour per player, in the same order as the ramps: 229 is player 0's red, 230 player
  // 1's blue. There are eight of these but only six ramps.
  List(p, kMapColours, {{230, 30, 30}, {40, 70, 240}, {40, 200, 40}, {220, 40, 220},
                        {240, 230, 40}, {50, 50, 50}, {235, 235, 235}, {240, 140, 20}});
}

void Landscape(GFX_PALETTE& p) {
  Ramp(p, kMeadow, 16, {18, 48, 10}, {150, 200, 70});
  Ramp(p, kDryGrass, 8, {70, 72, 30}, {190, 180, 100});
  Ramp(p, kEarth, 16, {40, 24, 10}, {185, 140, 90});
  Ramp(p, kSand, 8, {150, 125, 75}, {240, 225, 170});
  Ramp(p, kRock, 8, {55, 50, 45}, {200, 192, 180});
  Ramp(p, kSnow, 8, {150, 165, 190}, {250, 252, 255});
  Ramp(p, kDeepWater, 8, {8, 20, 60}, {60, 110, 170});
  Ramp(p, kGrain, 8, {120, 90, 20}, {250, 225, 120});
  Ramp(p, kStone, 8, {45, 50, 60}, {175, 182, 195});
  Ramp(p, kForest, 8, {5, 25, 8}, {60, 110, 40});
  Ramp(p, kMoss, 8, {25, 40, 20}, {120, 150, 80});
}

void Goods(GFX_PALETTE& p) {
  Ramp(p, kWood, 8, {45, 25, 10}, {200, 150, 90});
  Ramp(p, kSkin, 8, {100, 60, 40}, {250, 210, 180});
  Ramp(p, kRoof, 8, {80, 20, 10}, {230, 120, 80});
  Ramp(p, kCloth, 8, {40, 15, 60}, {190, 140, 220});
  Ramp(p, kFire, 8, {120, 30, 0}, {255, 220, 90});
}

void Interface(GFX_PALETTE& p) {
  // Starts at entry 1, so entry 0 keeps what Clear left there.
  Ramp(p, kGreys, 15, {10, 10, 10}, {240, 240, 240});
  Ramp(p, kParchment, 9, {150, 120, 80}, {250, 238, 205});
  List(p, kPanel, {{60, 40, 22}, {95, 65, 35}, {135, 95, 50}, {180, 140, 60}, {220, 180, 70}, {250, 220, 120},
                   {55, 30, 10}});  // 223: the ink of the briefing paper
  List(p, 251, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {250, 245, 225}});
  p.SetEntry(255, 255, 255, 255);
}

void Cycling(GFX_PALETTE& p) {
  List(p, kHighlight, {{255, 245, 140}, {245, 215, 80}, {215, 170, 40}, {190, 140, 25}, {230, 195, 60}});
  List(p, kEmbers, {{255, 130, 0}, {215, 60, 0}, {255, 200, 50}});
  // The colours climb to the fifth entry and come back down in mirror order, so the step from the
  // last entry round to the first is as small as the others and the cycle shows no jump.
  List(p, kWaves, {{20, 60, 140}, {28, 76, 156}, {38, 96, 176}, {56, 124, 196}, {80, 150, 212},
                   {56, 124, 196}, {38, 96, 176}, {28, 76, 156}});
  List(p, kFlicker, {{255, 250, 200}, {255, 200, 80}, {200, 120, 40}});
}

// Level 1 keeps the designed colours; the others bend them with a gamma curve.
void ApplyBrightness(GFX_PALETTE& p, int level) {
  static const double kGamma[kLevels] = {0.8, 1.0, 1.12, 1.25, 1.4, 1.6};
  // Levels outside 0-5 take the nearest end: 9 uses 1.6.
  const double gamma = kGamma[std::clamp(level, 0, kLevels - 1)];
  if (gamma == 1.0) return;
  // Counts single components, three per entry, from entry 1 to entry 254. Black at 0 and white at
  // 255 stay exact.
  for (int c = 3; c < 255 * 3; ++c) {
    // A gamma above 1 brightens: a component of 100 becomes 142 at 1.6 and 79 at 0.8.
    const double v = std::pow(p.colours[c] / 255.0, 1.0 / gamma) * 255.0;
    p.colours[c] = static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 255));
  }
}

}  // namespace

void Build(GFX_PALETTE& palette, int level) {
  palette.Clear();
  Interface(palette);
  PlayerRamps(palette);
  Landscape(palette);
  Goods(palette);
  Cycling(palette);
  // Has to follow all five fillers, because it bends whatever colours are already in the palette,
  // the cycling ones included.
  ApplyBrightness(palette, level);
  // The ranges the game itself sets on its palette, in its order.
  palette.AddCycleRange(kWaves, 8, 0);
  palette.AddCycleRange(kFlicker, 3, 2);
  palette.AddCycleRange(kHighlight, 5, 0);
  palette.AddCycleRange(kEmbers, 3, 2);
}

}  // namespace sample_palette
