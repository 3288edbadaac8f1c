/*
 * Runs a simulated town and draws its main view into a pixel buffer in memory, which can be
 * encoded as a PCX picture. StartTown has to succeed first, as it loads the sprites and connects
 * the colour tables to the renderers. After that the simulation advances only through RunTicks,
 * and each Draw replaces the whole picture. Encoding and writing use whatever the last Draw left
 * in the buffer.
 */
#include "view_scene.h"

#include <cstdio>

#include "gfx/gfx_palette.h"
#include "gfx/pcx_writer.h"
#include "session/game_session.h"
#include "test_town.h"
#include "world/houses/house.h"
#include "world/houses/house_pool.h"
#include "world/world.h"
#include "world/world_sprites.h"

VIEW_SCENE::VIEW_SCENE() : pixels_(SCENE_WIDTH * SCENE_HEIGHT, SCENE_BACKGROUND) {
  surface_.width = SCENE_WIDTH;
  surface_.height = SCENE_HEIGHT;
  surface_.pitch = SCENE_WIDTH;
  // The surface holds a bare pointer into the vector, so pixels_ must not be resized afterwards.
  surface_.pixels = pixels_.data();
}

VIEW_SCENE::~VIEW_SCENE() {
  sim_.Stop();
  // The global pack pointer refers to housePack_, a member, and must be cleared before that is
  // destroyed.
  SetWorldSpritePacks(nullptr, nullptr);
}

bool VIEW_SCENE::StartTown(bool planned, std::string& error) {
  if (!housePack_.LoadFile(HOUSE_PACK_FILE)) {
    error = "cannot read the house pack";
    return false;
  }
  SetWorldSpritePacks(&housePack_, nullptr);
  if (!(planned ? sim_.StartPlannedTown(error) : sim_.StartTestTown(error))) return false;
  // The tables come before the renderers, which are handed their texture pages, shade table and
  // remaps.
  tables_.Create(1);
  terrain_.Create(RECT{MAIN_VIEW_LEFT, MAIN_VIEW_TOP, MAIN_VIEW_LEFT + MAIN_VIEW_TILES, MAIN_VIEW_TOP + MAIN_VIEW_TILES},
                  tables_.texturePages, tables_.shadeTable);
  if (!objects_.Create(RECT{MAIN_VIEW_LEFT, MAIN_VIEW_TOP, MAIN_VIEW_LEFT + MAIN_VIEW_TILES, MAIN_VIEW_TOP + MAIN_VIEW_TILES})) {
    error = "cannot read the map sprite packs";
    return false;
  }
  for (int p = 0; p < PLAYER_REMAPS; ++p) {
    objects_.playerRemaps[p] = tables_.playerRemaps[p];
    objects_.shiftedRemaps[p][0] = tables_.shiftedRemaps[p][0];
    objects_.shiftedRemaps[p][1] = tables_.shiftedRemaps[p][1];
  }
  return true;
}

void VIEW_SCENE::RunTicks(int ticks) {
  for (int i = 0; i < ticks; ++i) sim_.RunTick();
}

void VIEW_SCENE::CentreOnStore(int32_t& col, int32_t& row) const {
  // Both stay 0, the map's top-left corner, if the player has no storehouse.
  col = row = 0;
  // Highest is itself a valid index, hence the <=; slots below it can be free, hence IsUsed.
  for (uint32_t i = 0; i <= g_houses->Highest(); ++i) {
    const HOUSE& h = *g_houses->Get(static_cast<int16_t>(i));
    if (h.IsUsed() && h.type == HT_STOREHOUSE && h.owner == g_session.ownPlayer) {
      // For a view of 15 tiles, a store at x = 30 gives column 23. The result is not limited to
      // the map here.
      col = h.x - MAIN_VIEW_TILES / 2;
      row = h.y - MAIN_VIEW_TILES / 2;
      return;
    }
  }
}

void VIEW_SCENE::Draw(int32_t col, int32_t row, bool withTerrain) {
  std::fill(pixels_.begin(), pixels_.end(), SCENE_BACKGROUND);
  if (withTerrain) {
    // The background fill has just wiped any earlier terrain, so a full redraw is requested each
    // time.
    uint8_t redraw = 1;
    terrain_.Render(&surface_, col, row, &redraw);
  }
  objects_.Draw(&surface_, col, row);
}

std::vector<uint8_t> VIEW_SCENE::EncodePcx() const {
  // The buffer starts at the largest possible size and is then cut to the length PcxEncode
  // returns.
  std::vector<uint8_t> buffer(PcxMaxEncodedSize(SCENE_WIDTH, SCENE_HEIGHT));
  uint8_t colours[768];
  // Without a palette the colours are a grey ramp: entry 100 becomes (100, 100, 100).
  for (int i = 0; i < 256; ++i)
    for (int c = 0; c < 3; ++c) colours[i * 3 + c] = tables_.palette ? tables_.palette->Entry(i)[c] : static_cast<uint8_t>(i);
  buffer.resize(PcxEncode(surface_, colours, buffer.data()));
  return buffer;
}

void VIEW_SCENE::WritePcx(const std::string& path) const {
  const std::vector<uint8_t> bytes = EncodePcx();
  if (FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
}
