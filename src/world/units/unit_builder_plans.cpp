// Builders taking work: an idle builder picks the nearest plan nobody has taken (or else a
// house that needs building or repair), walks to it, and at the plan's tile turns the plan
// into work on the tile or into a house site.
#include "world/definitions/house_type.h"
#include "world/map/world_map.h"
#include "world/plans/plan_pool.h"
#include "world/searches/house_site_check.h"
#include "world/terrain/terrain_editor.h"
#include "world/units/unit_builder_work.h"
#include "world/units/unit_pool.h"
#include "world/units/unit_world_links.h"
#include "world/world_events.h"

namespace {

// The ware each kind of tile work asks a serf to bring to the tile.
constexpr uint8_t ROAD_WARE = 1;
constexpr uint8_t VINEYARD_WARE = 2;

// The builder starts work of `kind` on the tile it stands on.
void StartTileWork(UNIT& builder, uint8_t kind, uint8_t countdown) {
  builder.SetState(US_WORKING);
  builder.SetSubState(USS_BUILDER_PLAN_WORK);
  builder.t.builder.workKind = kind;
  builder.t.builder.workCountdown = countdown;
  builder.animStep = 0;
}

// The work waits for a ware brought to the builder's tile; false when no job could be made.
bool AskForWare(UNIT& builder, uint8_t ware) {
  builder.t.builder.target = g_jobs ? g_jobs->AddSiteDemand(builder.x, builder.y, builder.owner, ware) : NO_JOB;
  return builder.t.builder.target != NO_JOB;
}

void RemovePlan(int16_t plan) {
  int16_t index = plan;
  g_plans->Remove(index);
}

// The builder stands on the door tile of a planned house: the site is checked again (the
// ground may have changed since the plan was made), the house record is created as a site
// and its footprint marked, and the levelling begins. False when the builder must idle.
bool StartSite(UNIT& builder, const PLAN& plan) {
  const uint8_t houseType = plan.houseType;
  builder.t.builder.houseType = houseType;
  if (houseType >= HOUSE_TYPE_COUNT || !CheckHouseSite(plan.x, plan.y, houseType, builder.owner, nullptr)) {
    if (WorldIsComputerPlayer(builder.owner)) WorldComputerRestartProject(builder.owner, 0, 0, 0);
    return false;
  }
  const HOUSE_TYPE& type = g_houseTypes[houseType];
  const uint8_t houseX = static_cast<uint8_t>(plan.x - type.entranceX);
  const uint8_t houseY = static_cast<uint8_t>(plan.y - type.entranceY);
  const int16_t house = g_houses ? g_houses->CreateHouse(houseX, houseY, houseType, builder.owner) : NO_HOUSE;
  if (house == NO_HOUSE) return false;
  builder.SetState(US_WORKING);
  builder.SetSubState(USS_BUILDER_HOUSE_WORK);
  builder.t.builder.levelHeight =
      static_cast<uint8_t>(g_terrainEditor ? g_terrainEditor->AverageSiteHeight(houseX, houseY, houseType) : 0);
  builder.t.builder.cellsToLevel = FirstLevelCounter(type);
  builder.t.builder.workKind = BUILDER_LEVELLING;
  builder.t.builder.workCountdown = 0;
  builder.t.builder.target = house;
  if (WorldIsComputerPlayer(builder.owner)) WorldComputerSetProjectHouse(builder.owner, house);
  if (g_terrainEditor) g_terrainEditor->MarkFootprint(houseType, builder.owner, houseX, houseY, true);
  return true;
}

// The plan becomes work; false when the builder has nothing to do after all.
bool TakeUpPlan(UNIT& builder, int16_t planIndex) {
  const PLAN plan = *g_plans->Get(planIndex);
  switch (plan.kind) {
    case PK_ROAD:
      // A road already lies there (laid at a house door, say): the plan has nothing left
      // to build, and left in place with its builder mark no builder would ever take it.
      RemovePlan(planIndex);
      if (g_map->TileAt(builder.x, builder.y)->HasRoad()) return false;
      StartTileWork(builder, BUILDER_ROAD_BASE, ROAD_BASE_TICKS);
      return AskForWare(builder, ROAD_WARE);
    case PK_HOUSE_SITE:
      RemovePlan(planIndex);
      return StartSite(builder, plan);
    case PK_FIELD:
      RemovePlan(planIndex);
      StartTileWork(builder, BUILDER_FIELD, FIELD_TICKS);
      return true;
    case PK_WINE_FIELD:
      RemovePlan(planIndex);
      StartTileWork(builder, BUILDER_VINEYARD_GROUND, VINEYARD_TICKS);
      return AskForWare(builder, VINEYARD_WARE);
    default:
      // No other kind is ever placed; a stray one is dropped.
      RemovePlan(planIndex);
      return false;
  }
}

}  // namespace

bool UNIT_POOL::FindBuilderWork(uint16_t index, UNIT& builder) {
  const uint16_t planIndex = g_plans ? g_plans->NearestFreePlan(builder.owner, builder.x, builder.y) : NO_FREE_PLAN;
  if (planIndex != NO_FREE_PLAN) {
    const PLAN plan = *g_plans->Get(planIndex);
    if (builder.RouteTo(plan.x, plan.y, true, false)) {
      builder.t.builder.target = static_cast<int16_t>(planIndex);
      g_plans->SetBuilderMark(static_cast<int16_t>(planIndex));
      builder.SetSubState(USS_BUILDER_TO_PLAN);
      builder.StartTimedAction(TIMED_ACTION_BUILDER_SETS_OUT, BUILDER_SETS_OUT_TICKS);
      return true;
    }
    // A plan no builder can reach is dropped.
    if (plan.kind == PK_HOUSE_SITE && WorldIsComputerPlayer(builder.owner))
      WorldComputerRestartProject(builder.owner, plan.houseType, plan.x, plan.y);
    RemovePlan(static_cast<int16_t>(planIndex));
  }
  if (!g_houses) return false;
  const int16_t house = g_houses->FindNearestBuildWork(builder.owner, builder.x, builder.y);
  return house != NO_HOUSE && StartHouseWork(index, house);
}

bool UNIT_POOL::StartHouseWork(uint16_t index, int16_t house) {
  UNIT& builder = *Get(index);
  const HOUSE* target = HouseOrNull(house);
  if (!builder.IsBuilder() || !target || target->owner != builder.owner) return false;
  if (builder.IsWalking()) builder.FreePath();
  builder.SetState(US_WORKING);
  builder.SetSubState(USS_BUILDER_HOUSE_WORK);
  builder.t.builder.houseType = target->type;
  builder.t.builder.workKind = BUILDER_BUILDING;
  builder.t.builder.workCountdown = 0;
  builder.t.builder.target = house;
  builder.StartTimedAction(TIMED_ACTION_BUILDER_SETS_OUT, BUILDER_SETS_OUT_TICKS);
  DoWork(index, builder);
  return true;
}

void UNIT_POOL::ArriveAtPlan(uint16_t index, UNIT& builder) {
  const int16_t planIndex = builder.t.builder.target;
  builder.t.builder.target = NO_JOB_INDEX;
  if (!g_plans || !g_plans->IsPlan(planIndex) || !TakeUpPlan(builder, planIndex)) {
    builder.StopAndIdle();
    return;
  }
  DoWork(index, builder);
}
