// The map object renderer's frame: its packs, the clip surface, the drawn block of tiles
// with its margins, and the row-by-row order in which houses, elements and units are drawn.
#include "view/object_renderer.h"

#include <algorithm>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_bob_list.h"
#include "session/game_session.h"
#include "world/definitions/map_element_type.h"
#include "world/map/world_map.h"
#include "world/units/unit_pool.h"
#include "world/world.h"
#include "world/world_sprites.h"

GFX_MAP_RENDERER* g_mapRenderer = nullptr;

namespace {

// The four margin tiles around the view let objects standing beside it reach into it.
constexpr int32_t kMargin = 4;

// Units drawn before, among and after the others of their row (see DrawObjectRow).
enum UNIT_PASS { PASS_FIRST, PASS_MAIN, PASS_LAST };

// A unit in the second half of a step towards the south-west is still mostly on the row
// above: drawn first, behind the row's other objects.
bool DrawnFirst(const UNIT& u) { return u.stepProgress != 0 && u.facing == 5 && u.stepProgress > 128; }
// A unit stepping north-east is drawn after everything of its row, in front of it.
bool DrawnLast(const UNIT& u) { return u.stepProgress != 0 && u.facing == 1; }

}  // namespace

int GFX_MAP_RENDERER::Create(const RECT& view, bool loadPacks) {
  Clear();
  view_ = view;
  viewColumns_ = std::max(0, view.right - view.left);
  viewRows_ = std::max(0, view.bottom - view.top);
  if (!loadPacks) return 1;
  const char* files[3] = {TREE_PACK_FILE, UNIT_PACK_FILE, HOUSE_PACK_FILE};
  int loaded = 0;
  for (int i = 0; i < 3; ++i) {
    ownedPacks_[i] = new GFX_BOB_LIST();
    loaded += ownedPacks_[i]->LoadFile(files[i]) ? 1 : 0;
  }
  trees_ = ownedPacks_[0];
  units_ = ownedPacks_[1];
  houses_ = ownedPacks_[2];
  return loaded == 3;
}

void GFX_MAP_RENDERER::UsePacks(const GFX_BOB_LIST* trees, const GFX_BOB_LIST* units, const GFX_BOB_LIST* houses) {
  trees_ = trees;
  units_ = units;
  houses_ = houses;
}

void GFX_MAP_RENDERER::Free() {
  for (GFX_BOB_LIST*& pack : ownedPacks_) {
    delete pack;
    pack = nullptr;
  }
  Clear();
}

void GFX_MAP_RENDERER::Clear() {
  for (GFX_BOB_LIST*& pack : ownedPacks_) pack = nullptr;
  trees_ = units_ = houses_ = nullptr;
  for (int p = 0; p < PLAYER_REMAPS; ++p) playerRemaps[p] = shiftedRemaps[p][0] = shiftedRemaps[p][1] = nullptr;
  fixedHeightOn_ = 0;
}

void GFX_MAP_RENDERER::SetFixedHeight(bool on, int32_t height) {
  fixedHeightOn_ = on ? 1 : 0;
  if (on) fixedHeight_ = height;
}

void GFX_MAP_RENDERER::BeginFrame(GFX_SURFACE* screen) {
  if (!fixedFrameValues_) {
    localPlayer_ = g_session.ownPlayer;
    tick_ = g_session.tick;
  }
  // The clip surface is the view's part of the screen; it never reaches past the screen,
  // whatever rectangle or fixed height was set.
  const int32_t left = std::clamp<int32_t>(view_.left, 0, screen->width);
  const int32_t top = std::clamp<int32_t>(view_.top, 0, screen->height);
  const int32_t height = fixedHeightOn_ ? fixedHeight_ : viewRows_ * VIEW_TILE_PIXELS;
  clip_.width = static_cast<uint16_t>(std::clamp<int32_t>(viewColumns_ * VIEW_TILE_PIXELS, 0, screen->width - left));
  clip_.height = static_cast<uint16_t>(std::clamp<int32_t>(height, 0, screen->height - top));
  clip_.pitch = screen->pitch;
  clip_.pixels = screen->pixels + left + static_cast<int32_t>(top) * screen->pitch;
}

GFX_MAP_RENDERER::BLOCK GFX_MAP_RENDERER::FrameBlock(int32_t col, int32_t row) const {
  const int32_t mapWidth = g_map->Width(), mapHeight = g_map->Height();
  const int32_t l = std::min(kMargin, std::max(0, col - 1));
  const int32_t r = std::min(kMargin, std::max(0, mapWidth - 2 - col - viewColumns_));
  const int32_t u = std::min(kMargin, std::max(0, row - 1));
  const int32_t d = std::min(viewRows_ + 5, std::max(0, mapHeight - 1 - row));
  BLOCK block{col - l, row - u, viewColumns_ + l + r, u + d, -VIEW_TILE_PIXELS * l, -VIEW_TILE_PIXELS * u};
  // On a map narrower than the view the block stops at the last column with a right-hand
  // vertex (step b reads one column beyond the block, so that one must lie on the map).
  block.cols = std::max(0, std::min(block.cols, mapWidth - 2 - block.firstCol));
  block.rows = std::max(0, std::min(block.rows, mapHeight - 1 - block.firstRow));
  return block;
}

void GFX_MAP_RENDERER::Draw(GFX_SURFACE* screen, int32_t col, int32_t row) {
  BeginFrame(screen);
  if (!g_map || g_map->IsEmpty() || g_map->Width() < 2 || g_map->Height() < 2) return;
  const BLOCK block = FrameBlock(col, row);
  if (block.firstCol >= 0 && block.firstRow >= 0) {
    DrawPlanPass(block);
    for (int32_t r = 0; r < block.rows; ++r) DrawObjectRow(block, r);
  }
  DrawMissiles(col, row);
  DrawPreview(col, row);
}

void GFX_MAP_RENDERER::DrawObjectRow(const BLOCK& block, int32_t r) {
  const int32_t ty = block.firstRow + r, y = block.y0 + VIEW_TILE_PIXELS * r;
  for (int32_t c = block.cols - 1; c >= 0; --c) {
    const int32_t tx = block.firstCol + c, x = block.x0 + VIEW_TILE_PIXELS * c;
    const MAP_TILE* tile = g_map->Tile(static_cast<uint8_t>(tx), static_cast<uint8_t>(ty));
    if (!tile->IsExplored(localPlayer_)) continue;
    if (tile->house != NO_TILE_HOUSE) DrawHouse(x, y - tile->height, tile->house);
    DrawElement(tx, ty, x, y);
  }
  DrawUnitsOfRow(block, r, PASS_FIRST);
  DrawUnitsOfRow(block, r, PASS_MAIN);
  DrawUnitsOfRow(block, r, PASS_LAST);
}

void GFX_MAP_RENDERER::DrawUnitsOfRow(const BLOCK& block, int32_t r, int pass) {
  const int32_t ty = block.firstRow + r, y = block.y0 + VIEW_TILE_PIXELS * r;
  // From the column just right of the block leftwards; the first pass stops at the
  // block's second column (a unit there steps in from the right, out of the view).
  const int32_t lastColumn = pass == PASS_FIRST ? 1 : 0;
  for (int32_t c = block.cols; c >= lastColumn; --c) {
    const int32_t tx = block.firstCol + c, x = block.x0 + VIEW_TILE_PIXELS * c;
    const MAP_TILE* tile = g_map->Tile(static_cast<uint8_t>(tx), static_cast<uint8_t>(ty));
    if (!tile->IsExplored(localPlayer_)) continue;
    if (tile->unit != NO_TILE_UNIT && g_units && g_units->IsUnit(tile->unit)) {
      const UNIT& u = *g_units->Get(static_cast<uint16_t>(tile->unit));
      const bool first = DrawnFirst(u) && c >= 1, last = DrawnLast(u);
      const bool wanted = pass == PASS_FIRST ? first : pass == PASS_LAST ? last : !first && !last;
      if (wanted) DrawUnit(x + 20, y + tile->objectOffset - tile->height, static_cast<uint16_t>(tile->unit));
    }
    if (pass != PASS_MAIN || tile->element >= MAP_ELEMENT_TYPE_COUNT) continue;
    const bool vine = tile->element >= ELEMENT_WINE_NEW && tile->element <= ELEMENT_WINE_RIPE;
    if (g_mapElementTypes[tile->element].drawFlag != 0 && !vine) DrawElementLowerPair(tx, ty, x, y);
  }
}

uint16_t GFX_MAP_RENDERER::DrawFrame(const GFX_BOB_LIST* pack, const ANIMATION& animation, uint32_t counter,
                                     int32_t x, int32_t y, const uint8_t* remap) const {
  // A frame count of 0 (or one beyond the frame array, from a bad definition file) has
  // no frame to show.
  if (!pack || animation.frameCount == 0 || animation.frameCount > ANIMATION_MAX_FRAMES) return NO_SPRITE;
  const uint16_t id = animation.sprites[counter % animation.frameCount];
  if (id == NO_SPRITE) return NO_SPRITE;
  if (const GFX_BOB* sprite = pack->Get(id))
    sprite->DrawRemapped(&clip_, x + animation.offsetX, y + animation.offsetY, remap);
  return id;
}

const uint8_t* GFX_MAP_RENDERER::OwnerRemap(uint8_t owner) const {
  return owner < PLAYER_REMAPS ? playerRemaps[owner] : nullptr;
}

const GFX_BOB* GFX_MAP_RENDERER::Gui(uint16_t id) const { return WorldGuiSprite(id); }
