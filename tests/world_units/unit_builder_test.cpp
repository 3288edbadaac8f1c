// Builders: taking plans, the work on roads, fields and vineyards tick by tick, levelling a
// house site, building it with wares that serfs bring, and repairs.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "../support/plan_fixture.h"
#include "world/units/unit_builder_work.h"

namespace {

// Builders are put into a small test world with plans or houses, ticked, and checked against the
// exact tick, tile and job results. A plan is taken while the builder idles, walked to, and turned
// into work on arrival. From there WalkToWork brings a test to the first work tick and WorkWhile
// records the tiles' overlay for OverlayChanges to reduce. Tests of a single rule skip the walk by
// calling StartHouseWork or by setting the unit's fields. The house type table g_houseTypes is
// global, and some tests change its entry for SITE_TYPE before the work they check begins.
constexpr uint8_t SITE_TYPE = ECONOMY_PLAIN;

// One sample taken after a unit tick, so the countdown is the value that tick left behind and not
// the one it started from.
struct WORK_TICK {
  uint8_t countdown;
  uint8_t overlay;
};

// Runs unit ticks while the builder works on its tile with work kind `kind`, recording the
// countdown and the tile's overlay after each.
std::vector<WORK_TICK> WorkWhile(PLAN_WORLD& world, uint16_t builder, uint8_t kind, int limit = 400) {
  std::vector<WORK_TICK> ticks;
  UNIT& unit = world.U(builder);
  for (int i = 0; i < limit && unit.state == US_WORKING && unit.t.builder.workKind == kind; ++i) {
    world.units.Update();
    ticks.push_back({unit.t.builder.workCountdown, world.Tile(unit.x, unit.y).overlay});
  }
  return ticks;
}

// The countdown values at which the overlay changed, with the new overlay.
std::vector<std::pair<int, int>> OverlayChanges(const std::vector<WORK_TICK>& ticks, uint8_t before) {
  // Each sample is compared with the one before it, and `before` starts the chain with the overlay
  // from before the work. Overlays 0, 0, 2, 2, 4 with `before` 0 therefore give two entries, one
  // for the first 2 and one for the 4.
  std::vector<std::pair<int, int>> changes;
  for (const WORK_TICK& tick : ticks) {
    if (tick.overlay != before) changes.push_back({tick.countdown, tick.overlay});
    before = tick.overlay;
  }
  return changes;
}

// Ticks until the builder stands at work on its plan's tile.
void WalkToWork(PLAN_WORLD& world, uint16_t builder) {
  const int ran = world.RunUntil([&] { return world.U(builder).state == US_WORKING; }, 400);
  ASSERT_GE(ran, 0) << "the builder never started work";
}

TEST(BuilderWork, TakesTheNearestPlanAndMarksIt) {
  PLAN_WORLD world;
  // The far plan is added first, so taking plans in order of creation would fail the test. From
  // (8, 10) the near one is 4 columns away and the far one 22.
  const int16_t far = world.AddPlan(0, 30, 10, PK_ROAD);
  const int16_t near = world.AddPlan(0, 12, 10, PK_ROAD);
  const uint16_t builder = world.Builder(8, 10);
  world.units.Update();
  ASSERT_EQ(world.U(builder).state, US_WALKING);
  EXPECT_EQ(world.U(builder).subState, USS_BUILDER_TO_PLAN);
  EXPECT_EQ(Copy(world.U(builder).t.builder.target), near);
  EXPECT_TRUE(world.plans.Get(near)->HasBuilder());
  EXPECT_FALSE(world.plans.Get(far)->HasBuilder());
  EXPECT_EQ(world.U(builder).actionCode, TIMED_ACTION_BUILDER_SETS_OUT);
  // The second builder also stands closer to the plan at (12, 10). It gets the one at (30, 10)
  // only because the first plan is already marked as having a builder.
  const uint16_t second = world.Builder(8, 12);
  world.units.Update();
  EXPECT_EQ(Copy(world.U(second).t.builder.target), far) << "a taken plan is left to its builder";
}

TEST(BuilderWork, AnUnreachablePlanIsDropped) {
  PLAN_WORLD world;
  world.AddPlan(0, 30, 30, PK_FIELD);
  // A wall of footprint tiles round the plan.
  for (int y = 28; y <= 32; ++y)
    for (int x = 28; x <= 32; ++x)
      if (x == 28 || x == 32 || y == 28 || y == 32) {
        // The ring from 28 to 32 closes on all four sides and leaves a 3 by 3 pocket round (30,
        // 30). Both the footprint mark and the cleared moves are set, so the tiles count as
        // occupied and offer no step.
        world.Tile(x, y).SetHouseFootprint(true);
        world.Tile(x, y).moveFlags = 0;
      }
  const uint16_t builder = world.Builder(5, 5);
  world.units.Update();
  // A single update is enough for the builder to try the plan, fail to find a way and remove it.
  // The tile's plan mark must go together with the plan record, or the two would disagree.
  EXPECT_EQ(world.U(builder).state, US_IDLE);
  EXPECT_EQ(world.plans.PlanCount(0), 0);
  EXPECT_EQ(world.Tile(30, 30).GetPlanKind(0), 0);
}

TEST(BuilderWork, AComputerPlayersUnreachableSiteRestartsItsProject) {
  PLAN_WORLD world;
  world.events.computerPlayer = 1;
  world.AddPlan(1, 30, 30, PK_HOUSE_SITE, SITE_TYPE);
  // This ring is wider than the one for a field, because a house site covers several tiles and the
  // wall must stand clear of them.
  for (int y = 26; y <= 33; ++y)
    for (int x = 26; x <= 33; ++x)
      if (x == 26 || x == 33 || y == 26 || y == 33) {
        world.Tile(x, y).SetHouseFootprint(true);
        world.Tile(x, y).moveFlags = 0;
      }
  // Plan, builder and computer player are all player 1. The restart carries the type and position
  // of the dropped site, so that the project it belonged to can be told apart.
  world.Builder(5, 5, 1);
  world.units.Update();
  ASSERT_EQ(world.events.restarts.size(), 1u);
  EXPECT_EQ(world.events.restarts[0].type, SITE_TYPE);
  EXPECT_EQ(world.events.restarts[0].x, 30);
  EXPECT_EQ(world.plans.SiteCount(1), 0);
}

TEST(BuilderWork, ARoadInTwoPhasesWithTheWareBetween) {
  PLAN_WORLD world;
  world.AddPlan(0, 12, 10, PK_ROAD);
  const uint16_t builder = world.Builder(9, 10);
  WalkToWork(world, builder);
  UNIT& unit = world.U(builder);
  ASSERT_EQ(unit.x, 12);
  EXPECT_EQ(unit.subState, USS_BUILDER_PLAN_WORK);
  EXPECT_EQ(unit.t.builder.workKind, BUILDER_ROAD_BASE);
  EXPECT_EQ(world.plans.PlanCount(0), 0) << "the plan is gone once the work starts";
  EXPECT_EQ(world.Tile(12, 10).GetPlanKind(0), 0);
  // The target field changes its meaning with the work: a plan index on the way there, the index
  // of the ware's job during road or vineyard work, and a house index during house work. Read it
  // only together with the builder's current state.
  const int16_t job = unit.t.builder.target;
  ASSERT_TRUE(world.jobs.IsJob(job));
  EXPECT_EQ(world.jobs.Get(job)->kind, JK_SITE_DEMAND);
  EXPECT_EQ(world.jobs.Get(job)->ware, 1);
  EXPECT_EQ(Copy(unit.t.builder.workCountdown), ROAD_BASE_TICKS - 1) << "the first tick runs on arrival";

  // Sixty ticks are more than the base phase needs. The phase cannot end while the job is open, so
  // the countdown rests at 0 and the same work kind stays in force until the limit stops the loop.
  std::vector<WORK_TICK> ticks = WorkWhile(world, builder, BUILDER_ROAD_BASE, 60);
  EXPECT_EQ(OverlayChanges(ticks, 0), (std::vector<std::pair<int, int>>{{20, 2}, {10, 4}}));
  EXPECT_EQ(unit.t.builder.workKind, BUILDER_ROAD_BASE) << "waiting for the ware";
  EXPECT_EQ(Copy(unit.t.builder.workCountdown), 0);
  EXPECT_EQ(unit.actionCode, TIMED_ACTION_WAITING_FOR_ROAD_WARE);
  EXPECT_FALSE(world.Tile(12, 10).HasRoad());

  // Dropping the job stands for the delivery: the builder sees that it has no open job left and
  // moves to the second phase on its next tick, with a full countdown.
  unit.DropBuilderJob();  // the ware arrives
  world.units.Update();
  EXPECT_EQ(unit.t.builder.workKind, BUILDER_ROAD_TOP);
  EXPECT_EQ(Copy(unit.t.builder.workCountdown), ROAD_TOP_TICKS);
  EXPECT_EQ(unit.workAnimation, BUILDER_ANIMATION_SECOND_PHASE);
  ticks = WorkWhile(world, builder, BUILDER_ROAD_TOP);
  // Sample i holds countdown 29 - i, as the first tick already takes 30 down to 29. Index 9 is
  // then countdown 20, index 24 is countdown 5, index 29 is 0, and index 30 is the tick that ends
  // the work.
  ASSERT_EQ(ticks.size(), ROAD_TOP_TICKS + 1u) << "30 counting ticks, then the end";
  EXPECT_EQ(ticks[9].overlay, 6) << "countdown 20";
  EXPECT_EQ(ticks[19].overlay, 8) << "countdown 10";
  EXPECT_FALSE(ticks[23].overlay & OVERLAY_ROAD_BIT) << "countdown 6";
  EXPECT_TRUE(ticks[24].overlay & OVERLAY_ROAD_BIT) << "the road is laid at countdown 5";
  EXPECT_EQ(unit.state, US_IDLE);
  EXPECT_TRUE(world.Tile(12, 10).HasRoad());
  EXPECT_EQ(world.Tile(12, 10).owner, 0);
}

TEST(BuilderWork, ARoadPlanOnARoadIsDropped) {
  PLAN_WORLD world;
  const int16_t plan = world.AddPlan(0, 12, 10, PK_ROAD);
  const uint16_t builder = world.Builder(9, 10);
  world.units.Update();
  ASSERT_TRUE(world.plans.Get(plan)->HasBuilder());
  // The road must come after the plan has been taken and before the builder arrives, so that the
  // check made on arrival is the one that drops the plan.
  world.terrain.PlaceRoad(12, 10, 0);  // a road comes first, laid at a door, say
  world.RunUntil([&] { return world.U(builder).state == US_IDLE; }, 200);
  EXPECT_EQ(world.U(builder).x, 12);
  EXPECT_EQ(world.plans.PlanCount(0), 0) << "no builder would ever take it again";
  EXPECT_EQ(world.Tile(12, 10).GetPlanKind(0), 0);
  EXPECT_EQ(world.jobs.Records().Used(), 0u) << "and no ware is asked for";
}

TEST(BuilderWork, AFieldTakes120Ticks) {
  PLAN_WORLD world;
  world.AddPlan(0, 12, 10, PK_FIELD);
  const uint16_t builder = world.Builder(11, 10);
  WalkToWork(world, builder);
  ASSERT_EQ(world.U(builder).t.builder.workKind, BUILDER_FIELD);
  EXPECT_EQ(world.jobs.Records().Used(), 0u) << "a field needs no ware";
  std::vector<WORK_TICK> ticks = WorkWhile(world, builder, BUILDER_FIELD);
  // The arrival tick leaves the countdown at 119. Another 119 ticks bring it to 0 and one more
  // finishes the field, which makes 120 samples.
  EXPECT_EQ(ticks.size(), FIELD_TICKS + 0u) << "119 more counting ticks after the one on arrival, then the end";
  std::vector<std::pair<int, int>> changes = OverlayChanges(ticks, 0);
  // Only the first two changes are pinned down. Finishing the field may alter the overlay again,
  // so the number of changes is left open.
  ASSERT_GE(changes.size(), 2u);
  EXPECT_EQ(changes[0], (std::pair<int, int>{60, 2}));
  EXPECT_EQ(changes[1], (std::pair<int, int>{30, 4}));
  EXPECT_EQ(world.Tile(12, 10).FieldKind(), FIELD_CROP);
  EXPECT_EQ(world.Tile(12, 10).owner, 0);
  EXPECT_EQ(world.U(builder).state, US_IDLE);
}

TEST(BuilderWork, AVineyardWaitsForItsWareBetweenThePhases) {
  PLAN_WORLD world;
  world.AddPlan(0, 12, 10, PK_WINE_FIELD);
  const uint16_t builder = world.Builder(11, 10);
  WalkToWork(world, builder);
  UNIT& unit = world.U(builder);
  ASSERT_EQ(unit.t.builder.workKind, BUILDER_VINEYARD_GROUND);
  ASSERT_TRUE(world.jobs.IsJob(unit.t.builder.target));
  EXPECT_EQ(world.jobs.Get(unit.t.builder.target)->ware, 2);
  // As with the road, the ground phase stays at its end until the job is gone, so 150 ticks bound
  // the wait and do not measure the phase.
  WorkWhile(world, builder, BUILDER_VINEYARD_GROUND, 150);
  EXPECT_EQ(world.Tile(12, 10).TextureIndex(), 55);
  EXPECT_EQ(unit.actionCode, TIMED_ACTION_WAITING_FOR_VINEYARD_WARE);
  unit.DropBuilderJob();
  world.units.Update();
  ASSERT_EQ(unit.t.builder.workKind, BUILDER_VINEYARD_VINES);
  WorkWhile(world, builder, BUILDER_VINEYARD_VINES);
  EXPECT_EQ(world.Tile(12, 10).FieldKind(), FIELD_WINE);
  EXPECT_EQ(unit.state, US_IDLE);
}

TEST(BuilderWork, AHouseSiteIsLevelledCellByCellThenConstructionStarts) {
  PLAN_WORLD world;
  world.events.computerPlayer = 0;
  // One raised corner gives the levelling something to do. Averaged over the four level cells, 16
  // contributes 4, which is the level height expected below.
  world.map.SetHeight(19, 19, 16);
  ASSERT_NE(world.AddPlan(0, 20, 20, PK_HOUSE_SITE, SITE_TYPE), NO_PLAN);
  const uint16_t builder = world.Builder(16, 20);
  WalkToWork(world, builder);
  UNIT& unit = world.U(builder);
  ASSERT_EQ(unit.subState, USS_BUILDER_HOUSE_WORK);
  const int16_t house = unit.t.builder.target;
  ASSERT_TRUE(world.houses.IsHouse(house));
  EXPECT_EQ(world.H(house).x, 20);
  EXPECT_EQ(world.H(house).state, HS_SITE);
  EXPECT_EQ(world.events.projectHouses, (std::vector<int16_t>{house})) << "the computer player learns its house";
  EXPECT_EQ(world.plans.SiteCount(0), 0);
  EXPECT_EQ(world.Tile(19, 19).FieldKind(), FIELD_SITE) << "the footprint is marked as a site";
  EXPECT_EQ(Copy(unit.t.builder.levelHeight), 4) << "the mean of the four levelling cells";

  // Each period begins where the builder stands when its countdown is 31.
  std::vector<std::pair<int, int>> visited;
  // A period's first tick takes the countdown from 32 to 31, so each cell is noted once. The state
  // check leaves out the walks between cells. The door cell is missing from the list because its
  // first tick already ran inside WalkToWork.
  for (int i = 0; i < 1000 && world.H(house).state == HS_SITE; ++i) {
    world.Tick();
    if (unit.state == US_WORKING && unit.t.builder.workCountdown == LEVEL_CELL_TICKS - 1)
      visited.push_back({unit.x, unit.y});
  }
  EXPECT_EQ(visited, (std::vector<std::pair<int, int>>{{19, 20}, {20, 19}, {19, 19}}))
      << "after the door cell (20, 20) on arrival: the level cells from the last down to the first";
  EXPECT_EQ(world.H(house).state, HS_CONSTRUCTION);
  EXPECT_EQ(unit.state, US_IDLE);
  EXPECT_LT(world.Tile(19, 19).height, 16) << "the high corner was levelled";
  EXPECT_TRUE(world.Tile(20, 20).HasRoad()) << "the door cell gets a road";
}

TEST(BuilderWork, ARefusedSiteLeavesTheBuilderIdle) {
  PLAN_WORLD world;
  world.AddPlan(0, 20, 20, PK_HOUSE_SITE, SITE_TYPE);
  const uint16_t builder = world.Builder(16, 20);
  world.units.Update();
  // The plan was valid when the builder took it, so the refusal has to come from the second look
  // at the ground on arrival. The plan is used up even though no house comes of it.
  world.Tile(19, 19).SetFieldKind(FIELD_CROP);  // the ground changed while it walked
  world.RunUntil([&] { return world.U(builder).state == US_IDLE; }, 200);
  EXPECT_EQ(world.houses.Records().Used(), 0u);
  EXPECT_EQ(world.plans.SiteCount(0), 0);
}

// A builder that could not reach its cell levels where it stands; a tile outside the plan
// grid must not be read through the grid (column 10 of row 4 would be cell 0 of row 5).
TEST(BuilderWork, LevellingOutsideThePlanGridTouchesNoGridCell) {
  PLAN_WORLD world;
  // The marked cell is the one a lookup without a column check would hit. Tile (25, 19) lies at
  // column 25 - 20 + 5 = 10 and row 19 - 20 + 5 = 4, and with 10 columns a row, 4 * 10 + 10 = 50
  // is also the place of row 5, column 0.
  g_houseTypes[SITE_TYPE].planGrid[5][0] = PLAN_FOOTPRINT;
  const int16_t house = world.houses.CreateHouse(20, 20, SITE_TYPE, 0);
  const uint16_t builder = world.Unit(9, 25, 19);
  UNIT& unit = world.U(builder);
  // The work state is set by hand to place the builder where no walk would normally end. A
  // countdown of 1 brings the levelling close to its end, and LEVELLING_DONE says that no further
  // cell is waiting.
  unit.state = US_WORKING;
  unit.subState = USS_BUILDER_HOUSE_WORK;
  unit.t.builder.workKind = BUILDER_LEVELLING;
  unit.t.builder.workCountdown = 1;
  unit.t.builder.target = house;
  unit.t.builder.cellsToLevel = LEVELLING_DONE;
  world.units.Update();
  EXPECT_EQ(world.Tile(25, 19).element, NO_ELEMENT);
  EXPECT_EQ(unit.state, US_WORKING);
}

TEST(BuilderWork, ATypeWithoutLevelCellsStartsConstructionAtOnce) {
  PLAN_WORLD world;
  HOUSE_TYPE& type = g_houseTypes[SITE_TYPE];
  for (auto& row : type.planGrid)
    for (uint8_t& cell : row) cell &= static_cast<uint8_t>(~PLAN_LEVEL);
  EXPECT_EQ(FirstLevelCounter(type), LEVELLING_DONE);
  world.AddPlan(0, 20, 20, PK_HOUSE_SITE, SITE_TYPE);
  const uint16_t builder = world.Builder(18, 20);
  // The builder is idle before it takes the plan too, so idleness alone would end the run too
  // early. Requiring a house record as well makes it wait for the end of the site work.
  world.RunUntil([&] { return world.houses.Records().Used() > 0 && world.U(builder).state == US_IDLE; }, 200);
  ASSERT_EQ(world.houses.Records().Used(), 1u);
  EXPECT_EQ(world.H(0).state, HS_CONSTRUCTION);
}

TEST(BuilderWork, BuildStepsFallOnEveryEleventhAnimationStep) {
  PLAN_WORLD world;
  const int16_t house = world.Site(SITE_TYPE, 20, 20);
  // With both ware needs at 0 no delivery can hold up the building, and the rhythm of the steps
  // depends on the animation alone.
  g_houseTypes[SITE_TYPE].constructionWares[0] = g_houseTypes[SITE_TYPE].constructionWares[1] = 0;
  const uint16_t builder = world.Unit(9, 20, 21);
  ASSERT_TRUE(world.units.StartHouseWork(builder, house));
  UNIT& unit = world.U(builder);
  EXPECT_EQ(unit.t.builder.workKind, BUILDER_BUILDING);
  // The animation step also counts the builder's steps to its work cell, so the build
  // steps fall where the step count is 4 modulo 11, eleven work ticks apart.
  std::vector<int> stepsAt;
  uint16_t done = world.H(house).p.construction.stepsDone;
  for (int i = 0; i < 200 && stepsAt.size() < 3; ++i) {
    world.units.Update();
    // The animation step is noted only when the house's step count has moved during this update,
    // which ties each build step to the animation step that caused it.
    if (world.H(house).p.construction.stepsDone != done) stepsAt.push_back(unit.animStep);
    done = world.H(house).p.construction.stepsDone;
  }
  ASSERT_EQ(stepsAt.size(), 3u);
  for (int step : stepsAt) EXPECT_EQ(step % 11, 4) << step;
  // The remainder alone would also accept steps 4, 26 and 48. The distance of exactly 11 shows
  // that no build step was left out in between.
  EXPECT_EQ(stepsAt[1] - stepsAt[0], 11);
  EXPECT_EQ(stepsAt[2] - stepsAt[1], 11);
  EXPECT_EQ(unit.workAnimation, BUILDER_ANIMATION_BUILDING);
}

TEST(BuilderWork, AnotherPlayersHouseIsNotWorkedOn) {
  PLAN_WORLD world;
  const int16_t house = world.Site(SITE_TYPE, 20, 20, 1);
  const uint16_t builder = world.Unit(9, 20, 22);
  // The refusal must leave the builder untouched: still idle, and so free to look for other work.
  EXPECT_FALSE(world.units.StartHouseWork(builder, house));
  EXPECT_EQ(world.U(builder).state, US_IDLE);
}

// The whole way from a plan: a builder levels and builds, serfs bring the four
// construction wares from the store, and the house is finished and counted.
TEST(BuilderWork, APlannedHouseIsRaisedStageByStageWithDeliveredWares) {
  PLAN_WORLD world;
  const int16_t store = world.Built(HT_STOREHOUSE, 10, 10);
  // Four of each ware are stored and the house uses two of each, so the two left over at the end
  // show that nothing was fetched twice.
  for (int k = 0; k < 4; ++k) {
    world.H(store).GetStore()->AddWare(CONSTRUCTION_WARE[0]);
    world.H(store).GetStore()->AddWare(CONSTRUCTION_WARE[1]);
  }
  // The road along row 11 passes directly below both the store and the new house, so the serfs
  // have a connected way between them.
  for (int x = 8; x <= 24; ++x) world.terrain.PlaceRoad(static_cast<uint8_t>(x), 11, 0);
  world.Unit(0, 12, 12);
  world.Unit(0, 13, 12);
  world.AddPlan(0, 20, 10, PK_HOUSE_SITE, SITE_TYPE);
  world.Builder(14, 12);
  const int ran = world.RunUntil(
      [&] { return world.houses.Records().Used() == 2 && world.H(1).IsBuilt(); }, 6000);
  ASSERT_GE(ran, 0) << "the house was not finished";
  const HOUSE& house = world.H(1);
  EXPECT_EQ(house.x, 20);
  EXPECT_TRUE(house.state == HS_AWAIT_WORKER || house.state == HS_IDLE);
  EXPECT_EQ(world.Stats(0).houses[SITE_TYPE], 1);
  EXPECT_EQ(Copy(world.H(store).GetStore()->count[CONSTRUCTION_WARE[0]]), 2);
  EXPECT_EQ(Copy(world.H(store).GetStore()->count[CONSTRUCTION_WARE[1]]), 2);
}

TEST(BuilderWork, AnIdleBuilderRepairsADamagedHouse) {
  PLAN_WORLD world;
  const int16_t house = world.Built(SITE_TYPE, 20, 20);
  world.H(house).hitPoints = ECONOMY_MAX_HP - 12;
  world.H(house).ToggleRepair();
  const uint16_t builder = world.Builder(20, 23);
  // Both conditions are needed: the builder is idle at the start, and the last hit points may
  // return while it is still at work. If the limit runs out instead, the checks below fail.
  world.RunUntil([&] { return world.H(house).hitPoints == ECONOMY_MAX_HP && world.U(builder).state == US_IDLE; },
                 1000);
  EXPECT_EQ(Copy(world.H(house).hitPoints), ECONOMY_MAX_HP);
  EXPECT_EQ(world.U(builder).state, US_IDLE) << "no more work once repaired";
}

TEST(BuilderWork, ABuilderThatDiesOnItsWayGivesThePlanBack) {
  PLAN_WORLD world;
  const int16_t plan = world.AddPlan(0, 30, 10, PK_ROAD);
  uint16_t builder = world.Builder(8, 10);
  world.units.Update();
  ASSERT_TRUE(world.plans.Get(plan)->HasBuilder());
  // The death comes while the plan is reserved but not yet begun. Without giving up the mark the
  // plan would stay reserved for a dead unit, and NearestFreePlan would pass over it.
  world.units.KillUnit(builder);
  EXPECT_FALSE(world.plans.Get(plan)->HasBuilder());
  EXPECT_EQ(world.plans.NearestFreePlan(0, 8, 10), static_cast<uint16_t>(plan));
}

TEST(BuilderWork, ABuilderThatLosesItsWayGivesThePlanBack) {
  PLAN_WORLD world;
  const int16_t plan = world.AddPlan(0, 30, 10, PK_ROAD);
  const uint16_t builder = world.Builder(8, 10);
  world.units.Update();
  ASSERT_TRUE(world.plans.Get(plan)->HasBuilder());
  // Losing the path differs from finding none. An unreachable plan is removed, while here the plan
  // stays and only its builder mark is cleared.
  world.U(builder).FreePath();  // the way is lost: the walk ends where the builder stands
  world.RunUntil([&] { return world.U(builder).state == US_IDLE; }, 50);
  ASSERT_EQ(world.U(builder).state, US_IDLE);
  EXPECT_FALSE(world.plans.Get(plan)->HasBuilder()) << "another builder may take it";
}

}  // namespace
