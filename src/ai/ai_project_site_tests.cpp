/*
 * Decides tile by tile where the computer player may build. AI_PROJECT::FindSites takes its pair
 * of functions from AiSiteTestsFor once per search, runs the tile test along rows and then below
 * each long enough run, and asks the anchor test only on tiles that have passed the tile test. The
 * tests keep no state of their own, but AiSiteFree reads the search marks, so these must be
 * cleared and stamped before the scan starts.
 */
#include "ai/ai_project_site_tests.h"

#include "world/houses/house.h"
#include "world/map/map_area.h"
#include "world/map/world_map.h"
#include "world/searches/house_site_check.h"
#include "world/units/unit.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace {

// The deposit house stands on its deposit; each mine stands on its own mine ground just
// below the deposit it works.
constexpr uint8_t HOUSE_DEPOSIT = HT_MINE_A;

bool IsDeposit(uint8_t areaKind, uint8_t terrain) { return MAP_AREA_LIST::IsKindTerrain(areaKind, terrain); }

const MAP_TILE& TileAt(uint8_t x, uint8_t y) { return *g_map->TileAt(x, y); }

bool IsPlanned(const MAP_TILE& tile, uint8_t player) { return tile.GetPlanKind(player) != 0; }
bool IsOwned(const MAP_TILE& tile, uint8_t player) { return tile.owner == player; }

bool HoldsBuilderAtWork(const MAP_TILE& tile) { return IsBuilderAtWork(tile.unit); }

// The mines' ground, free of houses, own roads, plans and fields.
bool IsFreeMineGround(const MAP_TILE& tile, uint8_t mineType, uint8_t player) {
  if (!IsOnMineGroundOf(tile, mineType)) return false;
  // A footprint blocks the mine whoever owns the tile, a road only when the tile is the player's
  // own; a road on another owner's tile passes here.
  if (tile.IsFootprint() || (tile.HasRoad() && IsOwned(tile, player))) return false;
  return !IsPlanned(tile, player) && tile.FieldKind() == FIELD_NONE;
}

// For a run on row 12 the deposit must lie on row 11. The check of y comes first because 0 - 1
// cast to uint8_t would ask for row 255.
bool IsAboveIn(uint8_t x, uint8_t y, uint8_t areaKind) {
  // The top row has no tile above it.
  return y > 0 && IsDeposit(areaKind, TileAt(x, static_cast<uint8_t>(y - 1)).terrain);
}

}  // namespace

bool AiSiteDeposit2(uint8_t x, uint8_t y, uint8_t player) {
  const MAP_TILE& tile = TileAt(x, y);
  return IsDeposit(AREA_DEPOSIT_C, tile.terrain) && !IsOwned(tile, player) && !IsPlanned(tile, player) &&
         !HoldsBuilderAtWork(tile) && (tile.moveFlags & MOVE_HOUSE_OK) != 0;
}

bool AiSiteTerrainA(uint8_t x, uint8_t y, uint8_t player) {
  return IsFreeMineGround(TileAt(x, y), HOUSE_TYPE_MINE_A, player);
}

bool AiSiteTerrainB(uint8_t x, uint8_t y, uint8_t player) {
  return IsFreeMineGround(TileAt(x, y), HOUSE_TYPE_MINE_B, player);
}

bool AiSiteFree(uint8_t x, uint8_t y, uint8_t player) {
  const MAP_TILE& tile = TileAt(x, y);
  return tile.searchMark == AREA_MARK_NONE && !IsPlanned(tile, player) && !IsOwned(tile, player) &&
         tile.FieldKind() == FIELD_NONE && !HoldsBuilderAtWork(tile) && (tile.moveFlags & MOVE_HOUSE_OK) != 0;
}

// The tile test already demands this terrain, so the first tile of a run anchors it.
bool AiSiteDeposit2Anchor(uint8_t x, uint8_t y, uint8_t) { return IsDeposit(AREA_DEPOSIT_C, TileAt(x, y).terrain); }

bool AiSiteAbove148(uint8_t x, uint8_t y, uint8_t) { return IsAboveIn(x, y, AREA_DEPOSIT_B); }

bool AiSiteAbove144(uint8_t x, uint8_t y, uint8_t) { return IsAboveIn(x, y, AREA_DEPOSIT_A); }

bool AiSiteAny(uint8_t, uint8_t, uint8_t) { return true; }

AI_SITE_TESTS AiSiteTestsFor(uint8_t houseType) {
  switch (houseType) {
    case HOUSE_DEPOSIT: return {AiSiteDeposit2, AiSiteDeposit2Anchor};
    case HOUSE_TYPE_MINE_A: return {AiSiteTerrainA, AiSiteAbove148};
    case HOUSE_TYPE_MINE_B: return {AiSiteTerrainB, AiSiteAbove144};
    default: return {AiSiteFree, AiSiteAny};
  }
}
