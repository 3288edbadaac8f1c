#pragma once
// Screen-to-world picking of the main view: which tile lies under a screen point (tiles
// are drawn lifted by their height, so a tall tile further down the map can cover a point
// of the row above), which unit's sprite is under it, and which unit or house a click
// means. Every answer is measured against the view as it was last drawn (its screen
// place and its top-left tile), so the tile found is the one the player sees under the
// mouse even when the view was moved in this frame.
#include <cstdint>

// The drawn main view: its screen place in pixels and its top-left map tile.
struct DRAWN_VIEW {
  int32_t screenLeft = 0;
  int32_t screenTop = 0;
  int32_t column = 0;
  int32_t row = 0;
};

// The terrain renderer's last drawn view; the minimap's view position at the main view's
// place while there is no terrain renderer.
DRAWN_VIEW CurrentDrawnView();

enum PICK_KIND : uint8_t { PICK_UNIT = 0, PICK_HOUSE = 1 };
constexpr uint16_t NO_PICKED_UNIT = 0xFFFF;

// 1 and the tile under (x, y); 0 (outputs untouched) when the point lies left of or above
// the view or there is no map. The column is cut to the usable map range; the row may be
// the map's last row (height - 1) when the point lies below every usable row.
int ScreenToTile(const DRAWN_VIEW& view, int32_t x, int32_t y, int32_t* tileX, int32_t* tileY);
// The person or soldier whose last drawn sprite contains the point (searched on the tile
// under it and its eight neighbours), or NO_PICKED_UNIT. Animals and units that are
// dying, in a doorway, leaving or inside a house are never picked.
uint16_t FindUnitAt(const DRAWN_VIEW& view, int32_t x, int32_t y);
// 1 with a unit (kind PICK_UNIT) or, failing that, the house whose footprint holds the
// tile under the point (PICK_HOUSE); 0 when the point designates neither.
int PickAt(const DRAWN_VIEW& view, int32_t x, int32_t y, uint16_t* id, uint8_t* kind);
