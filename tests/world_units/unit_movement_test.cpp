// Unit movement: steps, turns, and how walkers get past one another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit_world_fixture.h"

namespace {

// AdvanceStep calls from the start of a step until the unit stands on its new tile.
int CallsToFinishStep(UNIT& unit) {
  // The limit of 1000 ends the loop for a step that never completes; the count then fails the
  // caller's comparison instead of hanging the test. A unit that is not in a step gives 0.
  int calls = 0;
  while (unit.stepProgress > 0 && calls < 1000) {
    unit.AdvanceStep();
    ++calls;
  }
  return calls;
}

// The expected counts fit a step that uses up the speed on each call, rounded up: 21 calls at
// speed 12 cover only 252 of the full progress, so a 22nd call is needed.
TEST(UnitStep, CallsPerStep) {
  struct CASE {
    const char* what;
    uint8_t direction;
    bool charging;
    uint16_t speed;
    int calls;
  } cases[] = {
      {"straight at speed 12", DIR_E, false, 12, 22},
      {"diagonal: speed 12 * 2 / 3 = 8", DIR_SE, false, 8, 32},
      {"a charging storm adds the storm speed", DIR_N, true, 18, 15},
      {"charging on a diagonal: 18 * 2 / 3", DIR_NW, true, 12, 22},
  };
  for (const CASE& c : cases) {
    UNIT_WORLD world(16, 16);
    uint16_t index = world.Create(15, 7, 7);
    UNIT& unit = world.U(index);
    // State and charging flag must be set before StepUnit, because the step speed is checked right
    // after it. The same unit type walks at 12 and charges at 18 straight ahead; on a diagonal 18
    // * 2 / 3 gives 12, hence the 22 calls of a plain straight step.
    if (c.charging) {
      unit.state = US_STORMING;
      unit.s.storm.charging = 1;
    }
    ASSERT_TRUE(world.units.StepUnit(index, c.direction)) << c.what;
    EXPECT_EQ(Value(unit.stepSpeed), c.speed) << c.what;
    EXPECT_EQ(Value(unit.stepProgress), STEP_PROGRESS_FULL) << c.what;
    EXPECT_EQ(CallsToFinishStep(unit), c.calls) << c.what;
    // The animation moves on by one for each AdvanceStep call, whatever the speed, so it ends at
    // the number of calls.
    EXPECT_EQ(Value(unit.animStep), c.calls) << c.what;
  }
}

// The offsets lead from the new tile back to the old one, 40 per tile, so a step east starts at
// -40. The old tile's height is taken off offsetY: 40 - 10 = 30 going north, and -40 - 10 = -50
// going south.
TEST(UnitStep, TileChangesAtOnceWithOffsetsToTheOldTile) {
  struct CASE {
    const char* what;
    uint8_t direction;
    uint8_t oldHeight;  // height of the tile the unit leaves
    int16_t offsetX, offsetY;
  } cases[] = {
      {"north on flat ground", DIR_N, 0, 0, 40},
      {"east on flat ground", DIR_E, 0, -40, 0},
      {"south-west on flat ground", DIR_SW, 0, 40, -40},
      {"north down from a height of 10", DIR_N, 10, 0, 30},
      {"south down from a height of 10", DIR_S, 10, 0, -50},
  };
  for (const CASE& c : cases) {
    UNIT_WORLD world(16, 16);
    // The height has to be in place before the step, since StepUnit fills in the offsets at once.
    world.Tile(7, 7).height = c.oldHeight;
    uint16_t index = world.Create(2, 7, 7);
    ASSERT_TRUE(world.units.StepUnit(index, c.direction)) << c.what;
    const UNIT& unit = world.U(index);
    EXPECT_EQ(Value(unit.offsetX), c.offsetX) << c.what;
    EXPECT_EQ(Value(unit.offsetY), c.offsetY) << c.what;
    // The occupant entry moves together with the coordinates, before the unit has visibly left the
    // old tile. An ordinary step leaves swapFlag at 0.
    EXPECT_EQ(Value(world.Tile(7, 7).unit), NO_TILE_UNIT) << c.what;
    EXPECT_EQ(Value(world.Tile(unit.x, unit.y).unit), index) << c.what;
    EXPECT_EQ(Value(unit.swapFlag), 0u) << c.what;
  }
}

// The wall is at (2, 1), straight north of the person at (2, 2), and the second person takes the
// tile to the east.
TEST(UnitStep, RefusedStepsChangeOnlyTheFacing) {
  UNIT_WORLD world({
      "......",
      "..#...",
      "......",
      "......",
      "......",
      "......",
  });
  uint16_t person = world.Create(1, 2, 2);
  world.Create(1, 3, 2);
  EXPECT_FALSE(world.units.StepUnit(person, DIR_N)) << "not walkable";
  EXPECT_FALSE(world.units.StepUnit(person, DIR_E)) << "taken";
  // Both refused steps turned the person, first north and then east, so the last direction
  // remains. Position and tile entry are untouched.
  EXPECT_EQ(world.U(person).facing, DIR_E);
  EXPECT_EQ(world.U(person).x, 2);
  EXPECT_EQ(Value(world.Tile(2, 2).unit), person);
  uint16_t edge = world.Create(1, 0, 0);
  EXPECT_FALSE(world.units.StepUnit(edge, DIR_W)) << "the map's edge";
  EXPECT_FALSE(world.units.StepUnit(edge, 9)) << "no such direction";
  // Still west from the step over the edge: an invalid direction is refused without being stored
  // as the facing.
  EXPECT_EQ(world.U(edge).facing, DIR_W);
  // Animals need only a free tile.
  uint16_t animal = world.Create(30, 2, 0);
  // The animal steps from (2, 0) onto the wall tile (2, 1), the one that was refused to the
  // person.
  EXPECT_TRUE(world.units.StepUnit(animal, DIR_S));
  EXPECT_EQ(world.U(animal).y, 1);
}

// A turn moves one eighth per call and takes the shorter way round: from 1 to 6 it is five steps
// up but three down, so it passes 0 and wraps to 7. At a distance of exactly four the facing
// counts up from 0 to 4 and down from 4 to 0. Turning to the present facing is done in the first
// call.
TEST(UnitTurn, TurnSequences) {
  struct CASE {
    uint8_t from, to;
    std::vector<uint8_t> facings;  // the facing after each call; the first call is TurnTo
  } cases[] = {
      {0, 4, {1, 2, 3, 4}},
      {4, 0, {3, 2, 1, 0}},
      {2, 3, {3}},
      {7, 0, {0}},
      {1, 6, {0, 7, 6}},
      {6, 6, {6}},
  };
  for (const CASE& c : cases) {
    UNIT unit{};
    unit.facing = c.from;
    // Zero is a valid facing, so the zeroed record must be told explicitly that no turn is
    // pending.
    unit.wantedFacing = NO_FACING;
    std::vector<uint8_t> seen;
    bool done = unit.TurnTo(c.to);
    seen.push_back(unit.facing);
    // The longest turn takes four calls; the limit of ten only stops a turn that never reports
    // done.
    while (!done && seen.size() < 10) {
      done = unit.TurnStep();
      seen.push_back(unit.facing);
    }
    EXPECT_EQ(seen, c.facings) << int(c.from) << " to " << int(c.to);
    EXPECT_EQ(unit.wantedFacing, NO_FACING);
  }
}

TEST(UnitWalk, WalkerArrivesAndStops) {
  UNIT_WORLD world(16, 16);
  uint16_t walker = world.Walker(2, 2, 9, 6);
  // The loop ends as soon as the unit leaves the walking state, so the checks below see it where
  // it stopped. 200 ticks is only an upper bound.
  for (int tick = 0; tick < 200 && world.U(walker).state == US_WALKING; ++tick) world.Tick();
  EXPECT_EQ(world.U(walker).state, US_IDLE);
  EXPECT_EQ(world.U(walker).x, 9);
  EXPECT_EQ(world.U(walker).y, 6);
  EXPECT_EQ(world.paths.Used(), 0u);
}

// The two stand side by side and each one's target lies behind the other, so both routes lead
// through the tile the other holds.
TEST(UnitWalk, TwoWalkersFacingEachOtherSwap) {
  UNIT_WORLD world(16, 16);
  uint16_t east = world.Walker(5, 5, 8, 5);
  uint16_t west = world.Walker(6, 5, 3, 5);
  bool swapped = false;
  for (int tick = 0; tick < 100; ++tick) {
    world.Tick();
    // Checked on every tick, because the tile entries must also agree with the units while the
    // swap is under way.
    ASSERT_EQ(world.CheckTiles(), "") << "tick " << tick;
    const UNIT& a = world.U(east);
    const UNIT& b = world.U(west);
    // The exchange shows only for a while: both flags set and the coordinates already traded. It
    // has to be caught during the ticks, as the end positions could also be reached by walking
    // round.
    if (a.swapFlag && b.swapFlag && a.x == 6 && b.x == 5) swapped = true;
    if (a.state == US_IDLE && b.state == US_IDLE) break;
  }
  EXPECT_TRUE(swapped);
  EXPECT_EQ(world.U(east).x, 8);
  EXPECT_EQ(world.U(west).x, 3);
  EXPECT_EQ(world.U(east).state, US_IDLE);
  EXPECT_EQ(world.U(west).state, US_IDLE);
}

TEST(UnitWalk, IdleUnitInTheWayIsShovedToARandomFreeNeighbour) {
  UNIT_WORLD world(16, 16);
  uint16_t walker = world.Walker(5, 5, 8, 5);
  uint16_t idle = world.Create(3, 6, 5);
  // The shoved unit's candidates: every neighbour but the walker's tile (west).
  const uint8_t candidates[7] = {DIR_N, DIR_NE, DIR_E, DIR_SE, DIR_S, DIR_SW, DIR_NW};
  // A copy of the generator yields the same next number without disturbing the real one. The
  // prediction holds only if nothing else draws before the shove.
  GAME_RANDOM predicted = world.random;
  MAP_CURSOR expected(16, 16, 6, 5);
  // The draw is an index into the candidate list, so the list must keep the order the shove uses:
  // clockwise from north, with west left out.
  expected.Step(candidates[predicted.Next(7)]);

  bool shoved = false;
  for (int tick = 0; tick < 100 && !shoved; ++tick) {
    world.Tick();
    ASSERT_EQ(world.CheckTiles(), "");
    shoved = world.U(idle).x != 6 || world.U(idle).y != 5;
    if (shoved) {
      EXPECT_EQ(world.U(idle).state, US_SHOVED);
      EXPECT_EQ(world.U(idle).x, expected.X());
      EXPECT_EQ(world.U(idle).y, expected.Y());
      // Equal generator states mean that the world drew exactly as often as the prediction did,
      // once.
      EXPECT_EQ(world.random.state, predicted.state) << "one draw for the shove";
    }
  }
  ASSERT_TRUE(shoved);
  for (int tick = 0; tick < 100 && world.U(walker).state == US_WALKING; ++tick) world.Tick();
  EXPECT_EQ(world.U(idle).state, US_IDLE) << "it stops once its step is done";
  EXPECT_EQ(world.U(walker).x, 8);
}

TEST(UnitWalk, WorkingBuilderInTheWayMakesTheWalkerGoRoundAtOnce) {
  UNIT_WORLD world(16, 16);
  uint16_t walker = world.Walker(2, 5, 8, 5);
  uint16_t builder = world.Create(9, 3, 5);
  world.U(builder).state = US_WORKING;
  // Waiting on its tile for the ware of a road's first phase: it stays at work.
  world.U(builder).subState = USS_BUILDER_PLAN_WORK;
  world.U(builder).t.builder.workKind = 2;
  world.U(builder).t.builder.workCountdown = 0;
  world.U(builder).t.builder.target = 0;
  // A changed path index is the sign of a new route, so the first one is kept for comparison.
  const int16_t firstPath = world.U(walker).s.walk.path;
  int tick = 0;
  while (tick < 10 && world.U(walker).s.walk.path == firstPath) {
    world.Tick();
    ++tick;
  }
  ASSERT_NE(Value(world.U(walker).s.walk.path), firstPath) << "re-routed";
  EXPECT_EQ(world.U(walker).s.walk.mode, WALK_FOLLOW_PATH) << "without waiting";
  // The new route was found while the walker still stood on its first tile, next to the builder.
  EXPECT_EQ(world.U(walker).x, 2);
  EXPECT_EQ(world.paths.Used(), 1u) << "the old path is freed";
  for (tick = 0; tick < 200 && world.U(walker).state == US_WALKING; ++tick) world.Tick();
  EXPECT_EQ(world.U(walker).x, 8);
  EXPECT_EQ(world.U(walker).y, 5);
  EXPECT_EQ(world.U(builder).x, 3);
}

TEST(UnitWalk, SwapThatCannotFinishPutsEverythingBack) {
  struct CASE {
    const char* what;
    int blockX;  // tile made unwalkable under one of the two units, -1 none
    bool swaps;
  } cases[] = {
      {"both tiles walkable: the swap happens", -1, true},
      {"the other cannot step onto the walker's tile", 5, false},
      {"the walker cannot step onto the other's tile", 6, false},
  };
  for (const CASE& c : cases) {
    UNIT_WORLD world(16, 16);
    uint16_t walker = world.Walker(5, 5, 9, 5);
    // TrySwapWith is called directly here, so the walker is first put into the waiting state,
    // facing the unit in its way.
    world.U(walker).SetWaitDirection(DIR_E, 0);
    uint16_t other = world.Create(2, 6, 5);
    // Blocked only after both units are placed, so the walker's route was still planned over open
    // ground.
    if (c.blockX >= 0) world.Tile(c.blockX, 5).moveFlags = 0;
    const UNIT walkerBefore = world.U(walker), otherBefore = world.U(other);

    EXPECT_EQ(world.units.TrySwapWith(walker, DIR_E), c.swaps) << c.what;
    EXPECT_EQ(world.CheckTiles(), "") << c.what;
    if (c.swaps) {
      EXPECT_EQ(world.U(walker).x, 6) << c.what;
      EXPECT_EQ(world.U(other).x, 5) << c.what;
      EXPECT_TRUE(world.U(walker).s.walk.flags & MOVED_SWAP) << c.what;
      continue;
    }
    // The whole records are compared because a refused step still turns a unit. Undoing the
    // attempt must restore the facing and the walk data as well as the positions.
    EXPECT_EQ(0, std::memcmp(&world.U(walker), &walkerBefore, sizeof(UNIT))) << c.what;
    EXPECT_EQ(0, std::memcmp(&world.U(other), &otherBefore, sizeof(UNIT))) << c.what;
    EXPECT_EQ(Value(world.Tile(5, 5).unit), walker) << c.what;
    EXPECT_EQ(Value(world.Tile(6, 5).unit), other) << c.what;
  }
}

TEST(UnitWalk, SideStepPastABlockedDiagonal) {
  UNIT_WORLD world(16, 16);
  uint16_t walker = world.Walker(5, 5, 9, 1);
  world.U(walker).facing = DIR_NE;
  world.U(walker).SetWaitDirection(DIR_NE, 0);
  world.Create(4, 6, 4);  // a walking-blocker that cannot be shoved
  // Index 1 is the blocker just created, the second unit of a fresh world. At work, it cannot be
  // moved aside.
  world.U(1).state = US_WORKING;
  ASSERT_TRUE(world.units.TrySideStep(walker));
  const UNIT& u = world.U(walker);
  EXPECT_EQ(u.x, 5) << "north first";
  EXPECT_EQ(u.y, 4);
  EXPECT_EQ(u.s.walk.mode, WALK_AFTER_SIDE_STEP);
  // From (5, 4) the blocked tile (6, 4) lies due east, so the diagonal is replaced by a step north
  // and one east.
  EXPECT_EQ(u.s.walk.turnTo, DIR_E) << "then it turns towards the blocked tile";
  EXPECT_TRUE(u.s.walk.flags & MOVED_SIDE_STEP);
  EXPECT_FALSE(world.units.TrySideStep(walker)) << "once per wait";
}

TEST(UnitWalk, SoldierWithoutADiagonalExitOrAWayRoundStops) {
  // Two tiles that meet only at a corner; the soldier's route steps diagonally between them.
  std::vector<std::string> rows(12, std::string(12, '#'));
  // Rows come first, so these are the tiles (5, 5) and (6, 6), the only open ones on the map.
  rows[5][5] = '.';
  rows[6][6] = '.';
  UNIT_WORLD world(rows);
  const uint8_t ARCHER = 17;  // a soldier that does not look for enemies on the way
  uint16_t soldier = world.Walker(5, 5, 6, 6, ARCHER);
  ASSERT_EQ(world.paths.Used(), 1u);
  // Then the tile under it loses its exits (a footprint took it): no way round, and no
  // walkable tile near the target to make do with.
  world.Tile(5, 5).moveFlags = 0;
  // Twenty ticks leave room for the soldier to notice the lost exit and give up; a search repeated
  // on each tick would still leave it walking.
  world.Tick(20);
  const UNIT& u = world.U(soldier);
  EXPECT_EQ(u.state, US_IDLE) << "it stops instead of searching again on every tick";
  EXPECT_EQ(world.paths.Used(), 0u) << "its path is freed";
  EXPECT_EQ(u.x, 5);
  EXPECT_EQ(u.y, 5);
  EXPECT_EQ(world.CheckTiles(), "");
}

}  // namespace
