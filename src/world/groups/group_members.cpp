// Members and leader of a group: the packed member list, the leader in the middle of the
// front row, and the member searches of the computer players' army.
#include <climits>

#include "world/groups/group.h"
#include "world/groups/group_pool.h"
#include "world/map/tile_distance.h"
#include "world/units/unit_pool.h"
#include "world/world.h"
#include "world/world_events.h"

namespace {

// Below this tile distance a member counts as near for FindMemberNear.
constexpr int32_t NEAR_MEMBER_DISTANCE = 15;

}  // namespace

void GROUP::Init(uint16_t ownIndex, uint16_t unit) {
  const UNIT& soldier = *g_units->Get(unit);
  index = ownIndex;
  owner = soldier.owner;
  kind = soldier.SoldierClass();
  width = 1;
  count = 0;
  facing = soldier.facing & 7;
  leader = NO_GROUP_LEADER;
  for (int k = 0; k < GROUP_MAX_MEMBERS; ++k) members[k] = NO_GROUP_MEMBER;
  x = soldier.x;
  y = soldier.y;
  args[0] = args[1] = args[2] = 0;
  AddMember(unit);
  // A new group has no order to halt: it forms up at its first turn.
  PickLeader();
  pendingOrder = currentOrder = GO_NONE;
  ClearOrderState();
  wantedFacing = GROUP_KEEP_FACING;
}

bool GROUP::AddMember(uint16_t unit) {
  if (count >= GROUP_MAX_MEMBERS || !g_units->IsUnit(unit) || !g_units->Get(unit)->IsSoldier()) return false;
  for (int k = 0; k < GROUP_MAX_MEMBERS; ++k) {
    if (members[k] != NO_GROUP_MEMBER) continue;
    members[k] = static_cast<int16_t>(unit);
    ++count;
    g_units->Get(unit)->t.soldier.group = static_cast<int16_t>(index);
    return true;
  }
  return false;
}

bool GROUP::RemoveMember(uint16_t unit) {
  int found = -1;
  for (int k = 0; k < GROUP_MAX_MEMBERS && found < 0; ++k)
    if (members[k] == static_cast<int16_t>(unit)) found = k;
  if (found < 0) return false;
  if (count > 0) --count;
  // The list stays packed: the entries behind close up and the last one is freed.
  int k = found;
  for (; k + 1 < GROUP_MAX_MEMBERS && members[k + 1] != NO_GROUP_MEMBER; ++k) members[k] = members[k + 1];
  members[k] = NO_GROUP_MEMBER;
  return true;
}

void GROUP::RemoveUnit(uint16_t unit) {
  // A unit that only claims to be a member changes nothing.
  if (!RemoveMember(unit)) return;
  if (count == 0) {
    WorldNotifyGroupRemoved(index);
    int16_t own = static_cast<int16_t>(index);
    g_groups->Delete(own);
    return;
  }
  ClampWidth();
  ChooseLeader();
}

void GROUP::ClampWidth() {
  if (width > count) width = count;
  if (width == 0) width = 1;
}

void GROUP::ChooseLeader() {
  // With nothing else to do the group re-forms around its new leader.
  if (PickLeader() && pendingOrder == GO_NONE && currentOrder == GO_NONE) OrderHalt();
}

bool GROUP::PickLeader() {
  for (int k = 0; k < GROUP_MAX_MEMBERS; ++k)
    if (UNIT* member = MemberAt(k)) member->t.soldier.leader = 0;
  const int position = width / 2;
  UNIT* chosen = position < count ? MemberAt(position) : nullptr;
  if (!chosen) {
    leader = NO_GROUP_LEADER;
    return false;
  }
  leader = static_cast<uint16_t>(members[position]);
  chosen->t.soldier.leader = 1;
  x = chosen->x;
  y = chosen->y;
  return true;
}

UNIT* GROUP::MemberAt(int position) const {
  if (position < 0 || position >= GROUP_MAX_MEMBERS || !g_units) return nullptr;
  const int16_t member = members[position];
  if (!g_units->IsUnit(member)) return nullptr;
  UNIT* unit = g_units->Get(static_cast<uint16_t>(member));
  return unit->IsSoldier() ? unit : nullptr;
}

UNIT* GROUP::LeaderUnit() const {
  if (!g_units || !g_units->IsUnit(leader)) return nullptr;
  UNIT* unit = g_units->Get(leader);
  return unit->IsSoldier() ? unit : nullptr;
}

int32_t GROUP::NearestMember(uint8_t fromX, uint8_t fromY) const {
  int32_t nearest = -1, best = INT32_MAX;
  for (int k = 0; k < GROUP_MAX_MEMBERS; ++k) {
    const UNIT* member = MemberAt(k);
    if (!member) continue;
    const int32_t distance = TileDistance(fromX, fromY, member->x, member->y);
    if (distance < best) {
      best = distance;
      nearest = members[k];
    }
  }
  return nearest;
}

bool GROUP::FindMemberNear(uint8_t* nearX, uint8_t* nearY) const {
  const UNIT* nearest = nullptr;
  const UNIT* nearestFighter = nullptr;
  int32_t best = INT32_MAX, bestFighter = INT32_MAX;
  for (int k = 0; k < count && k < GROUP_MAX_MEMBERS; ++k) {
    const UNIT* member = MemberAt(k);
    if (!member) continue;
    const int32_t distance = TileDistance(*nearX, *nearY, member->x, member->y);
    if (distance >= NEAR_MEMBER_DISTANCE) continue;
    if (distance < best) {
      best = distance;
      nearest = member;
    }
    if (member->state == US_FIGHTING && distance < bestFighter) {
      bestFighter = distance;
      nearestFighter = member;
    }
  }
  const UNIT* found = nearestFighter ? nearestFighter : nearest;
  if (!found) return false;
  *nearX = found->x;
  *nearY = found->y;
  return true;
}
