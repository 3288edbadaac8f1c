// Splitting a group in two: the soldiers of another type than the leader's leave, or, in a
// group of one type, the back half does. The soldiers that leave found a new group.
#include "world/groups/group.h"
#include "world/groups/group_pool.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace {

constexpr uint8_t NO_TYPE = 255;

// The type of the first member whose type differs from the leader's, or NO_TYPE.
uint8_t FirstOtherType(const GROUP& group, uint8_t leaderType) {
  for (int position = 0; position < GROUP_MAX_MEMBERS; ++position) {
    const UNIT* member = group.MemberAt(position);
    if (member && member->type != leaderType) return member->type;
  }
  return NO_TYPE;
}

}  // namespace

bool GROUP::Split() {
  const UNIT* leaderUnit = LeaderUnit();
  if (count < 2 || !leaderUnit) return false;
  const uint8_t movingType = FirstOtherType(*this, leaderUnit->type);
  int16_t newIndex = NO_GROUP_INDEX;
  // The soldier at `position` leaves for the new group; the list closes up behind it.
  auto move = [&](int position) {
    const uint16_t unit = static_cast<uint16_t>(members[position]);
    if (newIndex == NO_GROUP_INDEX) {
      newIndex = g_groups->CreateForUnit(unit);
      if (newIndex == NO_GROUP_INDEX) return false;
    } else if (!g_groups->Get(static_cast<uint16_t>(newIndex))->AddMember(unit)) {
      return false;
    }
    RemoveMember(unit);
    return true;
  };
  if (movingType == NO_TYPE) {
    const int half = count / 2;
    for (int moves = count - half; moves > 0; --moves)
      if (!move(half)) return false;
  } else {
    for (int position = 0; position < GROUP_MAX_MEMBERS && members[position] != NO_GROUP_MEMBER;) {
      const UNIT* member = MemberAt(position);
      if (member && member->type == movingType) {
        if (!move(position)) return false;
      } else {
        ++position;
      }
    }
  }
  if (newIndex == NO_GROUP_INDEX) return false;
  GROUP& split = *g_groups->Get(static_cast<uint16_t>(newIndex));
  if (split.count >= width) {
    split.width = width;
    split.ChooseLeader();
  }
  split.StopMembers();
  ClampWidth();
  ChooseLeader();
  StopMembers();
  return true;
}
