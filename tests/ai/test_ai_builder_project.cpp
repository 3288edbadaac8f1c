// Construction projects of the computer player's town builder: from the site search to the
// finished house, the retries and the blocking of a type that finds no place, the
// withdrawal of a plan or site that got no road, fields, upkeep and the saved record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ai_builder_fixture.h"
#include "sys/sys_file.h"
#include "support/temp_dir.h"
#include "world/commands/command.h"
#include "world/map/map_area.h"

namespace {

constexpr uint8_t PLAIN = ECONOMY_PLAIN;

// A store at (10, 10) with plenty of building wares, two serfs and a builder, and a road
// along row 11 in front of the store.
void FoundTown(BUILDER_WORLD& world) {
  const int16_t store = world.Built(HT_STOREHOUSE, 10, 10);
  for (int k = 0; k < 30; ++k) {
    world.H(store).GetStore()->AddWare(CONSTRUCTION_WARE[0]);
    world.H(store).GetStore()->AddWare(CONSTRUCTION_WARE[1]);
  }
  for (int x = 8; x <= 13; ++x) world.terrain.PlaceRoad(static_cast<uint8_t>(x), 11, 0);
  world.Unit(0, 12, 12);
  world.Unit(0, 13, 12);
  world.Builder(9, 12);
}

// The whole way: the builder orders the plan (command 29), the executor's answer moves the
// project on, the road is ordered and placed, the builder units raise the house, and its
// completion ends the project.
TEST(AiProject, GoesFromPlacingToFinishedWhenTheBuildersBuildIt) {
  BUILDER_WORLD world(40, 17, 12);
  FoundTown(world);
  ASSERT_TRUE(world.builder.StartProject(PLAIN));

  world.builder.Tick();
  EXPECT_EQ(Copy(world.Project().state), AI_STATE_PLAN_ORDERED);
  const std::vector<COMMAND> plans = world.Queued(CMD_PLACE_PLAN);
  ASSERT_EQ(plans.size(), 1u);
  EXPECT_EQ(Copy(plans[0].p3), PK_HOUSE_SITE);
  EXPECT_EQ(Copy(plans[0].p4), PLAIN);
  // The nearest site to the target: the first found of those at tile distance 0 (the
  // middle row of the square is scanned first, its sites' entrances one row lower).
  EXPECT_EQ(Copy(plans[0].p1), 17);
  EXPECT_EQ(Copy(plans[0].p2), 13);
  const uint8_t siteX = world.Project().siteX, siteY = world.Project().siteY;
  EXPECT_EQ(siteX, 17);
  EXPECT_EQ(siteY, 13);
  world.commands.Execute();
  EXPECT_EQ(Copy(world.Project().state), AI_STATE_ORDER_ROAD);
  EXPECT_TRUE(world.plans.IsPlan(world.Project().plan));

  EXPECT_EQ(world.Turn(), AI_STATE_ROAD_ORDERED);
  EXPECT_EQ(Copy(world.builder.Record().roadPending), 1);
  EXPECT_GT(Copy(world.Project().roadNeeded), 0);
  EXPECT_EQ(Copy(world.Project().roadPlaced), Copy(world.Project().roadNeeded));
  EXPECT_EQ(world.Turn(), AI_STATE_FIELDS);
  EXPECT_EQ(world.Turn(), AI_STATE_WAIT_HOUSE);

  // Builder turns every 100 ticks while the world runs.
  const int ran = world.RunUntil(
      [&] {
        if (world.tick % 100 == 0) world.builder.Tick();
        world.commands.Execute();
        return !world.builder.HasProject();
      },
      20000);
  ASSERT_GE(ran, 0) << "the project never ended, state " << Copy(world.Project().state);
  const int16_t house = world.Tile(siteX, siteY).house;
  ASSERT_TRUE(world.houses.IsHouse(house));
  EXPECT_TRUE(world.H(house).IsBuilt());
  EXPECT_EQ(world.H(house).type, PLAIN);
  EXPECT_EQ(world.hooks.projectHouses, std::vector<int16_t>{house});
  EXPECT_EQ(world.builder.BlockValue(PLAIN), 0);
  EXPECT_TRUE(world.Tile(siteX, siteY + 1).HasRoad()) << "the road in front of the door";
}

// 76 searches (retry counts 0 to 75) that find nothing: the type is blocked with 70 and
// stays blocked.
TEST(AiProject, AfterTheSearchAtRetry75FailsTheTypeIsBlockedForGood) {
  BUILDER_WORLD world(40, 20, 20);
  world.OwnAll();
  ASSERT_TRUE(world.builder.StartProject(PLAIN));
  int turns = 0;
  while (world.builder.HasProject() && turns < 200) {
    EXPECT_EQ(Copy(world.Project().retries), turns);
    world.Turn();
    ++turns;
  }
  EXPECT_EQ(turns, 76);
  EXPECT_EQ(world.builder.BlockValue(PLAIN), AI_BLOCKED);
  EXPECT_EQ(world.commands.PrimaryCount(), 0);
  for (int i = 0; i < 64; ++i) world.Turn();
  EXPECT_EQ(world.builder.BlockValue(PLAIN), AI_BLOCKED);
  // Other types are untouched.
  EXPECT_EQ(world.builder.BlockValue(PLAIN + 1), 0);
}

// Deposit houses walk through the areas of their kind, nearest first, and fail once no
// further area exists.
TEST(AiProject, ADepositHouseTriesEachAreaAndFailsWhenNoneIsLeft) {
  BUILDER_WORLD world(40, 20, 20);
  ASSERT_GE(world.map.Areas()->Add(25, 25, 28, 28, AREA_DEPOSIT_C), 0);
  ASSERT_GE(world.map.Areas()->Add(5, 5, 8, 8, AREA_DEPOSIT_C), 0);
  ASSERT_TRUE(world.builder.StartProject(HT_MINE_A));
  world.Turn();
  EXPECT_EQ(Copy(world.Project().searchLeft), 25);  // the nearer area first
  EXPECT_EQ(Copy(world.Project().area), 1);
  world.Turn();
  EXPECT_EQ(Copy(world.Project().searchLeft), 5);
  EXPECT_EQ(Copy(world.Project().area), 2);
  world.Turn();
  EXPECT_FALSE(world.builder.HasProject());
  EXPECT_EQ(world.builder.BlockValue(HT_MINE_A), AI_BLOCKED);
}

TEST(AiProject, ARefusedPlanSearchesAgainAndTheLastRefusalFails) {
  BUILDER_WORLD world(40, 20, 20);
  ASSERT_TRUE(world.builder.StartProject(PLAIN));
  world.builder.Tick();
  ASSERT_EQ(Copy(world.Project().state), AI_STATE_PLAN_ORDERED);
  world.builder.OnPlanPlaced(PK_HOUSE_SITE, 20, 20, false, NO_FREE_PLAN);
  EXPECT_EQ(Copy(world.Project().state), AI_STATE_FIND_SITE);
  EXPECT_EQ(Copy(world.Project().retries), 1);
  world.Project().retries = AI_LAST_RETRY;
  world.Project().state = AI_STATE_PLAN_ORDERED;
  world.builder.OnPlanPlaced(PK_HOUSE_SITE, 20, 20, false, NO_FREE_PLAN);
  EXPECT_EQ(Copy(world.Project().state), AI_STATE_FAILED);
  world.builder.Tick();
  EXPECT_FALSE(world.builder.HasProject());
  EXPECT_EQ(world.builder.BlockValue(PLAIN), AI_BLOCKED);
}

TEST(AiProject, TheFrontTileMustBeAbleToCarryARoad) {
  BUILDER_WORLD world(40, 20, 20);
  world.Tile(20, 21).moveFlags &= static_cast<uint8_t>(~MOVE_ROAD_OK);
  ASSERT_TRUE(world.builder.StartProject(PLAIN));
  world.builder.Tick();
  const std::vector<COMMAND> plans = world.Queued(CMD_PLACE_PLAN);
  ASSERT_EQ(plans.size(), 1u);
  EXPECT_FALSE(plans[0].p1 == 20 && plans[0].p2 == 20);
  EXPECT_EQ(Copy(world.Project().siteX), Copy(plans[0].p1));
  EXPECT_EQ(Copy(world.Project().siteY), Copy(plans[0].p2));
}

TEST(AiProject, StorehousesAndFarmsOrderTheirFrontRoadsWithThePlan) {
  struct CASE {
    uint8_t type;
    int left, right, rows;
  };
  for (const CASE& c : {CASE{HT_STOREHOUSE, -1, 1, 2}, CASE{HT_GUEST_HOUSE, -1, 1, 2}, CASE{HT_GATHERER_A, -2, 3, 1},
                        CASE{HT_GATHERER_D, -3, 2, 1}, CASE{PLAIN, 0, -1, 0}}) {
    BUILDER_WORLD world(40, 20, 20);
    ASSERT_TRUE(world.builder.StartProject(c.type));
    world.builder.Tick();
    const std::vector<COMMAND> plans = world.Queued(CMD_PLACE_PLAN);
    ASSERT_FALSE(plans.empty());
    ASSERT_EQ(Copy(plans[0].p3), PK_HOUSE_SITE);
    const int expected = (c.right - c.left + 1) * c.rows;
    ASSERT_EQ(static_cast<int>(plans.size()), 1 + expected) << int(c.type);
    for (size_t i = 1; i < plans.size(); ++i) {
      EXPECT_EQ(Copy(plans[i].p3), PK_ROAD);
      EXPECT_GE(Copy(plans[i].p1) - Copy(plans[0].p1), c.left);
      EXPECT_LE(Copy(plans[i].p1) - Copy(plans[0].p1), c.right);
      EXPECT_GE(Copy(plans[i].p2) - Copy(plans[0].p2), 1);
      EXPECT_LE(Copy(plans[i].p2) - Copy(plans[0].p2), c.rows);
    }
  }
}

// A road whose pieces were not all placed: the plan is withdrawn and the next rectangle
// searched.
TEST(AiProject, AnUnplacedRoadWithdrawsThePlanAndSearchesAgain) {
  BUILDER_WORLD world(40, 17, 12);
  FoundTown(world);
  ASSERT_TRUE(world.builder.StartProject(PLAIN));
  world.Turn();
  ASSERT_EQ(Copy(world.Project().state), AI_STATE_ORDER_ROAD);
  const int16_t plan = world.Project().plan;
  world.builder.Tick();  // the road is ordered but its commands never run
  ASSERT_EQ(Copy(world.Project().state), AI_STATE_ROAD_ORDERED);
  world.commands.Clear();
  world.builder.Tick();
  EXPECT_EQ(Copy(world.Project().state), AI_STATE_FIND_SITE);
  EXPECT_EQ(Copy(world.Project().retries), 1);
  EXPECT_FALSE(world.plans.IsPlan(plan));
  EXPECT_EQ(world.plans.SiteCount(0), 0);
}

// The same with a site already created by a builder unit: the unfinished house is pulled
// down, which restarts the project; the retry count survives, so the retries end.
TEST(AiProject, WithdrawingASiteKeepsTheRetryCount) {
  BUILDER_WORLD world(40, 17, 12);
  FoundTown(world);
  ASSERT_TRUE(world.builder.StartProject(PLAIN));
  world.Turn();
  ASSERT_EQ(Copy(world.Project().state), AI_STATE_ORDER_ROAD);
  world.builder.Tick();
  ASSERT_EQ(Copy(world.Project().state), AI_STATE_ROAD_ORDERED);
  world.commands.Clear();
  const int16_t site = world.Site(PLAIN, 17, 12);
  world.builder.SetProjectHouse(site);
  world.Project().retries = 40;
  world.builder.Tick();
  EXPECT_FALSE(world.houses.IsHouse(site));
  EXPECT_EQ(world.hooks.restartedSites, std::vector<int16_t>{site});
  EXPECT_EQ(Copy(world.Project().state), AI_STATE_FIND_SITE);
  EXPECT_EQ(Copy(world.Project().retries), 41);
  EXPECT_EQ(Copy(world.Project().house), -1);
  // At the last retry the withdrawal fails the project.
  world.Project().retries = AI_LAST_RETRY;
  world.Project().state = AI_STATE_ROAD_ORDERED;
  world.Project().roadNeeded = 1;
  world.Project().roadPlaced = 0;
  world.Project().house = world.Site(PLAIN, 17, 12);
  world.builder.Tick();
  EXPECT_FALSE(world.builder.HasProject());
  EXPECT_EQ(world.builder.BlockValue(PLAIN), AI_BLOCKED);
}

// A full queue while the road is laid: nothing of the road is ordered, the project stays
// at its road and orders it at the next turn.
TEST(AiProject, AFullQueueStopsTheRoadAndItIsOrderedLater) {
  BUILDER_WORLD world(40, 17, 12);
  FoundTown(world);
  ASSERT_TRUE(world.builder.StartProject(PLAIN));
  world.Turn();
  ASSERT_EQ(Copy(world.Project().state), AI_STATE_ORDER_ROAD);
  world.FillQueue(1);
  const uint16_t before = world.commands.PrimaryCount();
  world.builder.Tick();
  EXPECT_EQ(Copy(world.Project().state), AI_STATE_ORDER_ROAD);
  EXPECT_EQ(Copy(world.Project().retries), 0);
  EXPECT_EQ(world.commands.PrimaryCount(), before);
  EXPECT_EQ(Copy(world.builder.Record().roadPending), 0);
  world.commands.Clear();
  EXPECT_EQ(world.Turn(), AI_STATE_ROAD_ORDERED);
  EXPECT_EQ(world.Turn(), AI_STATE_FIELDS);
}

TEST(AiProject, AProjectWithNoHouseNearFails) {
  BUILDER_WORLD world(40, 20, 20);
  ASSERT_TRUE(world.builder.StartProject(PLAIN));
  world.Turn();
  ASSERT_EQ(Copy(world.Project().state), AI_STATE_ORDER_ROAD);
  world.builder.Tick();
  EXPECT_FALSE(world.builder.HasProject());
  EXPECT_EQ(world.builder.BlockValue(PLAIN), AI_BLOCKED);
  EXPECT_EQ(world.plans.SiteCount(0), 0) << "the plan is withdrawn";
}

TEST(AiProject, AFarmOrdersItsFieldsAndFailsATryWithoutFieldGround) {
  BUILDER_WORLD world(40, 17, 12);
  FoundTown(world);
  ASSERT_TRUE(world.builder.StartProject(HT_GATHERER_A));
  world.Turn();
  world.Turn();
  ASSERT_EQ(world.Turn(), AI_STATE_FIELDS);
  world.commands.Clear();
  EXPECT_EQ(world.Turn(), AI_STATE_WAIT_HOUSE);
  EXPECT_GT(world.plans.PlanCount(0), 1);
  int fields = 0;
  for (uint32_t i = 0; i <= world.plans.Records().Highest(); ++i)
    if (world.plans.IsPlan(static_cast<int32_t>(i)) && world.plans.Get(static_cast<int32_t>(i))->kind == PK_FIELD)
      ++fields;
  EXPECT_GT(fields, 0);

  // No ground for fields anywhere: the plan is withdrawn and the next try begins.
  for (int i = 0; i < world.map.TileCount(); ++i) world.map.Tiles()[i].moveFlags &= static_cast<uint8_t>(~MOVE_FIELD_OK);
  world.Project().state = AI_STATE_FIELDS;
  world.Project().house = -1;
  world.builder.Tick();
  EXPECT_EQ(Copy(world.Project().state), AI_STATE_FIND_SITE);
  EXPECT_EQ(Copy(world.Project().retries), 1);
}

TEST(AiProject, AnyFinishedHouseEndsAWaitingProjectAndARestartKeepsItsTries) {
  BUILDER_WORLD world(40, 20, 20);
  world.builder.OnHouseFinished();
  world.builder.RestartProject();
  world.builder.SetProjectHouse(3);
  EXPECT_FALSE(world.builder.HasProject()) << "hooks do nothing without a project";
  ASSERT_TRUE(world.builder.StartProject(PLAIN));
  EXPECT_FALSE(world.builder.StartProject(PLAIN + 1));
  world.Project().state = AI_STATE_WAIT_HOUSE;
  world.Project().retries = 9;
  world.Project().area = 4;
  world.builder.RestartProject();
  EXPECT_EQ(Copy(world.Project().state), AI_STATE_FIND_SITE);
  // The tries go on counting, so an unreachable site ends in the type being given up.
  EXPECT_EQ(Copy(world.Project().retries), 9);
  EXPECT_EQ(Copy(world.Project().area), 4);
  EXPECT_EQ(Copy(world.Project().houseType), PLAIN);
  world.Project().state = AI_STATE_WAIT_HOUSE;
  world.Built(PLAIN + 1, 5, 5);
  EXPECT_EQ(Copy(world.Project().state), AI_STATE_DONE);
  world.builder.Tick();
  EXPECT_FALSE(world.builder.HasProject());
  EXPECT_EQ(world.builder.BlockValue(PLAIN), 0);
}

// Every 32 turns, at step 15: repair switched on for built houses, stopped houses whose
// outputs are empty pulled down (never a storehouse); sites are left alone.
TEST(AiBuilderUpkeep, RepairOnAndEmptyStoppedHousesDemolished) {
  BUILDER_WORLD world;
  const int16_t plain = world.Built(PLAIN, 5, 5);
  const int16_t repaired = world.Built(PLAIN, 9, 5);
  world.H(repaired).repair = 1;
  const int16_t stopped = world.Built(PLAIN, 13, 5);
  world.H(stopped).state = HS_STOPPED;
  world.H(stopped).repair = 1;
  g_houseTypes[PLAIN].outputWares[0] = 3;
  const int16_t holding = world.Built(PLAIN, 17, 5);
  world.H(holding).state = HS_STOPPED;
  world.H(holding).repair = 1;
  world.H(holding).p.stocks.output[0] = 2;
  const int16_t store = world.Built(HT_STOREHOUSE, 21, 5);
  world.H(store).state = HS_STOPPED;
  world.H(store).repair = 1;
  world.Site(PLAIN, 25, 5);
  world.Built(PLAIN, 29, 5, 1);  // another player's

  for (int turn = 1; turn < AI_HOUSE_UPKEEP_STEP; ++turn) world.builder.Tick();
  EXPECT_EQ(world.commands.PrimaryCount(), 0);
  world.builder.Tick();
  const std::vector<COMMAND> repairs = world.Queued(CMD_TOGGLE_REPAIR);
  ASSERT_EQ(repairs.size(), 1u);
  EXPECT_EQ(Copy(repairs[0].p1), plain);
  const std::vector<COMMAND> demolitions = world.Queued(CMD_DEMOLISH);
  ASSERT_EQ(demolitions.size(), 1u);
  EXPECT_EQ(Copy(demolitions[0].p1), stopped);
  world.commands.Clear();
  for (int turn = 0; turn < AI_BUILDER_STEPS - 1; ++turn) world.builder.Tick();
  EXPECT_TRUE(world.Queued(CMD_TOGGLE_REPAIR).empty());  // (the road repair of step 30 ran)
  EXPECT_TRUE(world.Queued(CMD_DEMOLISH).empty());
  world.builder.Tick();
  EXPECT_EQ(world.Queued(CMD_TOGGLE_REPAIR).size(), 1u) << "the next upkeep, 32 turns later";
}

// At step 30 one house: joined by road to a near neighbour; then the cursor moves on.
TEST(AiBuilderUpkeep, RoadRepairExaminesOneHousePer32Turns) {
  BUILDER_WORLD world;
  world.Built(PLAIN, 10, 10);  // entrance (10, 11)
  world.Built(PLAIN, 16, 10);  // entrance (16, 11)
  for (int turn = 0; turn < AI_ROAD_REPAIR_STEP; ++turn) world.builder.Tick();
  EXPECT_EQ(Copy(world.builder.Record().roadCursor), 1);
  const std::vector<COMMAND> pieces = world.Queued(CMD_PLACE_PLAN);
  EXPECT_EQ(pieces.size(), 7u);  // (10, 11) to (16, 11)
  world.commands.Execute();
  for (int turn = 0; turn < AI_BUILDER_STEPS; ++turn) world.builder.Tick();
  EXPECT_EQ(Copy(world.builder.Record().roadCursor), 0) << "wrapped after the highest house";
  EXPECT_EQ(world.commands.PrimaryCount(), 0) << "the way is planned road already";
}

TEST(AiBuilderUpkeep, NoRoadRepairInATurnThatOrderedTheProjectsRoad) {
  BUILDER_WORLD world(40, 17, 12);
  FoundTown(world);
  world.builder.Record().step = AI_ROAD_REPAIR_STEP - 1;
  ASSERT_TRUE(world.builder.StartProject(PLAIN));
  world.Project().state = AI_STATE_ORDER_ROAD;
  world.Project().siteX = 17;
  world.Project().siteY = 12;
  world.builder.Tick();
  EXPECT_EQ(Copy(world.Project().state), AI_STATE_ROAD_ORDERED);
  EXPECT_EQ(Copy(world.builder.Record().roadCursor), 0);
}

TEST(AiBuilderRecord, SavesAndLoadsTheRecordByteForByte) {
  BUILDER_WORLD world(40, 20, 20);
  ASSERT_TRUE(world.builder.StartProject(PLAIN));
  world.Turn();
  world.builder.Record().blocked[7] = AI_BLOCKED;
  TempWorkDir dir;
  SYS_FILE file;
  ASSERT_TRUE(file.Open("builder.bin"));
  ASSERT_TRUE(world.builder.Save(file));
  ASSERT_TRUE(file.Seek(0));
  AI_BUILDER loaded(0);
  ASSERT_TRUE(loaded.Load(file));
  EXPECT_EQ(std::memcmp(&loaded.Record(), &world.builder.Record(), sizeof(AI_BUILDER_RECORD)), 0);
  EXPECT_EQ(loaded.BlockValue(7), AI_BLOCKED);
  // Another player's record, and a short one, are refused and change nothing.
  AI_BUILDER other(1);
  ASSERT_TRUE(file.Seek(0));
  EXPECT_FALSE(other.Load(file));
  EXPECT_FALSE(other.HasProject());
  ASSERT_TRUE(file.Seek(50));
  EXPECT_FALSE(loaded.Load(file));
  EXPECT_EQ(std::memcmp(&loaded.Record(), &world.builder.Record(), sizeof(AI_BUILDER_RECORD)), 0);
  file.Close();
}

TEST(AiBuilderRecord, RefusesRecordsItCouldNotRun) {
  AI_BUILDER builder(2);
  ASSERT_TRUE(builder.StartProject(PLAIN));
  struct CASE {
    const char* what;
    void (*spoil)(AI_BUILDER_RECORD&);
  };
  const CASE cases[] = {
      {"house type", [](AI_BUILDER_RECORD& r) { r.project.houseType = 29; }},
      {"state", [](AI_BUILDER_RECORD& r) { r.project.state = 9; }},
      {"retries", [](AI_BUILDER_RECORD& r) { r.project.retries = 76; }},
      {"area", [](AI_BUILDER_RECORD& r) { r.project.area = 101; }},
      {"step", [](AI_BUILDER_RECORD& r) { r.step = 32; }},
      {"project player", [](AI_BUILDER_RECORD& r) { r.project.player = 3; }},
  };
  EXPECT_TRUE(AI_BUILDER::IsSoundRecord(builder.Record()));
  for (const CASE& c : cases) {
    AI_BUILDER_RECORD record = builder.Record();
    c.spoil(record);
    EXPECT_FALSE(AI_BUILDER::IsSoundRecord(record)) << c.what;
  }
  // Without a project its fields do not matter.
  AI_BUILDER_RECORD idle = builder.Record();
  idle.project.state = AI_PROJECT_NONE;
  idle.project.houseType = 200;
  EXPECT_TRUE(AI_BUILDER::IsSoundRecord(idle));
}

// A record taken in by its owner without the check (the savegame loader copies the AI
// block) still cannot lead the builder astray: its project ends unblocked.
TEST(AiBuilderRecord, AnUnsoundProjectEndsAtTheNextTurn) {
  BUILDER_WORLD world(40, 20, 20);
  ASSERT_TRUE(world.builder.StartProject(PLAIN));
  world.Project().houseType = 250;
  world.builder.Tick();
  EXPECT_FALSE(world.builder.HasProject());
  EXPECT_EQ(world.commands.PrimaryCount(), 0);
}

}  // namespace
