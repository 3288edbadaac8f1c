// World creation makes the map and the map cursor and reads the definitions (run in the
// generated game directory).
#include <gtest/gtest.h>

#include "world/definitions/definitions.h"
#include "world/map/map_cursor.h"
#include "world/world.h"
#include "world/map/world_map.h"

namespace {

// Runs CreateWorld with no map file, a readable one and a missing one, then inspects the globals
// it fills. The definition tables are reset on both sides of a test, and ReleaseWorld drops the
// world even when an ASSERT has ended the test early, so no test sees another's state.
class WorldCreation : public ::testing::Test {
 protected:
  void SetUp() override { ResetDefinitionTables(); }
  void TearDown() override {
    ReleaseWorld();
    ResetDefinitionTables();
  }
};

TEST_F(WorldCreation, WithoutAMapFileTheWorldHasTheBlankMap) {
  // Cleared first so that the 9 expected below can only come from CreateWorld.
  SINE_TABLE[32] = 0;
  ASSERT_TRUE(CreateWorld(nullptr));
  ASSERT_NE(g_map, nullptr);
  EXPECT_EQ(g_map->Width(), BLANK_MAP_SIZE);
  EXPECT_EQ(g_map->Height(), BLANK_MAP_SIZE);
  ASSERT_NE(g_mapCursor, nullptr);
  EXPECT_EQ(g_mapCursor->MaxX(), BLANK_MAP_SIZE - 2);
  EXPECT_EQ(g_mapCursor->X(), 0);
  EXPECT_GT(+g_unitTypes[UNIT_TYPE_BUILDER].stepSpeed, 0);  // unit.dat was read
  EXPECT_GT(+g_houseTypes[11].footprintCellCount, 0);       // houses.dat was read
  EXPECT_EQ(SINE_TABLE[32], 9);
  DestroyWorld();
  EXPECT_EQ(g_map, nullptr);
  EXPECT_EQ(g_mapCursor, nullptr);
}

TEST_F(WorldCreation, AMapFileGivesTheWorldItsMapAndCursorBounds) {
  ASSERT_TRUE(CreateWorld("data\\maps\\small.map"));
  EXPECT_EQ(g_map->Width(), 64);
  EXPECT_EQ(g_mapCursor->MaxY(), 62);
}

TEST_F(WorldCreation, AnUnreadableMapFileLeavesABlankMapAndReportsIt) {
  // TearDown releases this world too, as the failed call has still made one.
  EXPECT_FALSE(CreateWorld("data\\maps\\no such map.map"));
  ASSERT_NE(g_map, nullptr);
  EXPECT_EQ(g_map->Width(), BLANK_MAP_SIZE);
  EXPECT_NE(g_mapCursor, nullptr);
}

}  // namespace
