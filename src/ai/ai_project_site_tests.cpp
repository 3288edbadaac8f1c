#include "ai/ai_project_site_tests.h"

#include "world/map/map_area.h"
#include "world/map/world_map.h"
#include "world/units/unit.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace {

constexpr uint8_t HOUSE_DEPOSIT = 3;
constexpr uint8_t HOUSE_MINE_A = 4;
constexpr uint8_t HOUSE_MINE_B = 5;

struct TERRAIN_RANGE {
  uint8_t first, last;
  bool Holds(uint8_t terrain) const { return terrain >= first && terrain <= last; }
};
// The deposit house stands on its deposit; each mine stands on its own mine ground just
// below the deposit it works.
constexpr TERRAIN_RANGE DEPOSIT_C_GROUND{152, 155};
constexpr TERRAIN_RANGE MINE_A_GROUND{166, 170};
constexpr TERRAIN_RANGE MINE_B_GROUND{171, 175};
constexpr TERRAIN_RANGE DEPOSIT_B_GROUND{148, 151};
constexpr TERRAIN_RANGE DEPOSIT_A_GROUND{144, 147};

const MAP_TILE& TileAt(uint8_t x, uint8_t y) { return *g_map->TileAt(x, y); }

bool IsPlanned(const MAP_TILE& tile, uint8_t player) { return tile.GetPlanKind(player) != 0; }
bool IsOwned(const MAP_TILE& tile, uint8_t player) { return tile.owner == player; }

bool HoldsBuilderAtWork(const MAP_TILE& tile) {
  if (tile.unit == NO_TILE_UNIT || !g_units || !g_units->IsUnit(tile.unit)) return false;
  const UNIT& unit = *g_units->Get(static_cast<uint16_t>(tile.unit));
  return unit.IsBuilder() && unit.state == US_WORKING;
}

// The mines' ground: unrotated (their pictures are drawn for one orientation), walkable,
// free of houses, own roads, plans and fields.
bool IsFreeMineGround(const MAP_TILE& tile, TERRAIN_RANGE ground, uint8_t player) {
  if (!ground.Holds(tile.terrain) || tile.Rotation() != 0 || !tile.IsWalkable()) return false;
  if (tile.IsFootprint() || (tile.HasRoad() && IsOwned(tile, player))) return false;
  return !IsPlanned(tile, player) && tile.FieldKind() == FIELD_NONE;
}

bool IsAboveIn(uint8_t x, uint8_t y, TERRAIN_RANGE ground) {
  // The top row has no tile above it.
  return y > 0 && ground.Holds(TileAt(x, static_cast<uint8_t>(y - 1)).terrain);
}

}  // namespace

bool AiSiteDeposit2(uint8_t x, uint8_t y, uint8_t player) {
  const MAP_TILE& tile = TileAt(x, y);
  return DEPOSIT_C_GROUND.Holds(tile.terrain) && !IsOwned(tile, player) && !IsPlanned(tile, player) &&
         !HoldsBuilderAtWork(tile) && (tile.moveFlags & MOVE_HOUSE_OK) != 0;
}

bool AiSiteTerrainA(uint8_t x, uint8_t y, uint8_t player) {
  return IsFreeMineGround(TileAt(x, y), MINE_A_GROUND, player);
}

bool AiSiteTerrainB(uint8_t x, uint8_t y, uint8_t player) {
  return IsFreeMineGround(TileAt(x, y), MINE_B_GROUND, player);
}

bool AiSiteFree(uint8_t x, uint8_t y, uint8_t player) {
  const MAP_TILE& tile = TileAt(x, y);
  return tile.searchMark == AREA_MARK_NONE && !IsPlanned(tile, player) && !IsOwned(tile, player) &&
         tile.FieldKind() == FIELD_NONE && !HoldsBuilderAtWork(tile) && (tile.moveFlags & MOVE_HOUSE_OK) != 0;
}

bool AiSiteDeposit2Anchor(uint8_t x, uint8_t y, uint8_t) { return DEPOSIT_C_GROUND.Holds(TileAt(x, y).terrain); }

bool AiSiteAbove148(uint8_t x, uint8_t y, uint8_t) { return IsAboveIn(x, y, DEPOSIT_B_GROUND); }

bool AiSiteAbove144(uint8_t x, uint8_t y, uint8_t) { return IsAboveIn(x, y, DEPOSIT_A_GROUND); }

bool AiSiteAny(uint8_t, uint8_t, uint8_t) { return true; }

AI_SITE_TESTS AiSiteTestsFor(uint8_t houseType) {
  switch (houseType) {
    case HOUSE_DEPOSIT: return {AiSiteDeposit2, AiSiteDeposit2Anchor};
    case HOUSE_MINE_A: return {AiSiteTerrainA, AiSiteAbove148};
    case HOUSE_MINE_B: return {AiSiteTerrainB, AiSiteAbove144};
    default: return {AiSiteFree, AiSiteAny};
  }
}
