// Gatherers send their worker out to a resource tile found around the house: trees to fell
// or places to plant, fields and vineyards to work, rock to quarry.
#include "world/world_events.h"
#include "world/definitions/house_type.h"
#include "world/game_random.h"
#include "world/houses/house.h"
#include "world/houses/house_pool.h"
#include "world/houses/house_work_tables.h"
#include "world/map/map_cursor.h"
#include "world/map/world_map.h"
#include "world/searches/resource_search.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace {

// Picks a resource tile for a house and sends one worker out to it. SendGatherer waits out a retry
// countdown, asks FindWorker for a unit, searches from the front tile and draws one hit at random.
// SendWorkerTo then writes the trip into both the unit and the house, with the animation row from
// GatheringAction. GathererReturned ends the trip by marking the worker present again.
constexpr uint8_t WOODCUTTER_TYPE = 1;
constexpr uint8_t FARMER_TYPE = 4;
constexpr uint8_t ELEMENT_RIPE_CROP = 59;
constexpr uint8_t ACTION_PLANT = 9;
constexpr uint8_t ACTION_FELL = 10;
constexpr uint8_t ACTION_VINEYARD = 11;
constexpr uint8_t FACING_NONE = 255;
constexpr uint8_t FACING_DEFAULT_FELL = 7;

// A woodcutter fells from a tile beside the tree: west, north-west or north of it, or from
// the tree's own tile; the facing then points at the tree.
uint8_t ChooseFellingSpot(uint8_t& targetX, uint8_t& targetY) {
  static constexpr uint8_t STEP[4] = {DIR_W, DIR_NW, DIR_N, 255};
  MAP_CURSOR& cursor = *g_mapCursor;
  cursor.SetPosition(targetX, targetY);
  const uint16_t d = g_random->Next(4);
  // Draw 3, or a step the cursor refuses, keeps the tree's own tile as the target. The 255 entry
  // is tested first so that it never reaches Step as a direction.
  if (STEP[d] == 255 || !cursor.Step(STEP[d])) return FACING_DEFAULT_FELL;
  if (g_map->TileAt(cursor.X(), cursor.Y())->IsWalkable()) {
    targetX = cursor.X();
    targetY = cursor.Y();
    // Draw 0 (west) gives facing 1, draw 1 (north-west) gives 3 and draw 2 (north) gives 5.
    return static_cast<uint8_t>(2 * d + 1);
  }
  cursor.StepBack(STEP[d]);
  return FACING_DEFAULT_FELL;
}

// For a woodcutter the kind decides between felling and planting; for a farmer the kind is ignored
// and the target tile decides.
uint8_t GatheringAction(uint8_t workerType, uint8_t kind, uint8_t targetX, uint8_t targetY) {
  if (workerType == WOODCUTTER_TYPE) return kind == 0 ? ACTION_FELL : kind == 1 ? ACTION_PLANT : NO_ANIMATION_ROW;
  if (workerType != FARMER_TYPE) return NO_ANIMATION_ROW;
  const MAP_TILE& tile = *g_map->TileAt(targetX, targetY);
  if (tile.FieldKind() == FIELD_CROP && tile.element == ELEMENT_RIPE_CROP) return ACTION_PLANT;
  if (tile.FieldKind() == FIELD_WINE) return ACTION_VINEYARD;
  return NO_ANIMATION_ROW;
}

}  // namespace

void HOUSE::SendGatherer(uint8_t kind) {
  if (kind >= GATHERER_KINDS) return;
  // A countdown of 3 makes three calls return here; the fourth one searches.
  if (a.gatherer.retryCountdown > 0) {
    --a.gatherer.retryCountdown;
    return;
  }
  const int16_t worker = FindWorker(false);
  if (worker == NO_CHAIN_LINK) {
    a.gatherer.retryCountdown = GATHERER_ROWS[kind].retryCountdown;
    return;
  }
  uint8_t frontX, frontY, hits[2 * SEARCH_MAX_HITS];
  FrontTile(frontX, frontY);
  int count = FindResourceTiles(GATHERER_ROWS[kind].searchKind, frontX, frontY, hits, owner);
  // The kind changes to 1 only when the second search has hits, so a double failure still waits
  // for the retry time of the original kind.
  if (count == 0 && type == HT_GATHERER_B) {
    count = FindResourceTiles(GATHERER_ROWS[1].searchKind, frontX, frontY, hits, owner);
    if (count > 0) kind = 1;
  }
  if (count == 0) {
    a.gatherer.retryCountdown = GATHERER_ROWS[kind].retryCountdown;
    if (type == HT_GATHERER_C) {
      state = HS_STOPPED;
      if (WorldIsLocalPlayer(owner) && g_houses) g_houses->ReportStopped(*this);
    }
    return;
  }
  // The count is at least 1 here. Hits are stored as x, y pairs, so pick 3 reads bytes 6 and 7.
  const uint16_t pick = g_random->Next(static_cast<uint16_t>(count));
  uint8_t targetX = hits[2 * pick], targetY = hits[2 * pick + 1];
  // ChooseFellingSpot may also move the target to a neighbouring tile, so it has to run before the
  // target is handed to SendWorkerTo.
  const uint8_t facing = kind == 0 ? ChooseFellingSpot(targetX, targetY) : kind == 3 ? FACING_NONE : 0;
  SendWorkerTo(static_cast<uint16_t>(worker), kind, targetX, targetY, facing);
}

void HOUSE::SendWorkerTo(uint16_t worker, uint8_t kind, uint8_t targetX, uint8_t targetY, uint8_t facing) {
  UNIT& unit = *g_units->Get(worker);
  unit.t.worker.workResult = 0;
  unit.t.worker.countdown = 0;
  unit.t.worker.workFacing = facing;
  unit.actionCode = NO_TIMED_ACTION;
  unit.carriedAnimation = GatheringAction(unit.type, kind, targetX, targetY);
  a.gatherer.targetX = targetX;
  a.gatherer.targetY = targetY;
  workerPresent = 0;
  state = HS_WORKING;
  workTimer = static_cast<int16_t>(Type().workTime);
  // The occupant links sit in the state-dependent part of the unit, so it leaves the chain before
  // its sub-state changes.
  g_units->RemoveResident(index, worker);
  unit.SetSubState(USS_WORKER_OUTSIDE);
}

void HOUSE::GathererReturned() {
  workTimer = static_cast<int16_t>(Type().workTime);
  SetAnimation(0);
  workerPresent = 1;
}
