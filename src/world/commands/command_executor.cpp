/*
 * Routes one command record to the executor for what its code reaches: a house, a group, the
 * session or a build plan. Only the player index is checked here; p1 to p4 pass on untouched, so
 * each executor has to validate them itself.
 */
#include "world/commands/command_executor.h"

#include "world/world_events.h"

void PlayCommandSound(const COMMAND& command, uint16_t sound) {
  if (WorldIsLocalPlayer(command.player)) WorldPlayEffect(sound);
}

void ExecuteCommand(const COMMAND& command) {
  // A record with player 8 or higher is dropped before its code is read.
  if (command.player >= COMMAND_PLAYERS) return;
  switch (command.code) {
    case CMD_TOGGLE_REPAIR:
    case CMD_EQUIP_SOLDIER:
    case CMD_DEMOLISH:
    case CMD_SCHOOL_TRAIN:
    case CMD_SCHOOL_CANCEL:
    case CMD_SCHOOL_QUEUE_ADD:
    case CMD_SCHOOL_QUEUE_REMOVE:
    case CMD_TOGGLE_STORE_ACCEPT:
    case CMD_ORDER_MORE:
    case CMD_ORDER_MORE_10:
    case CMD_ORDER_LESS:
    case CMD_ORDER_LESS_10:
    case CMD_TOGGLE_DELIVERIES: ExecuteHouseCommand(command); break;
    case CMD_HALT:
    case CMD_LINK_GROUPS:
    case CMD_SPLIT:
    case CMD_WALK:
    case CMD_ATTACK_AT:
    case CMD_FEED:
    case CMD_STORM:
    case CMD_TURN_LEFT:
    case CMD_TURN_RIGHT:
    case CMD_WIDEN:
    case CMD_NARROW: ExecuteGroupCommand(command); break;
    case CMD_SET_DISTRIBUTION:
    case CMD_SET_ALLIANCE:
    case CMD_PLAYER_LEFT: ExecuteSessionCommand(command); break;
    case CMD_PLACE_PLAN:
    case CMD_REMOVE_PLAN: ExecutePlanCommand(command); break;
    default: break;  // 0, 2, 6, above 31, and executed records
  }
}
