// The state and animation of a house, damage and repair, and what soldiers read of it.
#include <cstring>

#include "world/definitions/house_type.h"
#include "world/houses/house.h"
#include "world/houses/house_pool.h"
#include "world/map/world_map.h"
#include "world/units/unit_pool.h"
#include "world/world.h"
#include "world/world_events.h"

// Switches a house between its states and animations, tracks its damage and ties its plan grid to
// map tiles. SetState prepares the record for its life as a built house, and Damage keeps the
// visible damage stage in step with the hit points. ListAttackCells and TakeFootprint both lay the
// plan grid around the house's own tile. The type data they use comes from Type, which falls back
// on entry 0 for a type out of range.
const HOUSE_TYPE& HOUSE::Type() const { return g_houseTypes[type < HOUSE_TYPE_COUNT ? type : 0]; }

// From HS_AWAIT_WORKER up this wipes the stocks and drops both unit chains without touching the
// units. Code that only changes the state of a running house, such as SendWorkerTo, therefore
// writes the state field directly.
void HOUSE::SetState(uint8_t newState) {
  state = newState;
  if (newState < HS_AWAIT_WORKER) return;
  // The construction bytes become the ware counters, all empty.
  std::memset(p.raw, 0, sizeof p.raw);
  workTimer = 0;
  cleared31 = 0;
  visitorHead = NO_CHAIN_LINK;
  occupantHead = NO_CHAIN_LINK;
  cleared40 = 0;
  workerPresent = newState == HS_AWAIT_WORKER ? 0 : 1;
  acceptsDeliveries = 1;
  repair = 0;
}

void HOUSE::SetAnimation(uint8_t newAnimation) {
  animStep = 0;
  animation = newAnimation;
  // An index past the table is still stored above; only the sound is left out.
  if (newAnimation >= HOUSE_ANIMATION_COUNT) return;
  const HOUSE_TYPE& houseType = Type();
  const ANIMATION& shown = houseType.animations[newAnimation];
  if (shown.frameCount == 0) return;
  uint8_t sound = houseType.frameSounds.Find(shown.sprites[0]);
  if (sound != NO_FRAME_SOUND) WorldPlaySoundAt(sound, x, y);
}

void HOUSE::UpdateDamageStage() {
  const uint16_t maximum = Type().maxHitPoints;
  if (maximum == 0) {  // a type without hit points shows no damage
    damageStage = 0;
    return;
  }
  // With a maximum of 200, 150 hit points give 8 - 6 = stage 2. With 10 left the result is 8,
  // which is capped at 7.
  int stage = 8 - static_cast<int>(hitPoints) * 8 / maximum;
  if (stage > 7) stage = 7;
  if (stage < 0) stage = 0;
  damageStage = static_cast<uint8_t>(stage);
}

// Returns 0 when the points would use up all hit points, for example 30 against 30. The hit points
// then stay as they were and nothing is demolished here.
int HOUSE::Damage(uint16_t points) {
  if (points >= hitPoints) return 0;
  hitPoints = static_cast<uint16_t>(hitPoints - points);
  UpdateDamageStage();
  return 1;
}

void HOUSE::ToggleRepair() {
  if (!IsUsed() || !IsBuilt()) return;
  // Builders are called off only when repair is being switched off.
  if (repair && g_units) g_units->CancelBuildersOfHouse(index);
  repair = repair ? 0 : 1;
}

bool HOUSE::IsHostileTo(uint8_t player) const { return player != owner && !WorldIsAllied(player, owner); }

// The caller's buffer needs room for 2 * max bytes, as each cell takes an x and a y.
int HOUSE::ListAttackCells(uint8_t* pairs, int max) const {
  const HOUSE_TYPE& houseType = Type();
  int count = 0;
  for (int row = 0; row < PLAN_GRID_SIZE; ++row)
    for (int column = 0; column < PLAN_GRID_SIZE && count < max; ++column) {
      if (!(houseType.PlanCell(column, row) & PLAN_WORK)) continue;
      const int tileX = x - PLAN_GRID_CENTRE + column, tileY = y - PLAN_GRID_CENTRE + row;
      // The signed test comes before the casts below, because cells beyond the left or top edge
      // have negative coordinates.
      if (!g_map->IsInsideSigned(tileX, tileY) || !g_map->TileAt(tileX, tileY)->IsWalkable()) continue;
      pairs[2 * count] = static_cast<uint8_t>(tileX);
      pairs[2 * count + 1] = static_cast<uint8_t>(tileY);
      ++count;
    }
  return count;
}

void HOUSE::TakeFootprint() {
  const HOUSE_TYPE& houseType = Type();
  for (int row = 0; row < PLAN_GRID_SIZE; ++row)
    for (int column = 0; column < PLAN_GRID_SIZE; ++column) {
      if (!(houseType.PlanCell(column, row) & PLAN_FOOTPRINT)) continue;
      const int tileX = x - PLAN_GRID_CENTRE + column, tileY = y - PLAN_GRID_CENTRE + row;
      if (!g_map->IsInsideSigned(tileX, tileY)) continue;
      MAP_TILE* tile = g_map->TileAt(tileX, tileY);
      tile->SetHouseFootprint(true);
      tile->owner = owner;
      tile->element = NO_ELEMENT;
    }
  // Footprint tiles carry no movement flags; without this units would walk through the
  // walls until something else recomputed the tiles.
  g_map->RecomputeMoveFlags(
      RECT{x - PLAN_GRID_CENTRE, y - PLAN_GRID_CENTRE, x + PLAN_GRID_CENTRE, y + PLAN_GRID_CENTRE});
}
