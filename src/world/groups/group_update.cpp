// One turn of a group: the running fight or storm, a turn of the formation, then either the
// current order goes on or the pending order starts.
#include "world/groups/group.h"
#include "world/map/world_map.h"
#include "world/units/unit_pool.h"
#include "world/world.h"
#include "world/world_events.h"

namespace {

// The leader's cry when the storm starts.
constexpr uint8_t SPEECH_STORM = 11;

// Pending orders that wait for a turn of the formation to end; walks, halts and storms
// go at once.
bool WaitsForTurn(uint8_t pending) { return pending != GO_WALK && pending != GO_HALT && pending != GO_STORM; }

}  // namespace

void GROUP::Update() {
  if (currentOrder == GO_FIGHT && !UpdateCurrentFight()) return;
  if (currentOrder == GO_STORM && !UpdateCurrentStorm()) return;
  if (WaitsForTurn(pendingOrder) && wantedFacing != GROUP_KEEP_FACING && TurnStep()) {
    ArrangeFormation();
    return;
  }
  if (pendingOrder == GO_NONE) {
    ContinueCurrentOrder();
    return;
  }
  const uint8_t pending = pendingOrder;
  if (RunPendingOrder()) {
    // An attack at a tile decides itself what it became and starts it.
    if (pending != GO_ATTACK_AT) currentOrder = pending;
  } else {
    currentOrder = GO_NONE;
    ClearOrderState();
  }
  if (pending != GO_ATTACK_AT) pendingOrder = GO_NONE;
}

// False ends the group's turn.
bool GROUP::UpdateCurrentFight() {
  if (IsRanged()) {
    if (!AssignRangedTargets()) {
      currentOrder = GO_NONE;
      pendingOrder = GO_HALT;
    }
    return true;
  }
  if (UpdateMeleeFight()) return false;
  currentOrder = GO_NONE;
  pendingOrder = GO_HALT;
  return true;
}

bool GROUP::UpdateCurrentStorm() {
  if (IsRanged()) {
    pendingOrder = GO_HALT;
    return true;
  }
  if (!ContinueStorm()) return false;
  pendingOrder = GO_HALT;
  return true;
}

void GROUP::ContinueCurrentOrder() {
  switch (currentOrder) {
    case GO_WALK:
      FinishWalk();
      break;
    case GO_ATTACK_UNIT:
      AttackUnit();
      break;
    case GO_ATTACK_HOUSE:
      AttackHouse();
      break;
    case GO_NONE:
      if (state.formationComplete == 0) state.formationComplete = ArrangeFormation() ? 1 : 0;
      if (IsRanged() && AssignRangedTargets()) pendingOrder = GO_FIGHT;
      break;
    default:
      break;
  }
}

// The walk is over once the leader stands idle: at the target the group takes its final
// facing, elsewhere it stays where the leader got to.
void GROUP::FinishWalk() {
  const UNIT* leaderUnit = LeaderUnit();
  if (!leaderUnit || leaderUnit->state != US_IDLE) return;
  if (leaderUnit->x == x && leaderUnit->y == y) {
    if (state.walk.finalFacing < 8) facing = state.walk.finalFacing;
  } else {
    x = leaderUnit->x;
    y = leaderUnit->y;
  }
  currentOrder = pendingOrder = GO_NONE;
  ClearOrderState();
}

// Runs the pending order's handler; true when it started something that becomes the
// current order.
bool GROUP::RunPendingOrder() {
  switch (pendingOrder) {
    case GO_WALK: {
      const int32_t tx = args[0], ty = args[1], finalFacing = args[2];
      if (!g_map->IsInsideSigned(tx, ty) || (finalFacing > 7 && finalFacing != GROUP_KEEP_FACING)) return false;
      state.walk.targetX = static_cast<uint8_t>(tx);
      state.walk.targetY = static_cast<uint8_t>(ty);
      state.walk.finalFacing = static_cast<uint8_t>(finalFacing);
      state.walk.spare = 0;
      return MoveTo(static_cast<uint8_t>(tx), static_cast<uint8_t>(ty));
    }
    case GO_ATTACK_AT:
      return StartAttackAt();
    case GO_HALT:
      if (currentOrder == GO_WALK) {
        if (const UNIT* leaderUnit = LeaderUnit()) facing = leaderUnit->facing & 7;
      }
      StopMembers();
      ArrangeFormation();
      return false;
    case GO_TURN_RIGHT:
      TurnRight();
      StopMembers();
      ArrangeFormation();
      return false;
    case GO_TURN_LEFT:
      TurnLeft();
      StopMembers();
      ArrangeFormation();
      return false;
    case GO_SET_WIDTH: {
      const int32_t wanted = args[0];
      width = static_cast<uint16_t>(wanted < 0 ? 0 : (wanted > GROUP_MAX_MEMBERS ? GROUP_MAX_MEMBERS : wanted));
      ClampWidth();
      ChooseLeader();
      ArrangeFormation();
      return false;
    }
    case GO_FIGHT:
      return true;  // the ranged group found targets at its last turn and fights now
    case GO_SPLIT:
      Split();
      return false;
    case GO_STORM:
      return StartStorm();
    case GO_FEED:
      RequestFood();
      return false;
    default:
      return false;
  }
}

// Pending order 1: the tile decides between a walk, a unit attack and a house attack; the
// attack starts at once (a ranged group waits with houses until its next turn).
bool GROUP::StartAttackAt() {
  const int32_t tx = args[0], ty = args[1];
  if (!g_map->IsInsideSigned(tx, ty) || !ResolveAttackAt(static_cast<uint8_t>(tx), static_cast<uint8_t>(ty))) {
    pendingOrder = GO_NONE;
    return false;
  }
  currentOrder = pendingOrder;
  pendingOrder = GO_NONE;
  if (currentOrder == GO_ATTACK_UNIT)
    AttackUnit();
  else if (currentOrder == GO_ATTACK_HOUSE && !IsRanged())
    AttackHouse();
  return true;
}

bool GROUP::StartStorm() {
  if (kind != GROUP_KIND_FOOT) return false;
  state.storm.row = 0;
  StormRow();
  if (const UNIT* leaderUnit = LeaderUnit()) WorldPlayUnitSpeech(leaderUnit->type, SPEECH_STORM, leaderUnit->x, leaderUnit->y);
  return true;
}
