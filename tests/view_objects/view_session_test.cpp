// The session's view resources: made with the session, placed on the town's storehouse,
// released with the house pack they installed for the world.
#include <gtest/gtest.h>

#include "sim_world.h"
#include "view/minimap.h"
#include "view/object_renderer.h"
#include "view/view_session.h"
#include "view_scene.h"
#include "world/world_sprites.h"

namespace {

TEST(ViewSession, MainViewStartsOnTheFirstStoreAndLoadsKeepTheirView) {
  SIM_WORLD sim;
  std::string error;
  ASSERT_TRUE(sim.StartTestTown(error)) << error;
  CreateViewResources();
  ASSERT_NE(g_mapRenderer, nullptr);
  ASSERT_NE(g_minimap, nullptr);
  EXPECT_NE(WorldHouseSprite(300), nullptr) << "the house pack is installed for the build-up pictures";
  PlaceMainView(true);
  VIEW_SCENE reference;
  int32_t col = 0, row = 0;
  reference.CentreOnStore(col, row);
  EXPECT_EQ(g_minimap->ViewX(), col);
  EXPECT_EQ(g_minimap->ViewY(), row);
  EXPECT_EQ(g_minimap->ViewWidth(), 15);
  // A loaded game's view position is the session's.
  g_minimap->SetViewPosition(3, 4);
  PlaceMainView(false);
  EXPECT_EQ(g_minimap->ViewX(), 3);
  EXPECT_EQ(g_minimap->ViewY(), 4);
  ReleaseViewResources();
  EXPECT_EQ(g_mapRenderer, nullptr);
  EXPECT_EQ(g_minimap, nullptr);
  EXPECT_EQ(WorldHouseSprite(300), nullptr);
}

}  // namespace
