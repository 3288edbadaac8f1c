// The test town grows from plans alone: its builders raise a planned house with the wares
// the serfs bring, lay the planned road to it and the planned field beside it.
#include <gtest/gtest.h>

#include <string>

#include "session/player_stats.h"
#include "world/definitions/house_type.h"
#include "sim_world.h"
#include "test_town.h"
#include "world/houses/house_pool.h"
#include "world/map/world_map.h"
#include "world/paths/path.h"
#include "world/paths/path_pool.h"
#include "world/plans/plan_pool.h"
#include "world/world.h"

namespace {

// Runs a whole town for a fixed number of ticks and checks that its plans became real things on
// the map. The planned layout is read first and the house count noted, then the ticks run without
// further input. Afterwards the house, road and field are looked up at the planned tiles, and a
// path search confirms that the new house is connected.
constexpr int RUN_TICKS = 12000;

// Tries the first storehouse of the same owner and returns its result, so further stores are not
// searched; without a store the answer is false.
bool RoadJoinsTheStore(const HOUSE& house) {
  for (uint32_t i = 0; i <= g_houses->Highest(); ++i) {
    if (!g_houses->IsHouse(static_cast<int32_t>(i))) continue;
    const HOUSE& store = *g_houses->Get(static_cast<int16_t>(i));
    if (store.type != HT_STOREHOUSE || store.owner != house.owner) continue;
    uint8_t fromX, fromY, toX, toY;
    house.FrontTile(fromX, fromY);
    store.FrontTile(toX, toY);
    // The path is only borrowed for the search and goes back to the pool afterwards. A failed
    // Alloc counts as no road.
    int16_t path = g_paths->Alloc();
    const bool found = path >= 0 && g_paths->Get(path)->Search(fromX, fromY, toX, toY, PATH_MODE_ROAD, true,
                                                                 PATH_WALK_LIMIT);
    if (path >= 0) g_paths->Free(path);
    return found;
  }
  return false;
}

TEST(PlannedTown, BuildersRaiseThePlannedHouseRoadAndField) {
  SIM_WORLD sim;
  std::string error;
  ASSERT_TRUE(sim.StartPlannedTown(error)) << error;
  const TOWN_PLANS plans = PlannedTownExtension();
  ASSERT_FALSE(plans.road.empty());
  const int housesBefore = g_stats->Player(TEST_TOWN_PLAYER)->houses[plans.houseType];
  EXPECT_EQ(g_plans->SiteCount(TEST_TOWN_PLAYER), 1);
  // One plan per road tile, plus the house site and the field.
  EXPECT_EQ(g_plans->PlanCount(TEST_TOWN_PLAYER), static_cast<int32_t>(plans.road.size()) + 2);

  for (int tick = 0; tick < RUN_TICKS; ++tick) sim.RunTick();

  const HOUSE_TYPE& type = g_houseTypes[plans.houseType];
  // The plan names the entrance tile, so the type's entrance offset is subtracted to get the tile
  // where the house is looked up.
  const uint8_t houseX = static_cast<uint8_t>(plans.entranceX - type.entranceX);
  const uint8_t houseY = static_cast<uint8_t>(plans.entranceY - type.entranceY);
  const int16_t house = g_map->TileAt(houseX, houseY)->house;
  ASSERT_TRUE(g_houses->IsHouse(house)) << "no house at the planned site";
  const HOUSE& built = *g_houses->Get(house);
  EXPECT_EQ(built.type, plans.houseType);
  // Any finished state will do, since a worker may or may not have moved in by the last tick.
  EXPECT_TRUE(built.state == HS_AWAIT_WORKER || built.state == HS_IDLE || built.state == HS_WORKING)
      << "state " << int(built.state);
  EXPECT_EQ(g_stats->Player(TEST_TOWN_PLAYER)->houses[plans.houseType], housesBefore + 1);
  for (const auto& [x, y] : plans.road) EXPECT_TRUE(g_map->TileAt(x, y)->HasRoad()) << "road tile " << int(x) << "," << int(y);
  EXPECT_EQ(g_map->TileAt(plans.fieldX, plans.fieldY)->FieldKind(), FIELD_CROP);
  EXPECT_TRUE(RoadJoinsTheStore(built)) << "serfs reach the new house by road";
  EXPECT_EQ(g_plans->PlanCount(TEST_TOWN_PLAYER), 0) << "every plan was carried out";
}

}  // namespace
