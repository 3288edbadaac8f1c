// The storm: foot soldiers charge straight ahead row by row, the front row first, a new
// row every few group turns.
#include "world/definitions/unit_type.h"
#include "world/game_random.h"
#include "world/groups/group.h"
#include "world/groups/group_rules.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace {

constexpr uint16_t TURNS_BETWEEN_ROWS = 2;
// Each stormer runs 7 to 12 steps.
constexpr uint16_t STORM_MIN_STEPS = 7;
constexpr uint16_t STORM_STEP_SPREAD = 6;
constexpr int STORM_ANIMATION_ROW = 2;
constexpr uint8_t STORM_START_ANIMATION = 0;

// A random first frame of the storm animation, so the row does not run in step.
uint16_t RandomStormFrame(uint8_t type) {
  if (type >= UNIT_TYPE_COUNT) return 0;
  const uint16_t frames = g_unitTypes[type].Animation(STORM_ANIMATION_ROW, 0).frameCount;
  return frames > 0 ? g_random->Next(frames) : 0;
}

void StartStorming(uint16_t index, UNIT& member) {
  if (member.IsWalking()) member.FreePath();
  member.state = US_STORMING;
  member.s.storm.charging = 0;
  member.s.storm.stepsLeft = static_cast<uint16_t>(g_random->Next(STORM_STEP_SPREAD) + STORM_MIN_STEPS);
  member.wantedFacing = NO_FACING;
  member.workAnimation = STORM_START_ANIMATION;
  member.carriedAnimation = NO_ANIMATION_ROW;
  member.animStep = RandomStormFrame(member.type);
  // A member that cannot leave its tile this way keeps storming; its own storm step stops it.
  if (!member.IsStanding() || !g_units->IsSteppable(member, member.facing)) return;
  if (g_units->StepUnit(index, member.facing))
    member.AdvanceStep();
  else
    member.StopAndIdle();
}

}  // namespace

void GROUP::StormRow() {
  state.storm.turnsToNextRow = TURNS_BETWEEN_ROWS;
  if (width == 0) return;
  for (int position = 0; position < GROUP_MAX_MEMBERS; ++position) {
    UNIT* member = MemberAt(position);
    if (!member || position / width != state.storm.row || !TakesOrders(*member)) continue;
    StartStorming(static_cast<uint16_t>(members[position]), *member);
  }
}

bool GROUP::ContinueStorm() {
  if (state.storm.turnsToNextRow > 0) {
    --state.storm.turnsToNextRow;
    return false;
  }
  if (width == 0 || count / width <= state.storm.row) return true;
  ++state.storm.row;
  StormRow();
  return false;
}
