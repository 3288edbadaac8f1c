// Walking and stopping the whole group. A walk searches one path from the leader; every
// member walks a copy of it from its own tile, so the group keeps its shape on the way.
#include "world/groups/group.h"
#include "world/groups/group_rules.h"
#include "world/map/world_map.h"
#include "world/paths/path_pool.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace {

// The member's own target: the walk's target moved by the member's place beside the
// leader, or the walk's target itself where that would leave the map.
void MemberTarget(const UNIT& member, const UNIT& leader, uint8_t targetX, uint8_t targetY, uint8_t* outX,
                  uint8_t* outY) {
  const int tx = targetX + member.x - leader.x, ty = targetY + member.y - leader.y;
  const bool inside = g_map->IsInsideSigned(tx, ty);
  *outX = inside ? static_cast<uint8_t>(tx) : targetX;
  *outY = inside ? static_cast<uint8_t>(ty) : targetY;
}

}  // namespace

bool GROUP::MoveTo(uint8_t targetX, uint8_t targetY) {
  if (!g_map->IsInside(targetX, targetY)) return false;
  const UNIT* leaderUnit = LeaderUnit();
  if (!leaderUnit) return false;
  const UNIT leaderAtStart = *leaderUnit;  // members are compared with where the leader set out from
  int16_t search = g_paths->Alloc();
  if (search == NO_PATH) return false;
  if (!g_paths->Get(search)->Search(leaderAtStart.x, leaderAtStart.y, targetX, targetY, PATH_MODE_ANY, true,
                                    PATH_WALK_LIMIT)) {
    g_paths->Free(search);
    return false;
  }
  for (int position = 0; position < GROUP_MAX_MEMBERS; ++position) {
    UNIT* member = MemberAt(position);
    if (!member || !FollowsGroupMoves(*this, *member)) continue;
    if (member->IsWalking()) member->FreePath();
    member->state = US_WALKING;
    member->ClearStateTargets();
    const int16_t copy = g_paths->Alloc();
    if (copy == NO_PATH) {
      member->StopAndIdle();
      continue;
    }
    *g_paths->Get(copy) = *g_paths->Get(search);
    uint8_t memberX, memberY;
    MemberTarget(*member, leaderAtStart, targetX, targetY, &memberX, &memberY);
    StartWalkOnPath(*member, copy, memberX, memberY);
  }
  x = targetX;
  y = targetY;
  g_paths->Free(search);
  wantedFacing = GROUP_KEEP_FACING;
  return true;
}

bool GROUP::StopMembers() {
  for (int position = 0; position < GROUP_MAX_MEMBERS; ++position) {
    UNIT* member = MemberAt(position);
    if (!member || !FollowsGroupMoves(*this, *member)) continue;
    if (member->IsWalking()) member->FreePath();
    member->StopAndIdle();
  }
  GetLeaderPosition(&x, &y);
  wantedFacing = GROUP_KEEP_FACING;
  return true;
}
