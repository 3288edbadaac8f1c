#pragma once
// The rules the fighting states share: the frame counts of the combat animations, the
// sounds of blows and shots, the hit chance of a blow, and aiming a shot.
#include <cstdint>

#include "world/units/unit.h"

constexpr uint8_t FIGHT_ANIMATION_ROW = 1;
constexpr uint8_t STORM_ANIMATION_ROW = 2;
constexpr uint8_t STANDING_ANIMATION_ROW = 0;
constexpr uint8_t DYING_ANIMATION_ROW = 3;
// The frame of the fight animation at which a blow sound plays.
constexpr uint16_t BLOW_SOUND_FRAME = 4;
// Speeches (WorldPlayUnitSpeech).
constexpr uint8_t SPEECH_DEATH = 10;
constexpr uint8_t SPEECH_BATTLE = 12;
// Attack notices (WorldNotifyAttack): what was attacked.
constexpr uint8_t ATTACKED_SOLDIER = 0;
constexpr uint8_t ATTACKED_HOUSE = 1;
constexpr uint8_t ATTACKED_CITIZEN = 2;
// Ranged soldiers shoot at enemies this many tiles away (the larger axis distance).
constexpr int32_t SHOT_MIN_DISTANCE = 3;
constexpr int32_t SHOT_MAX_DISTANCE = 11;

// Frames of the type's animation `row` facing north; a type without any counts one frame,
// so that the frame arithmetic never divides by 0 or wraps below 0.
uint16_t CombatFrameCount(uint8_t type, uint8_t row);
// A blow sound: fights against units draw from all 51 entries, attacks on houses from the
// first 40.
uint16_t RandomBlowSound(bool againstHouse);
// The chance in 100 that `attacker`'s blow hits `enemy`: the attack (with the bonus against
// mounted soldiers), times 5 - r for a blow from behind (r = the facings' difference below
// 4), over the enemy's defence (a defence of 0 counts as 1).
uint32_t MeleeHitChance(const UNIT& attacker, const UNIT& enemy);

// A ranged soldier's shot at the tile (targetX, targetY).
enum class SHOT_RESULT : uint8_t {
  FLYING,   // the projectile flies the way the soldier faces
  TURNING,  // it would fly another way: taken back, the soldier turns and shoots again
  NONE      // no projectile to be had
};
SHOT_RESULT AimShot(UNIT& unit, uint8_t targetX, uint8_t targetY);
// The hit sound and the draw sound of the ranged types, and the frame of the draw sound.
uint16_t ShotHitSound(uint8_t type);
uint16_t ShotDrawSound(uint8_t type);
uint16_t ShotDrawFrame(uint8_t type);
// The group index a soldier's attack notices name (0xFFFF without a group).
inline uint16_t NoticeGroup(const UNIT& unit) { return static_cast<uint16_t>(unit.t.soldier.group); }
