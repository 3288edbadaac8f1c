// A group in a fight: melee groups send their idle members to where the others fight,
// ranged groups share the enemies ahead of the leader out among their members.
#include <climits>

#include "world/game_random.h"
#include "world/groups/group.h"
#include "world/groups/group_rules.h"
#include "world/map/tile_distance.h"
#include "world/paths/path_pool.h"
#include "world/searches/sector_scan.h"
#include "world/missiles/missile_pool.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace {

constexpr int MAX_FIGHT_TILES = 50;
constexpr int MAX_RANGED_ENEMIES = 20;
constexpr uint16_t RANGED_START_PAUSE = 20;
constexpr uint8_t FIGHT_ANIMATION_ROW = 1;

struct TILE_POSITION {
  uint8_t x, y;
};

// The tiles of the enemies the fighting members fight, up to MAX_FIGHT_TILES.
int CollectFightTiles(const GROUP& group, TILE_POSITION* tiles) {
  int count = 0;
  for (int position = 0; position < GROUP_MAX_MEMBERS && count < MAX_FIGHT_TILES; ++position) {
    const UNIT* member = group.MemberAt(position);
    if (!member || member->state != US_FIGHTING || !g_units->IsUnit(member->s.fight.enemy)) continue;
    const UNIT& enemy = *g_units->Get(member->s.fight.enemy);
    tiles[count++] = {enemy.x, enemy.y};
  }
  return count;
}

const TILE_POSITION& NearestTile(const UNIT& member, const TILE_POSITION* tiles, int count) {
  int best = 0;
  int32_t bestDistance = INT32_MAX;
  for (int t = 0; t < count; ++t) {
    const int32_t distance = TileDistance(member.x, member.y, tiles[t].x, tiles[t].y);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = t;
    }
  }
  return tiles[best];
}

// A way to the fight around other units, no longer than twice the axis distance.
void JoinFight(UNIT& member, const TILE_POSITION& tile) {
  int16_t path = g_paths->Alloc();
  const int32_t limit = 2 * AxisDistance(member.x, member.y, tile.x, tile.y);
  if (path != NO_PATH &&
      g_paths->Get(path)->Search(member.x, member.y, tile.x, tile.y, PATH_MODE_FREE, false, static_cast<uint16_t>(limit))) {
    StartWalkOnPath(member, path, tile.x, tile.y);
    return;
  }
  g_paths->Free(path);
  member.StopAndIdle();
}

// The enemy the member shoots at: among the listed enemies still hostile (the others are
// struck off), those in range; the first not shot at yet, else the first. -1 none.
int ChooseRangedEnemy(const UNIT& member, uint16_t* enemies, const int* shots, int count, uint8_t player) {
  int first = -1;
  for (int e = 0; e < count; ++e) {
    if (enemies[e] == NO_UNIT) continue;
    if (!g_units->IsUnit(enemies[e]) || !g_units->Get(enemies[e])->IsHostileTo(player)) {
      enemies[e] = NO_UNIT;
      continue;
    }
    const UNIT& enemy = *g_units->Get(enemies[e]);
    const int32_t d = AxisDistance(member.x, member.y, enemy.x, enemy.y);
    if (d < RANGED_MIN_DISTANCE || d > RANGED_MAX_DISTANCE) continue;
    if (shots[e] == 0) return e;
    if (first < 0) first = e;
  }
  return first;
}

// The heading of a shot from the member at the enemy, learnt by launching a projectile and
// taking it back at once; NO_DIRECTION when none can be had.
uint8_t ProbeShotHeading(const UNIT& member, const UNIT& enemy) {
  if (!g_missiles) return NO_DIRECTION;
  int32_t missile = g_missiles->Launch(member.x, member.y, enemy.x, enemy.y, member.type, member.owner);
  if (missile == NO_MISSILE) return NO_DIRECTION;
  const uint8_t heading = g_missiles->Get(missile)->heading;
  g_missiles->Remove(missile);
  return heading;
}

void StartShooting(UNIT& member, uint16_t enemy, uint8_t heading) {
  if (member.IsWalking()) member.FreePath();
  member.state = US_FIGHTING;
  member.s.fight.enemy = enemy;
  member.s.fight.pause = g_random->Next(RANGED_START_PAUSE);
  member.animStep = 0;
  member.workAnimation = FIGHT_ANIMATION_ROW;
  member.carriedAnimation = NO_ANIMATION_ROW;
  member.wantedFacing = heading;
}

}  // namespace

bool GROUP::UpdateMeleeFight() {
  TILE_POSITION tiles[MAX_FIGHT_TILES];
  const int tileCount = CollectFightTiles(*this, tiles);
  if (tileCount == 0) return false;
  int rounds = count / 3 > 0 ? count / 3 : 1;
  for (int position = 0; position < GROUP_MAX_MEMBERS && rounds > 0; ++position) {
    UNIT* member = MemberAt(position);
    if (!member || !TakesOrders(*member) || !member->IsStanding() || member->IsWalking()) continue;
    --rounds;
    JoinFight(*member, NearestTile(*member, tiles, tileCount));
  }
  return true;
}

bool GROUP::AssignRangedTargets() {
  const UNIT* leaderUnit = LeaderUnit();
  if (!leaderUnit) return false;
  uint16_t enemies[MAX_RANGED_ENEMIES];
  const int enemyCount = ScanEnemiesInSector(facing, leaderUnit->x, leaderUnit->y, enemies, MAX_RANGED_ENEMIES, owner);
  if (enemyCount <= 0) return false;
  int shots[MAX_RANGED_ENEMIES] = {};
  bool assigned = false;
  for (int position = 0; position < GROUP_MAX_MEMBERS; ++position) {
    UNIT* member = MemberAt(position);
    if (!member) continue;
    if (member->state == US_FIGHTING) assigned = true;
    if (!TakesOrders(*member)) continue;
    const int e = ChooseRangedEnemy(*member, enemies, shots, enemyCount, owner);
    if (e < 0) return assigned;  // the members behind stand no nearer
    const UNIT& enemy = *g_units->Get(enemies[e]);
    const uint8_t heading = ProbeShotHeading(*member, enemy);
    if (heading > 7) continue;  // no projectile to be had
    StartShooting(*member, enemies[e], heading);
    ++shots[e];
    assigned = true;
  }
  return assigned;
}
