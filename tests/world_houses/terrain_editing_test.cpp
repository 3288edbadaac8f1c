// The terrain pieces houses use: roads, fields, footprints, the fog of war and the tile
// marks of a house site; and the houses' place in the world checksum and the tick.
#include <gtest/gtest.h>

#include "session/session_tick.h"
#include "support/economy_fixture.h"
#include "world/definitions/definitions.h"
#include "world/plans/plan_pool.h"
#include "world/world_checksum.h"

namespace {

TEST(TerrainRoads, PiecesFollowTheirNeighbours) {
  ECONOMY_WORLD world;
  world.terrain.PlaceRoad(10, 10, 1);
  EXPECT_EQ(world.Tile(10, 10).RoadPiece(), 1);
  // The upper four bits of overlay hold the rotation of the road piece.
  EXPECT_EQ(world.Tile(10, 10).overlay >> 4, 0) << "no neighbour: rotation 0";
  EXPECT_EQ(world.Tile(10, 10).owner, 1);
  world.terrain.PlaceRoad(11, 10, 2);
  // Both tiles are checked because placing the second road must also rework the first: its
  // rotation turns east-west and its owner goes from 1 to 2.
  for (int x : {10, 11}) {
    const MAP_TILE& tile = world.Tile(x, 10);
    EXPECT_EQ(tile.RoadPiece(), 1);
    EXPECT_EQ((tile.overlay >> 4) % 2, 1) << "east-west: rotation 1 or 3";
    EXPECT_EQ(tile.owner, 2) << "the neighbouring road changes to the new owner";
  }
  // A corner and a crossing.
  world.terrain.PlaceRoad(10, 11, 2);
  // y grows southwards, so (10, 11) is the south neighbour. With (11, 10) to the east this gives
  // the corner, piece 3, in its unrotated position.
  EXPECT_EQ(world.Tile(10, 10).RoadPiece(), 3);
  EXPECT_EQ(world.Tile(10, 10).overlay >> 4, 0) << "east and south";
  world.terrain.PlaceRoad(9, 10, 2);
  world.terrain.PlaceRoad(10, 9, 2);
  // The tile now has road on its four sides, which selects the crossing, piece 7.
  EXPECT_EQ(world.Tile(10, 10).RoadPiece(), 7);
  EXPECT_FALSE(world.Tile(10, 10).moveFlags & MOVE_ROAD_OK) << "a road tile takes no second road";
}

TEST(TerrainFields, BordersJoinFieldsOfOneOwnerAndKind) {
  ECONOMY_WORLD world;
  world.terrain.SetField(0, FIELD_CROP, 10, 10);
  // The lower bits of fieldBits hold the kind and the upper four the borders. A field without
  // neighbours has its four borders set, hence 0xF0.
  EXPECT_EQ(world.Tile(10, 10).fieldBits, FIELD_CROP | 0xF0);
  EXPECT_EQ(world.Tile(10, 10).TextureIndex(), 62);
  world.terrain.SetField(0, FIELD_CROP, 11, 10);
  // A shared edge is opened from both sides: the western tile loses its east border and the
  // eastern one its west border. Updating only the new tile would leave a line between them.
  EXPECT_EQ(world.Tile(10, 10).fieldBits & 0xF0, 0xF0 & ~FIELD_BORDER_E);
  EXPECT_EQ(world.Tile(11, 10).fieldBits & 0xF0, 0xF0 & ~FIELD_BORDER_W);
  world.terrain.SetField(1, FIELD_CROP, 10, 11);
  EXPECT_EQ(world.Tile(10, 11).fieldBits & 0xF0, 0xF0) << "another owner's field keeps its borders";
  // The older field must keep its south border too, since the tile below belongs to player 1.
  EXPECT_TRUE(world.Tile(10, 10).fieldBits & FIELD_BORDER_S);
  world.terrain.SetField(0, FIELD_WINE, 12, 10);
  EXPECT_EQ(world.Tile(12, 10).element, ELEMENT_WINE_NEW);
  EXPECT_TRUE(world.Tile(11, 10).fieldBits & FIELD_BORDER_E) << "another kind keeps its borders";

  // A road over a field removes it; the neighbour's border towards it is set again.
  world.terrain.PlaceRoad(11, 10, 0);
  EXPECT_EQ(world.Tile(11, 10).FieldKind(), FIELD_NONE);
  EXPECT_TRUE(world.Tile(11, 10).HasRoad());
  EXPECT_TRUE(world.Tile(10, 10).fieldBits & FIELD_BORDER_E);
}

TEST(TerrainFootprint, SiteMarksComeAndGo) {
  ECONOMY_WORLD world;
  // The position names the south-east tile of this 2 by 2 footprint, so (10, 10) covers x and y
  // from 9 to 10.
  world.terrain.MarkFootprint(ECONOMY_PLAIN, 3, 10, 10, true);
  for (int y = 9; y <= 10; ++y)
    for (int x = 9; x <= 10; ++x) {
      EXPECT_EQ(world.Tile(x, y).FieldKind(), FIELD_SITE);
      EXPECT_EQ(world.Tile(x, y).owner, 3);
      EXPECT_FALSE(world.Tile(x, y).moveFlags & MOVE_HOUSE_OK);
    }
  // Tiles of one site join like fields. The north-west corner therefore keeps only its two outer
  // borders.
  EXPECT_EQ(world.Tile(9, 9).fieldBits & 0xF0, FIELD_BORDER_N | FIELD_BORDER_W);
  EXPECT_EQ(world.Tile(11, 10).FieldKind(), FIELD_NONE);
  // The same type and position as before are passed, so that the same four tiles are found again.
  world.terrain.MarkFootprint(ECONOMY_PLAIN, 3, 10, 10, false);
  for (int y = 9; y <= 10; ++y)
    for (int x = 9; x <= 10; ++x) EXPECT_EQ(world.Tile(x, y).FieldKind(), FIELD_NONE);
}

TEST(TerrainFootprint, AHouseAtTheMapEdgeTouchesOnlyTilesOnTheMap) {
  ECONOMY_WORLD world;
  // With its anchor at (0, 0) the 2 by 2 footprint also covers column -1 and row -1. Only one of
  // the four tiles exists, and both placing and demolishing have to skip the others.
  const int16_t index = world.houses.PlaceFinishedHouse(0, 0, ECONOMY_PLAIN, 0);
  ASSERT_NE(index, NO_HOUSE);
  EXPECT_TRUE(world.Tile(0, 0).IsFootprint());
  world.houses.Demolish(index);
  EXPECT_FALSE(world.Tile(0, 0).IsFootprint());
}

// The whole map is counted, so a tile revealed in the wrong place changes the result as well.
int ExploredCount(ECONOMY_WORLD& world, uint8_t player) {
  int count = 0;
  for (int32_t t = 0; t < world.map.TileCount(); ++t) count += world.map.Tiles()[t].IsExplored(player);
  return count;
}

TEST(TerrainReveal, RadiusIsClampedAndTheGuiMasksAreUsed) {
  ECONOMY_WORLD world;
  // Without a GUI pack: discs of the clamped radius.
  world.terrain.Reveal(20, 20, 0, 1);
  EXPECT_EQ(ExploredCount(world, 1), 5) << "radius 1";
  EXPECT_TRUE(world.Tile(20, 20).redraw & 2);
  // Radius 20 is cut to 16. Players 2 and 3 each start with nothing explored, so their counts can
  // be compared directly.
  world.terrain.Reveal(20, 20, 20, 2);
  const int sixteen = ExploredCount(world, 2);
  world.terrain.Reveal(20, 20, 16, 3);
  EXPECT_EQ(ExploredCount(world, 3), sixteen);
  // With masks 420 (radius 1) and 435 (radius 16) in the GUI pack.
  GFX_BOB_LIST gui;
  // The mask for a radius is sprite 419 + radius. Index 435 for radius 16 is the highest needed,
  // hence 436 entries.
  gui.Allocate(436);
  GFX_BOB small;
  small.Create(3, 3, nullptr);
  // Pixels 0 and 8 of the 3 by 3 mask are its north-west and south-east corners. Centred on (10,
  // 10) they reveal (9, 9) and (11, 11) and not the centre; the fallback disc would give 5 tiles
  // instead of 2.
  small.pixels[0] = small.pixels[8] = 1;  // two corners
  gui.Put(420, &small);
  GFX_BOB big;
  big.Create(5, 1, nullptr);
  for (int i = 0; i < 5; ++i) big.pixels[i] = 1;
  gui.Put(435, &big);
  SetWorldSpritePacks(&world.houseSprites, &gui);
  world.terrain.Reveal(10, 10, 0, 4);
  EXPECT_EQ(ExploredCount(world, 4), 2);
  EXPECT_TRUE(world.Tile(9, 9).IsExplored(4));
  EXPECT_TRUE(world.Tile(11, 11).IsExplored(4));
  // Radius 99 is cut to 16 and picks the 5 by 1 mask. Centred on x = 0 it spans -2 to 2, of which
  // 0, 1 and 2 are on the map.
  world.terrain.Reveal(0, 10, 99, 5);  // clipped at the map's left edge
  EXPECT_EQ(ExploredCount(world, 5), 3);
  // The pack is a local object, so the pointer to it is taken back before the test ends.
  SetWorldSpritePacks(&world.houseSprites, nullptr);
  world.terrain.Reveal(10, 10, 3, 8);  // no such player: nothing
}

TEST(TerrainReveal, AFinishedHouseRevealsAroundItForItsOwner) {
  ECONOMY_WORLD world;
  world.Built(ECONOMY_PLAIN, 20, 20, 6);
  EXPECT_TRUE(world.Tile(20, 20).IsExplored(6));
  // Sight reaches three tiles east of the anchor: 23 is explored and 24 is not.
  EXPECT_TRUE(world.Tile(23, 20).IsExplored(6));
  EXPECT_FALSE(world.Tile(24, 20).IsExplored(6));
  EXPECT_EQ(ExploredCount(world, 0), 0);
}

TEST(PlanSiteMarks, AFinishedHouseClearsItsSiteMarks) {
  ECONOMY_EVENTS events;
  ECONOMY_WORLD world;
  // A marker is set by hand first, so that its removal by the local player's site marks can be
  // seen.
  world.Tile(10, 10).planMarker = ECONOMY_PLAIN;
  PLAN_POOL::MarkHouseSite(10, 10, ECONOMY_PLAIN, 0, true);
  // Players 0 and 2 plan the same site. Each has a plan kind of its own on a tile, so finishing
  // player 0's house may clear only the first.
  PLAN_POOL::MarkHouseSite(10, 10, ECONOMY_PLAIN, 2, true);
  EXPECT_EQ(world.Tile(9, 9).GetPlanKind(0), PLAN_KIND_HOUSE_SITE);
  EXPECT_EQ(world.Tile(10, 10).planMarker, NO_PLAN_MARKER) << "the local player's cells lose their marker";
  world.Built(ECONOMY_PLAIN, 10, 10);
  for (int y = 9; y <= 10; ++y)
    for (int x = 9; x <= 10; ++x) {
      EXPECT_EQ(world.Tile(x, y).GetPlanKind(0), 0);
      EXPECT_EQ(world.Tile(x, y).GetPlanKind(2), PLAN_KIND_HOUSE_SITE) << "another player's plan stays";
    }
}

TEST(WorldChecksum, HousesAndStatisticsCount) {
  ECONOMY_WORLD world;
  const int16_t index = world.houses.PlaceFinishedHouse(10, 10, ECONOMY_PLAIN, 0);
  const uint64_t before = WorldChecksum();
  world.H(index).hitPoints = 5;
  // This value is the new baseline. Comparing the last checksum with it makes the difference
  // depend on the statistics alone.
  const uint64_t damaged = WorldChecksum();
  EXPECT_NE(damaged, before);
  world.stats.OnUnitCreated(0, 3);
  EXPECT_NE(WorldChecksum(), damaged);
}

TEST(WorldManagers, TheWorldMakesAndFreesHousesStatisticsAndTheTerrainEditor) {
  // The world reads the definition files; the tables are put back afterwards.
  std::vector<HOUSE_TYPE> houseTypes(g_houseTypes, g_houseTypes + HOUSE_TYPE_COUNT);
  std::vector<UNIT_TYPE> unitTypes(g_unitTypes, g_unitTypes + UNIT_TYPE_COUNT);
  ASSERT_EQ(CreateWorld(nullptr), 1);
  ASSERT_NE(g_houses, nullptr);
  ASSERT_NE(g_terrainEditor, nullptr);
  ASSERT_NE(g_stats, nullptr);
  EXPECT_EQ(g_stats->PlayerCount(), 8);
  EXPECT_EQ(g_houses->Records().Capacity(), HOUSE_POOL::CAPACITY);
  const int16_t site = g_houses->CreateHouse(20, 20, 3, 1);
  ASSERT_NE(site, NO_HOUSE);
  // Starting construction must report to the statistics the world created: type 3 of player 1 then
  // counts one site.
  g_houses->Get(site)->StartConstruction();
  EXPECT_EQ(Copy(g_stats->Player(1)->sites[3]), 1);
  // The house is still under construction here, so teardown is tested with a site in progress and
  // not just with an empty pool.
  DestroyWorld();  // frees the house with its build-up picture
  EXPECT_EQ(g_houses, nullptr);
  EXPECT_EQ(g_stats, nullptr);
  EXPECT_EQ(g_terrainEditor, nullptr);
  std::copy(houseTypes.begin(), houseTypes.end(), g_houseTypes);
  std::copy(unitTypes.begin(), unitTypes.end(), g_unitTypes);
}

TEST(SessionTick, TheDefaultStepsAnimateAndWorkTheHouses) {
  ECONOMY_WORLD world;
  // An animation with several frames gives the step below something to advance through.
  g_houseTypes[ECONOMY_PLAIN].animations[7].frameCount = 4;
  const int16_t index = world.houses.PlaceFinishedHouse(10, 10, ECONOMY_PLAIN, 0);
  SessionTickSteps().HousesWork();
  EXPECT_EQ(Copy(world.H(index).workTimer), 1);
  // State and worker are set by hand to reach the animated case without running the work cycle up
  // to it.
  world.H(index).state = HS_STOPPED;
  world.H(index).workerPresent = 1;
  SessionTickSteps().AnimateHouses();
  EXPECT_EQ(Copy(world.H(index).animStep), 1);
}

}  // namespace
