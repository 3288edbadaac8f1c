#pragma once
// UNIT_TYPE: the numbers of one kind of unit (hit points, speeds, animations), 35 types from
// "data\defines\unit.dat": 0-13 citizens (0 serf, 9 builder, 13 recruit), 14-23 soldiers
// (17 and 18 ranged, 21 and 22 mounted), 24-34 animals.
#include <cstddef>
#include <cstdint>

#include "world/definitions/animation.h"

constexpr int UNIT_TYPE_COUNT = 35;
constexpr int UNIT_ACTION_COUNT = 14;
constexpr int UNIT_DIRECTION_COUNT = 8;

constexpr uint8_t UNIT_TYPE_SERF = 0;
constexpr uint8_t UNIT_TYPE_BUILDER = 9;
constexpr uint8_t UNIT_TYPE_RECRUIT = 13;
constexpr uint8_t UNIT_TYPE_FIRST_SOLDIER = 14;
constexpr uint8_t UNIT_TYPE_LAST_SOLDIER = 23;
constexpr uint8_t UNIT_TYPE_FIRST_ANIMAL = 24;
constexpr uint8_t UNIT_TYPE_LAST_ANIMAL = 34;

// Carried-ware animations of serfs: ware w facing direction d at w x 8 + d.
constexpr int WARE_COUNT = 27;
constexpr int CARRIED_WARE_ANIMATION_COUNT = WARE_COUNT * UNIT_DIRECTION_COUNT;

#pragma pack(push, 1)
struct UNIT_TYPE {
  uint16_t maxHitPoints;     // start value and healing limit
  uint16_t attack;
  uint16_t attackBonus;      // added when the target's soldier class is 3
  uint16_t reserved;         // not read by the game
  uint16_t defence;          // the attack is divided by it
  uint16_t stepSpeed;        // step progress units per tick
  uint16_t stormSpeed;       // extra step speed while storming
  uint16_t sightRadius;      // tiles revealed around the unit
  uint8_t animalKind;        // ground an animal moves on; kinds 2 and 3 belong to player 6
  uint8_t hitFrame;          // fight animation step at which a blow lands
  int32_t secondLayer;       // non-zero: a second picture is drawn over the body
  ANIMATION animations[UNIT_ACTION_COUNT * UNIT_DIRECTION_COUNT];  // action x 8 + direction
  FRAME_SOUND_TABLE frameSounds;

  const ANIMATION& Animation(int action, int direction) const {
    return animations[action * UNIT_DIRECTION_COUNT + direction];
  }
  void Reset();
};
#pragma pack(pop)

static_assert(sizeof(UNIT_TYPE) == 7898);
static_assert(offsetof(UNIT_TYPE, defence) == 8);
static_assert(offsetof(UNIT_TYPE, stepSpeed) == 10);
static_assert(offsetof(UNIT_TYPE, sightRadius) == 14);
static_assert(offsetof(UNIT_TYPE, animalKind) == 16);
static_assert(offsetof(UNIT_TYPE, hitFrame) == 17);
static_assert(offsetof(UNIT_TYPE, secondLayer) == 18);
static_assert(offsetof(UNIT_TYPE, animations) == 22);
static_assert(offsetof(UNIT_TYPE, frameSounds) == 7862);

extern UNIT_TYPE g_unitTypes[UNIT_TYPE_COUNT];
// Serfs' carried wares, the first block of unit.dat.
extern ANIMATION g_carriedWareAnimations[CARRIED_WARE_ANIMATION_COUNT];
