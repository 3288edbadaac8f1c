/*
 * Computes blow odds, picks sounds by soldier type or at random, and fires shots for the fighting
 * states. The lookups leave their units untouched; AimShot alone changes state, in the missile
 * pool and in the shooter's facing and animation step.
 */
#include "world/units/unit_combat_rules.h"

#include "world/definitions/unit_type.h"
#include "world/game_random.h"
#include "world/missiles/missile_pool.h"
#include "world/world.h"

namespace {

// Repeats are weights: 33 fills 5 of the 51 entries. The first 40 hold the repeated sounds, so the
// 11 single ones at the end are heard only in fights between units; reordering shifts that split.
constexpr uint16_t BLOW_SOUNDS[] = {33, 33, 33, 33, 33, 38, 38, 38, 38, 38, 42, 42, 42, 42, 39, 39, 39,
                                    40, 40, 40, 40, 56, 56, 41, 41, 50, 50, 50, 51, 51, 51, 53, 53, 52,
                                    52, 37, 37, 37, 46, 46, 34, 35, 36, 43, 44, 45, 47, 48, 49, 54, 55};
constexpr uint16_t BLOW_SOUND_COUNT = sizeof BLOW_SOUNDS / sizeof BLOW_SOUNDS[0];
constexpr uint16_t HOUSE_BLOW_SOUND_COUNT = 40;
static_assert(BLOW_SOUND_COUNT == 51);

constexpr uint8_t SECOND_RANGED_TYPE = 18;
constexpr uint16_t BEHIND_FACINGS = 4;

}  // namespace

uint16_t CombatFrameCount(uint8_t type, uint8_t row) {
  if (type >= UNIT_TYPE_COUNT) return 1;
  const uint16_t frames = g_unitTypes[type].Animation(row, 0).frameCount;
  return frames > 0 ? frames : 1;
}

uint16_t RandomBlowSound(bool againstHouse) {
  return BLOW_SOUNDS[g_random->Next(againstHouse ? HOUSE_BLOW_SOUND_COUNT : BLOW_SOUND_COUNT)];
}

uint32_t MeleeHitChance(const UNIT& attacker, const UNIT& enemy) {
  const UNIT_TYPE& type = g_unitTypes[attacker.type];
  uint32_t chance = type.attack;
  if (enemy.SoldierClass() == SOLDIER_CLASS_MOUNTED) chance += type.attackBonus;
  // The mask wraps the difference into 0 to 7: attacker facing 7 and enemy 1 give 2, so the chance
  // is tripled. Equal facings give 0, times 5.
  const uint32_t behind = static_cast<uint32_t>((enemy.facing - attacker.facing) & 7);
  if (behind < BEHIND_FACINGS) chance *= 5 - behind;
  const uint16_t defence = g_unitTypes[enemy.type].defence;
  return chance / (defence > 0 ? defence : 1);
}

SHOT_RESULT AimShot(UNIT& unit, uint8_t targetX, uint8_t targetY) {
  if (!g_missiles) return SHOT_RESULT::NONE;
  // The heading is known only after launching, so a projectile is made first and removed if the
  // soldier faces elsewhere.
  int32_t missile = g_missiles->Launch(unit.x, unit.y, targetX, targetY, unit.type, unit.owner);
  if (missile == NO_MISSILE) return SHOT_RESULT::NONE;
  const uint8_t heading = g_missiles->Get(missile)->heading;
  if (heading == unit.facing) return SHOT_RESULT::FLYING;
  g_missiles->Remove(missile);
  // Callers have already advanced animStep, so stepping back replays the hit frame next tick.
  if (unit.animStep > 0) --unit.animStep;
  unit.TurnTo(heading);
  return SHOT_RESULT::TURNING;
}

uint16_t ShotHitSound(uint8_t type) { return type == SECOND_RANGED_TYPE ? 59 : 61; }
uint16_t ShotDrawSound(uint8_t type) { return type == SECOND_RANGED_TYPE ? 60 : 57; }
uint16_t ShotDrawFrame(uint8_t type) { return type == SECOND_RANGED_TYPE ? 19 : 14; }
