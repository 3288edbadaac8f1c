// The attack on a house (state 4): melee soldiers strike it from a cell beside it, ranged
// soldiers shoot at random cells of its footprint.
#include "world/definitions/house_type.h"
#include "world/definitions/unit_type.h"
#include "world/game_random.h"
#include "world/houses/house.h"
#include "world/houses/house_pool.h"
#include "world/units/unit_combat_rules.h"
#include "world/units/unit_pool.h"
#include "world/world.h"
#include "world/world_events.h"

namespace {

constexpr uint16_t STRIKE_START_PAUSE = 4;
constexpr uint16_t SHOOT_START_PAUSE = 8;
constexpr uint16_t HOUSE_DAMAGE_PER_BLOW = 2;

void StartHouseAttack(UNIT& unit, int16_t house, uint16_t pauseSpread) {
  if (unit.IsWalking()) unit.FreePath();  // a walker gives its way back first
  unit.state = US_ATTACK_HOUSE;
  unit.s.houseAttack.house = house;
  unit.s.houseAttack.pause = g_random->Next(pauseSpread);
  unit.animStep = 0;
  unit.workAnimation = FIGHT_ANIMATION_ROW;
  unit.carriedAnimation = NO_ANIMATION_ROW;
}

// The house under attack while it is still the enemy house the attack began on: a record
// freed or reused for a house the soldier may not attack ends the attack.
HOUSE* AttackedHouse(const UNIT& unit) {
  const int16_t index = unit.s.houseAttack.house;
  if (!g_houses || !g_houses->IsHouse(index)) return nullptr;
  HOUSE* house = g_houses->Get(index);
  return house->IsHostileTo(unit.owner) ? house : nullptr;
}

}  // namespace

bool UNIT::StartAttackHouse(int16_t house, uint8_t direction) {
  StartHouseAttack(*this, house, STRIKE_START_PAUSE);
  if (direction < UNIT_DIRECTION_COUNT) TurnTo(direction);
  return true;
}

bool UNIT::StartShootHouse(int16_t house) {
  StartHouseAttack(*this, house, SHOOT_START_PAUSE);
  return true;
}

void UNIT_POOL::UpdateAttackHouse(uint16_t index) {
  UNIT& unit = *Get(index);
  HOUSE* house = AttackedHouse(unit);
  if (!house || unit.type >= UNIT_TYPE_COUNT) {
    unit.StopAndIdle();
    return;
  }
  if (unit.IsRanged() && unit.s.houseAttack.pause > 0) {
    --unit.s.houseAttack.pause;
    return;
  }
  const uint16_t frame = static_cast<uint16_t>(unit.animStep % CombatFrameCount(unit.type, FIGHT_ANIMATION_ROW));
  ++unit.animStep;
  if (unit.IsRanged())
    ShootAtHouse(unit, *house, frame);
  else
    StrikeHouse(unit, *house, frame);
}

void UNIT_POOL::ShootAtHouse(UNIT& unit, HOUSE& house, uint16_t frame) {
  if (frame != g_unitTypes[unit.type].hitFrame) return;
  uint8_t cellX = house.x, cellY = house.y;
  if (!house.Type().RandomFootprintCell(cellX, cellY)) {
    unit.StopAndIdle();
    return;
  }
  const SHOT_RESULT shot = AimShot(unit, cellX, cellY);
  if (shot == SHOT_RESULT::NONE) {
    unit.StopAndIdle();
  } else if (shot == SHOT_RESULT::FLYING) {
    WorldNotifyAttack(house.owner, NoticeGroup(unit), unit.x, unit.y, ATTACKED_HOUSE);
    WorldPlaySoundAt(ShotHitSound(unit.type), unit.x, unit.y);
  }
}

void UNIT_POOL::StrikeHouse(UNIT& unit, HOUSE& house, uint16_t frame) {
  if (frame == BLOW_SOUND_FRAME) WorldPlaySoundAt(RandomBlowSound(true), unit.x, unit.y);
  if (frame != g_unitTypes[unit.type].hitFrame) return;
  if (house.Damage(HOUSE_DAMAGE_PER_BLOW)) {
    WorldNotifyAttack(house.owner, NoticeGroup(unit), unit.x, unit.y, ATTACKED_HOUSE);
    return;
  }
  const uint8_t houseOwner = house.owner;
  // The demolition stops every attacker of the house, this one too.
  g_houses->Demolish(unit.s.houseAttack.house);
  WorldCountHouseDestroyed(houseOwner, unit.owner);
}
