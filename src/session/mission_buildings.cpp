// Mission keywords of houses and land: stores and houses placed finished, their damage,
// crop fields, vineyards and roads, and which house types the player may build.
#include "session/game_session.h"
#include "session/mission_keywords.h"
#include "session/mission_run.h"
#include "session/player_stats.h"
#include "world/definitions/house_type.h"
#include "world/houses/house.h"
#include "world/houses/house_pool.h"
#include "world/map/map_tile.h"
#include "world/map/world_map.h"
#include "world/searches/house_site_check.h"
#include "world/terrain/terrain_editor.h"
#include "world/world.h"

namespace {

// House type index that SetStock hands to PlaceHouse; it must stay below HOUSE_TYPE_COUNT or the
// house is silently left out.
constexpr uint8_t STOREHOUSE = 11;
constexpr uint8_t VINEYARD_TERRAIN = 55;

// Tests the position as 32-bit numbers before narrowing it to bytes, since x = 256 would otherwise
// turn into column 0. A position that fails the test skips this one piece of road, and the caller
// carries on.
void Road(const MISSION_RUN& run, int32_t x, int32_t y) {
  if (run.HasPlayer() && g_terrainEditor && MissionTileInside(x, y))
    g_terrainEditor->PlaceRoad(static_cast<uint8_t>(x), static_cast<uint8_t>(y), run.Player());
}

// A finished house of `type` at (x, y) when its site check allows it; it becomes the
// last house.
void PlaceHouse(MISSION_RUN& run, int32_t type, int32_t x, int32_t y) {
  // The range test on `type` has to come before the g_houseTypes lookup and before the casts to
  // uint8_t, which would turn 256 into type 0.
  if (!run.HasPlayer() || !g_houses || type < 0 || type >= HOUSE_TYPE_COUNT || !MissionTileInside(x, y)) return;
  const HOUSE_TYPE& houseType = g_houseTypes[type];
  // The site check takes the entrance tile, while PlaceFinishedHouse takes (x, y) itself. The
  // entrance is tested on its own because its offset can leave the map even when (x, y) is inside.
  const int32_t entranceX = x + houseType.entranceX, entranceY = y + houseType.entranceY;
  if (!MissionTileInside(entranceX, entranceY)) return;
  if (!CheckHouseSite(static_cast<uint8_t>(entranceX), static_cast<uint8_t>(entranceY), static_cast<uint8_t>(type),
                      run.Player(), nullptr))
    return;
  const int16_t house = g_houses->PlaceFinishedHouse(static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                                     static_cast<uint8_t>(type), run.Player());
  if (house >= 0) run.lastHouse = house;
}

// Lays four pieces of road, then places the store. For a store at (10, 10) the roads are (8, 11),
// (9, 11), (10, 11) and (9, 10).
void SetStock(MISSION_RUN& run) {
  const int32_t x = run.Number(), y = run.Number();
  Road(run, x - 2, y + 1);
  Road(run, x - 1, y + 1);
  Road(run, x, y + 1);
  Road(run, x - 1, y);
  // A computer player's start is left to SetStartPosition. For other players it is recorded before
  // the house is tried, so it holds even if PlaceHouse refuses the site.
  if (run.HasPlayer() && !run.IsComputer() && MissionTileInside(x, y)) {
    GAME_PLAYER& player = g_session.players[run.Player()];
    player.startX = static_cast<uint8_t>(x);
    player.startY = static_cast<uint8_t>(y);
  }
  PlaceHouse(run, STOREHOUSE, x, y);
}

void DamageLastHouse(MISSION_RUN& run) {
  // Read ahead of the checks, so the line's number is consumed even when there is no house to
  // damage.
  const int32_t points = run.Number();
  if (run.lastHouse == MISSION_NO_HOUSE || !g_houses || !g_houses->IsHouse(run.lastHouse)) return;
  // Clamped instead of cut to 16 bits: -5 gives 0 and 70000 gives 65535.
  const uint16_t damage = points < 0 ? 0 : points > 0xFFFF ? 0xFFFF : static_cast<uint16_t>(points);
  // A zero result from Damage leads to demolition. lastHouse is then cleared so that a further
  // damage line cannot reach the index of the removed house.
  if (g_houses->Get(run.lastHouse)->Damage(damage)) return;
  g_houses->Demolish(run.lastHouse);
  run.lastHouse = MISSION_NO_HOUSE;
}

void SetField(MISSION_RUN& run, bool vineyard) {
  const int32_t x = run.Number(), y = run.Number();
  if (!run.HasPlayer() || !g_terrainEditor || !MissionTileInside(x, y)) return;
  const uint8_t tx = static_cast<uint8_t>(x), ty = static_cast<uint8_t>(y);
  if (vineyard) {
    // A vineyard tile gets its terrain and rotation 0 before the field is set; a crop field leaves
    // both alone.
    g_map->SetTerrain(tx, ty, 0, VINEYARD_TERRAIN);
    g_map->TileAt(tx, ty)->SetRotation(0);
  }
  g_terrainEditor->SetField(run.Player(), vineyard ? FIELD_WINE : FIELD_CROP, tx, ty);
}

PLAYER_STATS* Stats(const MISSION_RUN& run) { return run.HasPlayer() && g_stats ? g_stats->Player(run.Player()) : nullptr; }

void ReleaseAll(const MISSION_RUN& run) {
  PLAYER_STATS* stats = Stats(run);
  if (!stats) return;
  for (uint8_t& released : stats->released) released = 1;
  for (uint8_t& available : stats->available) available = 1;
}

// Flags are only ever set to 1 here: releasing a type does not clear its blocked flag, and
// blocking it does not clear released.
void SetHouseFlag(MISSION_RUN& run, bool release) {
  const int32_t type = run.Number();
  PLAYER_STATS* stats = Stats(run);
  if (!stats || type < 0 || type >= STATS_HOUSE_TYPES) return;
  if (release)
    stats->released[type] = 1;
  else
    stats->blocked[type] = 1;
}

}  // namespace

bool RunBuildingKeyword(MISSION_RUN& run, uint16_t id) {
  switch (id) {
    case MK_SET_STOCK: SetStock(run); break;
    case MK_SET_HOUSE: {
      // Separate declarators are evaluated left to right, so the numbers are read in script order.
      // Calls to Number() placed directly in the argument list would have no fixed order.
      const int32_t type = run.Number(), x = run.Number(), y = run.Number();
      PlaceHouse(run, type, x, y);
      break;
    }
    case MK_SET_HOUSE_DAMAGE: DamageLastHouse(run); break;
    case MK_SET_FIELD: SetField(run, false); break;
    case MK_SET_WINEFIELD: SetField(run, true); break;
    case MK_SET_STREET: {
      const int32_t x = run.Number(), y = run.Number();
      Road(run, x, y);
      break;
    }
    case MK_RELEASE_ALL_HOUSES: ReleaseAll(run); break;
    case MK_RELEASE_HOUSE: SetHouseFlag(run, true); break;
    case MK_BLOCK_HOUSE: SetHouseFlag(run, false); break;
    default: break;
  }
  return true;
}
