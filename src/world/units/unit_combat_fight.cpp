// The fight against a unit (state 6): melee soldiers strike their neighbour, ranged
// soldiers shoot at an enemy 3 to 11 tiles away. Each round plays the fight animation
// once; its hit frame strikes or shoots, and a pause follows.
#include <cstdlib>

#include "world/definitions/unit_type.h"
#include "world/game_random.h"
#include "world/groups/group_pool.h"
#include "world/map/map_cursor.h"
#include "world/map/world_map.h"
#include "world/units/unit_combat_rules.h"
#include "world/units/unit_pool.h"
#include "world/world.h"
#include "world/world_events.h"

namespace {

constexpr uint16_t MELEE_START_PAUSE = 4;
constexpr uint16_t MELEE_ROUND_PAUSE = 4;
constexpr uint16_t RANGED_PAUSE_SPREAD = 10;
constexpr uint16_t RANGED_PAUSE_MIN = 5;
// A group leader may shout its battle cry when the pause has this many ticks left.
constexpr uint16_t BATTLE_CRY_PAUSE = 2;
constexpr uint16_t BATTLE_CRY_ODDS = 3;
constexpr uint16_t HIT_ROLL = 100;

int32_t AxisDistance(const UNIT& a, const UNIT& b) {
  const int32_t dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
  return dx > dy ? dx : dy;
}

uint8_t AttackedKind(const UNIT& enemy) { return enemy.IsSoldier() ? ATTACKED_SOLDIER : ATTACKED_CITIZEN; }

// The fighter's enemy while it is still one to fight, else null.
UNIT* HostileEnemy(const UNIT& unit) {
  const uint16_t enemy = unit.s.fight.enemy;
  if (!g_units->IsUnit(enemy)) return nullptr;
  UNIT* other = g_units->Get(enemy);
  return other->IsHostileTo(unit.owner) ? other : nullptr;
}

// The unit on the tile the fighter faces, or NO_UNIT; `footprint` tells whether that tile
// belongs to a house.
uint16_t UnitAhead(const UNIT& unit, bool& footprint) {
  MAP_CURSOR cursor = *g_mapCursor;
  cursor.SetPosition(unit.x, unit.y);
  footprint = false;
  if (!cursor.Step(unit.facing)) return NO_UNIT;
  footprint = g_map->TileAt(cursor.X(), cursor.Y())->IsFootprint();
  return g_units->UnitOnTile(cursor.X(), cursor.Y());
}

// A blow that hits takes a hit point; the last one kills (once: a dying unit is left).
void LandBlow(const UNIT& attacker, UNIT& enemy) {
  if (enemy.hitPoints >= 2) {
    --enemy.hitPoints;
    return;
  }
  if (enemy.state == US_DYING) return;
  WorldCountUnitKilled(enemy.owner, attacker.owner);
  enemy.Die();
}

}  // namespace

bool UNIT::AttackUnit(uint16_t enemy) {
  if (!g_units || !g_units->IsUnit(enemy) || !g_mapCursor) return false;
  const UNIT& other = *g_units->Get(enemy);
  MAP_CURSOR cursor = *g_mapCursor;
  cursor.SetPosition(x, y);
  if (!cursor.IsAdjacentTo(other.x, other.y)) return false;
  if (IsWalking()) FreePath();
  state = US_FIGHTING;
  s.fight.enemy = enemy;
  s.fight.pause = g_random->Next(MELEE_START_PAUSE);
  animStep = 0;
  workAnimation = FIGHT_ANIMATION_ROW;
  carriedAnimation = NO_ANIMATION_ROW;
  TurnTo(cursor.DirectionTo(other.x, other.y));
  if (other.IsSoldier() && g_groups)
    if (GROUP* group = g_groups->GroupOf(*this)) group->EnterFight();
  return true;
}

void UNIT_POOL::UpdateFight(uint16_t index) {
  UNIT& unit = *Get(index);
  if (unit.type >= UNIT_TYPE_COUNT) return;
  if (unit.s.fight.pause > 0) {
    --unit.s.fight.pause;
    if (unit.t.soldier.leader == 1 && unit.s.fight.pause == BATTLE_CRY_PAUSE && g_random->Next(BATTLE_CRY_ODDS) == 0)
      WorldPlayUnitSpeech(unit.type, SPEECH_BATTLE, unit.x, unit.y);
    return;
  }
  const uint16_t frame = static_cast<uint16_t>(unit.animStep % CombatFrameCount(unit.type, FIGHT_ANIMATION_ROW));
  ++unit.animStep;
  if (unit.IsRanged())
    ShootAtEnemy(unit, frame);
  else
    StrikeEnemy(unit, frame);
}

void UNIT_POOL::ShootAtEnemy(UNIT& unit, uint16_t frame) {
  const UNIT_TYPE& type = g_unitTypes[unit.type];
  if (frame == type.hitFrame) {
    const UNIT* enemy = HostileEnemy(unit);
    if (!enemy) {
      unit.StopAndIdle();
      return;
    }
    const int32_t distance = AxisDistance(unit, *enemy);
    if (distance < SHOT_MIN_DISTANCE || distance > SHOT_MAX_DISTANCE) {
      unit.StopAndIdle();
      return;
    }
    switch (AimShot(unit, enemy->x, enemy->y)) {
      case SHOT_RESULT::NONE:
        unit.StopAndIdle();
        return;
      case SHOT_RESULT::FLYING:
        WorldNotifyAttack(enemy->owner, NoticeGroup(unit), unit.x, unit.y, AttackedKind(*enemy));
        WorldPlaySoundAt(ShotHitSound(unit.type), unit.x, unit.y);
        break;
      case SHOT_RESULT::TURNING:
        return;  // the shot is repeated once the soldier faces its way
    }
  }
  if (frame == ShotDrawFrame(unit.type)) WorldPlaySoundAt(ShotDrawSound(unit.type), unit.x, unit.y);
  if (frame == CombatFrameCount(unit.type, FIGHT_ANIMATION_ROW) - 1) {
    unit.animStep = 0;
    unit.s.fight.pause = static_cast<uint16_t>(g_random->Next(RANGED_PAUSE_SPREAD) + RANGED_PAUSE_MIN);
  }
}

void UNIT_POOL::StrikeEnemy(UNIT& unit, uint16_t frame) {
  if (frame == BLOW_SOUND_FRAME) WorldPlaySoundAt(RandomBlowSound(false), unit.x, unit.y);
  if (frame == g_unitTypes[unit.type].hitFrame) {
    UNIT* enemy = HostileEnemy(unit);
    if (!enemy) {
      unit.StopAndIdle();
      return;
    }
    bool footprint;
    UnitAhead(unit, footprint);
    if (footprint) {
      unit.StopAndIdle();
      return;
    }
    WorldNotifyAttack(enemy->owner, NoticeGroup(unit), unit.x, unit.y, AttackedKind(*enemy));
    if (g_random->Next(HIT_ROLL) < MeleeHitChance(unit, *enemy)) LandBlow(unit, *enemy);
    // An enemy that walked away ends the fight after the blow.
    if (UnitAhead(unit, footprint) != unit.s.fight.enemy) {
      unit.StopAndIdle();
      return;
    }
  }
  if (frame == CombatFrameCount(unit.type, FIGHT_ANIMATION_ROW) - 1) {
    unit.animStep = 0;
    unit.s.fight.pause = g_random->Next(MELEE_ROUND_PAUSE);
  }
}
