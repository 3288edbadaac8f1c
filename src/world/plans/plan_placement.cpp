// Placing and removing plans: the placement rules, the tile marks of a new or removed plan,
// and the remove tool.
#include "world/definitions/house_type.h"
#include "world/houses/house.h"
#include "world/houses/house_pool.h"
#include "world/map/world_map.h"
#include "world/plans/plan_pool.h"
#include "world/record_pool.h"
#include "world/searches/house_site_check.h"
#include "world/units/unit.h"
#include "world/units/unit_pool.h"
#include "world/world.h"
#include "world/world_events.h"

namespace {

bool IsPlanKind(uint8_t kind) { return kind >= PK_ROAD && kind <= PLAN_KIND_LAST; }

// A builder of the player at work on the tile: nothing may be planned under it.
bool HoldsWorkingBuilder(const MAP_TILE& tile, uint8_t player) {
  return IsBuilderAtWork(tile.unit) && g_units->Get(static_cast<uint16_t>(tile.unit))->owner == player;
}

// The house whose footprint holds the tile, when it belongs to the player.
const HOUSE* OwnHouseAt(uint8_t x, uint8_t y, uint8_t player) {
  if (!g_houses) return nullptr;
  const int house = g_map->FindHouseOfFootprint(x, y);
  if (!g_houses->IsHouse(house)) return nullptr;
  const HOUSE* found = g_houses->Get(static_cast<int16_t>(house));
  return found->owner == player ? found : nullptr;
}

// Kind 0, the remove tool: the player's own house, or the player's plan on the tile. The
// local player's house site is removed at its entrance only (its other cells carry the
// cleared marker).
bool CanRemoveAt(const MAP_TILE& tile, uint8_t x, uint8_t y, uint8_t player) {
  const uint8_t planKind = tile.GetPlanKind(player);
  if (planKind == 0) return tile.IsFootprint() && OwnHouseAt(x, y, player) != nullptr;
  return !(planKind == PK_HOUSE_SITE && WorldIsLocalPlayer(player) && tile.planMarker == NO_PLAN_MARKER);
}

bool CanPlaceRoad(const MAP_TILE& tile, uint8_t player) {
  if (tile.HasRoad() || !(tile.moveFlags & MOVE_ROAD_OK)) return false;
  return tile.GetPlanKind(player) == 0 && !HoldsWorkingBuilder(tile, player);
}

bool CanPlaceField(const MAP_TILE& tile, uint8_t player) {
  if (!(tile.moveFlags & MOVE_FIELD_OK) || tile.FieldKind() != FIELD_NONE) return false;
  return tile.GetPlanKind(player) == 0 && !HoldsWorkingBuilder(tile, player);
}

}  // namespace

int PLAN_POOL::CanPlace(uint8_t player, uint8_t kind, int x, int y, uint8_t houseType) const {
  if (player >= PLAN_PLAYERS || kind > PLAN_KIND_LAST || !g_map || g_map->IsEmpty()) return 0;
  if (!g_map->IsInsideSigned(x, y)) return 0;
  const uint8_t tx = static_cast<uint8_t>(x), ty = static_cast<uint8_t>(y);
  const MAP_TILE& tile = *g_map->TileAt(tx, ty);
  if (!tile.IsExplored(player)) return 0;
  switch (kind) {
    case PK_REMOVE_CHECK:
      return CanRemoveAt(tile, tx, ty, player);
    case PK_ROAD:
      return CanPlaceRoad(tile, player);
    case PK_HOUSE_SITE:
      if (houseType >= HOUSE_TYPE_COUNT) return 0;
      return CheckHouseSite(tx, ty, houseType, player, nullptr) ? 1 : 0;
    default:
      return CanPlaceField(tile, player);
  }
}

int16_t PLAN_POOL::Add(uint8_t player, uint8_t x, uint8_t y, uint8_t kind, uint8_t houseType) {
  if (!IsPlanKind(kind) || !CanPlace(player, kind, x, y, houseType)) return NO_PLAN;
  const uint32_t slot = records_->Allocate();
  if (slot == RECORD_POOL::NONE) return NO_PLAN;
  const int16_t index = static_cast<int16_t>(slot);
  PLAN& plan = *Get(index);
  plan.player = player;
  plan.x = x;
  plan.y = y;
  plan.kind = kind;
  plan.builder = 0;
  // A field has no type; a road keeps the command's extra parameter as it came.
  plan.houseType = (kind == PK_FIELD || kind == PK_WINE_FIELD) ? 0 : houseType;
  ++planCount_[player];
  MAP_TILE& tile = *g_map->TileAt(x, y);
  if (kind == PK_HOUSE_SITE) {
    ++siteCount_[player];
    MarkHouseSite(x, y, houseType, player, true);
    if (WorldIsLocalPlayer(player)) tile.planMarker = houseType;
  } else {
    tile.SetPlanKind(player, kind);
    // A marker left by an earlier site on this tile must not show under the new plan.
    if (WorldIsLocalPlayer(player)) tile.planMarker = NO_PLAN_MARKER;
  }
  return index;
}

void PLAN_POOL::Remove(int16_t& index) {
  if (!IsPlan(index)) {
    index = NO_PLAN;
    return;
  }
  const PLAN plan = *Get(index);
  if (plan.kind == PK_HOUSE_SITE) {
    MarkHouseSite(plan.x, plan.y, plan.houseType, plan.player, false);
    // The site's marker goes with it: the entrance is a footprint cell, so no other site
    // of the local player can own that marker.
    if (WorldIsLocalPlayer(plan.player) && g_map && g_map->IsInside(plan.x, plan.y))
      g_map->TileAt(plan.x, plan.y)->planMarker = NO_PLAN_MARKER;
    if (siteCount_[plan.player] > 0) --siteCount_[plan.player];
  } else if (g_map && g_map->IsInside(plan.x, plan.y)) {
    g_map->TileAt(plan.x, plan.y)->ClearPlanKind(plan.player);
  }
  if (planCount_[plan.player] > 0) --planCount_[plan.player];
  records_->Release(static_cast<uint32_t>(index));
  index = NO_PLAN;
}

void PLAN_POOL::RemoveAt(uint8_t player, uint8_t x, uint8_t y) {
  if (player >= PLAN_PLAYERS || !g_map || g_map->IsEmpty() || !g_map->IsInside(x, y)) return;
  // A house is demolished by its own command; the remove tool only asks the question.
  if (g_map->TileAt(x, y)->IsFootprint()) {
    const HOUSE* house = OwnHouseAt(x, y, player);
    if (house && WorldIsLocalPlayer(player)) WorldAskDemolishHouse(player, house->index);
    return;
  }
  int32_t left = planCount_[player];
  for (uint32_t i = 0; left > 0 && i <= records_->Highest(); ++i) {
    const PLAN& plan = *Get(static_cast<int32_t>(i));
    if (plan.player != player) continue;
    --left;
    if (plan.x != x || plan.y != y) continue;
    int16_t index = static_cast<int16_t>(i);
    CancelBuilder(player, index);
    Remove(index);
    return;
  }
}

void PLAN_POOL::CancelBuilder(uint8_t player, int16_t index) {
  if (!g_units) return;
  for (uint32_t i = 0; i <= g_units->Highest(); ++i) {
    if (!g_units->IsUnit(static_cast<int32_t>(i))) continue;
    UNIT& unit = *g_units->Get(static_cast<uint16_t>(i));
    if (unit.owner != player || !unit.IsBuilder() || unit.subState != USS_BUILDER_TO_PLAN) continue;
    if (unit.t.builder.target != index) continue;
    unit.t.builder.target = NO_PLAN;
    if (unit.IsWalking()) unit.FreePath();
    unit.StopAndIdle();
    ClearBuilderMark(index);
    return;
  }
}
