#pragma once
// A blank, flat, fully explored world with a map object renderer for the main view and an
// 800 x 600 screen, for the renderer's tests. Sprite packs are the test's own (small
// pictures of chosen colours), so a test can tell by colour what was drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_bob_list.h"
#include "gfx/gfx_surface.h"
#include "sim_world.h"
#include "view/object_renderer.h"
#include "world/map/world_map.h"
#include "world/units/unit_pool.h"
#include "world/world.h"
#include "world/world_sprites.h"

class RENDER_FIXTURE : public ::testing::Test {
 protected:
  static constexpr int kMapSize = 40;

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(sim.StartBlank(kMapSize, 0, error)) << error;
    for (int y = 0; y < kMapSize; ++y)
      for (int x = 0; x < kMapSize; ++x) g_map->Tile(static_cast<uint8_t>(x), static_cast<uint8_t>(y))->SetExplored(0);
    renderer.SetFrameValues(0, 0);
    renderer.Create(RECT{200, 0, 215, 15}, false);
    renderer.UsePacks(&trees, &units, &houses);
    screen.width = 800;
    screen.height = 600;
    screen.pitch = 800;
    screen.pixels = pixels.data();
    drawn.clear();
  }
  void TearDown() override {
    SetWorldSpritePacks(nullptr, nullptr);
    sim.Stop();
  }

  // A sprite of w x h pixels of one colour with its offsets.
  static void PutSprite(GFX_BOB_LIST& pack, int id, uint8_t colour, uint16_t w = 4, uint16_t h = 4, int32_t dx = 0,
                        int32_t dy = 0) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h, colour);
    GFX_BOB sprite;
    sprite.Create(w, h, px.data());
    sprite.xOffset = dx;
    sprite.yOffset = dy;
    pack.Put(id, &sprite);
  }
  int Count(uint8_t colour) const { return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour)); }
  // The screen pixel of view pixel (x, y).
  uint8_t ViewPixel(int x, int y) const { return pixels[static_cast<size_t>(y) * 800 + 200 + x]; }
  void Clear() { std::fill(pixels.begin(), pixels.end(), 0); }

  uint16_t PlaceUnit(uint8_t type, uint8_t x, uint8_t y, uint16_t progress = 0, uint8_t facing = 4) {
    const uint16_t id = g_units->CreateUnit(type, 0, x, y);
    EXPECT_NE(id, NO_UNIT);
    UNIT* u = g_units->Get(id);
    u->stepProgress = progress;
    u->facing = facing;
    return id;
  }

  static void CountDrawn(uint16_t unit) { drawn.push_back(unit); }

  SIM_WORLD sim;
  GFX_BOB_LIST trees, units, houses;
  GFX_MAP_RENDERER renderer;
  std::vector<uint8_t> pixels = std::vector<uint8_t>(800 * 600, 0);
  GFX_SURFACE screen;
  static inline std::vector<uint16_t> drawn;
};
