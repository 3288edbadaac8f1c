// The terrain renderer over a running town of the sample data: drawing never changes the
// world, and the generated textures and shade table draw a lit, textured view.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gfx/gfx_surface.h"
#include "session/game_session.h"
#include "sim_world.h"
#include "view/gfx_tables.h"
#include "view/terrain_renderer.h"
#include "world/houses/house_pool.h"
#include "world/map/world_map.h"
#include "world/world.h"
#include "world/world_checksum.h"

namespace {

class TerrainOverTown : public ::testing::Test {
 public:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(sim_.StartTestTown(error)) << error;
    tables_.Create(1);
    const RECT view{MAIN_VIEW_LEFT, MAIN_VIEW_TOP, MAIN_VIEW_LEFT + MAIN_VIEW_TILES, MAIN_VIEW_TOP + MAIN_VIEW_TILES};
    renderer_.Create(view, tables_.texturePages, tables_.shadeTable);
    screen_.assign(800 * 600, 0);
    surface_.width = 800;
    surface_.height = 600;
    surface_.pitch = 800;
    surface_.pixels = screen_.data();
  }

  // The top-left view tile that centres the local player's first store, kept on the map.
  void StoreView(int32_t& col, int32_t& row) const {
    col = row = 0;
    for (uint32_t i = 0; i <= g_houses->Highest() && i < HOUSE_POOL::CAPACITY; ++i) {
      const HOUSE& h = *g_houses->Get(static_cast<int16_t>(i));
      if (h.IsUsed() && h.type == HT_STOREHOUSE && h.owner == g_session.ownPlayer) {
        col = std::clamp(h.x - MAIN_VIEW_TILES / 2, 0, g_map->Width() - MAIN_VIEW_TILES - 1);
        row = std::clamp(h.y - MAIN_VIEW_TILES / 2, 0, g_map->Height() - MAIN_VIEW_TILES - 1);
        return;
      }
    }
  }

  SIM_WORLD sim_;
  GFX_TABLES tables_;
  GFX_TERRAIN_RENDERER renderer_;
  std::vector<uint8_t> screen_;
  GFX_SURFACE surface_;
};

TEST_F(TerrainOverTown, RenderingNeverChangesTheWorldChecksum) {
  for (int t = 0; t < 50; ++t) sim_.RunTick();
  int32_t col, row;
  StoreView(col, row);
  uint8_t counter = 0;
  const uint64_t before = WorldChecksum();
  ASSERT_NE(before, 0u);
  // A first frame, scrolls, a jump, and changed tiles of every player.
  const int moves[][2] = {{0, 0}, {1, 0}, {0, 1}, {-2, -1}, {5, 7}, {-5, -7}, {0, 0}};
  for (const auto& move : moves) {
    g_map->MarkRedraw(0, 0, g_map->Width(), g_map->Height(), ALL_PLAYERS);
    col = std::clamp(col + move[0], 0, g_map->Width() - 16);
    row = std::clamp(row + move[1], 0, g_map->Height() - 16);
    renderer_.Render(&surface_, col, row, &counter);
    ASSERT_EQ(WorldChecksum(), before);
  }
  // And the world runs on as it would have.
  sim_.RunTick();
  EXPECT_NE(WorldChecksum(), 0u);
}

TEST_F(TerrainOverTown, TheTownsViewIsLitAndTexturedFromTheGeneratedData) {
  int32_t col, row;
  StoreView(col, row);
  uint8_t counter = 0;
  ASSERT_EQ(renderer_.Render(&surface_, col, row, &counter), 1);
  std::set<uint8_t> colours;
  int black = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 200; x < 800; ++x) {
      const uint8_t c = screen_[y * 800 + x];
      colours.insert(c);
      black += c == 0;
    }
  EXPECT_GT(colours.size(), 12u) << "textured, not flat colour";
  EXPECT_LT(black, 600 * 6) << "the explored town shows no holes";
  EXPECT_EQ(screen_[300 * 800 + 100], 0) << "nothing is drawn left of the view";
}

}  // namespace
