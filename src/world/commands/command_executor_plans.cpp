// Commands of the build tools: placing a plan and the remove tool.
#include "world/commands/command_executor.h"
#include "world/definitions/house_type.h"
#include "world/plans/plan_pool.h"
#include "world/world.h"
#include "world/world_events.h"

namespace {

constexpr int32_t BYTE_VALUES = 256;

// The index of the plan the command added, or -1 when its parameters or the placement
// rules refuse it. A house site needs a house type; the other kinds keep the fourth
// parameter's byte (a road's extra value).
int16_t AddPlan(const COMMAND& command) {
  if (!g_plans || !IsCoordinate(command.p1) || !IsCoordinate(command.p2)) return NO_PLAN;
  if (!IsIndexBelow(command.p3, PLAN_KIND_LAST + 1) || command.p3 == PK_REMOVE_CHECK) return NO_PLAN;
  const uint8_t kind = static_cast<uint8_t>(command.p3);
  if (!IsIndexBelow(command.p4, kind == PK_HOUSE_SITE ? HOUSE_TYPE_COUNT : BYTE_VALUES)) return NO_PLAN;
  const uint8_t x = static_cast<uint8_t>(command.p1), y = static_cast<uint8_t>(command.p2);
  const uint8_t houseType = static_cast<uint8_t>(command.p4);
  if (!g_plans->CanPlace(command.player, kind, x, y, houseType)) return NO_PLAN;
  return g_plans->Add(command.player, x, y, kind, houseType);
}

// The computer player's builder waits for every answer to its plan commands, placed or not.
void PlacePlan(const COMMAND& command) {
  const int16_t plan = AddPlan(command);
  const bool placed = plan != NO_PLAN;
  if (placed) PlayCommandSound(command, SOUND_PLAN_PLACED);
  if (WorldIsComputerPlayer(command.player))
    WorldComputerPlanPlaced(command.player, static_cast<uint8_t>(command.p3), static_cast<uint8_t>(command.p1),
                            static_cast<uint8_t>(command.p2), placed, placed ? static_cast<uint16_t>(plan) : NO_FREE_PLAN);
}

void RemovePlan(const COMMAND& command) {
  if (!g_plans || !IsCoordinate(command.p1) || !IsCoordinate(command.p2)) return;
  g_plans->RemoveAt(command.player, static_cast<uint8_t>(command.p1), static_cast<uint8_t>(command.p2));
  PlayCommandSound(command, SOUND_COMMAND_DONE);
}

}  // namespace

void ExecutePlanCommand(const COMMAND& command) {
  if (command.code == CMD_PLACE_PLAN) PlacePlan(command);
  if (command.code == CMD_REMOVE_PLAN) RemovePlan(command);
}
