// The upkeep of the player's groups: food for the hungry, one-soldier groups linked into
// small groups of their kind, and narrow formations widened.
#include "ai/ai_army.h"
#include "ai/ai_army_world.h"
#include "ai/ai_player.h"

namespace {

// Members from this state on are storming, fighting or beyond reach of the group's call.
constexpr uint8_t FEEDABLE_STATE_LIMIT = US_STORMING;
constexpr int16_t NONE = -1;

bool Fights(const GROUP& group) { return group.currentOrder == GO_FIGHT; }

// The member that should ask for food: one that stands within the group's reach, is
// hungry and has no meal on its way; its unit index, or -1 when there is none.
int32_t HungryMember(const GROUP& group) {
  for (int k = 0; k < group.count && k < GROUP_MAX_MEMBERS; ++k) {
    const UNIT* member = group.MemberAt(k);
    if (!member || member->state >= FEEDABLE_STATE_LIMIT) continue;
    if (member->condition < HUNGRY_CONDITION && !member->t.soldier.foodRequest) return group.members[k];
  }
  return NONE;
}

}  // namespace

void AI_ARMY::FeedGroups() {
  ai_army::ForEachGroupOf(record_.player, [this](const GROUP& group) {
    if (Fights(group)) return true;
    const int32_t unit = HungryMember(group);
    if (unit != NONE) ai_army::Push(record_.player, CMD_FEED, unit);
    return true;
  });
}

void AI_ARMY::LinkGroups() {
  if (!g_groups || g_groups->GroupCount(record_.player) < 2) return;
  int16_t single[AI_GROUP_KINDS] = {NONE, NONE, NONE, NONE};
  ai_army::ForEachGroupOf(record_.player, [&single](const GROUP& group) {
    if (group.kind < AI_GROUP_KINDS && single[group.kind] == NONE && !Fights(group) && group.count < 2)
      single[group.kind] = static_cast<int16_t>(group.index);
    return true;
  });
  const AI_PARAMETERS& character = Character();
  ai_army::ForEachGroupOf(record_.player, [&](const GROUP& group) {
    if (group.kind >= AI_GROUP_KINDS || single[group.kind] == NONE) return true;
    if (group.count >= character.joinBelow[group.kind] || group.index == single[group.kind]) return true;
    ai_army::Push(record_.player, CMD_LINK_GROUPS, single[group.kind], group.index);
    single[group.kind] = NONE;  // one link per kind and turn
    return true;
  });
}

void AI_ARMY::WidenGroups() {
  const AI_PARAMETERS& character = Character();
  ai_army::ForEachGroupOf(record_.player, [&](const GROUP& group) {
    if (Fights(group) || group.currentOrder == GO_ATTACK_HOUSE || group.kind >= AI_GROUP_KINDS) return true;
    const uint8_t width = character.formationWidth[group.kind];
    if (group.width < width && group.count >= width) ai_army::Push(record_.player, CMD_WIDEN, group.index);
    return true;
  });
}
