#pragma once
// Small rules shared by the group's order work: which members an order reaches, the
// distance ranged soldiers measure, and how a member is set walking on a path.
#include <cstdint>
#include <cstdlib>

#include "world/groups/group.h"
#include "world/units/unit.h"

// Members below this state take the group's orders; ranged members take walks and stops
// up to this second limit (they may be fighting).
constexpr uint8_t GROUP_ORDER_STATE_LIMIT = US_STORMING;
constexpr uint8_t GROUP_RANGED_MOVE_STATE_LIMIT = US_WORKING;

// Ranged soldiers shoot at targets this many tiles away (the larger axis distance).
constexpr int32_t RANGED_MIN_DISTANCE = 3;
constexpr int32_t RANGED_MAX_DISTANCE = 11;
// An attack order on a unit makes a ranged group shoot from this close.
constexpr int32_t RANGED_ATTACK_MAX_DISTANCE = 9;

inline bool TakesOrders(const UNIT& member) { return member.state < GROUP_ORDER_STATE_LIMIT; }

// Whether a walk or a stop of the group reaches the member.
inline bool FollowsGroupMoves(const GROUP& group, const UNIT& member) {
  return member.state < (group.IsRanged() ? GROUP_RANGED_MOVE_STATE_LIMIT : GROUP_ORDER_STATE_LIMIT);
}

inline int32_t AxisDistance(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
  const int32_t dx = std::abs(ax - bx), dy = std::abs(ay - by);
  return dx > dy ? dx : dy;
}

// The member walks `path` (already its own record) to (targetX, targetY).
inline void StartWalkOnPath(UNIT& member, int16_t path, uint8_t targetX, uint8_t targetY) {
  member.state = US_WALKING;
  member.ClearStateTargets();
  member.s.walk.targetX = targetX;
  member.s.walk.targetY = targetY;
  member.s.walk.path = path;
}
