// Units on the map: the position between the two tiles of a step (with the sidestep of a
// swap), the walk, work and dying animations in the owner's colours, the carried ware or
// item, the group leader's banner and the timed-action icon above the head. The body
// picture drawn is written to the unit (UNIT::lastSprite).
#include <algorithm>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_bob_list.h"
#include "view/object_renderer.h"
#include "world/definitions/sine_table.h"
#include "world/definitions/unit_type.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace {

constexpr int ACTION_WALK = 0;
constexpr int ACTION_WORK = 1;
constexpr int ACTION_DIE = 3;
constexpr int ACTION_BANNER = 8;  // also the "carrying nothing" row of citizens
constexpr int ICON_Y = -60;
// The picture a standing unit shows of its walk animation, by facing.
constexpr uint16_t IDLE_FRAME[UNIT_DIRECTION_COUNT] = {3, 2, 2, 1, 6, 7, 6, 6};

// The sidestep of a swap: half a sine wave across the step, sideways to the facing.
void ApplySidestep(uint8_t facing, uint16_t progress, int32_t& x, int32_t& y) {
  const int32_t s = SINE_TABLE[std::min<int>(progress / 4, SINE_TABLE_STEPS)];
  static constexpr int8_t DX[UNIT_DIRECTION_COUNT] = {-1, -1, 0, 1, 1, 1, 0, -1};
  static constexpr int8_t DY[UNIT_DIRECTION_COUNT] = {0, -1, -1, -1, 0, 1, 1, 1};
  x += DX[facing] * s;
  y += DY[facing] * s;
}

// The action row a unit names by byte, with its default when the byte is 255 (and for a
// row beyond the type's table, from a bad savegame).
int ActionRow(uint8_t byte, int fallback) { return byte < UNIT_ACTION_COUNT ? byte : fallback; }

}  // namespace

void GFX_MAP_RENDERER::DrawUnit(int32_t x, int32_t y, uint16_t unit) {
  if (!g_units || !g_units->IsUnit(unit)) return;
  UNIT& u = *g_units->Get(unit);
  if (u.state > US_DYING || u.type >= UNIT_TYPE_COUNT) return;
  if (unitDrawnHook) unitDrawnHook(unit);
  if (u.state == US_DOORWAY) {
    x += u.s.doorway.doorX;
    y += u.s.doorway.doorY;
  }
  const uint8_t facing = u.facing & 7;
  const UNIT_TYPE& type = g_unitTypes[u.type];
  const bool moving = u.stepProgress > 0;
  bool walkAnimation;
  if (moving) {
    x += (u.offsetX * u.stepProgress) >> 8;
    y += (u.offsetY * u.stepProgress) >> 8;
    if (u.swapFlag) ApplySidestep(facing, u.stepProgress, x, y);
    walkAnimation = u.state != US_STORMING;
  } else {
    walkAnimation = u.wantedFacing != NO_FACING || u.state < US_ATTACK_HOUSE;
  }
  if (u.state == US_DYING) {
    DrawFrame(units_, type.Animation(ACTION_DIE, facing), u.animStep, x, y, nullptr);
    return;
  }
  const bool leader = u.IsSoldier() && u.t.soldier.leader != 0;
  const bool bannerBehind = facing >= 3 && facing <= 6;
  if (leader && bannerBehind) DrawBanner(u, x, y);
  if (walkAnimation)
    DrawWalkingBody(u, x, y, moving);
  else
    DrawWorkingBody(u, x, y);
  if (u.actionCode != NO_TIMED_ACTION && units_)
    if (const GFX_BOB* icon = units_->Get(UNIT_ACTION_ICONS + 8 * u.actionCode + u.actionTicks % 8))
      icon->Draw(&clip_, x, y + ICON_Y);
  if (leader && !bannerBehind) DrawBanner(u, x, y);
}

void GFX_MAP_RENDERER::DrawBanner(const UNIT& u, int32_t x, int32_t y) {
  const uint8_t owner = u.owner < PLAYER_REMAPS ? u.owner : 0;
  // The banner of the group shown on the unit page flashes between the two shifted remaps.
  const uint8_t* remap = u.t.soldier.group == selectedGroup && selectedGroup != -1 ? shiftedRemaps[owner][tick_ % 2]
                                                                                   : OwnerRemap(u.owner);
  DrawFrame(units_, g_unitTypes[u.type].Animation(ACTION_BANNER, u.facing & 7), tick_, x, y, remap);
}

void GFX_MAP_RENDERER::DrawWalkingBody(UNIT& u, int32_t x, int32_t y, bool moving) {
  const uint8_t facing = u.facing & 7;
  const UNIT_TYPE& type = g_unitTypes[u.type];
  // A moving unit counts as walking whatever its state.
  const uint8_t state = moving ? static_cast<uint8_t>(US_WALKING) : u.state;
  const uint32_t frame = state != US_IDLE ? u.animStep : IDLE_FRAME[facing];
  u.lastSprite = DrawFrame(units_, type.Animation(ACTION_WALK, facing), frame, x, y, OwnerRemap(u.owner));
  if (type.secondLayer == 0) return;
  if (u.IsSerf() && u.t.serf.ware != NO_CARRIED_WARE) {
    if (u.t.serf.ware < WARE_COUNT)
      DrawFrame(units_, g_carriedWareAnimations[u.t.serf.ware * UNIT_DIRECTION_COUNT + facing], u.animStep, x, y, nullptr);
    return;
  }
  DrawFrame(units_, type.Animation(ActionRow(u.carriedAnimation, ACTION_BANNER), facing), frame, x, y, nullptr);
}

void GFX_MAP_RENDERER::DrawWorkingBody(UNIT& u, int32_t x, int32_t y) {
  const ANIMATION& animation = g_unitTypes[u.type].Animation(ActionRow(u.workAnimation, ACTION_WORK), u.facing & 7);
  u.lastSprite = DrawFrame(units_, animation, u.animStep, x, y, OwnerRemap(u.owner));
}
