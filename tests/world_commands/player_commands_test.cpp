// Commands that change the player's record (distribution, alliances) and the build tools'
// commands (plans), and where the session's tick runs the queue.
#include <gtest/gtest.h>

#include <vector>

#include "commands_world.h"
#include "session/game_session.h"
#include "session/session_tick.h"

namespace commands_test {
namespace {

TEST_F(CommandsTest, DistributionTakesTheLowByteUpToTheSliderMaximum) {
  struct CASE {
    int32_t houseType, ware, value;
    bool applied;
    uint8_t stored;
  };
  const CASE cases[] = {
      {10, 2, 3, true, 3},    {28, 26, 0, true, 0},  {10, 2, 9, true, 5},  {10, 2, 0x103, true, 3},
      {29, 2, 3, false, 0},   {10, 27, 3, false, 0}, {-1, 2, 3, false, 0}, {10, 0x100 + 2, 3, false, 0},
  };
  for (const CASE& c : cases) {
    events.distribution.clear();
    world.Run(1, CMD_SET_DISTRIBUTION, c.houseType, c.ware, c.value);
    ASSERT_EQ(events.distribution.size(), c.applied ? 1u : 0u) << c.houseType << "," << c.ware;
    if (!c.applied) continue;
    EXPECT_EQ(events.distribution[0].player, 1);
    EXPECT_EQ(events.distribution[0].houseType, c.houseType);
    EXPECT_EQ(events.distribution[0].ware, c.ware);
    EXPECT_EQ(events.distribution[0].value, c.stored);
  }
}

TEST_F(CommandsTest, AllianceRefreshesTheMessageWindowWhenTheOwnPlayerIsInvolved) {
  world.Run(1, CMD_SET_ALLIANCE, 0, 1);  // with the own player
  ASSERT_EQ(events.alliances.size(), 1u);
  EXPECT_EQ(events.alliances[0].player, 1);
  EXPECT_EQ(events.alliances[0].other, 0);
  EXPECT_EQ(events.alliances[0].value, 1);
  EXPECT_EQ(events.windowRefreshes, 1);
  world.Run(1, CMD_SET_ALLIANCE, 5, 1);  // between two others
  EXPECT_EQ(events.alliances.size(), 2u);
  EXPECT_EQ(events.windowRefreshes, 1);
  world.Run(0, CMD_SET_ALLIANCE, 8, 1);
  world.Run(0, CMD_SET_ALLIANCE, -1, 1);
  EXPECT_EQ(events.alliances.size(), 2u);
}

TEST_F(CommandsTest, PlacedPlanConfirmsWithSound7AndRemovalWithSound8) {
  world.Run(0, CMD_PLACE_PLAN, 5, 6, PK_ROAD, 0);
  EXPECT_EQ(world.plans.PlanCount(0), 1);
  EXPECT_EQ(world.Tile(5, 6).GetPlanKind(0), PK_ROAD);
  EXPECT_EQ(events.effects, std::vector<uint16_t>{SOUND_PLAN_PLACED});
  world.Run(0, CMD_PLACE_PLAN, 5, 6, PK_FIELD, 0);  // the tile holds a plan of the player
  EXPECT_EQ(world.plans.PlanCount(0), 1);
  EXPECT_EQ(events.effects.size(), 1u);
  world.Run(0, CMD_REMOVE_PLAN, 5, 6);
  EXPECT_EQ(world.plans.PlanCount(0), 0);
  EXPECT_EQ(world.Tile(5, 6).GetPlanKind(0), 0);
  EXPECT_EQ(events.effects, (std::vector<uint16_t>{SOUND_PLAN_PLACED, SOUND_COMMAND_DONE}));
}

TEST_F(CommandsTest, PlanParametersOutsideTheirRangesAddNothing) {
  struct CASE {
    int32_t x, y, kind, houseType;
  };
  const CASE cases[] = {
      {256, 6, PK_ROAD, 0}, {5, -1, PK_ROAD, 0},       {5, 6, PK_REMOVE_CHECK, 0}, {5, 6, 5, 0},
      {5, 6, 7, 0},         {5, 6, 256 + PK_ROAD, 0}, {5, 6, PK_ROAD, 256},       {10, 10, PK_HOUSE_SITE, HOUSE_TYPE_COUNT},
  };
  for (const CASE& c : cases) world.Run(0, CMD_PLACE_PLAN, c.x, c.y, c.kind, c.houseType);
  EXPECT_EQ(world.plans.PlanCount(0), 0);
  EXPECT_TRUE(events.effects.empty());
  world.Run(0, CMD_REMOVE_PLAN, 256, 6);
  world.Run(0, CMD_REMOVE_PLAN, 5, -6);
  EXPECT_TRUE(events.effects.empty());
}

// The computer player's builder hears of every plan command, placed or refused.
TEST_F(CommandsTest, ComputerBuilderHearsEveryPlanAnswer) {
  events.computerPlayer = 1;
  world.Run(1, CMD_PLACE_PLAN, 7, 8, PK_FIELD, 0);
  world.Run(1, CMD_PLACE_PLAN, 7, 8, PK_FIELD, 0);  // the tile has the plan already
  ASSERT_EQ(events.planAnswers.size(), 2u);
  EXPECT_EQ(events.planAnswers[0].kind, PK_FIELD);
  EXPECT_EQ(events.planAnswers[0].x, 7);
  EXPECT_EQ(events.planAnswers[0].y, 8);
  EXPECT_TRUE(events.planAnswers[0].placed);
  EXPECT_TRUE(world.plans.IsPlan(events.planAnswers[0].plan));
  EXPECT_FALSE(events.planAnswers[1].placed);
  EXPECT_EQ(events.planAnswers[1].plan, 0xFFFF);
  EXPECT_TRUE(events.effects.empty());  // not the own player
  world.Run(0, CMD_PLACE_PLAN, 9, 9, PK_FIELD, 0);  // a human player: nobody is told
  EXPECT_EQ(events.planAnswers.size(), 2u);
}

TEST_F(CommandsTest, ExecutedRecordsOfForeignPlayersTouchNothingOfTheOwn) {
  world.Run(0, CMD_PLACE_PLAN, 5, 6, PK_ROAD, 0);
  world.Run(1, CMD_REMOVE_PLAN, 5, 6);
  EXPECT_EQ(world.plans.PlanCount(0), 1);
}

// The tick's command step runs the queue in a single-player game and leaves it to the
// lockstep exchange in a network game.
TEST_F(CommandsTest, TheTickRunsTheQueueOnlyInASinglePlayerGame) {
  const uint8_t mode = g_session.mode;
  const int16_t house = world.Built(ECONOMY_PLAIN, 10, 10);
  ASSERT_EQ(world.queue.Push(0, CMD_TOGGLE_DELIVERIES, house, 0, 0, 0), 1);
  g_session.mode = GAME_SESSION::MODE_NETWORK;
  SessionTickSteps().ExecuteCommands();
  EXPECT_EQ(world.queue.PrimaryCount(), 1);
  g_session.mode = GAME_SESSION::MODE_SINGLE;
  SessionTickSteps().ExecuteCommands();
  EXPECT_EQ(world.queue.PrimaryCount(), 0);
  EXPECT_EQ(world.H(house).acceptsDeliveries, 0);
  g_session.mode = mode;
}

}  // namespace
}  // namespace commands_test
