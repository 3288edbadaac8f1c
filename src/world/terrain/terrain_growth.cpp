// The slow growth of the land, one map row every ten ticks: fallow ground turns back into
// crop ground, crops start on it, and growing elements (plants, trees, crops) move along
// their chains of element types. And the mean height a house site is levelled towards.
#include "world/definitions/house_type.h"
#include "world/definitions/map_element_type.h"
#include "world/game_random.h"
#include "world/map/world_map.h"
#include "world/terrain/terrain_editor.h"
#include "world/world.h"

namespace {

// The row growth visits rows 0..175 in turn; taller maps keep their lower rows unchanged.
constexpr uint32_t GROWTH_ROWS = 176;
// Ground codes of the crop cycle: harvested ground (61) turns into resting ground (59),
// which turns into sowable ground (60), on which a new crop starts.
constexpr uint8_t GROUND_RESTING = 59;
constexpr uint8_t GROUND_SOWABLE = 60;
constexpr uint8_t GROUND_HARVESTED = 61;
constexpr uint16_t CROP_PHASES = 3;
// Elements on ground other than 60 grow only where the light modulo (r + 1) is 0, r drawn
// per visit from 0..2: a visit advances all of them, or those on even light, or those on
// light divisible by three, so plants on different slopes grow at different speeds.
constexpr uint16_t GROWTH_SPREAD = 3;

const MAP_ELEMENT_TYPE& ElementType(uint8_t element) { return g_mapElementTypes[element]; }

// An element changed: walking and diagonal steps around it may have changed with it.
void RecomputeMovesAround(uint8_t x, uint8_t y) { g_map->RecomputeMoveFlags(RECT{x - 1, y - 1, x + 2, y + 2}); }

// The element moves to the next type of its chain, or leaves the tile where the chain ends
// (the next type has no picture).
void AdvanceElement(MAP_TILE& tile, uint8_t x, uint8_t y) {
  const int next = tile.element + 1;
  tile.element = next >= MAP_ELEMENT_TABLE_SIZE || ElementType(static_cast<uint8_t>(next)).animation.FirstSprite() == NO_SPRITE
                     ? NO_ELEMENT
                     : static_cast<uint8_t>(next);
  RecomputeMovesAround(x, y);
}

bool ElementGrows(const MAP_TILE& tile) { return tile.HasElement() && ElementType(tile.element).grows != 0; }

void GrowSowableGround(MAP_TILE& tile, uint8_t x, uint8_t y) {
  if (tile.HasRoad()) return;
  if (!tile.HasElement() || ElementType(tile.element).replaceable != 0) {
    tile.element = ELEMENT_CROP_NEW;
    tile.SetPhase(static_cast<uint8_t>(g_random->Next(CROP_PHASES)));
    RecomputeMovesAround(x, y);
  } else if (ElementGrows(tile)) {
    AdvanceElement(tile, x, y);
  }
}

}  // namespace

void TERRAIN_EDITOR::GrowRow(uint32_t n) {
  // Drawn before anything else, so every call draws the same whatever the map holds.
  const uint16_t spread = g_random->Next(GROWTH_SPREAD);
  if (!g_map || g_map->IsEmpty()) return;
  const uint32_t row = n % GROWTH_ROWS;
  if (row >= static_cast<uint32_t>(g_map->Height())) return;
  const uint8_t y = static_cast<uint8_t>(row);
  for (int32_t column = 0; column < g_map->Width(); ++column) {
    const uint8_t x = static_cast<uint8_t>(column);
    MAP_TILE& tile = *g_map->TileAt(x, y);
    switch (tile.terrain) {
      case GROUND_RESTING: g_map->SetTerrain(x, y, 0, GROUND_SOWABLE); break;
      case GROUND_HARVESTED: g_map->SetTerrain(x, y, 0, GROUND_RESTING); break;
      case GROUND_SOWABLE: GrowSowableGround(tile, x, y); break;
      default:
        if (ElementGrows(tile) && tile.light % (spread + 1) == 0) AdvanceElement(tile, x, y);
        break;
    }
  }
}

int TERRAIN_EDITOR::AverageSiteHeight(uint8_t x, uint8_t y, uint8_t houseType) {
  if (houseType >= HOUSE_TYPE_COUNT || !g_map || g_map->IsEmpty()) return 0;
  const HOUSE_TYPE& type = g_houseTypes[houseType];
  int sum = 0, count = 0;
  for (int row = 0; row < PLAN_GRID_SIZE; ++row)
    for (int column = 0; column < PLAN_GRID_SIZE; ++column) {
      if (!(type.PlanCell(column, row) & PLAN_LEVEL)) continue;
      // A site at the map's edge: its cells beyond the map have no height to count.
      const int tileX = x - PLAN_GRID_CENTRE + column, tileY = y - PLAN_GRID_CENTRE + row;
      if (!g_map->IsInsideSigned(tileX, tileY)) continue;
      sum += g_map->HeightAt(static_cast<uint8_t>(tileX), static_cast<uint8_t>(tileY));
      ++count;
    }
  return count ? sum / count : 0;
}
