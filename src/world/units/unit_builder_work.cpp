// Builders at work (state 8): one tick of the work on a plan's tile (roads, fields,
// vineyards; sub-state 4) or on a house (levelling its site, building or repairing it;
// sub-state 5). The tile changes at fixed countdown values.
#include "sys/rect.h"
#include "world/definitions/house_type.h"
#include "world/definitions/unit_type.h"
#include "world/houses/house.h"
#include "world/map/world_map.h"
#include "world/terrain/terrain_editor.h"
#include "world/units/unit_builder_work.h"
#include "world/units/unit_pool.h"
#include "world/units/unit_world_links.h"
#include "world/world_events.h"

namespace {

// Overlay pictures of a road in the making (even: no road yet) and the terrain of a
// vineyard's ground.
constexpr uint8_t OVERLAY_DUG = 2;
constexpr uint8_t OVERLAY_DUG_DEEP = 4;
constexpr uint8_t OVERLAY_GRAVEL = 6;
constexpr uint8_t OVERLAY_GRAVEL_FLAT = 8;
constexpr uint8_t VINEYARD_TERRAIN = 55;
// Countdown values at which the tile changes.
constexpr uint8_t ROAD_BASE_FIRST_CHANGE = 20;
constexpr uint8_t ROAD_BASE_SECOND_CHANGE = 10;
constexpr uint8_t ROAD_LAID_AT = 5;
constexpr uint8_t FIELD_FIRST_CHANGE = 60;
constexpr uint8_t FIELD_SECOND_CHANGE = 30;
constexpr uint8_t FIELD_DONE_AT = 5;
constexpr uint8_t VINEYARD_CHANGE_AT = 5;
// The element that marks a levelled footprint cell until the house takes the footprint.
constexpr uint8_t LEVELLED_SITE_ELEMENT = 61;
// A build step every eleventh animation step, at steps 4, 15, 26, ...
constexpr uint16_t BUILD_STEP_EVERY = 11;
constexpr uint16_t BUILD_STEP_PHASE = 4;

// The sound of the builder's animation at its current frame, when the type gives one.
void PlayBuilderSound(const UNIT& builder) {
  if (builder.workAnimation >= UNIT_ACTION_COUNT || builder.type >= UNIT_TYPE_COUNT) return;
  const UNIT_TYPE& def = g_unitTypes[builder.type];
  const ANIMATION& animation = def.Animation(builder.workAnimation, builder.facing);
  if (animation.frameCount == 0) return;
  const uint8_t sound = def.frameSounds.Find(static_cast<uint16_t>(builder.animStep % animation.frameCount));
  if (sound != NO_FRAME_SOUND) WorldPlaySoundAt(sound, builder.x, builder.y);
}

// One counting tick shows the next frame of the row and its sound.
void CountingTick(UNIT& builder, uint8_t animation) {
  builder.workAnimation = animation;
  ++builder.animStep;
  PlayBuilderSound(builder);
}

// The overlay picture of the builder's tile, redrawn with the 3 x 3 square around it.
void ShowOverlay(const UNIT& builder, uint8_t piece) {
  g_map->TileAt(builder.x, builder.y)->SetOverlay(piece, 0);
  g_map->RecomputeRect(RECT{builder.x - 1, builder.y - 1, builder.x + 2, builder.y + 2}, ALL_PLAYERS);
}

// A first phase ends with the wait for its ware; once the ware has come (the serf drops
// the builder's job) the second phase starts.
void EndFirstPhase(UNIT& builder, uint8_t nextKind, uint8_t nextTicks, uint8_t waitingAction) {
  if (builder.t.builder.target == NO_JOB_INDEX) {
    builder.t.builder.workKind = nextKind;
    builder.t.builder.workCountdown = nextTicks;
    builder.animStep = 0;
    builder.workAnimation = BUILDER_ANIMATION_SECOND_PHASE;
    builder.actionCode = NO_TIMED_ACTION;
  } else if (builder.actionCode == NO_TIMED_ACTION) {
    builder.StartTimedAction(waitingAction, WAITING_FOR_WARE_TICKS);
  }
}

void RoadBaseTick(UNIT& builder, uint8_t countdown) {
  if (countdown == ROAD_BASE_FIRST_CHANGE) ShowOverlay(builder, OVERLAY_DUG);
  if (countdown == ROAD_BASE_SECOND_CHANGE) ShowOverlay(builder, OVERLAY_DUG_DEEP);
  CountingTick(builder, BUILDER_ANIMATION_GROUND);
}

void RoadTopTick(UNIT& builder, uint8_t countdown) {
  if (countdown == ROAD_LAID_AT) g_terrainEditor->PlaceRoad(builder.x, builder.y, builder.owner);
  if (countdown == ROAD_BASE_FIRST_CHANGE) ShowOverlay(builder, OVERLAY_GRAVEL);
  if (countdown == ROAD_BASE_SECOND_CHANGE) ShowOverlay(builder, OVERLAY_GRAVEL_FLAT);
  CountingTick(builder, builder.workAnimation);
}

void FieldTick(UNIT& builder, uint8_t countdown) {
  if (countdown == FIELD_FIRST_CHANGE) ShowOverlay(builder, OVERLAY_DUG);
  if (countdown == FIELD_SECOND_CHANGE) ShowOverlay(builder, OVERLAY_DUG_DEEP);
  if (countdown == FIELD_DONE_AT) g_terrainEditor->SetField(builder.owner, FIELD_CROP, builder.x, builder.y);
  CountingTick(builder, BUILDER_ANIMATION_GROUND);
}

void VineyardGroundTick(UNIT& builder, uint8_t countdown) {
  if (countdown == VINEYARD_CHANGE_AT) {
    g_map->SetTerrain(builder.x, builder.y, 0, VINEYARD_TERRAIN);
    g_map->TileAt(builder.x, builder.y)->SetRotation(0);
  }
  CountingTick(builder, BUILDER_ANIMATION_GROUND);
}

void VineyardVinesTick(UNIT& builder, uint8_t countdown) {
  if (countdown == VINEYARD_CHANGE_AT) g_terrainEditor->SetField(builder.owner, FIELD_WINE, builder.x, builder.y);
  CountingTick(builder, builder.workAnimation);
}

// The tile under the builder is levelled: half way to the site's height, the door gets
// its road, and a footprint cell is marked as levelled ground.
void LevelTile(UNIT& builder, const HOUSE& house) {
  const uint8_t x = builder.x, y = builder.y;
  MAP_TILE& tile = *g_map->TileAt(x, y);
  g_map->SetHeight(x, y, static_cast<uint8_t>((tile.height + builder.t.builder.levelHeight) / 2));
  if (house.IsDoorTile(x, y) && !tile.HasRoad()) g_terrainEditor->PlaceRoad(x, y, builder.owner);
  RECT square{x, y, x + 2, y + 2};
  g_map->SmoothRect(square);
  // A builder that could not reach its cell levels where it stands, which may lie
  // outside the house's plan grid: such a tile is no footprint cell.
  const int column = x - house.x + PLAN_GRID_CENTRE, row = y - house.y + PLAN_GRID_CENTRE;
  if (column < 0 || row < 0 || column >= PLAN_GRID_SIZE || row >= PLAN_GRID_SIZE) return;
  if (!(house.Type().PlanCell(column, row) & PLAN_FOOTPRINT)) return;
  tile.element = LEVELLED_SITE_ELEMENT;
  g_map->RecomputeMoveFlags(RECT{x, y, x + 2, y + 2});
}

}  // namespace

uint8_t FirstLevelCounter(const HOUSE_TYPE& type) {
  const int cells = type.CountCells(PLAN_LEVEL);
  return cells == 0 ? LEVELLING_DONE : static_cast<uint8_t>(cells - 1);
}

// The walk to a work cell is over: the work goes on from where it stopped.
void UNIT_POOL::ArriveAtWorkCell(uint16_t index, UNIT& builder) {
  builder.SetState(US_WORKING);
  DoWork(index, builder);
}

void UNIT_POOL::DoWork(uint16_t index, UNIT& builder) {
  if (builder.subState == USS_BUILDER_HOUSE_WORK)
    DoHouseWork(index, builder);
  else
    DoTileWork(builder);
}

// Sub-state 4: the work on the builder's own tile.
void UNIT_POOL::DoTileWork(UNIT& builder) {
  UNIT_BUILDER_DATA& work = builder.t.builder;
  const uint8_t kind = work.workKind;
  if (work.workCountdown == 0) {
    switch (kind) {
      case BUILDER_ROAD_BASE:
        EndFirstPhase(builder, BUILDER_ROAD_TOP, ROAD_TOP_TICKS, TIMED_ACTION_WAITING_FOR_ROAD_WARE);
        return;
      case BUILDER_VINEYARD_GROUND:
        EndFirstPhase(builder, BUILDER_VINEYARD_VINES, VINEYARD_TICKS, TIMED_ACTION_WAITING_FOR_VINEYARD_WARE);
        return;
      default:
        builder.StopAndIdle();  // done, or work of no known kind
        return;
    }
  }
  const uint8_t countdown = --work.workCountdown;
  switch (kind) {
    case BUILDER_ROAD_BASE: RoadBaseTick(builder, countdown); break;
    case BUILDER_ROAD_TOP: RoadTopTick(builder, countdown); break;
    case BUILDER_FIELD: FieldTick(builder, countdown); break;
    case BUILDER_VINEYARD_GROUND: VineyardGroundTick(builder, countdown); break;
    case BUILDER_VINEYARD_VINES: VineyardVinesTick(builder, countdown); break;
    default: builder.StopAndIdle(); break;
  }
}

// Sub-state 5: the house the builder levels, builds or repairs.
void UNIT_POOL::DoHouseWork(uint16_t index, UNIT& builder) {
  HOUSE* house = HouseOrNull(builder.t.builder.target);
  if (!house || house->owner != builder.owner) {
    builder.StopAndIdle();
    return;
  }
  if (builder.t.builder.workKind == BUILDER_LEVELLING)
    LevelSite(builder, *house);
  else if (builder.t.builder.workKind == BUILDER_BUILDING)
    BuildHouse(index, builder, *house);
  else
    builder.StopAndIdle();
}

void UNIT_POOL::LevelSite(UNIT& builder, HOUSE& house) {
  UNIT_BUILDER_DATA& work = builder.t.builder;
  if (work.workCountdown == 0) {
    if (work.cellsToLevel == LEVELLING_DONE) {
      house.StartConstruction();
      builder.StopAndIdle();
      return;
    }
    uint8_t cellX, cellY;
    house.DoorTile(cellX, cellY);
    if (house.Type().NthLevelCell(cellX, cellY, work.cellsToLevel)) {
      // Unreachable, the builder levels where it stands.
      builder.RouteTo(cellX, cellY, true, false);
      work.workCountdown = LEVEL_CELL_TICKS;
    }
    work.cellsToLevel = work.cellsToLevel == 0 ? LEVELLING_DONE : static_cast<uint8_t>(work.cellsToLevel - 1);
    return;
  }
  if (--work.workCountdown == 0) LevelTile(builder, house);
  CountingTick(builder, BUILDER_ANIMATION_GROUND);
}

void UNIT_POOL::BuildHouse(uint16_t, UNIT& builder, HOUSE& house) {
  UNIT_BUILDER_DATA& work = builder.t.builder;
  if (work.workCountdown == 0) {
    if (!house.NeedsBuildWork()) {
      builder.StopAndIdle();
      return;
    }
    uint8_t cellX = house.x, cellY = house.y;
    if (!house.Type().RandomWorkCell(cellX, cellY)) {
      builder.StopAndIdle();
      return;
    }
    if ((cellX != builder.x || cellY != builder.y) && !builder.RouteTo(cellX, cellY, true, false)) {
      builder.StopAndIdle();
      return;
    }
    work.workCountdown = BUILD_PERIOD_TICKS;
    return;
  }
  if (work.workCountdown == BUILD_PERIOD_TICKS) {
    builder.facing = g_map->DirectionToHouseTile(house.x, house.y, builder.x, builder.y);
    builder.wantedFacing = NO_FACING;
  }
  --work.workCountdown;
  CountingTick(builder, BUILDER_ANIMATION_BUILDING);
  if (builder.animStep % BUILD_STEP_EVERY == BUILD_STEP_PHASE && house.NeedsBuildWork() && !house.BuildStep())
    builder.StopAndIdle();
}
