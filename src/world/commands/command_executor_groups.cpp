// Commands to military groups: those naming a soldier reach the soldier's group, the
// others name the group itself. Each ends in one of the group's order setters; the group's
// next turn carries the order out.
#include "world/commands/command_executor.h"
#include "world/groups/group_pool.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace {

constexpr int32_t KEEP_FACING = 255;
constexpr int32_t FACINGS = 8;

// The group named by p1 (or `parameter`) when it is in use and the command's player's.
GROUP* OwnGroup(const COMMAND& command, int32_t parameter) {
  if (!g_groups || !IsIndexBelow(parameter, GROUP_POOL::CAPACITY)) return nullptr;
  if (!g_groups->IsOwnGroup(parameter, command.player)) return nullptr;
  return g_groups->Get(static_cast<uint16_t>(parameter));
}

// The group of the soldier named by p1, when the soldier is the command's player's and
// its group is in use and the player's too.
GROUP* GroupOfOwnSoldier(const COMMAND& command) {
  if (!g_units || !g_groups || !IsIndexBelow(command.p1, UNIT_POOL::CAPACITY)) return nullptr;
  const uint16_t unit = static_cast<uint16_t>(command.p1);
  if (!g_units->IsOwnSoldier(unit, command.player)) return nullptr;
  GROUP* group = g_groups->GroupOf(*g_units->Get(unit));
  return group && group->owner == command.player ? group : nullptr;
}

// Group B (p2) takes over group A's (p1) members; a group cannot take itself over.
void LinkGroups(const COMMAND& command) {
  if (command.p1 == command.p2) return;
  GROUP* absorbed = OwnGroup(command, command.p1);
  GROUP* absorbing = OwnGroup(command, command.p2);
  if (absorbed && absorbing) absorbing->OrderLink(static_cast<uint16_t>(command.p1));
}

void Walk(GROUP& group, const COMMAND& command) {
  if (!IsCoordinate(command.p2) || !IsCoordinate(command.p3)) return;
  if (!IsIndexBelow(command.p4, FACINGS) && command.p4 != KEEP_FACING) return;
  group.OrderWalk(static_cast<uint8_t>(command.p2), static_cast<uint8_t>(command.p3), static_cast<uint8_t>(command.p4));
}

void AttackAt(GROUP& group, const COMMAND& command) {
  if (IsCoordinate(command.p2) && IsCoordinate(command.p3))
    group.OrderAttackAt(static_cast<uint8_t>(command.p2), static_cast<uint8_t>(command.p3));
}

void SoldierCommand(const COMMAND& command) {
  GROUP* group = GroupOfOwnSoldier(command);
  if (!group) return;
  switch (command.code) {
    case CMD_HALT: group->OrderHalt(); break;
    case CMD_SPLIT: group->OrderSplit(); break;
    case CMD_FEED: group->OrderFeed(); break;
    case CMD_STORM: group->OrderStorm(); break;
    default: break;
  }
}

void GroupCommand(const COMMAND& command) {
  GROUP* group = OwnGroup(command, command.p1);
  if (!group) return;
  switch (command.code) {
    case CMD_WALK: Walk(*group, command); break;
    case CMD_ATTACK_AT: AttackAt(*group, command); break;
    case CMD_TURN_LEFT: group->OrderTurnLeft(); break;
    case CMD_TURN_RIGHT: group->OrderTurnRight(); break;
    case CMD_WIDEN: group->OrderWiden(); break;
    case CMD_NARROW: group->OrderNarrow(); break;
    default: break;
  }
}

}  // namespace

void ExecuteGroupCommand(const COMMAND& command) {
  switch (command.code) {
    case CMD_HALT:
    case CMD_SPLIT:
    case CMD_FEED:
    case CMD_STORM: SoldierCommand(command); break;
    case CMD_LINK_GROUPS: LinkGroups(command); break;
    default: GroupCommand(command); break;
  }
}
