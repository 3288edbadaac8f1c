// The barracks equips recruits as soldiers with the weapon wares of the soldier type's kit.
#include "world/world_events.h"
#include "world/groups/group_pool.h"
#include "world/houses/house.h"
#include "world/houses/house_work_tables.h"
#include "session/player_stats.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace {

constexpr uint8_t EQUIPPED_CONDITION = 150;

// Weapon wares start at 16, so ware 18 is weapons[2]. The ware must lie in 16-26, as the index is
// not checked here.
uint8_t& WeaponStock(HOUSE& house, uint8_t ware) { return house.a.barracks.weapons[ware - FIRST_WEAPON_WARE]; }

}  // namespace

bool HOUSE::BarracksCanEquip(uint8_t soldierType) const {
  const uint8_t* kit = SoldierKit(soldierType);
  if (type != HT_BARRACKS || !kit || a.barracks.recruits < 1) return false;
  // A kit shorter than KIT_MAX_WARES ends at NO_WARE_ID; that end mark must never reach the weapon
  // index.
  for (int i = 0; i < KIT_MAX_WARES && kit[i] != NO_WARE_ID; ++i)
    if (a.barracks.weapons[kit[i] - FIRST_WEAPON_WARE] == 0) return false;
  return true;
}

int16_t HOUSE::FirstRecruitInside() const {
  int16_t unit = occupantHead;
  // The guard ends the walk after CAPACITY links, even if damaged links form a loop.
  for (uint32_t guard = 0; unit != NO_CHAIN_LINK && guard < UNIT_POOL::CAPACITY; ++guard) {
    if (!g_units->IsUnit(unit)) return NO_CHAIN_LINK;
    const UNIT& u = *g_units->Get(static_cast<uint16_t>(unit));
    if (u.type == RECRUIT_UNIT_TYPE) return unit;
    unit = u.s.inside.nextOccupant;
  }
  return NO_CHAIN_LINK;
}

bool HOUSE::BarracksEquip(uint8_t soldierType) {
  if (!g_units || !BarracksCanEquip(soldierType)) return false;
  const int16_t recruit = FirstRecruitInside();
  // The recruit counter and the occupant list are separate records, so both are checked before any
  // weapon is spent.
  if (recruit == NO_CHAIN_LINK) return false;
  uint16_t index16 = static_cast<uint16_t>(recruit);
  const uint8_t* kit = SoldierKit(soldierType);
  // BarracksCanEquip found at least one of each kit ware, which these unsigned counters rely on.
  for (int i = 0; i < KIT_MAX_WARES && kit[i] != NO_WARE_ID; ++i) --WeaponStock(*this, kit[i]);
  if (g_stats) {
    // The same unit record lives on under a new type, so the statistics book one recruit lost and
    // one soldier gained.
    g_stats->OnUnitLost(owner, RECRUIT_UNIT_TYPE);
    g_stats->OnUnitCreated(owner, soldierType);
  }
  --a.barracks.recruits;
  if (WorldIsLocalPlayer(owner)) WorldCountSoldierEquipped();

  UNIT& unit = *g_units->Get(index16);
  unit.ChangeType(soldierType);
  unit.t.soldier.cleared = 0;
  unit.t.soldier.group = NO_GROUP_INDEX;
  unit.t.soldier.leader = 0;
  unit.t.soldier.foodRequest = 0;
  unit.home = NO_HOUSE_INDEX;
  unit.condition = EQUIPPED_CONDITION;

  // A soldier must have a group: a new one, else the first of its kind with room; with
  // neither the recruit is lost.
  const bool grouped =
      g_groups && (g_groups->CreateForUnit(index16) != NO_GROUP_INDEX || g_groups->JoinGroupWithRoom(index16));
  if (!grouped) {
    g_units->KillUnit(index16);
    // False here does not mean nothing changed: the weapons and the recruit are already used up.
    return false;
  }
  g_units->RemoveResident(index, static_cast<uint16_t>(recruit));
  return true;
}
