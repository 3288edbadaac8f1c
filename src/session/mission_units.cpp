// Mission keywords of units and soldier groups: single units, units near a store, groups
// placed in formation, and the last group's food, walk and attack orders.
#include "session/mission_keywords.h"
#include "session/mission_reader.h"
#include "session/mission_run.h"
#include "world/definitions/unit_type.h"
#include "world/groups/group.h"
#include "world/groups/group_pool.h"
#include "world/map/map_cursor.h"
#include "world/map/world_map.h"
#include "world/game_random.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace {

constexpr int32_t FIRST_SOLDIER = 14, LAST_SOLDIER = 23, FIRST_ANIMAL = 24;
constexpr uint8_t GROUP_FED_CONDITION = FED_CONDITION;
constexpr uint32_t CONDITION_SPREAD = 150, CONDITION_BASE = 104;
// How often the search for a member's tile may move on to a new centre before the member
// is given up; the search of the eight neighbours runs again from each centre.
constexpr int MEMBER_SEARCH_MOVES = 64;

bool IsFreeWalkable(uint8_t x, uint8_t y) {
  const MAP_TILE& tile = *g_map->TileAt(x, y);
  return tile.IsWalkable() && tile.unit == NO_TILE_UNIT;
}

// The first free walkable neighbour of the cursor in direction order 0-7; when none fits,
// the cursor moves on in the first direction it can and searches from there. Bounded.
bool FindMemberTile(MAP_CURSOR& cursor) {
  for (int move = 0; move < MEMBER_SEARCH_MOVES; ++move) {
    for (uint8_t direction = 0; direction < 8; ++direction) {
      if (!cursor.Step(direction)) continue;
      if (IsFreeWalkable(cursor.X(), cursor.Y())) return true;
      cursor.StepBack(direction);
    }
    bool moved = false;
    for (uint8_t direction = 0; direction < 8 && !moved; ++direction) moved = cursor.Step(direction) != 0;
    if (!moved) return false;
  }
  return false;
}

// The new member leaves the group of one it was made with and joins the leader's group.
void JoinLeaderGroup(GROUP& group, uint16_t unit) {
  UNIT& soldier = *g_units->Get(unit);
  int16_t own = soldier.t.soldier.group;
  if (own == static_cast<int16_t>(group.index)) return;
  const bool ownGroupOfOne = g_groups->IsGroup(own) && g_groups->Get(static_cast<uint16_t>(own))->count == 1;
  if (!ownGroupOfOne || !group.AddMember(unit)) return;
  g_groups->Delete(own);
}

void SetUnit(MISSION_RUN& run) {
  const int32_t type = run.Number(), x = run.Number(), y = run.Number();
  if (!run.HasPlayer() || !g_units || type < 0 || type >= UNIT_TYPE_COUNT || !MissionTileInside(x, y)) return;
  const uint8_t tx = static_cast<uint8_t>(x), ty = static_cast<uint8_t>(y);
  if (type >= FIRST_ANIMAL || IsFreeWalkable(tx, ty)) g_units->CreateUnit(static_cast<uint8_t>(type), run.Player(), tx, ty);
}

GROUP* LastGroup(const MISSION_RUN& run) {
  if (run.lastGroup == MISSION_NO_GROUP || !g_groups || !g_groups->IsGroup(run.lastGroup)) return nullptr;
  return g_groups->Get(run.lastGroup);
}

}  // namespace

uint16_t MISSION_READER::PlaceGroup(uint8_t soldierType, uint8_t player, int32_t x, int32_t y, int32_t facing,
                                    int32_t columns, int32_t count) {
  if (!g_units || !g_groups || !g_map || g_map->IsEmpty() || !g_mapCursor || !g_random) return MISSION_NO_GROUP;
  const uint8_t face = facing >= 0 && facing < 8 ? static_cast<uint8_t>(facing) : 0;
  const FORMATION_STEPS& steps = FormationSteps(face);
  const uint8_t condition = static_cast<uint8_t>(g_random->Next(CONDITION_SPREAD) + CONDITION_BASE);
  // A group needs a column to stand in; a count below one is the leader alone.
  if (columns < 1) columns = 1;
  if (columns > GROUP_MAX_MEMBERS) columns = GROUP_MAX_MEMBERS;
  if (count > GROUP_MAX_MEMBERS) count = GROUP_MAX_MEMBERS;
  const int32_t startX = x - (columns / 2) * steps.columnX, startY = y - (columns / 2) * steps.columnY;
  if (soldierType < FIRST_SOLDIER || soldierType > LAST_SOLDIER) return MISSION_NO_GROUP;
  if (!MissionTileInside(startX, startY)) return MISSION_NO_GROUP;
  if (!IsFreeWalkable(static_cast<uint8_t>(startX), static_cast<uint8_t>(startY))) return MISSION_NO_GROUP;
  const uint16_t leader = g_units->CreateUnit(soldierType, player, static_cast<uint8_t>(startX), static_cast<uint8_t>(startY));
  if (leader == NO_UNIT) return MISSION_NO_GROUP;
  UNIT& leaderUnit = *g_units->Get(leader);
  leaderUnit.condition = condition;
  leaderUnit.facing = face;
  const int16_t groupIndex = leaderUnit.t.soldier.group;
  if (!g_groups->IsGroup(groupIndex)) return MISSION_NO_GROUP;
  GROUP& group = *g_groups->Get(static_cast<uint16_t>(groupIndex));

  MAP_CURSOR& cursor = *g_mapCursor;
  cursor.SetPosition(static_cast<uint8_t>(startX), static_cast<uint8_t>(startY));
  for (int32_t i = 1; i < count; ++i) {
    const int32_t column = i % columns, row = i / columns;
    const int32_t tx = startX + column * steps.columnX + row * steps.rowX;
    const int32_t ty = startY + column * steps.columnY + row * steps.rowY;
    bool found = false;
    if (MissionTileInside(tx, ty)) {
      cursor.SetPosition(static_cast<uint8_t>(tx), static_cast<uint8_t>(ty));
      found = IsFreeWalkable(cursor.X(), cursor.Y());
    }
    if (!found) found = FindMemberTile(cursor);
    if (!found) break;  // no free ground within reach: the group stays as it is
    const uint16_t member = g_units->CreateUnit(soldierType, player, cursor.X(), cursor.Y());
    if (member == NO_UNIT) break;  // the unit pool is full
    UNIT& unit = *g_units->Get(member);
    unit.condition = condition;
    unit.facing = face;
    JoinLeaderGroup(group, member);
  }
  group.SetFacingAndWidth(face, static_cast<uint16_t>(columns));
  group.OrderHalt();
  return static_cast<uint16_t>(groupIndex);
}

void MISSION_READER::FeedGroup(uint16_t groupIndex) {
  if (!g_groups || !g_units || !g_groups->IsGroup(groupIndex)) return;
  const GROUP& group = *g_groups->Get(groupIndex);
  for (int k = 0; k < group.count && k < GROUP_MAX_MEMBERS; ++k) {
    const int16_t member = group.members[k];
    if (member == NO_GROUP_MEMBER || !g_units->IsUnit(member)) continue;
    g_units->Get(static_cast<uint16_t>(member))->condition = GROUP_FED_CONDITION;
  }
}

bool RunUnitKeyword(MISSION_RUN& run, uint16_t id) {
  switch (id) {
    case MK_SET_UNIT: SetUnit(run); break;
    case MK_SET_UNIT_BY_STOCK: {
      const int32_t type = run.Number();
      if (run.HasPlayer() && g_units && type >= 0 && type < UNIT_TYPE_COUNT)
        g_units->CreateUnitNearStore(static_cast<uint8_t>(type), run.Player());
      break;
    }
    case MK_SET_GROUP: {
      int32_t a[6];
      for (int32_t& value : a) value = run.Number();
      if (!run.HasPlayer() || a[0] < 0 || a[0] > 255) {
        run.lastGroup = MISSION_NO_GROUP;
        break;
      }
      run.lastGroup = MISSION_READER::PlaceGroup(static_cast<uint8_t>(a[0]), run.Player(), a[1], a[2], a[3], a[4], a[5]);
      break;
    }
    case MK_SET_GROUP_FOOD:
      if (LastGroup(run)) MISSION_READER::FeedGroup(run.lastGroup);
      break;
    case MK_SEND_GROUP: {
      GROUP* group = LastGroup(run);
      if (!group) break;  // the numbers are read only for a group
      const int32_t x = run.Number(), y = run.Number(), facing = run.Number();
      if (MissionTileInside(x, y))
        group->OrderWalk(static_cast<uint8_t>(x), static_cast<uint8_t>(y), facing >= 0 && facing < 8 ? static_cast<uint8_t>(facing) : GROUP_KEEP_FACING);
      break;
    }
    case MK_ATTACK_POSITION: {
      const int32_t x = run.Number(), y = run.Number();
      GROUP* group = LastGroup(run);
      if (group && MissionTileInside(x, y)) group->OrderAttackAt(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
      break;
    }
    default: break;
  }
  return true;
}
