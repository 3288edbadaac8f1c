// What the session hands the world for its upkeep: the GUI pack's tile masks through the
// session's world interface, and the tick steps that grow a map row and shrink a resource
// area.
#include <gtest/gtest.h>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_bob_list.h"
#include "session/session_resources.h"
#include "session/session_tick.h"
#include "session/session_world_events.h"
#include "world/game_random.h"
#include "world/map/map_area.h"
#include "world/map/world_map.h"
#include "world/terrain/terrain_editor.h"
#include "world/world.h"
#include "world/world_sprites.h"

namespace {

TEST(SessionWorldEvents, TheWorldReadsTheMasksOfTheSessionsGuiPack) {
  GFX_BOB_LIST pack;
  ASSERT_TRUE(pack.Allocate(436));
  GFX_BOB mask;
  ASSERT_TRUE(mask.Create(3, 2, nullptr));
  ASSERT_TRUE(pack.Put(419, &mask));
  SESSION_WORLD_EVENTS events;
  EXPECT_EQ(events.GuiSprite(419), nullptr) << "no pack loaded";
  g_guiSprites = &pack;
  g_worldEvents = &events;
  EXPECT_EQ(events.GuiSprite(419), pack.Get(419));
  EXPECT_EQ(WorldGuiSprite(419), pack.Get(419));
  EXPECT_EQ(WorldGuiSprite(420), nullptr) << "an empty slot";
  EXPECT_EQ(WorldGuiSprite(5000), nullptr) << "beyond the pack";
  g_worldEvents = nullptr;
  g_guiSprites = nullptr;
  EXPECT_EQ(WorldGuiSprite(419), nullptr);
}

TEST(SessionTick, TheUpkeepStepsGrowARowAndShrinkTheAreas) {
  WORLD_MAP map;
  ASSERT_TRUE(map.Create(12, 12, 0));
  GAME_RANDOM random;
  TERRAIN_EDITOR editor;
  g_map = &map;
  g_random = &random;
  g_terrainEditor = &editor;
  map.TileAt(3, 2)->terrain = 61;
  ASSERT_EQ(map.Areas()->Add(1, 1, 4, 4, AREA_ROCK), 0);  // no rock on the map
  GAME_RANDOM before = random;
  SESSION_TICK_STEPS& steps = SessionTickSteps();
  steps.GrowMapRow(2 + 176);
  EXPECT_EQ(map.TileAt(3, 2)->terrain, 59);
  before.Step();
  EXPECT_EQ(before.state, random.state) << "one draw for the row";
  steps.ShrinkResourceArea();
  EXPECT_FALSE(map.Areas()->Pool().IsUsed(0));
  g_terrainEditor = nullptr;
  g_random = nullptr;
  g_map = nullptr;
  steps.GrowMapRow(0);  // without a world: nothing
  steps.ShrinkResourceArea();
}

}  // namespace
