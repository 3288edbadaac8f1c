#include "battle.h"

#include <climits>
#include <cstdlib>

#include "session/game_session.h"
#include "sim_world.h"
#include "world/groups/group_pool.h"
#include "world/map/world_map.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace {

struct ARMY_GROUP {
  uint8_t type;
  int count;
  int rowOffset;  // rows north (-) or south (+) of the army's anchor
};
// Foot soldiers in the middle, riders on one flank, archers on the other.
constexpr ARMY_GROUP ARMY[] = {{14, 12, 0}, {21, 6, -5}, {17, 8, 5}};
// The armies stand this many tiles west and east of the map's middle.
constexpr int ARMY_OFFSET = 9;
// The commanders look at their groups every few ticks.
constexpr uint32_t COMMAND_PERIOD = 10;
constexpr int SEARCH_RADIUS = 12;
// Soldiers enter the battle worn down to these hit points: the data set's soldiers have 140
// to 380 and heal one every 100 ticks, so that fresh armies would starve (condition 0 after
// 15,000 ticks without food) long before one side fell.
constexpr uint16_t BATTLE_HIT_POINTS = 20;

int32_t AxisDistance(int ax, int ay, int bx, int by) {
  const int32_t dx = std::abs(ax - bx), dy = std::abs(ay - by);
  return dx > dy ? dx : dy;
}

bool IsFreeGround(int x, int y) {
  if (!g_map->IsInsideSigned(x, y)) return false;
  const MAP_TILE& tile = *g_map->TileAt(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
  return tile.IsWalkable() && tile.unit == NO_TILE_UNIT && !tile.IsFootprint();
}

// The free walkable tile nearest to (x, y), rows before columns on equal distance.
bool NearestFreeGround(int x, int y, int& outX, int& outY) {
  for (int r = 0; r <= SEARCH_RADIUS; ++r)
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        if (AxisDistance(0, 0, dx, dy) != r || !IsFreeGround(x + dx, y + dy)) continue;
        outX = x + dx;
        outY = y + dy;
        return true;
      }
  return false;
}

// A group of `count` soldiers of `type` around (x, y), facing `facing`: every soldier is
// made with a group of its own, which the first one's group takes in.
bool PlaceGroup(uint8_t player, uint8_t type, int count, int x, int y, uint8_t facing, std::string& error) {
  int16_t group = NO_GROUP_INDEX;
  for (int k = 0; k < count; ++k) {
    int tx, ty;
    if (!NearestFreeGround(x + (k % 4) * (facing == 2 ? -1 : 1), y + k / 4 - 1, tx, ty)) {
      error = "no free ground for the armies on " + std::string(BATTLE_MAP);
      return false;
    }
    const uint16_t unit = g_units->CreateUnit(type, player, static_cast<uint8_t>(tx), static_cast<uint8_t>(ty));
    if (unit == NO_UNIT || !g_groups->GroupOf(*g_units->Get(unit))) {
      error = "a soldier or its group could not be made";
      return false;
    }
    g_units->Get(unit)->facing = facing;
    g_units->Get(unit)->hitPoints = BATTLE_HIT_POINTS;
    const int16_t own = g_units->Get(unit)->GroupIndex();
    if (group == NO_GROUP_INDEX) {
      group = own;
    } else if (!g_groups->Get(static_cast<uint16_t>(group))->Link(static_cast<uint16_t>(own))) {
      error = "a group refused a soldier";
      return false;
    }
  }
  GROUP& placed = *g_groups->Get(static_cast<uint16_t>(group));
  placed.facing = facing;
  return true;
}

// The enemy soldier nearest to (x, y), NO_UNIT when none is left.
uint16_t NearestEnemySoldier(uint8_t player, uint8_t x, uint8_t y) {
  uint16_t best = NO_UNIT;
  int32_t bestDistance = INT32_MAX;
  for (uint32_t i = 0; i <= g_units->Highest(); ++i) {
    if (!g_units->IsUnit(static_cast<int32_t>(i))) continue;
    const UNIT& unit = *g_units->Get(static_cast<uint16_t>(i));
    if (!unit.IsSoldier() || !unit.IsHostileTo(player)) continue;
    const int32_t d = AxisDistance(x, y, unit.x, unit.y);
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<uint16_t>(i);
    }
  }
  return best;
}

}  // namespace

uint32_t FightingSoldiers(uint8_t player) {
  if (!g_units) return 0;
  uint32_t count = 0;
  for (uint32_t i = 0; i <= g_units->Highest(); ++i) {
    if (!g_units->IsUnit(static_cast<int32_t>(i))) continue;
    const UNIT& unit = *g_units->Get(static_cast<uint16_t>(i));
    if (unit.owner == player && unit.IsSoldier() && unit.state != US_DYING) ++count;
  }
  return count;
}

bool BATTLE::Start(SIM_WORLD& sim, std::string& error) {
  result_ = BATTLE_RESULT();
  if (!sim.StartMap(BATTLE_MAP, error)) return false;
  const int middleX = g_map->Width() / 2, middleY = g_map->Height() / 2;
  for (uint8_t side = 0; side < BATTLE_SIDES; ++side) {
    const int anchorX = middleX + (side == 0 ? -ARMY_OFFSET : ARMY_OFFSET);
    const uint8_t facing = side == 0 ? 2 : 6;  // towards the enemy
    for (const ARMY_GROUP& part : ARMY)
      if (!PlaceGroup(side, part.type, part.count, anchorX, middleY + part.rowOffset, facing, error)) {
        sim.Stop();
        return false;
      }
    start_[side] = FightingSoldiers(side);
  }
  return true;
}

void BATTLE::Command() {
  for (uint32_t i = 0; i <= g_groups->Highest(); ++i) {
    if (!g_groups->IsGroup(static_cast<int32_t>(i))) continue;
    GROUP& group = *g_groups->Get(static_cast<uint16_t>(i));
    if (group.owner >= BATTLE_SIDES || group.currentOrder != GO_NONE || group.pendingOrder != GO_NONE) continue;
    const UNIT* leader = group.LeaderUnit();
    if (!leader) continue;
    const uint16_t enemy = NearestEnemySoldier(group.owner, leader->x, leader->y);
    if (enemy == NO_UNIT) continue;
    const UNIT& target = *g_units->Get(enemy);
    group.OrderAttackAt(target.x, target.y);
  }
}

void BATTLE::RunTick(SIM_WORLD& sim) {
  if (IsOver() || !sim.Running()) return;
  if (g_session.tick % COMMAND_PERIOD == 0) Command();
  sim.RunTick();
  for (uint8_t side = 0; side < BATTLE_SIDES; ++side)
    if (FightingSoldiers(side) == 0) result_.endTick = g_session.tick;
}

BATTLE_RESULT BATTLE::Result() const {
  BATTLE_RESULT now = result_;
  for (uint8_t side = 0; side < BATTLE_SIDES; ++side) now.survivors[side] = FightingSoldiers(side);
  return now;
}
