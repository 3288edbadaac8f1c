// Dying (state 9): the unit plays its dying animation once, keeping its tile, and is then
// removed with the full clean-up of a death.
#include "world/definitions/unit_type.h"
#include "world/units/unit_combat_rules.h"
#include "world/units/unit_pool.h"
#include "world/world.h"
#include "world/world_events.h"

void UNIT::Die() {
  if (state == US_DYING) return;  // a unit dies once
  if (IsWalking()) FreePath();
  state = US_DYING;
  const uint16_t frames = type < UNIT_TYPE_COUNT && facing < UNIT_DIRECTION_COUNT
                              ? g_unitTypes[type].Animation(DYING_ANIMATION_ROW, facing).frameCount
                              : 0;
  // A type without a dying animation is removed at its next turn.
  s.dying.ticksLeft = frames > 0 ? static_cast<uint16_t>(frames - 1) : 0;
  animStep = 0;
  WorldPlayUnitSpeech(type, SPEECH_DEATH, x, y);
}

void UNIT_POOL::UpdateDying(uint16_t index) {
  UNIT& unit = *Get(index);
  if (unit.s.dying.ticksLeft > 0) {
    --unit.s.dying.ticksLeft;
    ++unit.animStep;
    return;
  }
  KillUnit(index);
}
