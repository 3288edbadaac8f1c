// Linking: another group of the same owner and soldier class joins this one, as far as
// this one has room.
#include "world/groups/group.h"
#include "world/groups/group_pool.h"
#include "world/world.h"
#include "world/world_events.h"

bool GROUP::Link(uint16_t otherIndex) {
  if (otherIndex == index || !g_groups->IsGroup(otherIndex)) return false;
  GROUP& other = *g_groups->Get(otherIndex);
  if (other.kind != kind || other.owner != owner) return false;
  // Always the head of the other list: each removal closes the list up behind it.
  while (other.count > 0 && other.members[0] != NO_GROUP_MEMBER) {
    const uint16_t unit = static_cast<uint16_t>(other.members[0]);
    if (!other.MemberAt(0)) {
      other.RemoveMember(unit);  // an entry naming no soldier is dropped, not moved
      continue;
    }
    if (!AddMember(unit)) break;
    other.RemoveMember(unit);
  }
  if (other.count == 0) {
    WorldNotifyGroupRemoved(otherIndex);
    int16_t gone = static_cast<int16_t>(otherIndex);
    g_groups->Delete(gone);
  } else {
    other.ClampWidth();
    other.ChooseLeader();
  }
  ChooseLeader();
  return true;
}
