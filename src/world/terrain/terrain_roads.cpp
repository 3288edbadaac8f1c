// Roads with their automatic pieces, and fields with their border bits.
#include "world/definitions/map_element_type.h"
#include "world/game_random.h"
#include "world/map/map_cursor.h"
#include "world/map/world_map.h"
#include "world/terrain/terrain_editor.h"
#include "world/world.h"

namespace {

// Road neighbours in their fixed order, each with its bit of the neighbour mask.
struct ROAD_NEIGHBOUR {
  int dx, dy;
  uint8_t bit;
};
// The bits add up to a mask that names the exact set of sides: roads to the west and north give 1
// + 4 = 5, which ChooseRoadPiece turns into piece 2 with rotation 2.
constexpr ROAD_NEIGHBOUR ROAD_NEIGHBOURS[4] = {{-1, 0, 1}, {1, 0, 2}, {0, -1, 4}, {0, 1, 8}};
constexpr uint8_t ROAD_W = 1, ROAD_E = 2, ROAD_N = 4, ROAD_S = 8;

// Field links: the direction to the neighbour, this tile's border bit towards it and the
// neighbour's border bit towards this tile.
struct FIELD_LINK {
  uint8_t direction, ownBit, neighbourBit;
};
// Two adjacent tiles each store a bit for the edge they share, so each link pairs opposite borders
// and both tiles can be updated in one visit.
constexpr FIELD_LINK FIELD_LINKS[4] = {{DIR_N, FIELD_BORDER_N, FIELD_BORDER_S},
                                       {DIR_E, FIELD_BORDER_E, FIELD_BORDER_W},
                                       {DIR_S, FIELD_BORDER_S, FIELD_BORDER_N},
                                       {DIR_W, FIELD_BORDER_W, FIELD_BORDER_E}};

constexpr uint8_t CROP_FIELD_TERRAIN = 62;

struct ROAD_PIECE {
  uint8_t count, rotation;
};

// Piece count and rotation from the road neighbours (count n, mask of their bits).
ROAD_PIECE ChooseRoadPiece(int n, uint8_t mask) {
  // Only ends, straights and crossings draw from the game's random generator; corners, junctions
  // and lone tiles do not. Adding or dropping a draw shifts the results of later ones.
  switch (n) {
    case 0: return {1, 0};
    case 1:
      // An end piece lies along the axis of its one neighbour, like a straight: rotation 0 or 2
      // for north and south, 1 or 3 for west and east.
      if (mask & (ROAD_N | ROAD_S)) return {1, static_cast<uint8_t>(g_random->Next(2) * 2)};
      return {1, static_cast<uint8_t>(g_random->Next(2) * 2 + 1)};
    case 2:
      switch (mask) {
        case ROAD_W | ROAD_E: return {1, static_cast<uint8_t>(g_random->Next(2) * 2 + 1)};
        case ROAD_N | ROAD_S: return {1, static_cast<uint8_t>(g_random->Next(2) * 2)};
        case ROAD_W | ROAD_N: return {2, 2};
        case ROAD_E | ROAD_N: return {2, 3};
        case ROAD_W | ROAD_S: return {2, 1};
        default: return {2, 0};  // E + S
      }
    case 3:
      switch (mask) {
        case ROAD_W | ROAD_E | ROAD_N: return {3, 3};
        case ROAD_W | ROAD_E | ROAD_S: return {3, 1};
        case ROAD_W | ROAD_N | ROAD_S: return {3, 2};
        default: return {3, 0};  // E + N + S
      }
    default: return {4, static_cast<uint8_t>(g_random->Next(4))};
  }
}

// A walk over the four sides of (x, y) within the usable range.
template <typename Visit>
void ForEachSide(uint8_t x, uint8_t y, Visit visit) {
  // A cursor of its own leaves the global one where it is, so a walk that uses g_mapCursor is not
  // disturbed.
  MAP_CURSOR cursor(g_map->Width(), g_map->Height(), x, y);
  for (const FIELD_LINK& link : FIELD_LINKS) {
    // A successful step moves the cursor, so each side has to start from the centre again.
    cursor.SetPosition(x, y);
    if (cursor.Step(link.direction)) visit(*g_map->TileAt(cursor.X(), cursor.Y()), link);
  }
}

}  // namespace

// The tile must lie on the map, as it is not checked here. Whether it already has a road is not
// asked: it becomes one, shaped by the roads on its four sides.
void TERRAIN_EDITOR::FitRoadPiece(uint8_t x, uint8_t y, uint8_t owner) {
  int n = 0;
  uint8_t mask = 0;
  for (const ROAD_NEIGHBOUR& neighbour : ROAD_NEIGHBOURS) {
    const int nx = x + neighbour.dx, ny = y + neighbour.dy;
    if (!g_map->IsInsideSigned(nx, ny) || !g_map->TileAt(nx, ny)->HasRoad()) continue;
    ++n;
    mask |= neighbour.bit;
  }
  const ROAD_PIECE piece = ChooseRoadPiece(n, mask);
  MAP_TILE* tile = g_map->TileAt(x, y);
  // A road replaces a crop field or vineyard, plant included. ClearField has to run while the
  // field kind is still set, because it uses that kind to find the neighbours whose borders must
  // close. Other field kinds stay.
  if (tile->FieldKind() == FIELD_CROP || tile->FieldKind() == FIELD_WINE) {
    tile->element = NO_ELEMENT;
    ClearField(x, y);
  }
  // Counts 1 to 4 become the odd overlays 1, 3, 5 and 7, which keeps them apart from the even
  // pieces of rubble.
  tile->SetOverlay(static_cast<uint8_t>(2 * piece.count - 1), piece.rotation);
  tile->owner = owner;
}

void TERRAIN_EDITOR::PlaceRoad(uint8_t x, uint8_t y, uint8_t owner) {
  if (!g_map->IsInside(x, y)) return;
  // The new tile has to become a road first, so that its neighbours count it when the loop refits
  // them. The loop covers the centre and the diagonals as well, and every road tile it refits
  // passes to the same owner.
  FitRoadPiece(x, y, owner);
  for (int ny = y - 1; ny <= y + 1; ++ny)
    for (int nx = x - 1; nx <= x + 1; ++nx)
      if (g_map->IsInsideSigned(nx, ny) && g_map->TileAt(nx, ny)->HasRoad())
        FitRoadPiece(static_cast<uint8_t>(nx), static_cast<uint8_t>(ny), owner);
  RECT levelled{x, y, x + 2, y + 2};
  g_map->SmoothRect(levelled);
  g_map->RecomputeMoveFlags(levelled);
}

void TERRAIN_EDITOR::SetField(uint8_t player, uint8_t kind, uint8_t x, uint8_t y) {
  if (!g_map->IsInside(x, y)) return;
  MAP_TILE* tile = g_map->TileAt(x, y);
  tile->owner = player;
  // The field starts with all four upper bits set, closed on every side; the walk below then opens
  // the edges it shares with matching fields.
  tile->fieldBits = static_cast<uint8_t>((kind & FIELD_KIND_MASK) | 0xF0);
  // Crop fields and vineyards reset the overlay, which removes a road piece. Other kinds, such as
  // a building site, leave ground, plant and overlay as they are.
  if (kind == FIELD_CROP) {
    g_map->SetTerrain(x, y, 0, CROP_FIELD_TERRAIN);
    tile->SetRotation(0);
    tile->overlay = 0;
  } else if (kind == FIELD_WINE) {
    tile->element = ELEMENT_WINE_NEW;
    tile->overlay = 0;
  }
  ForEachSide(x, y, [&](MAP_TILE& neighbour, const FIELD_LINK& link) {
    // Fields merge only when both owner and kind agree; otherwise the border stays on both sides
    // of the edge.
    if (neighbour.owner != player || neighbour.FieldKind() != tile->FieldKind()) return;
    neighbour.fieldBits = static_cast<uint8_t>(neighbour.fieldBits & ~link.neighbourBit);
    tile->fieldBits = static_cast<uint8_t>(tile->fieldBits & ~link.ownBit);
  });
  g_map->RecomputeMoveFlags(RECT{x - 1, y - 1, x + 2, y + 2});
}

void TERRAIN_EDITOR::ClearField(uint8_t x, uint8_t y) {
  MAP_TILE* tile = g_map->TileAt(x, y);
  // The kind is remembered before it is wiped, since the walk needs it to recognise the fields
  // this tile was joined to.
  const uint8_t oldKind = tile->FieldKind();
  if (oldKind == FIELD_NONE) return;
  tile->SetFieldKind(FIELD_NONE);
  ForEachSide(x, y, [&](MAP_TILE& neighbour, const FIELD_LINK& link) {
    // No owner test is needed: a field of the same kind but another owner was never joined, so its
    // bit is already set and the OR changes nothing.
    if (neighbour.FieldKind() == oldKind)
      neighbour.fieldBits = static_cast<uint8_t>(neighbour.fieldBits | link.neighbourBit);
  });
}
