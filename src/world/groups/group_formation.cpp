// The formation: rows of `width` members behind the front row, laid out by the group's
// facing around the group position, where the leader stands; turns and width changes.
#include <cstdlib>

#include "world/groups/group.h"
#include "world/map/world_map.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace {

constexpr FORMATION_STEPS STEPS[8] = {
    {1, 0, 0, 1},    // N
    {1, 1, -1, 1},   // NE
    {0, 1, -1, 0},   // E
    {-1, 1, -1, -1}, // SE
    {-1, 0, 0, -1},  // S
    {-1, -1, 1, -1}, // SW
    {0, -1, 1, 0},   // W
    {1, -1, 1, 1},   // NW
};

// Members in these states and above follow their own business, not the formation.
constexpr uint8_t FORMATION_STATE_LIMIT = US_STORMING;

// One eighth from `now` towards `wanted` the way a unit turns: the shorter way round, a
// half turn clockwise from a lower facing and counter-clockwise from a higher one.
uint8_t OneEighthTowards(int now, int wanted) {
  bool back;
  if (now < wanted)
    back = std::abs(now + 8 - wanted) < std::abs(now - wanted);
  else
    back = !(std::abs(wanted + 8 - now) < std::abs(wanted - now));
  return static_cast<uint8_t>((now + (back ? 7 : 9)) & 7);
}

}  // namespace

const FORMATION_STEPS& FormationSteps(uint8_t facing) { return STEPS[facing & 7]; }

void GROUP::GetLeaderPosition(uint8_t* outX, uint8_t* outY) const {
  const UNIT* unit = LeaderUnit();
  *outX = unit ? unit->x : x;
  *outY = unit ? unit->y : y;
}

void GROUP::GetFormationOrigin(int* outX, int* outY) const {
  const FORMATION_STEPS& steps = FormationSteps(facing);
  *outX = x - steps.columnX * (width / 2);
  *outY = y - steps.columnY * (width / 2);
}

bool GROUP::ArrangeFormation() {
  int originX, originY;
  GetFormationOrigin(&originX, &originY);
  const FORMATION_STEPS& steps = FormationSteps(facing);
  const int perRow = width > 0 ? width : 1;
  bool inPlace = true;
  int k = 0;
  for (int position = 0; position < GROUP_MAX_MEMBERS; ++position) {
    if (members[position] == NO_GROUP_MEMBER) continue;
    const int column = k % perRow, row = k / perRow;
    ++k;
    UNIT* member = MemberAt(position);
    if (!member || member->state >= FORMATION_STATE_LIMIT) continue;
    const int slotX = originX + steps.columnX * column + steps.rowX * row;
    const int slotY = originY + steps.columnY * column + steps.rowY * row;
    if (!g_map->IsInsideSigned(slotX, slotY)) continue;
    if (member->x == slotX && member->y == slotY) {
      if (member->IsTurning() || !member->IsStanding()) {
        inPlace = false;
      } else if (member->facing != facing && !member->IsWalking()) {
        member->TurnTo(facing);
        inPlace = false;
      }
      continue;
    }
    if (!g_map->TileAt(static_cast<uint8_t>(slotX), static_cast<uint8_t>(slotY))->IsWalkable()) continue;
    if (member->IsWalking()) {
      inPlace = false;
    } else if (member->RouteTo(static_cast<uint8_t>(slotX), static_cast<uint8_t>(slotY), true, false)) {
      inPlace = false;  // a member whose way there fails stays where it is
    }
  }
  return inPlace;
}

bool GROUP::TurnLeft() {
  facing = static_cast<uint8_t>((facing + 7) & 7);
  return true;
}

bool GROUP::TurnRight() {
  facing = static_cast<uint8_t>((facing + 1) & 7);
  return true;
}

// The width a width change starts from: the one still pending, else the current one.
static int32_t WidthToChange(const GROUP& group) {
  return group.pendingOrder == GO_SET_WIDTH ? group.args[0] : group.width;
}

bool GROUP::Widen() {
  const int32_t w = WidthToChange(*this);
  if (w < count) SetPendingOrder(GO_SET_WIDTH, w + 1, 0, 0);
  return true;
}

bool GROUP::Narrow() {
  int32_t w = WidthToChange(*this);
  if (w != 0) --w;
  SetPendingOrder(GO_SET_WIDTH, w, 0, 0);
  return true;
}

void GROUP::SetWantedFacing(uint8_t newFacing) {
  wantedFacing = newFacing < 8 ? newFacing : GROUP_KEEP_FACING;
}

bool GROUP::TurnStep() {
  if (!ArrangeFormation()) return false;
  if (wantedFacing > 7) {
    wantedFacing = GROUP_KEEP_FACING;
    return false;
  }
  const int a = std::abs(wantedFacing - facing);
  if (a == 0) {
    wantedFacing = GROUP_KEEP_FACING;
    return false;
  }
  if (a == 1) {
    facing = wantedFacing;
    wantedFacing = GROUP_KEEP_FACING;
    return true;
  }
  facing = OneEighthTowards(facing, wantedFacing);
  return true;
}

void GROUP::SetFacingAndWidth(uint8_t newFacing, uint16_t newWidth) {
  facing = newFacing & 7;
  width = newWidth;
  ClampWidth();
  ChooseLeader();
}
