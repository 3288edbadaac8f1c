// Commands that change the player's record in the session: the ware distribution limits,
// the alliances, and the host's entry that a player has left the network game.
#include "world/commands/command_executor.h"
#include "world/definitions/house_type.h"
#include "world/houses/house.h"
#include "world/world_events.h"

namespace {

// The distribution sliders run from 0 to 5.
constexpr uint8_t DISTRIBUTION_MAXIMUM = 5;

void SetDistribution(const COMMAND& command) {
  if (!IsIndexBelow(command.p1, HOUSE_TYPE_COUNT) || !IsIndexBelow(command.p2, WARE_KINDS)) return;
  uint8_t value = static_cast<uint8_t>(command.p3 & 0xFF);
  if (value > DISTRIBUTION_MAXIMUM) value = DISTRIBUTION_MAXIMUM;
  WorldSetDistributionLimit(command.player, static_cast<uint8_t>(command.p1), static_cast<uint8_t>(command.p2), value);
}

void SetAlliance(const COMMAND& command) {
  if (!IsIndexBelow(command.p1, COMMAND_PLAYERS)) return;
  const uint8_t other = static_cast<uint8_t>(command.p1);
  WorldSetAlliance(command.player, other, command.p2);
  if (WorldIsLocalPlayer(command.player) || WorldIsLocalPlayer(other)) WorldRefreshMessageWindow();
}

}  // namespace

void ExecuteSessionCommand(const COMMAND& command) {
  if (command.code == CMD_SET_DISTRIBUTION) SetDistribution(command);
  if (command.code == CMD_SET_ALLIANCE) SetAlliance(command);
  // The world reads whether a player is active (idle units take jobs, groups move): that
  // changes here, at the sync tick that runs the host's entry, on every machine alike.
  if (command.code == CMD_PLAYER_LEFT) WorldPlayerLeft(command.player);
}
