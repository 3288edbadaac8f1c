// RunAttacks: the attacks the mission script prepared. An attack is launched once enough
// free groups of each kind and enough soldiers in all are gathered, against the nearest
// hostile player's nearest group or house (or a fixed position).
#include <algorithm>
#include <climits>

#include "ai/ai_army.h"
#include "ai/ai_army_world.h"
#include "world/map/tile_distance.h"

namespace {

// Players that can be attacked; 6 and 7 are the animals'.
constexpr uint8_t ATTACKABLE_PLAYERS = 6;

constexpr uint8_t TARGET_GROUP = 0;
constexpr uint8_t TARGET_HOUSE = 1;
constexpr uint8_t TARGET_EITHER = 2;

struct TARGET {
  int32_t x = -1, y = -1;
  int32_t distance = INT32_MAX;
  bool Found() const { return x >= 0; }
  void Offer(int32_t tx, int32_t ty, int32_t fromX, int32_t fromY) {
    const int32_t d = TileDistance(fromX, fromY, tx, ty);
    if (d >= distance) return;
    x = tx;
    y = ty;
    distance = d;
  }
};

bool OwnsGroupOrHouse(uint8_t player) {
  if (g_groups && g_groups->GroupCount(player) > 0) return true;
  bool owns = false;
  ai_army::ForEachHouseOf(player, [&owns](const HOUSE&) { owns = true; });
  return owns;
}

// The hostile player whose start position is nearest to this player's; -1 none.
int NearestHostilePlayer(uint8_t player) {
  int32_t ownX, ownY;
  ai_army::StartPosition(player, ownX, ownY);
  int nearest = -1;
  int32_t best = INT32_MAX;
  for (uint8_t p = 0; p < ATTACKABLE_PLAYERS; ++p) {
    if (!ai_army::IsHostilePlayer(player, p) || !OwnsGroupOrHouse(p)) continue;
    int32_t x, y;
    ai_army::StartPosition(p, x, y);
    const int32_t distance = TileDistance(ownX, ownY, x, y);
    if (distance < best) {
      best = distance;
      nearest = p;
    }
  }
  return nearest;
}

// The target of the attack; not found when nothing of the kind lies within the range.
TARGET ChooseTarget(const AI_ATTACK& attack, uint8_t player, uint8_t enemy) {
  TARGET target;
  if (attack.target == AI_ATTACK_TARGET_POSITION) {
    target.x = attack.targetX;
    target.y = attack.targetY;
    return target;
  }
  int32_t fromX, fromY;
  ai_army::StartPosition(player, fromX, fromY);
  if (attack.target == TARGET_GROUP || attack.target == TARGET_EITHER) {
    ai_army::ForEachGroupOf(enemy, [&](const GROUP& group) {
      uint8_t x, y;
      ai_army::LeaderTile(group, x, y);
      target.Offer(x, y, fromX, fromY);
      return true;
    });
  }
  if (attack.target == TARGET_HOUSE || attack.target == TARGET_EITHER) {
    ai_army::ForEachHouseOf(enemy, [&](const HOUSE& house) { target.Offer(house.x, house.y, fromX, fromY); });
  }
  if (target.distance >= attack.range) return TARGET{};
  return target;
}

}  // namespace

void AI_ARMY::RunAttacks() {
  if (!g_groups) return;
  for (AI_ATTACK& attack : record_.attacks) {
    if (attack.type == AI_ATTACK_FREE) continue;
    if (attack.type == AI_ATTACK_ONCE && ai_army::GameTick() < attack.counter) continue;

    int chosen[AI_GROUP_SLOTS];
    int chosenCount = 0;
    uint8_t perKind[AI_GROUP_KINDS] = {};
    uint32_t soldiers = 0;
    for (int s = 0; s < AI_GROUP_SLOTS; ++s) {
      const AI_SLOT& slot = record_.slots[s];
      const GROUP* group = GroupOfSlot(slot);
      if (!group || !slot.mayJoinAttacks || slot.state == AI_SLOT_ATTACKING || group->currentOrder == GO_FIGHT)
        continue;
      if (group->kind >= AI_GROUP_KINDS || perKind[group->kind] >= attack.groups[group->kind]) continue;
      ++perKind[group->kind];
      soldiers += group->count;
      chosen[chosenCount++] = s;
    }
    if (soldiers < attack.total || !std::equal(perKind, perKind + AI_GROUP_KINDS, attack.groups)) continue;

    const int enemy = NearestHostilePlayer(record_.player);
    if (enemy < 0) continue;
    const TARGET target = ChooseTarget(attack, record_.player, static_cast<uint8_t>(enemy));
    if (!target.Found()) continue;

    for (int k = 0; k < chosenCount; ++k) {
      AI_SLOT& slot = record_.slots[chosen[k]];
      ai_army::Push(record_.player, CMD_ATTACK_AT, slot.group, target.x, target.y);
      slot.state = AI_SLOT_ATTACKING;
    }
    if (attack.type == AI_ATTACK_ONCE) attack.type = AI_ATTACK_FREE;
  }
}
