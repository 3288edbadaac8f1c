// The first pass of the object layer: the local player's plan markings (the outline of a
// house site, a cross on road and field plans) and the fences of fields.
#include <algorithm>

#include "gfx/gfx_bob.h"
#include "view/object_renderer.h"
#include "world/map/world_map.h"
#include "world/plans/plan_pool.h"
#include "world/world.h"

namespace {

// Screen positions of a tile's four corner vertices, each lifted by its own height.
struct TILE_CORNERS {
  int32_t topLeftY, topRightY, bottomLeftY, bottomRightY;
};

TILE_CORNERS Corners(int32_t tx, int32_t ty, int32_t y) {
  auto height = [](int32_t x, int32_t yy) { return g_map->HeightAt(static_cast<uint8_t>(x), static_cast<uint8_t>(yy)); };
  return {y - height(tx, ty), y - height(tx + 1, ty), y + VIEW_TILE_PIXELS - height(tx, ty + 1),
          y + VIEW_TILE_PIXELS - height(tx + 1, ty + 1)};
}

// An edge sheared from one vertex to the next along a row.
void Across(const GFX_BOB* sprite, const GFX_SURFACE* clip, int32_t x, int32_t fromY, int32_t toY) {
  if (sprite) sprite->DrawSheared(clip, x, fromY, toY - fromY);
}

// An edge down a column from the upper vertex to the lower; a lower vertex lifted above
// the upper one leaves no edge to draw.
void Down(const GFX_BOB* sprite, const GFX_SURFACE* clip, int32_t x, int32_t upperY, int32_t lowerY) {
  if (sprite && lowerY > upperY)
    sprite->DrawTopRows(clip, x, upperY, nullptr, static_cast<uint16_t>(std::min(lowerY - upperY, 0xFFFF)));
}

}  // namespace

void GFX_MAP_RENDERER::DrawPlanPass(const BLOCK& block) {
  for (int32_t r = 0; r < block.rows; ++r)
    for (int32_t c = block.cols - 1; c >= 0; --c) {
      const int32_t tx = block.firstCol + c, ty = block.firstRow + r;
      const MAP_TILE* tile = g_map->Tile(static_cast<uint8_t>(tx), static_cast<uint8_t>(ty));
      if (!tile->IsExplored(localPlayer_)) continue;
      const int32_t x = block.x0 + VIEW_TILE_PIXELS * c, y = block.y0 + VIEW_TILE_PIXELS * r;
      if (tile->GetPlanKind(localPlayer_) != 0) DrawPlanTile(tx, ty, x, y);
      if (tile->FieldKind() != 0) DrawFenceTile(tx, ty, x, y);
    }
}

void GFX_MAP_RENDERER::DrawPlanTile(int32_t tx, int32_t ty, int32_t x, int32_t y) {
  const MAP_TILE* tile = g_map->Tile(static_cast<uint8_t>(tx), static_cast<uint8_t>(ty));
  const uint8_t kind = tile->GetPlanKind(localPlayer_);
  const GFX_BOB* across = Gui(static_cast<uint16_t>(GUI_PLAN_EDGE_ACROSS + kind));
  const GFX_BOB* down = Gui(static_cast<uint16_t>(GUI_PLAN_EDGE_DOWN + kind));
  const TILE_CORNERS v = Corners(tx, ty, y);
  const int32_t right = x + VIEW_TILE_PIXELS;
  if (kind != PK_HOUSE_SITE) {
    Across(across, &clip_, x, v.topLeftY, v.bottomRightY);
    Across(across, &clip_, x, v.bottomLeftY, v.topRightY);
    return;
  }
  // A house site is outlined around the whole block of site tiles: an edge only where the
  // neighbour is no site tile of the local player.
  auto site = [&](int32_t nx, int32_t ny) {
    return nx >= 0 && ny >= 0 && nx < g_map->Width() && ny < g_map->Height() &&
           g_map->Tile(static_cast<uint8_t>(nx), static_cast<uint8_t>(ny))->GetPlanKind(localPlayer_) == PK_HOUSE_SITE;
  };
  if (!site(tx, ty - 1)) Across(across, &clip_, x, v.topLeftY, v.topRightY);
  if (!site(tx - 1, ty)) Down(down, &clip_, x, v.topLeftY, v.bottomLeftY);
  if (!site(tx + 1, ty)) Down(down, &clip_, right, v.topRightY, v.bottomRightY);
  if (!site(tx, ty + 1)) Across(across, &clip_, x, v.bottomLeftY, v.bottomRightY);
  if (tile->planMarker != NO_PLAN_MARKER)
    if (const GFX_BOB* marker = Gui(static_cast<uint16_t>(GUI_PLAN_MARKER + tile->planMarker)))
      marker->Draw(&clip_, x + 26, y + tile->objectOffset - tile->height);
}

void GFX_MAP_RENDERER::DrawFenceTile(int32_t tx, int32_t ty, int32_t x, int32_t y) {
  const MAP_TILE* tile = g_map->Tile(static_cast<uint8_t>(tx), static_cast<uint8_t>(ty));
  const uint8_t kind = tile->FieldKind();
  const GFX_BOB* across = Gui(static_cast<uint16_t>(GUI_FENCE_ACROSS + kind));
  const GFX_BOB* down = Gui(static_cast<uint16_t>(GUI_FENCE_DOWN + kind));
  const TILE_CORNERS v = Corners(tx, ty, y);
  const int32_t right = x + VIEW_TILE_PIXELS;
  if (tile->fieldBits & FIELD_BORDER_N) Across(across, &clip_, x, v.topLeftY, v.topRightY);
  if (tile->fieldBits & FIELD_BORDER_W) Down(down, &clip_, x, v.topLeftY, v.bottomLeftY);
  if (tile->fieldBits & FIELD_BORDER_E) Down(down, &clip_, right, v.topRightY, v.bottomRightY);
  if (tile->fieldBits & FIELD_BORDER_S) Across(across, &clip_, x, v.bottomLeftY, v.bottomRightY);
}

void GFX_MAP_RENDERER::DrawTileOutline(int32_t tx, int32_t ty, int32_t x, int32_t y) {
  const GFX_BOB* across = Gui(GUI_OUTLINE_ACROSS);
  const GFX_BOB* down = Gui(GUI_OUTLINE_DOWN);
  const TILE_CORNERS v = Corners(tx, ty, y);
  Across(across, &clip_, x, v.topLeftY, v.topRightY);
  Across(across, &clip_, x, v.bottomLeftY - 1, v.bottomRightY - 1);
  Down(down, &clip_, x, v.topLeftY, v.bottomLeftY);
  Down(down, &clip_, x + 38, v.topRightY, v.bottomRightY);
}
