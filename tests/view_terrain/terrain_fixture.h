#pragma once
// A terrain renderer over a map of its own behind g_map, with synthetic texture pages and
// shade table: every texel is non-zero (1-100), so a written pixel is never 0, and the
// shade table keeps texels as they are except where a test marks a row.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "gfx/gfx_surface.h"
#include "session/game_session.h"
#include "view/terrain_renderer.h"
#include "world/map/world_map.h"
#include "world/world.h"

namespace terrain_test {

constexpr int kScreenWidth = 800, kScreenHeight = 600;
constexpr uint8_t kMarker = 250;  // a colour no texel has

class TerrainFixture : public ::testing::Test {
 public:
  void SetUp() override {
    savedMap_ = g_map;
    g_map = &map_;
    g_session.ownPlayer = 0;
    pageBlock_.resize(4 * 65536);
    for (int n = 0; n < 4; ++n) pages_[n] = pageBlock_.data() + n * 65536;
    for (size_t i = 0; i < pageBlock_.size(); ++i) pageBlock_[i] = static_cast<uint8_t>(1 + (i * 7 + i / 256 * 13) % 100);
    shade_.resize(33 * 256);
    for (int level = 0; level < 33; ++level)
      for (int t = 0; t < 256; ++t) shade_[level * 256 + t] = static_cast<uint8_t>(t);
    screen_.assign(kScreenWidth * kScreenHeight, 0);
  }
  void TearDown() override { g_map = savedMap_; }

  // A map of size x size tiles, every tile explored by player 0 with light 16, no redraw.
  void MakeMap(int size, uint8_t height) {
    ASSERT_TRUE(map_.Create(size, size, height));
    for (int i = 0; i < map_.TileCount(); ++i) {
      MAP_TILE& t = map_.Tiles()[i];
      t.explored = 0xFF;
      t.light = 16;
      t.redraw = 0;
    }
  }
  // Random heights 0..maxHeight, random terrain (never the scratch cell 246), rotations,
  // light, some overlays and some unexplored corners.
  void Roughen(uint32_t seed, int maxHeight, bool overlays) {
    std::mt19937 random(seed);
    for (int i = 0; i < map_.TileCount(); ++i) {
      MAP_TILE& t = map_.Tiles()[i];
      t.height = static_cast<uint8_t>(random() % (maxHeight + 1));
      do t.terrain = static_cast<uint8_t>(random() % 256); while (t.terrain == 246);
      t.SetRotation(static_cast<uint8_t>(random() % 4));
      t.light = static_cast<uint8_t>(random() % 33);
      t.explored = random() % 8 ? 0xFF : 0x00;
      t.overlay = overlays && random() % 4 == 0 ? static_cast<uint8_t>((random() % 4) << 4 | (1 + random() % 8)) : 0;
      t.redraw = 0;
    }
  }

  void Create(GFX_TERRAIN_RENDERER& renderer) {
    const RECT view{MAIN_VIEW_LEFT, MAIN_VIEW_TOP, MAIN_VIEW_LEFT + MAIN_VIEW_TILES, MAIN_VIEW_TOP + MAIN_VIEW_TILES};
    renderer.Create(view, pages_, shade_.data());
  }

  GFX_SURFACE Screen() {
    GFX_SURFACE s;
    s.width = kScreenWidth;
    s.height = kScreenHeight;
    s.pitch = kScreenWidth;
    s.pixels = screen_.data();
    return s;
  }

  // The view's 600 x 600 pixels of the screen.
  std::vector<uint8_t> ViewPixels() const {
    std::vector<uint8_t> out;
    for (int y = 0; y < 600; ++y)
      out.insert(out.end(), screen_.begin() + y * kScreenWidth + MAIN_VIEW_LEFT,
                 screen_.begin() + y * kScreenWidth + MAIN_VIEW_LEFT + 600);
    return out;
  }

  WORLD_MAP map_;
  WORLD_MAP* savedMap_ = nullptr;
  std::vector<uint8_t> pageBlock_;
  uint8_t* pages_[4] = {};
  std::vector<uint8_t> shade_;
  std::vector<uint8_t> screen_;
};

}  // namespace terrain_test
