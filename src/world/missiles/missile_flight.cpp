// Projectiles in flight: one step per tick, and on arrival a hit on the house or the unit
// at the target tile.
#include <algorithm>

#include "world/definitions/unit_type.h"
#include "world/game_random.h"
#include "world/houses/house.h"
#include "world/houses/house_pool.h"
#include "world/map/world_map.h"
#include "world/missiles/missile_pool.h"
#include "world/units/unit_pool.h"
#include "world/world.h"
#include "world/world_events.h"

namespace {

constexpr uint16_t SOUND_INCOMING = 58;
constexpr uint16_t INCOMING_SOUND_STEPS_LEFT = 5;
constexpr uint16_t HOUSE_DAMAGE_PER_HIT = 1;
// Arrows hit when random(60) falls below the shooter's attack over the target's defence.
constexpr uint16_t ARROW_HIT_ROLL = 60;

// The house whose footprint the tile is, or NO_HOUSE.
int16_t HouseOfFootprintTile(uint8_t x, uint8_t y) {
  if (!g_houses || !g_map->TileAt(x, y)->IsFootprint()) return NO_HOUSE;
  const int house = g_map->FindHouseOfFootprint(x, y);
  return g_houses->IsHouse(house) ? static_cast<int16_t>(house) : NO_HOUSE;
}

void HitHouse(int16_t index, uint8_t shooter) {
  HOUSE& house = *g_houses->Get(index);
  if (house.Damage(HOUSE_DAMAGE_PER_HIT)) return;
  WorldCountHouseDestroyed(house.owner, shooter);
  g_houses->Demolish(index);
}

// A tower's stone kills; an arrow or bolt hits by the shooter's attack against the
// target's defence (a defence of 0 counts as 1) and takes one hit point, the last one
// kills. A dying unit is not killed again.
void HitUnit(UNIT& unit, const MISSILE& missile) {
  if (missile.kind != MISSILE_KIND_TOWER) {
    const uint16_t defence = std::max<uint16_t>(g_unitTypes[unit.type].defence, 1);
    const uint32_t chance = g_unitTypes[missile.kind].attack / defence;
    if (g_random->Next(ARROW_HIT_ROLL) >= chance) return;
    if (unit.hitPoints >= 2) {
      --unit.hitPoints;
      return;
    }
  }
  if (unit.state == US_DYING) return;
  WorldCountUnitKilled(unit.owner, missile.owner);
  unit.Die();
}

}  // namespace

void MISSILE::Step(const ARC_TABLE& arcs) {
  ++stepsDone;
  const int64_t s = stepsDone, n = stepCount;
  x = static_cast<int32_t>(startX + s * deltaX / n);
  const int64_t lift = static_cast<int64_t>(arcs[static_cast<int>(s * (ARC_TABLE::SIZE - 1) / n)]) * n >> 8;
  y = static_cast<int32_t>(startY + s * deltaY / n - lift);
  frame = static_cast<uint8_t>(s * MISSILE_FRAME_COUNT / (n + 1));
}

void MISSILE_POOL::Tick() {
  for (uint32_t i = 0; i <= Highest(); ++i) {
    if (!IsMissile(static_cast<int32_t>(i))) continue;
    MISSILE& missile = *Get(static_cast<int32_t>(i));
    if (missile.HasArrived()) {
      Arrive(missile);
      records_->Release(i);
      continue;
    }
    if (missile.stepCount - missile.stepsDone == INCOMING_SOUND_STEPS_LEFT)
      WorldPlaySoundAt(SOUND_INCOMING, missile.targetX, missile.targetY);
    missile.Step(arcs_);
  }
}

// A house hit at its footprint takes the hit; elsewhere (also on the footprint of a house
// destroyed in flight) the person standing on the tile does. Animals and empty tiles take
// nothing.
void MISSILE_POOL::Arrive(MISSILE& missile) {
  if (!g_map || g_map->IsEmpty() || !g_map->IsInside(missile.targetX, missile.targetY)) return;
  const int16_t house = HouseOfFootprintTile(missile.targetX, missile.targetY);
  if (house != NO_HOUSE) {
    HitHouse(house, missile.owner);
    return;
  }
  if (!g_units) return;
  const uint16_t unit = g_units->UnitOnTile(missile.targetX, missile.targetY);
  if (unit == NO_UNIT || !g_units->Get(unit)->IsPerson()) return;
  HitUnit(*g_units->Get(unit), missile);
}
