// The computer player's road search: the way it orders, its preference for roads, its
// reach, the houses it leads a new site's road to, and a full command queue.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "ai/ai_builder_roads.h"
#include "ai_builder_fixture.h"

namespace {

using TILES = std::set<std::pair<int, int>>;

TILES RoadOrders(const BUILDER_WORLD& world) {
  TILES tiles;
  for (const COMMAND& command : world.Queued(CMD_PLACE_PLAN)) {
    EXPECT_EQ(Copy(command.p3), PK_ROAD);
    tiles.insert({Copy(command.p1), Copy(command.p2)});
  }
  return tiles;
}

void LayRoad(BUILDER_WORLD& world, const std::vector<std::pair<int, int>>& tiles) {
  for (const auto& [x, y] : tiles) world.terrain.PlaceRoad(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0);
}

TEST(AiRoadSearch, AStraightWayOrdersEveryTileFromDestinationToStart) {
  BUILDER_WORLD world;
  EXPECT_EQ(AiPlanRoad(0, 5, 10, 9, 10), 5);
  EXPECT_EQ(RoadOrders(world), (TILES{{5, 10}, {6, 10}, {7, 10}, {8, 10}, {9, 10}}));
  // The first order is the destination.
  EXPECT_EQ(Copy(world.Queued(CMD_PLACE_PLAN).front().p1), 9);
}

// Of the ways of equal length the one along the existing road wins; only the two ends
// still need pieces.
TEST(AiRoadSearch, PrefersExistingRoads) {
  BUILDER_WORLD world;
  // Without a road the walk back leaves the destination northwards first.
  EXPECT_EQ(AiPlanRoad(0, 5, 5, 9, 9), 9);
  EXPECT_TRUE(RoadOrders(world).count({9, 5}));
  world.commands.Clear();
  LayRoad(world, {{5, 6}, {5, 7}, {5, 8}, {5, 9}, {6, 9}, {7, 9}, {8, 9}});
  EXPECT_EQ(AiPlanRoad(0, 5, 5, 9, 9), 2);
  EXPECT_EQ(RoadOrders(world), (TILES{{9, 9}, {5, 5}}));
}

TEST(AiRoadSearch, PlannedRoadIsUsedAndNotOrderedAgain) {
  BUILDER_WORLD world;
  for (int x = 6; x <= 8; ++x) ASSERT_GE(world.AddPlan(0, x, 10, PK_ROAD), 0);
  EXPECT_EQ(AiPlanRoad(0, 5, 10, 9, 10), 2);
  EXPECT_EQ(RoadOrders(world), (TILES{{5, 10}, {9, 10}}));
}

TEST(AiRoadSearch, GoesAroundFieldsAndOtherPlansWithinItsReach) {
  BUILDER_WORLD world;
  // Fields on column 10, rows 9-11: the way round below them is 9 tiles, just within the
  // search's reach of (distance + 3) x 2 waves.
  for (int y = 9; y <= 11; ++y) world.Tile(10, y).SetFieldKind(FIELD_CROP);
  EXPECT_EQ(AiPlanRoad(0, 8, 10, 12, 10), 9);
  for (const auto& [x, y] : RoadOrders(world)) EXPECT_FALSE(x == 10 && y >= 9 && y <= 11) << x << "," << y;
  // A longer wall: the detour is beyond the search's reach.
  world.commands.Clear();
  for (int y = 0; y <= 38; ++y) world.Tile(10, y).SetFieldKind(FIELD_CROP);
  EXPECT_EQ(AiPlanRoad(0, 8, 10, 12, 10), AI_ROAD_NONE);
  EXPECT_EQ(world.commands.PrimaryCount(), 0);
  // Another player's plan does not block, a house-site plan of the player's own does.
  world.commands.Clear();
  for (int y = 0; y <= 38; ++y) world.Tile(10, y).SetFieldKind(FIELD_NONE);
  for (int y = 0; y <= 38; ++y) world.Tile(10, y).SetPlanKind(1, PK_HOUSE_SITE);
  EXPECT_EQ(AiPlanRoad(0, 8, 10, 12, 10), 5);
  for (int y = 0; y <= 38; ++y) world.Tile(10, y).SetPlanKind(0, PK_HOUSE_SITE);
  world.commands.Clear();
  EXPECT_EQ(AiPlanRoad(0, 8, 10, 12, 10), AI_ROAD_NONE);
}

// A road that does not fit in the queue is not ordered at all; the same search succeeds
// once the queue has room again.
TEST(AiRoadSearch, AFullQueueOrdersNothingAndSaysSo) {
  BUILDER_WORLD world;
  world.FillQueue(3);
  const uint16_t before = world.commands.PrimaryCount();
  EXPECT_EQ(AiPlanRoad(0, 5, 10, 9, 10), AI_ROAD_QUEUE_FULL);
  EXPECT_EQ(world.commands.PrimaryCount(), before);
  world.commands.Clear();
  EXPECT_EQ(AiPlanRoad(0, 5, 10, 9, 10), 5);
}

TEST(AiRoadSearch, RoadToTownLeadsToTheNearestHouseWithinTwentyTiles) {
  BUILDER_WORLD world;
  EXPECT_EQ(RoadToTown(0, 20, 20), AI_ROAD_NO_HOUSE_NEAR);
  world.Built(ECONOMY_PLAIN, 5, 5, 1);  // another player's
  world.Built(ECONOMY_PLAIN, 20, 34);    // entrance (20, 35): distance 10
  world.Built(ECONOMY_PLAIN, 26, 20);    // entrance (26, 21): distance 4
  EXPECT_EQ(RoadToTown(0, 20, 20), 8);
  EXPECT_TRUE(RoadOrders(world).count({26, 21}));
  EXPECT_FALSE(RoadOrders(world).count({20, 35}));
}

// Houses count whose entrance lies at a tile distance of 1 to 20.
TEST(AiRoadSearch, RoadToTownLooksNoFurtherThanTwentyTiles) {
  BUILDER_WORLD world;
  world.Built(ECONOMY_PLAIN, 5, 34);  // entrance (5, 35): 30 / 1.414, distance 21
  world.Built(ECONOMY_PLAIN, 5, 4);   // entrance (5, 5): distance 0
  EXPECT_EQ(RoadToTown(0, 5, 5), AI_ROAD_NO_HOUSE_NEAR);
  world.Built(ECONOMY_PLAIN, 34, 4);  // entrance (34, 5): 29 / 1.414, distance 20
  EXPECT_NE(RoadToTown(0, 5, 5), AI_ROAD_NO_HOUSE_NEAR);
}

// When the nearest house cannot be reached the next one is tried.
TEST(AiRoadSearch, RoadToTownTriesTheNextHouseWhenOneIsUnreachable) {
  BUILDER_WORLD world;
  world.Built(ECONOMY_PLAIN, 24, 19);  // entrance (24, 20)
  world.Built(ECONOMY_PLAIN, 14, 20);  // entrance (14, 21)
  for (int x = 23; x <= 25; ++x)
    for (int y = 20; y <= 21; ++y) world.Tile(x, y).SetFieldKind(FIELD_CROP);
  const int ordered = RoadToTown(0, 20, 20);
  EXPECT_GT(ordered, 0);
  EXPECT_TRUE(RoadOrders(world).count({14, 21}));
}

}  // namespace
