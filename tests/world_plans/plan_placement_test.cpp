// Placement rules, the tile marks and counters of added and removed plans, and the remove
// tool.
#include <gtest/gtest.h>

#include <functional>

#include "../support/plan_fixture.h"

namespace {

// Checks where a player's road, field, wine field and house site plans may be put down, and what
// adding and removing them leaves behind. A test builds its own PLAN_WORLD, places plans through
// AddPlan, then reads the result from the tile marks and the pool's counters. AddPlan hands back a
// pool index, which Remove takes, while RemoveAt goes by player and tile and also covers houses.
// The last test runs one world tick between adding and removing, so that a builder is already on
// its way.
constexpr uint8_t P0 = 0;
// P0 acts as the local player and P1 as a computer player, which matters for site markers, the
// remove check and the demolish question.
constexpr uint8_t P1 = 1;
// Its footprint is two by two, with the entrance at the highest column and row: a site at (20, 20)
// covers columns and rows 19 to 20.
constexpr uint8_t SITE_TYPE = ECONOMY_PLAIN;

struct PLACE_CASE {
  const char* name;
  // Prepares the world before the check. It is empty for rows on untouched ground, and calling an
  // empty std::function throws, so the loop has to test it first.
  std::function<void(PLAN_WORLD&)> setUp;
  uint8_t player;
  uint8_t kind;
  int x, y;
  // Matters in the house site rows; the rows of the other kinds pass 0.
  uint8_t houseType;
  int expected;
};

TEST(PlanPlacement, CanPlaceTable) {
  // In the overlap row the standing site covers columns 10 to 11 and rows 9 to 10, the new one
  // columns 9 to 10 and the same rows, so they collide in column 10. In the remove rows a site of
  // P0 answers at its entrance but not at (9, 9), a site of P1 answers at (9, 9) too, and a house
  // answers at a cell beside its entrance.
  const PLACE_CASE cases[] = {
      {"road on open ground", nullptr, P0, PK_ROAD, 10, 10, 0, 1},
      {"field on open ground", nullptr, P0, PK_FIELD, 10, 10, 0, 1},
      {"wine field on open ground", nullptr, P0, PK_WINE_FIELD, 10, 10, 0, 1},
      {"house site on open ground", nullptr, P0, PK_HOUSE_SITE, 10, 10, SITE_TYPE, 1},
      {"player 8", nullptr, 8, PK_ROAD, 10, 10, 0, 0},
      {"plan kind 5 has no result a builder could make", nullptr, P0, 5, 10, 10, 0, 0},
      {"plan kind 6", nullptr, P0, 6, 10, 10, 0, 0},
      {"unknown kind 200", nullptr, P0, 200, 10, 10, 0, 0},
      {"house type 29", nullptr, P0, PK_HOUSE_SITE, 10, 10, HOUSE_TYPE_COUNT, 0},
      {"left of the map", nullptr, P0, PK_ROAD, -1, 10, 0, 0},
      {"on the last column", nullptr, P0, PK_ROAD, 39, 10, 0, 0},
      {"beyond the last row", nullptr, P0, PK_FIELD, 10, 300, 0, 0},
      {"unexplored", [](PLAN_WORLD& w) { w.Tile(10, 10).explored = 0x02; }, P0, PK_ROAD, 10, 10, 0, 0},
      {"road on a road", [](PLAN_WORLD& w) { w.Tile(10, 10).overlay = OVERLAY_ROAD_BIT; }, P0, PK_ROAD, 10, 10, 0, 0},
      {"road where roads may not go", [](PLAN_WORLD& w) { w.Tile(10, 10).moveFlags &= ~MOVE_ROAD_OK; }, P0, PK_ROAD,
       10, 10, 0, 0},
      {"road on the own field plan", [](PLAN_WORLD& w) { w.AddPlan(P0, 10, 10, PK_FIELD); }, P0, PK_ROAD, 10, 10, 0, 0},
      {"road on another player's field plan", [](PLAN_WORLD& w) { w.AddPlan(P1, 10, 10, PK_FIELD); }, P0, PK_ROAD, 10,
       10, 0, 1},
      {"road under the own working builder",
       [](PLAN_WORLD& w) { w.U(w.Unit(9, 10, 10, P0)).state = US_WORKING; }, P0, PK_ROAD, 10, 10, 0, 0},
      {"road under an idle builder", [](PLAN_WORLD& w) { w.Unit(9, 10, 10, P0); }, P0, PK_ROAD, 10, 10, 0, 1},
      {"road under another player's working builder",
       [](PLAN_WORLD& w) { w.U(w.Unit(9, 10, 10, P1)).state = US_WORKING; }, P0, PK_ROAD, 10, 10, 0, 1},
      {"field on a field", [](PLAN_WORLD& w) { w.Tile(10, 10).SetFieldKind(FIELD_CROP); }, P0, PK_FIELD, 10, 10, 0, 0},
      {"field where fields may not go", [](PLAN_WORLD& w) { w.Tile(10, 10).moveFlags &= ~MOVE_FIELD_OK; }, P0,
       PK_WINE_FIELD, 10, 10, 0, 0},
      {"field on the own road plan", [](PLAN_WORLD& w) { w.AddPlan(P0, 10, 10, PK_ROAD); }, P0, PK_FIELD, 10, 10, 0, 0},
      {"field under the own working builder",
       [](PLAN_WORLD& w) { w.U(w.Unit(9, 10, 10, P0)).state = US_WORKING; }, P0, PK_FIELD, 10, 10, 0, 0},
      {"site overlapping the own site", [](PLAN_WORLD& w) { w.AddPlan(P0, 11, 10, PK_HOUSE_SITE, SITE_TYPE); }, P0,
       PK_HOUSE_SITE, 10, 10, SITE_TYPE, 0},
      {"remove check on an empty tile", nullptr, P0, PK_REMOVE_CHECK, 10, 10, 0, 0},
      {"remove check on the own road plan", [](PLAN_WORLD& w) { w.AddPlan(P0, 10, 10, PK_ROAD); }, P0,
       PK_REMOVE_CHECK, 10, 10, 0, 1},
      {"remove check on another player's plan", [](PLAN_WORLD& w) { w.AddPlan(P1, 10, 10, PK_ROAD); }, P0,
       PK_REMOVE_CHECK, 10, 10, 0, 0},
      {"remove check on the local player's site entrance",
       [](PLAN_WORLD& w) { w.AddPlan(P0, 10, 10, PK_HOUSE_SITE, SITE_TYPE); }, P0, PK_REMOVE_CHECK, 10, 10, 0, 1},
      {"remove check on another cell of the local player's site",
       [](PLAN_WORLD& w) { w.AddPlan(P0, 10, 10, PK_HOUSE_SITE, SITE_TYPE); }, P0, PK_REMOVE_CHECK, 9, 9, 0, 0},
      {"remove check on any cell of a computer player's site",
       [](PLAN_WORLD& w) { w.AddPlan(P1, 10, 10, PK_HOUSE_SITE, SITE_TYPE); }, P1, PK_REMOVE_CHECK, 9, 9, 0, 1},
      {"remove check on the own house", [](PLAN_WORLD& w) { w.Built(SITE_TYPE, 10, 10, P0); }, P0, PK_REMOVE_CHECK, 9,
       10, 0, 1},
      {"remove check on another player's house", [](PLAN_WORLD& w) { w.Built(SITE_TYPE, 10, 10, P1); }, P0,
       PK_REMOVE_CHECK, 9, 10, 0, 0},
  };
  for (const PLACE_CASE& c : cases) {
    // A new world per row keeps the plans, units and changed tiles of one row from deciding the
    // next.
    PLAN_WORLD world;
    if (c.setUp) c.setUp(world);
    EXPECT_EQ(world.plans.CanPlace(c.player, c.kind, c.x, c.y, c.houseType), c.expected) << c.name;
  }
}

TEST(PlanPlacement, AddMarksTilesAndCountsPerPlayer) {
  PLAN_WORLD world;
  const int16_t road = world.AddPlan(P0, 5, 5, PK_ROAD, 7);
  const int16_t field = world.AddPlan(P0, 6, 5, PK_FIELD, 9);
  // Shares the tile of P0's road: a plan of one player does not block another player's.
  const int16_t wine = world.AddPlan(P1, 5, 5, PK_WINE_FIELD, 9);
  const int16_t site = world.AddPlan(P0, 20, 20, PK_HOUSE_SITE, SITE_TYPE);
  // Stops at a refused plan, since the reads below would otherwise pass NO_PLAN to Get.
  ASSERT_NE(road, NO_PLAN);
  ASSERT_NE(field, NO_PLAN);
  ASSERT_NE(wine, NO_PLAN);
  ASSERT_NE(site, NO_PLAN);
  // A site counts twice, once among the plans and once among the sites: road, field and site make
  // 3.
  EXPECT_EQ(world.plans.PlanCount(P0), 3);
  EXPECT_EQ(world.plans.SiteCount(P0), 1);
  EXPECT_EQ(world.plans.PlanCount(P1), 1);
  EXPECT_EQ(world.plans.SiteCount(P1), 0);

  EXPECT_EQ(Copy(world.plans.Get(road)->houseType), 7) << "a road keeps the command's extra parameter";
  EXPECT_EQ(Copy(world.plans.Get(field)->houseType), 0) << "a field has no house type";
  EXPECT_EQ(Copy(world.plans.Get(wine)->houseType), 0);
  EXPECT_EQ(Copy(world.plans.Get(site)->houseType), SITE_TYPE);
  EXPECT_EQ(Copy(world.plans.Get(site)->builder), 0);

  EXPECT_EQ(world.Tile(5, 5).GetPlanKind(P0), PK_ROAD);
  EXPECT_EQ(world.Tile(5, 5).GetPlanKind(P1), PK_WINE_FIELD) << "players' marks are separate";
  EXPECT_EQ(world.Tile(6, 5).GetPlanKind(P0), PK_FIELD);
  // The site is one record, yet all four footprint cells carry its mark; (21, 20), just beyond,
  // stays bare.
  for (int y = 19; y <= 20; ++y)
    for (int x = 19; x <= 20; ++x) EXPECT_EQ(world.Tile(x, y).GetPlanKind(P0), PK_HOUSE_SITE) << x << "," << y;
  EXPECT_EQ(world.Tile(21, 20).GetPlanKind(P0), 0);
  EXPECT_EQ(world.Tile(20, 20).planMarker, SITE_TYPE) << "the local player sees the site at its entrance";
  EXPECT_EQ(world.Tile(19, 19).planMarker, NO_PLAN_MARKER);
  // One road, one field and four site cells: 1 + 1 + 4 = 6 marked tiles for three plans.
  EXPECT_EQ(world.PlanCountOnMap(P0), 6);
}

TEST(PlanPlacement, AddRefusesWhatCanPlaceRefusesAndAFullPool) {
  // The second argument is the number of plans the pool can hold. The refused adds must not use up
  // a slot, or the two roads below would not both fit.
  PLAN_WORLD world(40, 2);
  EXPECT_EQ(world.AddPlan(P0, 5, 5, PK_REMOVE_CHECK), NO_PLAN) << "kind 0 is no plan";
  EXPECT_EQ(world.AddPlan(P0, 5, 5, 5), NO_PLAN);
  EXPECT_EQ(world.AddPlan(9, 5, 5, PK_ROAD), NO_PLAN);
  EXPECT_EQ(world.AddPlan(P0, 5, 5, PK_HOUSE_SITE, 200), NO_PLAN);
  ASSERT_NE(world.AddPlan(P0, 5, 5, PK_ROAD), NO_PLAN);
  EXPECT_EQ(world.AddPlan(P0, 5, 5, PK_ROAD), NO_PLAN) << "the tile holds the player's plan";
  ASSERT_NE(world.AddPlan(P0, 6, 5, PK_ROAD), NO_PLAN);
  EXPECT_EQ(world.AddPlan(P0, 7, 5, PK_ROAD), NO_PLAN) << "the pool is full";
  // A mark set before the pool turns out to be full would leave the tile taken by a plan that does
  // not exist.
  EXPECT_EQ(world.Tile(7, 5).GetPlanKind(P0), 0) << "nothing is marked";
  EXPECT_EQ(world.plans.PlanCount(P0), 2);
}

TEST(PlanPlacement, RemoveUnmarksAndResetsTheSiteMarker) {
  PLAN_WORLD world;
  // Not const, because Remove sets the caller's index to NO_PLAN, so that a freed record is not
  // used again by mistake.
  int16_t site = world.AddPlan(P0, 20, 20, PK_HOUSE_SITE, SITE_TYPE);
  int16_t road = world.AddPlan(P0, 5, 5, PK_ROAD);
  world.plans.Remove(site);
  EXPECT_EQ(site, NO_PLAN);
  EXPECT_EQ(world.PlanCountOnMap(P0), 1) << "every footprint cell loses its mark";
  EXPECT_EQ(world.Tile(20, 20).planMarker, NO_PLAN_MARKER)
      << "a later plan on the entrance must not show the old site's marker";
  EXPECT_EQ(world.plans.SiteCount(P0), 0);
  EXPECT_EQ(world.plans.PlanCount(P0), 1);
  world.plans.Remove(road);
  EXPECT_EQ(world.Tile(5, 5).GetPlanKind(P0), 0);
  EXPECT_EQ(world.plans.PlanCount(P0), 0);
  // Only two plans were added, so index 3 is free; removing it must not lower a counter.
  int16_t gone = 3;
  world.plans.Remove(gone);
  EXPECT_EQ(gone, NO_PLAN) << "a free index is only reset";
  EXPECT_EQ(world.plans.PlanCount(P0), 0);
}

TEST(PlanPlacement, RemoveAtTakesThePlanOnExactlyThatTile) {
  PLAN_WORLD world;
  world.AddPlan(P0, 5, 5, PK_ROAD);
  world.AddPlan(P1, 5, 5, PK_ROAD);
  world.AddPlan(P0, 20, 20, PK_HOUSE_SITE, SITE_TYPE);
  // This cell carries the site's mark but is not its entrance, so the call finds no plan here and
  // the site stays.
  world.plans.RemoveAt(P0, 19, 19);
  EXPECT_EQ(world.plans.SiteCount(P0), 1) << "only the entrance names the site";
  world.plans.RemoveAt(P0, 20, 20);
  EXPECT_EQ(world.plans.SiteCount(P0), 0);
  EXPECT_EQ(world.Tile(19, 19).GetPlanKind(P0), 0);
  world.plans.RemoveAt(P0, 5, 5);
  EXPECT_EQ(world.plans.PlanCount(P0), 0);
  EXPECT_EQ(world.plans.PlanCount(P1), 1) << "the other player's plan stays";
  EXPECT_EQ(world.Tile(5, 5).GetPlanKind(P1), PK_ROAD);
  // A player number out of range and a tile off the map must both change nothing.
  world.plans.RemoveAt(12, 5, 5);
  world.plans.RemoveAt(P1, 255, 255);
  EXPECT_EQ(world.plans.PlanCount(P1), 1);
}

TEST(PlanPlacement, RemoveAtOnAHouseOnlyAsksTheLocalPlayer) {
  PLAN_WORLD world;
  const int16_t own = world.Built(SITE_TYPE, 10, 10, P0);
  const int16_t foreign = world.Built(SITE_TYPE, 20, 10, P1);
  // The cell diagonally opposite the entrance: unlike a site, a house is found from here.
  world.plans.RemoveAt(P0, 9, 9);
  ASSERT_EQ(world.events.demolishQuestions, (std::vector<int16_t>{own}));
  EXPECT_EQ(world.events.askedBy, P0);
  EXPECT_TRUE(world.houses.IsHouse(own)) << "the question demolishes nothing";
  // P1 owns this house but is not the local player; P0 is local but does not own it. The list of
  // questions only grows, so a size of 1 afterwards means neither call added one.
  world.plans.RemoveAt(P1, 19, 9);
  world.plans.RemoveAt(P0, 19, 9);
  EXPECT_EQ(world.events.demolishQuestions.size(), 1u) << "no question for a computer player or a foreign house";
  EXPECT_TRUE(world.houses.IsHouse(foreign));
}

TEST(PlanPlacement, RemovingAPlanSendsItsWalkingBuilderHome) {
  PLAN_WORLD world;
  world.AddPlan(P0, 30, 30, PK_FIELD);
  const uint16_t builder = world.Builder(5, 5);
  // One tick is enough for the builder to choose the plan and get a path, and (30, 30) is far
  // enough away that it is still walking.
  world.Tick();
  ASSERT_EQ(world.U(builder).state, US_WALKING);
  ASSERT_EQ(world.U(builder).subState, USS_BUILDER_TO_PLAN);
  ASSERT_EQ(world.paths.Used(), 1u);
  world.plans.RemoveAt(P0, 30, 30);
  EXPECT_EQ(world.U(builder).state, US_IDLE);
  // A target left set would name a freed index, which a later plan could take over.
  EXPECT_EQ(Copy(world.U(builder).t.builder.target), NO_PLAN);
  EXPECT_EQ(world.paths.Used(), 0u) << "its path is freed";
  EXPECT_EQ(world.plans.PlanCount(P0), 0);
}

}  // namespace
