// The sample unit types: citizens, soldiers and animals, with their animations, and the
// carried-ware pictures of serfs.
#include "definitions_content.h"
#include "world/definitions/unit_type.h"

namespace {
using namespace sample;

// Animation rows (actions) the unit behaviour uses.
constexpr int ACTION_WALK = 0;
constexpr int ACTION_WORK = 1;  // also the fight row of soldiers
constexpr int ACTION_STORM = 2; // the missile of ranged soldiers
constexpr int ACTION_DIE = 3;
constexpr int ACTION_BANNER = 8;  // soldiers; citizens: "carrying nothing"
constexpr int FIRST_CARRIED_ITEM = 9;
constexpr int LAST_CARRIED_ITEM = 12;

struct UNIT_STATS {
  uint16_t hitPoints, attack, attackBonus, defence, speed, stormSpeed, sight;
  uint8_t animalKind;
};

void SetFrames(ANIMATION& animation, uint16_t first, uint16_t frames, uint16_t step = 1) {
  animation.Reset();
  for (uint16_t f = 0; f < frames; ++f) animation.sprites[f] = static_cast<uint16_t>(first + f * step);
  animation.frameCount = frames;
}

void DefineAnimations(UNIT_TYPE& type, int t, bool soldier, bool ranged) {
  const uint16_t base = static_cast<uint16_t>(t * UNIT_SPRITE_BLOCK);
  for (int d = 0; d < UNIT_DIRECTION_COUNT; ++d) {
    const uint16_t walk = static_cast<uint16_t>(base + d * 8), work = static_cast<uint16_t>(base + 64 + d * 4);
    for (int action = 0; action < UNIT_ACTION_COUNT; ++action) {
      ANIMATION& a = type.animations[action * UNIT_DIRECTION_COUNT + d];
      if (action == ACTION_WALK) {
        SetFrames(a, walk, 8);
      } else if (action == ACTION_STORM) {
        ranged ? SetFrames(a, static_cast<uint16_t>(base + 96), 8) : SetFrames(a, walk, 8);
      } else if (action == ACTION_DIE) {
        SetFrames(a, static_cast<uint16_t>(base + 104 + d * 4), 4);
      } else if (action == ACTION_BANNER && soldier) {
        SetFrames(a, static_cast<uint16_t>(base + 152), 4);
        a.offsetX = 6;
        a.offsetY = -42;
      } else if (action == ACTION_BANNER) {
        SetFrames(a, NO_SPRITE, 1, 0);  // a citizen carrying nothing: a frame without picture
      } else if (action >= FIRST_CARRIED_ITEM && action <= LAST_CARRIED_ITEM && !soldier) {
        SetFrames(a, static_cast<uint16_t>(base + 136 + (action - FIRST_CARRIED_ITEM) * 4), 4);
        a.offsetY = -24;
      } else {
        SetFrames(a, work, 4);  // work, fight, eating and the other poses share the work frames
      }
    }
  }
}

void Define(int t, const UNIT_STATS& s) {
  UNIT_TYPE& type = g_unitTypes[t];
  type.Reset();
  type.maxHitPoints = s.hitPoints;
  type.attack = s.attack;
  type.attackBonus = s.attackBonus;
  type.defence = s.defence;  // the attack is divided by it: never 0
  type.stepSpeed = s.speed;
  type.stormSpeed = s.stormSpeed;
  type.sightRadius = s.sight;
  type.animalKind = s.animalKind;
  type.hitFrame = 2;
  const bool soldier = t >= UNIT_TYPE_FIRST_SOLDIER && t <= UNIT_TYPE_LAST_SOLDIER;
  const bool citizen = t < UNIT_TYPE_FIRST_SOLDIER;
  type.secondLayer = citizen ? 1 : 0;
  // Towers' shots are drawn with the missile row of type 13 (MISSILE_KIND_TOWER).
  DefineAnimations(type, t, soldier, t == 17 || t == 18 || t == UNIT_TYPE_RECRUIT);
}

// The sound of a work stroke on frame 2 of the work animation.
void SetWorkSound(int t, uint8_t sound) {
  FRAME_SOUND_TABLE& sounds = g_unitTypes[t].frameSounds;
  sounds.Reset();
  sounds.frames[0] = 2;
  sounds.sounds[0] = sound;
}

//                                 hp  att bonus def speed storm sight animal
const UNIT_STATS CITIZEN{100, 2, 0, 1, 32, 0, 6, 0};
const UNIT_STATS UNITS[UNIT_TYPE_COUNT] = {
    {80, 1, 0, 1, 36, 0, 5, 0},     // 0 serf
    CITIZEN,                        // 1 woodcutter (fells and plants trees)
    CITIZEN,                        // 2 miner
    CITIZEN,                        // 3 breeder
    CITIZEN,                        // 4 farmer (fields and vineyards)
    CITIZEN,                        // 5 carpenter
    CITIZEN,                        // 6 baker (and miller)
    CITIZEN,                        // 7 butcher (and tanner)
    CITIZEN,                        // 8 helper (the inn)
    {100, 2, 0, 1, 34, 0, 7, 0},    // 9 builder
    CITIZEN,                        // 10 stonemason
    CITIZEN,                        // 11 smith
    CITIZEN,                        // 12 smelter
    {100, 4, 0, 1, 32, 8, 6, 0},    // 13 recruit
    {150, 20, 5, 2, 30, 10, 8, 0},  // 14 militia
    {220, 30, 8, 3, 30, 10, 8, 0},  // 15 clubman
    {300, 40, 10, 5, 28, 10, 8, 0}, // 16 swordsman
    {140, 25, 4, 2, 32, 8, 10, 0},  // 17 bowman (ranged)
    {170, 35, 6, 3, 30, 8, 10, 0},  // 18 crossbowman (ranged)
    {200, 28, 20, 3, 30, 10, 8, 0}, // 19 spearman
    {260, 38, 25, 4, 28, 10, 8, 0}, // 20 pikeman
    {240, 32, 6, 3, 48, 16, 9, 0},  // 21 horseman (mounted)
    {340, 45, 8, 5, 44, 16, 9, 0},  // 22 knight (mounted)
    {380, 50, 12, 6, 32, 12, 9, 0}, // 23 champion
    {100, 20, 0, 2, 42, 0, 5, 2},   // 24 wolf
    {250, 35, 0, 3, 30, 0, 4, 3},   // 25 bear
    {60, 0, 0, 1, 40, 0, 4, 2},     // 26 deer
    {120, 15, 0, 2, 34, 0, 4, 2},   // 27 boar
    {20, 0, 0, 1, 44, 0, 3, 2},     // 28 hare
    {50, 8, 0, 1, 44, 0, 4, 2},     // 29 fox
    {20, 0, 0, 1, 24, 0, 3, 1},     // 30 duck
    {10, 0, 0, 1, 20, 0, 2, 1},     // 31 fish
    {60, 5, 0, 1, 34, 0, 4, 3},     // 32 mountain goat
    {40, 0, 0, 1, 48, 0, 6, 0},     // 33 crow (stays where it is)
    {70, 0, 0, 1, 26, 0, 3, 2},     // 34 sheep
};
}  // namespace

void ComposeUnitTypes() {
  for (int t = 0; t < UNIT_TYPE_COUNT; ++t) Define(t, UNITS[t]);
  SetWorkSound(1, SOUND_CHOP);
  SetWorkSound(2, SOUND_PICK);
  SetWorkSound(5, SOUND_SAW);
  SetWorkSound(9, SOUND_HAMMER);
  SetWorkSound(10, SOUND_PICK);
  SetWorkSound(11, SOUND_HAMMER);
  // Serfs carry a ware in front of them, one picture per ware and facing.
  for (int w = 0; w < WARE_COUNT; ++w)
    for (int d = 0; d < UNIT_DIRECTION_COUNT; ++d) {
      ANIMATION& a = g_carriedWareAnimations[w * UNIT_DIRECTION_COUNT + d];
      SetFrames(a, static_cast<uint16_t>(CARRIED_WARE_SPRITES + w * 8 + d), 1);
      a.offsetY = -26;
    }
}
