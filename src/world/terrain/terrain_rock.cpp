// Quarrying: a stonemason's work step takes one stage off a rock tile. Rock comes in two
// groups of five stages (terrain codes 128-132 and 133-137); when the last stage of a group
// goes, the tile becomes plain ground and the ground around it is fitted with the rock
// junction pieces that show where rock still borders it.
#include "world/map/world_map.h"
#include "world/terrain/terrain_editor.h"
#include "world/world.h"

namespace {

constexpr uint8_t ROCK_FIRST = 128;
constexpr uint8_t ROCK_LAST = 137;
constexpr uint8_t ROCK_STAGES_PER_GROUP = 5;
constexpr uint8_t PLAIN_GROUND = 0;

// Junction pieces of ground next to rock, each drawn in four rotations.
constexpr uint8_t JUNCTION_CORNER = 138;    // rock on two adjacent sides
constexpr uint8_t JUNCTION_ONE_SIDE = 139;
constexpr uint8_t JUNCTION_OPPOSITE = 140;  // rock on two opposite sides
constexpr uint8_t JUNCTION_THREE_SIDES = 141;

// The heights of these tiles are eased towards their mean as the rock is cut down.
constexpr int QUARRY_AREA[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, -1}, {1, -1}};
constexpr int HEIGHT_WEIGHT = 10;
// The junctions are fitted this many times, so that pieces fitted early see the later ones.
constexpr int JUNCTION_PASSES = 3;

// The four sides in the order N, E, S, W; side s is direction 2s.
constexpr int SIDE_DX[4] = {0, 1, 0, -1};
constexpr int SIDE_DY[4] = {-1, 0, 1, 0};

bool IsRock(uint8_t terrain) { return terrain >= ROCK_FIRST && terrain <= ROCK_LAST; }

// The ground codes that carry a meaning of their own: wine-field ground (55), the crop
// cycle (59-63), deposits (144-155), exhausted deposit ground (156-165) and mine ground
// (166-175), and everything above 127 that is not rock or a junction.
constexpr uint8_t WINE_GROUND = 55;
constexpr uint8_t CROP_GROUND_FIRST = 59;
constexpr uint8_t CROP_GROUND_LAST = 63;
constexpr uint8_t ORDINARY_GROUND_LAST = 127;

bool IsJunction(uint8_t terrain) { return terrain >= JUNCTION_CORNER && terrain <= JUNCTION_THREE_SIDES; }

// Junctions are fitted only on ordinary ground and on junctions fitted before: fields,
// deposits and mine ground next to a rock keep their codes, or a mine would lose its
// ground and a field its crop when a stonemason works nearby.
bool TakesJunction(const MAP_TILE& tile) {
  if (IsJunction(tile.terrain)) return true;
  if (tile.FieldKind() != FIELD_NONE || tile.terrain > ORDINARY_GROUND_LAST) return false;
  return tile.terrain != WINE_GROUND && (tile.terrain < CROP_GROUND_FIRST || tile.terrain > CROP_GROUND_LAST);
}

void EaseHeights(uint8_t x, uint8_t y) {
  int sum = 0, count = 0;
  for (const auto& offset : QUARRY_AREA) {
    int tx = x + offset[0], ty = y + offset[1];
    if (!g_map->IsInsideSigned(tx, ty)) continue;
    sum += g_map->HeightAt(static_cast<uint8_t>(tx), static_cast<uint8_t>(ty));
    ++count;
  }
  for (const auto& offset : QUARRY_AREA) {
    int tx = x + offset[0], ty = y + offset[1];
    if (!g_map->IsInsideSigned(tx, ty)) continue;
    MAP_TILE& tile = *g_map->TileAt(static_cast<uint8_t>(tx), static_cast<uint8_t>(ty));
    tile.height = static_cast<uint8_t>((tile.height * HEIGHT_WEIGHT + sum) / (count + HEIGHT_WEIGHT));
  }
}

// The piece and its rotation for rock on the sides of `mask` (bit s for side s). False for
// rock on all four sides (the tile stays as it is).
bool JunctionFor(uint8_t mask, uint8_t& piece, uint8_t& rotation) {
  int count = 0;
  for (int side = 0; side < 4; ++side) count += (mask >> side) & 1;
  switch (count) {
    case 0:
      piece = PLAIN_GROUND;
      rotation = 0;
      return true;
    case 1:
      piece = JUNCTION_ONE_SIDE;
      for (rotation = 0; !((mask >> rotation) & 1); ++rotation) {}
      return true;
    case 2:
      if (mask == 0x5 || mask == 0xA) {
        piece = JUNCTION_OPPOSITE;
        rotation = mask == 0x5 ? 0 : 1;
      } else {
        piece = JUNCTION_CORNER;
        // N+E 0, E+S 1, S+W 2, W+N 3: the lower side of the pair, W+N wrapping round.
        rotation = mask == 0x9 ? 3 : (mask & 1) ? 0 : (mask & 2) ? 1 : 2;
      }
      return true;
    case 3:
      piece = JUNCTION_THREE_SIDES;
      for (rotation = 0; (mask >> rotation) & 1; ++rotation) {}
      return true;
    default:
      return false;
  }
}

}  // namespace

int TERRAIN_EDITOR::QuarryRock(uint8_t x, uint8_t y) {
  if (!g_map->IsInside(x, y)) return 0;
  MAP_TILE& tile = *g_map->TileAt(x, y);
  if (!IsRock(tile.terrain)) return 0;
  EaseHeights(x, y);
  if ((tile.terrain - ROCK_FIRST) % ROCK_STAGES_PER_GROUP == 0) {
    tile.terrain = PLAIN_GROUND;
    for (int pass = 0; pass < JUNCTION_PASSES; ++pass) {
      for (int side = 0; side < 4; ++side) {
        int nx = x + SIDE_DX[side], ny = y + SIDE_DY[side];
        if (g_map->IsInsideSigned(nx, ny)) FitRockJunction(static_cast<uint8_t>(nx), static_cast<uint8_t>(ny));
      }
      FitRockJunction(x, y);
    }
  } else {
    --tile.terrain;
  }
  RECT smooth;
  RectSetXYWH(smooth, x, y + 1, 2, 3);
  g_map->SmoothRect(smooth);
  RECT changed;
  RectSetXYWH(changed, x - 2, y - 4, 5, 7);
  g_map->RecomputeRect(changed, ALL_PLAYERS);
  return 1;
}

void TERRAIN_EDITOR::FitRockJunction(uint8_t x, uint8_t y) {
  if (!g_map->IsInside(x, y)) return;
  MAP_TILE& tile = *g_map->TileAt(x, y);
  if (IsRock(tile.terrain) || !TakesJunction(tile)) return;
  uint8_t mask = 0;
  for (int side = 0; side < 4; ++side) {
    int nx = x + SIDE_DX[side], ny = y + SIDE_DY[side];
    if (g_map->IsInsideSigned(nx, ny) && IsRock(g_map->TileAt(static_cast<uint8_t>(nx), static_cast<uint8_t>(ny))->terrain))
      mask = static_cast<uint8_t>(mask | (1 << side));
  }
  uint8_t piece, rotation;
  if (!JunctionFor(mask, piece, rotation)) return;
  // The junction code is written whole: its own page bits name the junction texture, and
  // mixing in the tile's old page would make another code.
  tile.terrain = piece;
  tile.SetRotation(rotation);
}
