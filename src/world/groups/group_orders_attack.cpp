// Attacks: what an attack at a tile becomes, the attack on a unit and on a house, and the
// notices that end an attack when its target is removed.
#include "world/groups/group.h"
#include "world/groups/group_pool.h"
#include "world/groups/group_rules.h"
#include "world/houses/house_pool.h"
#include "world/map/world_map.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace {

constexpr int MAX_ATTACK_CELLS = 20;
constexpr uint8_t CELL_TAKEN = 255;

bool IsHostileUnit(uint16_t unit, uint8_t player) {
  return g_units->IsUnit(unit) && g_units->Get(unit)->IsHostileTo(player);
}

// The first cell still in the list that is walkable and free, else the first walkable
// one; -1 when none is left.
int ChooseAttackCell(const uint8_t* cells, int count) {
  int walkable = -1;
  for (int c = 0; c < count; ++c) {
    if (cells[2 * c] == CELL_TAKEN) continue;
    const MAP_TILE& tile = *g_map->TileAt(cells[2 * c], cells[2 * c + 1]);
    if (!tile.IsWalkable()) continue;
    if (tile.unit == NO_TILE_UNIT) return c;
    if (walkable < 0) walkable = c;
  }
  return walkable;
}

bool StandsOnCell(const UNIT& member, const uint8_t* cells, int count) {
  for (int c = 0; c < count; ++c)
    if (member.x == cells[2 * c] && member.y == cells[2 * c + 1]) return true;
  return false;
}

}  // namespace

bool GROUP::ResolveAttackAt(uint8_t targetX, uint8_t targetY) {
  const MAP_TILE& tile = *g_map->TileAt(targetX, targetY);
  if (!tile.IsFootprint()) {
    const uint16_t unit = g_units->UnitOnTile(targetX, targetY);
    if (unit == NO_UNIT) {
      // Nobody there: a plain walk, keeping the facing.
      state.walk.targetX = targetX;
      state.walk.targetY = targetY;
      state.walk.finalFacing = facing;
      state.walk.spare = 0;
      pendingOrder = GO_WALK;
      return MoveTo(targetX, targetY);
    }
    if (!IsHostileUnit(unit, owner)) return false;
    pendingOrder = GO_ATTACK_UNIT;
    state.attack.target = unit;
    StopMembers();
    return true;
  }
  const int house = g_map->FindHouseOfFootprint(targetX, targetY);
  if (!g_houses || !g_houses->IsHouse(house)) return false;
  if (!g_houses->Get(static_cast<int16_t>(house))->IsHostileTo(owner)) return false;
  pendingOrder = GO_ATTACK_HOUSE;
  state.attack.target = static_cast<uint16_t>(house);
  StopMembers();
  return true;
}

bool GROUP::AttackUnit() {
  const uint16_t target = state.attack.target;
  const UNIT* leaderUnit = LeaderUnit();
  if (!leaderUnit || !IsHostileUnit(target, owner)) {
    pendingOrder = GO_HALT;
    return true;
  }
  const UNIT& enemy = *g_units->Get(target);
  if (IsRanged()) {
    // The enemy's group is shot at where it is nearest to the leader.
    const UNIT* aim = &enemy;
    if (const GROUP* enemyGroup = g_groups->GroupOf(enemy)) {
      const int32_t nearest = enemyGroup->NearestMember(leaderUnit->x, leaderUnit->y);
      if (nearest >= 0) aim = g_units->Get(static_cast<uint16_t>(nearest));
    }
    const int32_t d = AxisDistance(leaderUnit->x, leaderUnit->y, aim->x, aim->y);
    if (d < RANGED_MIN_DISTANCE) {
      pendingOrder = GO_HALT;  // too close to shoot: the attack is dropped
      return true;
    }
    if (d <= RANGED_ATTACK_MAX_DISTANCE) {
      const uint8_t before = facing;
      facing = leaderUnit->facing & 7;
      if (AssignRangedTargets())
        currentOrder = GO_FIGHT;
      else
        facing = before;
      return true;
    }
    // Too far: the idle members close in until the target is in range.
  }
  for (int position = 0; position < GROUP_MAX_MEMBERS; ++position) {
    UNIT* member = MemberAt(position);
    if (member && member->state == US_IDLE) member->RouteTo(enemy.x, enemy.y, true, false);
  }
  return true;
}

bool GROUP::AttackHouse() {
  const int16_t houseIndex = static_cast<int16_t>(state.attack.target);
  if (!g_houses || !g_houses->IsHouse(houseIndex)) {
    pendingOrder = GO_HALT;
    return true;
  }
  const HOUSE& house = *g_houses->Get(houseIndex);
  if (IsRanged()) {
    uint8_t frontX, frontY;
    house.FrontTile(frontX, frontY);
    for (int position = 0; position < GROUP_MAX_MEMBERS; ++position) {
      UNIT* member = MemberAt(position);
      if (!member || !TakesOrders(*member) || member->state == US_ATTACK_HOUSE) continue;
      const int32_t d = AxisDistance(member->x, member->y, frontX, frontY);
      if (d >= RANGED_MIN_DISTANCE && d <= RANGED_ATTACK_MAX_DISTANCE) {
        // A walker gives its way back before it stands to shoot.
        if (member->IsWalking()) member->FreePath();
        member->StartShootHouse(houseIndex);
      } else if (member->state == US_IDLE) {
        member->RouteTo(frontX, frontY, true, false);
      }
    }
    return true;
  }
  uint8_t cells[2 * MAX_ATTACK_CELLS], open[2 * MAX_ATTACK_CELLS];
  const int cellCount = house.ListAttackCells(cells, MAX_ATTACK_CELLS);
  for (int c = 0; c < 2 * cellCount; ++c) open[c] = cells[c];
  for (int position = 0; position < GROUP_MAX_MEMBERS && cellCount > 0; ++position) {
    UNIT* member = MemberAt(position);
    if (!member || member->state != US_IDLE) continue;
    if (StandsOnCell(*member, cells, cellCount)) {
      const uint8_t direction = g_map->DirectionToHouseTile(house.x, house.y, member->x, member->y);
      member->StartAttackHouse(houseIndex, direction);
      continue;
    }
    const int cell = ChooseAttackCell(open, cellCount);
    if (cell < 0) continue;
    member->RouteTo(open[2 * cell], open[2 * cell + 1], true, false);
    open[2 * cell] = CELL_TAKEN;
  }
  return true;
}

void GROUP::OnUnitRemoved(uint16_t unit) {
  if (currentOrder == GO_ATTACK_UNIT && state.attack.target == unit) pendingOrder = GO_HALT;
}

void GROUP::OnHouseRemoved(int16_t house) {
  if (currentOrder == GO_ATTACK_HOUSE && state.attack.target == static_cast<uint16_t>(house)) pendingOrder = GO_HALT;
}
