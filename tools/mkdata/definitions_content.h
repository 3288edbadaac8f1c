#pragma once
// The sample data set's definition tables: unit, house and map element types and the
// terrain pattern table. Each Compose function fills the game's own table (the same static
// tables the game reads), which the generator then writes with the game's savers.
//
// Sprite numbering the definitions use, for the sprite packs drawn to match them:
//   trees.rx   element e, frame f: e x 8 + f (at most 8 frames)
//   units.rx   unit type t: base t x 160; walk base + d x 8 + f; work base + 64 + d x 4 + f;
//              missile base + 96 + f; dying base + 104 + d x 4 + f; carried item i (actions
//              9-12) base + 136 + (i - 9) x 4 + f; banner base + 152 + f; serfs' carried
//              wares 5600 + ware x 8 + d; the timed-action icons 6250 + are the renderer's own
//   houses.rx  ware picture of ware w, amount k (0-4): 100 + w x 5 + k; house type t: base
//              300 + t x 40 (finished, stage 0, two masks, then the animation frames);
//              breeding slots: block A 1500 + record, block B 1520 + record; building-ware
//              piles 259-264 and 266-271 are the renderer's own
#include <cstdint>

class PALETTE_CHOICE;

namespace sample {
constexpr int UNIT_SPRITE_BLOCK = 160;
constexpr uint16_t CARRIED_WARE_SPRITES = 5600;
constexpr uint16_t WARE_PICTURE_SPRITES = 100;
constexpr uint16_t HOUSE_SPRITE_BASE = 300;
constexpr int HOUSE_SPRITE_BLOCK = 40;
constexpr uint16_t SLOT_BLOCK_A_SPRITES = 1500;
constexpr uint16_t SLOT_BLOCK_B_SPRITES = 1520;
constexpr int TREE_SPRITE_BLOCK = 8;

// Frame sounds of work animations (sound definition ids of "data\sfx\sounds.dat").
constexpr uint8_t SOUND_CHOP = 40;
constexpr uint8_t SOUND_HAMMER = 41;
constexpr uint8_t SOUND_PICK = 42;
constexpr uint8_t SOUND_SAW = 43;
}  // namespace sample

void ComposeMapElementTypes();
void ComposeUnitTypes();
void ComposeHouseTypes();
void ComposeTerrainPatterns(const PALETTE_CHOICE& palette);
