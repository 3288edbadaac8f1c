// Towers shoot at hostile units in the sector around them, one unit of each input per shot.
#include "world/houses/house.h"
#include "world/houses/house_pool.h"
#include "world/houses/house_work_tables.h"
#include "world/missiles/missile_pool.h"
#include "world/searches/sector_scan.h"
#include "world/units/unit_pool.h"
#include "world/world.h"
#include "world/world_events.h"

namespace {

constexpr uint8_t TOWER_SECTOR = 8;  // centred on the tower
constexpr int TOWER_SCAN_LIMIT = 20;
constexpr uint16_t SOUND_TOWER_SHOT = 69;

bool IsHostileUnit(int32_t unit, uint8_t player) {
  return g_units && g_units->IsUnit(unit) && IsPlayerHostileTo(g_units->Get(static_cast<uint16_t>(unit))->owner, player);
}

}  // namespace

bool HOUSE::TowerFindTarget() {
  uint16_t found[TOWER_SCAN_LIMIT];
  const int count = ScanEnemiesInSector(TOWER_SECTOR, x, y, found, TOWER_SCAN_LIMIT, owner);
  for (int i = 0; i < count; ++i) {
    if (!IsHostileUnit(found[i], owner)) continue;
    a.tower.target = static_cast<int16_t>(found[i]);
    return true;
  }
  return false;
}

bool HOUSE::TowerShoot() {
  const int16_t target = a.tower.target;
  if (target == NO_TOWER_TARGET || !IsHostileUnit(target, owner)) return false;
  const UNIT& unit = *g_units->Get(static_cast<uint16_t>(target));
  // Without a projectile pool or a free record nothing flies, and the shot uses no input.
  if (!g_missiles || g_missiles->Launch(x, y, unit.x, unit.y, MISSILE_KIND_TOWER, owner) == NO_MISSILE) return false;
  WorldPlaySoundAt(SOUND_TOWER_SHOT, x, y);
  return true;
}

void HOUSE::TowerForgetTarget(uint16_t unit) {
  if (a.tower.target != static_cast<int16_t>(unit)) return;
  a.tower.target = NO_TOWER_TARGET;
  if (state == HS_WORKING) state = HS_IDLE;
}

void HOUSE_POOL::OnUnitRemoved(uint16_t unit) {
  for (uint32_t i = 0; i <= Highest(); ++i) {
    if (!IsHouse(static_cast<int32_t>(i))) continue;
    HOUSE& house = *Get(static_cast<int16_t>(i));
    if (house.type == HT_TOWER && house.IsBuilt()) house.TowerForgetTarget(unit);
  }
}
