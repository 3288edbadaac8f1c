// The order setters used by the command executor, the mission script and the computer
// players. Each writes the pending order (a later one overwrites one still pending); the
// group's next turn starts it. Linking, widening and narrowing act at once.
#include "world/groups/group.h"
#include "world/groups/group_rules.h"
#include "world/map/world_map.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

void GROUP::SetPendingOrder(uint8_t code, int32_t arg1, int32_t arg2, int32_t arg3) {
  pendingOrder = code;
  args[0] = arg1;
  args[1] = arg2;
  args[2] = arg3;
}

bool GROUP::OrderHalt() {
  SetPendingOrder(GO_HALT, 0, 0, 0);
  return true;
}

bool GROUP::OrderLink(uint16_t other) { return Link(other); }

bool GROUP::OrderSplit() {
  SetPendingOrder(GO_SPLIT, 0, 0, 0);
  return true;
}

// A walk off the map or with a facing that is no direction is refused here already, so a
// bad command changes nothing.
bool GROUP::OrderWalk(uint8_t targetX, uint8_t targetY, uint8_t finalFacing) {
  if (!g_map->IsInside(targetX, targetY) || (finalFacing > 7 && finalFacing != GROUP_KEEP_FACING)) return false;
  SetPendingOrder(GO_WALK, targetX, targetY, finalFacing);
  return true;
}

bool GROUP::OrderAttackAt(uint8_t targetX, uint8_t targetY) {
  if (!g_map->IsInside(targetX, targetY)) return false;
  SetPendingOrder(GO_ATTACK_AT, targetX, targetY, 0);
  return true;
}

bool GROUP::OrderFeed() {
  SetPendingOrder(GO_FEED, 0, 0, 0);
  return true;
}

bool GROUP::OrderStorm() {
  SetPendingOrder(GO_STORM, 0, 0, 0);
  return true;
}

bool GROUP::OrderTurnLeft() {
  SetPendingOrder(GO_TURN_LEFT, 0, 0, 0);
  return true;
}

bool GROUP::OrderTurnRight() {
  SetPendingOrder(GO_TURN_RIGHT, 0, 0, 0);
  return true;
}

bool GROUP::OrderWiden() { return Widen(); }
bool GROUP::OrderNarrow() { return Narrow(); }

void GROUP::EnterFight() {
  if (currentOrder == GO_FIGHT) return;
  for (int position = 0; position < GROUP_MAX_MEMBERS; ++position) {
    UNIT* member = MemberAt(position);
    if (!member || !TakesOrders(*member)) continue;
    if (member->IsWalking()) member->FreePath();
    member->StopAndIdle();
  }
  wantedFacing = GROUP_KEEP_FACING;
  currentOrder = GO_FIGHT;
}
