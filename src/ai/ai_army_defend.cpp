// Defend: after every army turn the slots are kept up (vanished groups, defenders whose
// order ran out, foot soldiers close enough to storm) and the most pressing threats get
// the groups best placed and best suited against them.
#include <algorithm>

#include "ai/ai_army.h"
#include "ai/ai_army_world.h"
#include "ai/ai_player.h"
#include "world/map/tile_distance.h"
#include "world/paths/path.h"
#include "world/paths/path_pool.h"

namespace {

// Rows: own group kind; columns: enemy group kind. A divisor of the distance: the higher,
// the better the own kind fares against the enemy's.
constexpr uint16_t EFFECTIVENESS[AI_GROUP_KINDS][AI_GROUP_KINDS] = {
    {10, 50, 50, 5},
    {1, 10, 50, 50},
    {10, 10, 10, 2},
    {50, 1, 50, 10},
};
constexpr int32_t SCORE_PER_REPORT = 20;
// A foot group this few steps from the end of its walk storms the rest of the way.
constexpr uint8_t STORM_STEPS = 6;

struct CANDIDATE {
  int slot;
  int32_t score;
};

// The leader walks the last run of its path with fewer than STORM_STEPS steps left.
bool LeaderIsOnLastShortRun(const UNIT& leader) {
  if (leader.state != US_WALKING || !g_paths) return false;
  const PATH* path = g_paths->Get(leader.s.walk.path);
  if (!path || path->runCount == 0 || path->cursor >= PATH_MAX_RUNS) return false;
  const bool lastRun = path->cursor + 1 >= path->runCount || path->directions[path->cursor + 1] == PATH_NO_DIRECTION;
  return lastRun && path->steps[path->cursor] < STORM_STEPS;
}

}  // namespace

uint16_t AI_ARMY::Effectiveness(uint8_t ownKind, uint8_t enemyKind) {
  if (ownKind >= AI_GROUP_KINDS || enemyKind >= AI_GROUP_KINDS) return 1;
  return EFFECTIVENESS[ownKind][enemyKind];
}

uint32_t AI_ARMY::ThreatLimit(const AI_THREAT& threat, uint16_t attackFactor) {
  return static_cast<uint32_t>(threat.members) * attackFactor / 100;
}

int32_t AI_ARMY::ThreatScore(const AI_THREAT& threat) {
  return std::max<int32_t>(threat.reports * SCORE_PER_REPORT - threat.assigned, 0);
}

int AI_ARMY::RankThreats(const AI_THREAT (&threats)[AI_THREATS], uint16_t attackFactor, uint8_t* out) {
  int count = 0;
  for (uint8_t t = 0; t < AI_THREATS; ++t) {
    const AI_THREAT& threat = threats[t];
    if (threat.group < 0 || threat.assigned >= ThreatLimit(threat, attackFactor)) continue;
    // Insert behind every threat with an equal or higher score, so earlier ones lead ties.
    int at = count;
    while (at > 0 && ThreatScore(threats[out[at - 1]]) < ThreatScore(threat)) --at;
    if (at >= AI_RANKED_THREATS) continue;
    for (int k = std::min(count, AI_RANKED_THREATS - 1); k > at; --k) out[k] = out[k - 1];
    out[at] = t;
    count = std::min(count + 1, AI_RANKED_THREATS);
  }
  return count;
}

void AI_ARMY::Defend() {
  KeepDefendersUp();
  if (!g_groups) return;
  const uint16_t attackFactor = Character().attackFactor;
  uint8_t ranked[AI_RANKED_THREATS];
  const int count = RankThreats(record_.threats, attackFactor, ranked);
  for (int k = 0; k < count; ++k) Answer(ranked[k], attackFactor);
}

void AI_ARMY::KeepDefendersUp() {
  for (AI_SLOT& slot : record_.slots) {
    if (slot.group < 0) continue;
    const GROUP* group = GroupOfSlot(slot);
    if (!group) {
      FreeSlot(slot);
      continue;
    }
    if (slot.state == AI_SLOT_DEFENDING) KeepDefenderUp(slot, *group);
  }
}

void AI_ARMY::KeepDefenderUp(AI_SLOT& slot, const GROUP& group) {
  AI_THREAT* threat = ThreatOfSlot(slot);
  if (!threat) {
    slot.state = AI_SLOT_IDLE;
    return;
  }
  if (group.currentOrder == GO_NONE) {
    // The defenders got where they were sent: where is the enemy now?
    const int16_t enemy = threat->group;
    uint8_t x, y;
    ai_army::LeaderTile(group, x, y);
    const bool found = g_groups->IsGroup(enemy) && g_groups->Get(static_cast<uint16_t>(enemy))->FindMemberNear(&x, &y);
    if (!found) {
      RemoveThreat(static_cast<uint16_t>(enemy));
      return;
    }
    threat->x = x;
    threat->y = y;
    threat->assigned = ai_army::LessenBy(threat->assigned, slot.menCounted);
    slot.state = AI_SLOT_IDLE;
    return;
  }
  if (group.kind != GROUP_KIND_FOOT || group.currentOrder != GO_WALK) return;
  const UNIT* leader = group.LeaderUnit();
  if (leader && LeaderIsOnLastShortRun(*leader)) ai_army::Push(record_.player, CMD_STORM, group.leader);
}

// Up to four groups in reach of the threat, the best score (distance shortened by how well
// the kind fights the enemy's) first; each is sent until the threat has men enough.
void AI_ARMY::Answer(uint8_t index, uint16_t attackFactor) {
  AI_THREAT& threat = record_.threats[index];
  if (!g_groups->IsGroup(threat.group)) return;
  const GROUP& enemy = *g_groups->Get(static_cast<uint16_t>(threat.group));

  CANDIDATE best[AI_DEFENDERS_PER_THREAT];
  int count = 0;
  for (int s = 0; s < AI_GROUP_SLOTS; ++s) {
    AI_SLOT& slot = record_.slots[s];
    const GROUP* group = GroupOfSlot(slot);
    if (!group || group->currentOrder == GO_FIGHT || group->currentOrder == GO_WALK) continue;
    if (slot.state == AI_SLOT_DEFENDING) continue;
    if (slot.state == AI_SLOT_POSTED || slot.state == AI_SLOT_ATTACKING) {
      if (group->currentOrder == GO_ATTACK_UNIT || group->currentOrder == GO_ATTACK_HOUSE) continue;
      slot.state = AI_SLOT_IDLE;
    }
    uint8_t x, y;
    ai_army::LeaderTile(*group, x, y);
    const int32_t distance = TileDistance(x, y, threat.x, threat.y);
    if (distance >= slot.radius) continue;
    const int32_t score = distance * 100 / Effectiveness(group->kind, enemy.kind);
    int at = count;
    while (at > 0 && best[at - 1].score > score) --at;
    if (at >= AI_DEFENDERS_PER_THREAT) continue;
    for (int k = std::min(count, AI_DEFENDERS_PER_THREAT - 1); k > at; --k) best[k] = best[k - 1];
    best[at] = {s, score};
    count = std::min(count + 1, AI_DEFENDERS_PER_THREAT);
  }

  uint8_t enemyX, enemyY;
  ai_army::LeaderTile(enemy, enemyX, enemyY);
  for (int k = 0; k < count; ++k) {
    AI_SLOT& slot = record_.slots[best[k].slot];
    const GROUP& group = *GroupOfSlot(slot);
    if (group.IsRanged())
      ai_army::Push(record_.player, CMD_ATTACK_AT, group.index, enemyX, enemyY);
    else
      ai_army::Push(record_.player, CMD_WALK, group.index, threat.x, threat.y, GROUP_KEEP_FACING);
    slot.state = AI_SLOT_DEFENDING;
    slot.menCounted = group.count;
    slot.threat = index;
    threat.assigned = static_cast<uint16_t>(std::min<uint32_t>(threat.assigned + group.count, 0xFFFF));
    if (threat.assigned > ThreatLimit(threat, attackFactor)) return;
  }
}
