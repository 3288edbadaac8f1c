// The mouse command mode: build placement (with removal by a second click), select, walk,
// attack and join, the direction drag, and what happens to refused clicks and orders.
#include <gtest/gtest.h>

#include "ingame_world.h"
#include "world/definitions/house_type.h"

namespace ingame_test {
namespace {

// A refused click is observed through its sound: Refusals counts this effect among the recorded
// ones, so the tests need no return value from the cursor.
constexpr uint16_t kRefused = SOUND_REFUSED;
constexpr uint8_t kHouseType = ECONOMY_PLAIN;

// Nothing is cleared here, so the count grows over a whole test. Compare it with a count taken
// before the click, or expect the running total.
int Refusals(const commands_test::COMMAND_EVENTS& events) {
  int count = 0;
  for (uint16_t effect : events.effects) count += effect == kRefused;
  return count;
}

// One build click: the tool, what stands on the tile before, and the command (or refusal)
// it must give.
struct PLACEMENT_CASE {
  // Goes into SCOPED_TRACE, so a failed check names its table row.
  const char* name;
  uint8_t kind;
  uint8_t houseType;
  // Runs before the build mode begins and changes the world directly, not through the queue, so it
  // adds no command to the counts.
  void (*prepare)(INGAME_WORLD& world, int x, int y);
  uint8_t expectedCode;  // CMD_NONE: refused
};

// Keeps the pointer non-null, so the loop can call prepare without a check.
void Nothing(INGAME_WORLD&, int, int) {}
// Player 0 is also the player expected in the queued commands, which makes this an own plan. A
// failing ASSERT leaves only this helper; the test case itself goes on.
void OwnRoadPlan(INGAME_WORLD& w, int x, int y) { ASSERT_GE(w.plans.Add(0, x, y, PK_ROAD, 0), 0); }
void OwnFieldPlan(INGAME_WORLD& w, int x, int y) { ASSERT_GE(w.plans.Add(0, x, y, PK_FIELD, 0), 0); }
void OwnHousePlan(INGAME_WORLD& w, int x, int y) { ASSERT_GE(w.plans.Add(0, x, y, PK_HOUSE_SITE, kHouseType), 0); }
void OtherPlayersRoad(INGAME_WORLD& w, int x, int y) { ASSERT_GE(w.plans.Add(1, x, y, PK_ROAD, 0), 0); }
void Unexplored(INGAME_WORLD& w, int x, int y) { w.Tile(x, y).explored = 0; }

// A click on an own plan removes it only where the tool matches: road on road and field on field
// do, road on field is refused. A house on its own house plan is refused as well, never removed.
// The eraser needs an own plan to work on.
const PLACEMENT_CASE kPlacements[] = {
    {"road on open ground", PK_ROAD, 0, Nothing, CMD_PLACE_PLAN},
    {"road on its own road plan is removed", PK_ROAD, 0, OwnRoadPlan, CMD_REMOVE_PLAN},
    {"field on its own field plan is removed", PK_FIELD, 0, OwnFieldPlan, CMD_REMOVE_PLAN},
    {"road on an own field plan", PK_ROAD, 0, OwnFieldPlan, CMD_NONE},
    {"road where another player plans one", PK_ROAD, 0, OtherPlayersRoad, CMD_PLACE_PLAN},
    {"road on unexplored ground", PK_ROAD, 0, Unexplored, CMD_NONE},
    {"field on open ground", PK_FIELD, 0, Nothing, CMD_PLACE_PLAN},
    {"wine field on open ground", PK_WINE_FIELD, 0, Nothing, CMD_PLACE_PLAN},
    {"house on open ground", PK_HOUSE_SITE, kHouseType, Nothing, CMD_PLACE_PLAN},
    {"house on its own house plan is judged by the rules", PK_HOUSE_SITE, kHouseType, OwnHousePlan, CMD_NONE},
    {"eraser on an own road plan", PK_REMOVE_CHECK, 0, OwnRoadPlan, CMD_REMOVE_PLAN},
    {"eraser on open ground", PK_REMOVE_CHECK, 0, Nothing, CMD_NONE},
};

TEST_F(IngameTest, BuildClicksFollowThePlacementTable) {
  for (const PLACEMENT_CASE& c : kPlacements) {
    SCOPED_TRACE(c.name);
    INGAME_WORLD& w = world;
    // A fresh spot for every case, far from the others.
    static int spot = 0;
    // Five spots to a row, 6 tiles apart: case 0 lies at (5, 5), case 4 at (29, 5), case 5 at (5,
    // 11) and the last, case 11, at (11, 17). Every five further rows of the table need 6 more
    // tiles of map height.
    const int x = 5 + (spot % 5) * 6, y = 5 + (spot / 5) * 6;
    ++spot;
    c.prepare(w, x, y);
    // The queue is not executed between cases, so the commands of earlier cases are still in it
    // and only the difference counts.
    const size_t before = w.Queued().size();
    const int refusalsBefore = Refusals(events);
    // Begun anew for every case, because an accepted house click leaves the road tool behind.
    w.cursor.BeginBuildMode(c.kind, c.houseType);
    w.Hover(x, y);
    w.Click();
    const std::vector<COMMAND> queued = w.Queued();
    if (c.expectedCode == CMD_NONE) {
      EXPECT_EQ(queued.size(), before);
      EXPECT_EQ(Refusals(events), refusalsBefore + 1);
      // A refused case must stop here: back() would give the command of an earlier case.
      continue;
    }
    // ASSERT instead of EXPECT, since without a new entry the checks below would judge an old
    // command. It ends the test, so later rows are not tried.
    ASSERT_EQ(queued.size(), before + 1);
    const COMMAND& command = queued.back();
    EXPECT_EQ(Copy(command.player), 0);
    EXPECT_EQ(Copy(command.code), c.expectedCode);
    EXPECT_EQ(Copy(command.p1), x);
    EXPECT_EQ(Copy(command.p2), y);
    // The kind is that of the tool, also for a removal: the eraser on a road plan gives
    // PK_REMOVE_CHECK here, not PK_ROAD.
    EXPECT_EQ(Copy(command.p3), c.kind);
    EXPECT_EQ(Copy(command.p4), c.houseType);
    EXPECT_EQ(Refusals(events), refusalsBefore);
  }
}

TEST_F(IngameTest, ASecondClickOnANewRoadPlanRemovesIt) {
  world.cursor.BeginBuildMode(PK_ROAD, 0);
  world.Hover(10, 10);
  world.Click();
  // The plan must stand on the tile before the second click, which is judged by what the tile
  // holds. Executing also empties the queue, so each later check expects exactly one command.
  world.queue.Execute();
  ASSERT_EQ(world.Tile(10, 10).GetPlanKind(0), PK_ROAD);
  // No new Hover is needed: the hovered tile stays the same until it is set again.
  world.Click();
  ASSERT_EQ(world.Queued().size(), 1u);
  EXPECT_EQ(Copy(world.Queued()[0].code), CMD_REMOVE_PLAN);
  world.queue.Execute();
  EXPECT_EQ(world.Tile(10, 10).GetPlanKind(0), 0);
  // Road tools stay: the next tile gets a plan of its own.
  world.Hover(11, 10);
  world.Click();
  ASSERT_EQ(world.Queued().size(), 1u);
  EXPECT_EQ(Copy(world.Queued()[0].code), CMD_PLACE_PLAN);
  EXPECT_EQ(world.cursor.Mode(), CM_BUILD);
}

TEST_F(IngameTest, AHousePlanSwitchesToTheRoadTool) {
  FAKE_PANEL panel;
  // The fake panel gets the cursor because the change to the road tool is expected with the panel
  // attached; the other panel tests leave this unset.
  panel.cursor = &world.cursor;
  world.cursor.SetPanel(&panel);
  world.cursor.BeginBuildMode(PK_HOUSE_SITE, kHouseType);
  world.Hover(12, 12);
  world.Click();
  EXPECT_EQ(panel.defaultItems, 1);
  EXPECT_EQ(world.cursor.Mode(), CM_BUILD);
  EXPECT_EQ(world.cursor.BuildKind(), PK_ROAD);
  // The panel is a local object, so the cursor has to let go of it before the test ends.
  world.cursor.SetPanel(nullptr);
  // Without a side panel the mode switches to roads itself.
  world.cursor.BeginBuildMode(PK_HOUSE_SITE, kHouseType);
  world.Hover(20, 20);
  world.Click();
  EXPECT_EQ(world.cursor.BuildKind(), PK_ROAD);
}

TEST_F(IngameTest, HeldButtonsAreNoNewClicks) {
  world.cursor.BeginBuildMode(PK_ROAD, 0);
  world.Hover(10, 10);
  // The first argument is the left button, the second the right one. Five passes with the button
  // down and no release between them are a single press.
  for (int pass = 0; pass < 5; ++pass) world.cursor.OnMouse(1, 0);
  EXPECT_EQ(world.Queued().size(), 1u);
  // Walk mode on an unwalkable tile: one refusal for one press, not one per frame.
  const uint16_t leader = world.Soldier(3, 3);
  // Releases the button still held from the loop above; otherwise the press on the unwalkable tile
  // would not be a new one and no refusal would sound.
  world.cursor.OnMouse(0, 0);
  world.cursor.SetMode(CM_WALK, leader);
  world.Tile(30, 30).moveFlags = 0;
  world.Hover(30, 30);
  for (int pass = 0; pass < 5; ++pass) world.cursor.OnMouse(1, 0);
  EXPECT_EQ(Refusals(events), 1);
  EXPECT_FALSE(world.cursor.IsDragging());
}

TEST_F(IngameTest, ARefusedPushKeepsTheModeAndSaysNothing) {
  // With a full queue a push fails even though the order itself is allowed, so the refusals below
  // come from the push and not from the tile.
  world.FillQueue();
  world.cursor.BeginBuildMode(PK_HOUSE_SITE, kHouseType);
  world.Hover(12, 12);
  world.Click();
  EXPECT_EQ(Refusals(events), 1);
  EXPECT_EQ(world.cursor.BuildKind(), PK_HOUSE_SITE);  // the house tool stays for another try
  // A walk order whose push is refused: no speech, the walk mode stays.
  const uint16_t leader = world.Soldier(3, 3);
  world.cursor.SetMode(CM_WALK, leader);
  world.Hover(8, 8);
  world.cursor.OnMouse(1, 0);
  // Pressing only starts the drag. The push is tried when the drag is finished, which is where the
  // second refusal comes from.
  ASSERT_TRUE(world.cursor.IsDragging());
  world.cursor.FinishDirectionDrag();
  EXPECT_TRUE(INGAME_WORLD::speeches().empty());
  EXPECT_EQ(world.cursor.Mode(), CM_WALK);
  EXPECT_EQ(Refusals(events), 2);
}

TEST_F(IngameTest, NothingUnderTheMouseIsStillAClickOfTheMode) {
  const uint16_t leader = world.Soldier(3, 3);
  // Walk mode judges the tile alone.
  world.cursor.SetMode(CM_WALK, leader);
  world.Hover(8, 8);
  world.Click();
  EXPECT_TRUE(world.cursor.IsDragging());
  // Finishing the drag also gives the walk order, so the loop below sets its mode afresh each
  // time.
  world.cursor.FinishDirectionDrag();
  // Attack and join mode refuse a click on nothing.
  for (uint8_t mode : {CM_ATTACK, CM_JOIN}) {
    const int before = Refusals(events);
    world.cursor.SetMode(mode, leader);
    world.Click();
    // The mode is printed as int because a uint8_t would be streamed as a character.
    EXPECT_EQ(Refusals(events), before + 1) << int(mode);
    EXPECT_EQ(world.cursor.Mode(), mode);
  }
}

TEST_F(IngameTest, HoverCursorsTellWhatAClickWouldDo) {
  const uint16_t leader = world.Soldier(3, 3);
  world.cursor.SetMode(CM_WALK, leader);
  world.Hover(8, 8);
  // A pass without buttons brings the picture up to date; each check in this test follows such a
  // pass.
  world.cursor.OnMouse(0, 0);
  EXPECT_EQ(world.cursor.CursorImage(), GetGuiSprite(CURSOR_WALK));
  world.Tile(9, 8).moveFlags = 0;
  world.Hover(9, 8);
  world.cursor.OnMouse(0, 0);
  EXPECT_EQ(world.cursor.CursorImage(), GetGuiSprite(CURSOR_BLOCKED));
  world.cursor.SetMode(CM_ATTACK, leader);
  world.cursor.OnMouse(0, 0);
  EXPECT_EQ(world.cursor.CursorImage(), GetGuiSprite(CURSOR_BLOCKED));
  world.cursor.SetMode(CM_JOIN, leader);
  world.cursor.OnMouse(0, 0);
  // Join has a refused picture of its own, while walk and attack share CURSOR_BLOCKED.
  EXPECT_EQ(world.cursor.CursorImage(), GetGuiSprite(CURSOR_JOIN_REFUSED));
  world.cursor.SetMode(CM_SELECT, 0);
  world.cursor.OnMouse(0, 0);
  EXPECT_EQ(world.cursor.CursorImage(), g_guiPictures[0]);
  // Build mode keeps the default arrow: the preview shows the verdict.
  world.cursor.BeginBuildMode(PK_ROAD, 0);
  world.cursor.OnMouse(0, 0);
  EXPECT_EQ(world.cursor.CursorImage(), g_guiPictures[0]);
}

// Each axis counts alone from 12 on, with y growing downwards. Directions run clockwise from 0 for
// up: 2 is right, 4 down, 6 left, and the odd numbers are the diagonals between them.
TEST(DirectionDrag, ThresholdsAndTheEightDirections) {
  EXPECT_EQ(DirectionOfDrag(11, 0), NO_DRAG_DIRECTION);
  EXPECT_EQ(DirectionOfDrag(12, 0), 2);
  // Two axes of 11 do not add up to a diagonal.
  EXPECT_EQ(DirectionOfDrag(-11, -11), NO_DRAG_DIRECTION);
  EXPECT_EQ(DirectionOfDrag(-12, 0), 6);
  EXPECT_EQ(DirectionOfDrag(0, -12), 0);
  EXPECT_EQ(DirectionOfDrag(12, -12), 1);
  EXPECT_EQ(DirectionOfDrag(12, 12), 3);
  EXPECT_EQ(DirectionOfDrag(0, 40), 4);
  EXPECT_EQ(DirectionOfDrag(-12, 12), 5);
  // The lengths are not weighed against each other: 12 left and 30 up is still a diagonal.
  EXPECT_EQ(DirectionOfDrag(-12, -30), 7);
}

TEST_F(IngameTest, RightThenDownAimsSouthEastWithItsArrow) {
  const uint16_t leader = world.Soldier(3, 3);
  world.cursor.SetMode(CM_WALK, leader);
  world.Hover(9, 9);
  world.cursor.OnMouse(1, 0);
  ASSERT_TRUE(world.cursor.IsDragging());
  EXPECT_EQ(world.cursor.CursorImage(), GetGuiSprite(CURSOR_DIRECTION_NONE));
  // The motion adds up over calls: 11 is one short, and 1 more makes 12 and direction 2. The same
  // 11 and 1 downwards then turn direction 2 into 3.
  world.cursor.AddDragMotion(11, 0);
  EXPECT_EQ(world.cursor.Direction(), NO_DRAG_DIRECTION);
  world.cursor.AddDragMotion(1, 0);
  EXPECT_EQ(world.cursor.Direction(), 2);
  world.cursor.AddDragMotion(0, 11);
  EXPECT_EQ(world.cursor.Direction(), 2);
  world.cursor.AddDragMotion(0, 1);
  EXPECT_EQ(world.cursor.Direction(), 3);
  // Without this check two missing pictures would compare as equal.
  ASSERT_NE(GetGuiSprite(513), nullptr);
  EXPECT_EQ(world.cursor.CursorImage(), GetGuiSprite(513));
  // Turning back needs as much motion again: the sums restarted at the threshold.
  EXPECT_EQ(world.cursor.DragSumX(), 12);
  EXPECT_EQ(world.cursor.DragSumY(), 12);
  world.cursor.FinishDirectionDrag();
  ASSERT_EQ(world.Queued().size(), 1u);
  const COMMAND walk = world.Queued()[0];
  EXPECT_EQ(Copy(walk.code), CMD_WALK);
  // The order names the group, not the unit that SetMode was given.
  EXPECT_EQ(Copy(walk.p1), world.GroupIndexOf(leader));
  EXPECT_EQ(Copy(walk.p2), 9);
  EXPECT_EQ(Copy(walk.p3), 9);
  // The last parameter is the facing, here the 3 reached by the drag.
  EXPECT_EQ(Copy(walk.p4), 3);
  ASSERT_EQ(INGAME_WORLD::speeches().size(), 1u);
  EXPECT_EQ(INGAME_WORLD::speeches()[0].word, SPEECH_WALK);
  EXPECT_EQ(world.cursor.Mode(), CM_SELECT);
  EXPECT_EQ(world.cursor.CursorImage(), g_guiPictures[0]);
}

TEST_F(IngameTest, ARightClickInBuildModeLeavesItForTheBuildPage) {
  FAKE_PANEL panel;
  world.cursor.SetPanel(&panel);
  world.cursor.BeginBuildMode(PK_ROAD, 0);
  // The right button alone, as the second argument.
  world.cursor.OnMouse(0, 1);
  EXPECT_EQ(world.cursor.Mode(), CM_SELECT);
  ASSERT_EQ(panel.pages.size(), 1u);
  EXPECT_EQ(panel.pages[0].page, PANEL_PAGE_BUILD);
  world.cursor.SetPanel(nullptr);
}

TEST_F(IngameTest, GroupOrdersFromTheMinimapAndTheMap) {
  FAKE_PANEL panel;
  world.cursor.SetPanel(&panel);
  const uint16_t leader = world.Soldier(3, 3);
  const int16_t group = world.GroupIndexOf(leader);
  // Without a unit page nothing is ordered.
  EXPECT_EQ(world.cursor.OrderGroupAt(10, 10, 1), 1);
  EXPECT_TRUE(world.Queued().empty());
  // The group comes from the panel's selection; no SetMode with a leader comes before these
  // orders.
  panel.selectedGroup = group;
  // The minimap walks at once, keeping the facing.
  world.cursor.OrderGroupAt(10, 10, 1);
  // The third argument decides: 1 queues the walk at once, 0 starts a drag whose end queues it.
  ASSERT_EQ(world.Queued().size(), 1u);
  EXPECT_EQ(Copy(world.Queued()[0].code), CMD_WALK);
  EXPECT_EQ(Copy(world.Queued()[0].p4), NO_DRAG_DIRECTION);
  EXPECT_EQ(world.cursor.Mode(), CM_SELECT);
  // The map aims a drag first; releasing without motion walks with the facing kept.
  world.cursor.OrderGroupAt(12, 12, 0);
  EXPECT_TRUE(world.cursor.IsDragging());
  EXPECT_EQ(world.cursor.Mode(), CM_ATTACK);
  world.Hover(12, 12);
  world.cursor.FinishDirectionDrag();
  // The queue is never executed in this test, so the second order stands at index 1 behind the
  // first.
  ASSERT_EQ(world.Queued().size(), 2u);
  EXPECT_EQ(Copy(world.Queued()[1].p2), 12);
  EXPECT_EQ(Copy(world.Queued()[1].p4), NO_DRAG_DIRECTION);
  // An unwalkable goal is refused.
  world.Tile(20, 20).moveFlags = 0;
  world.cursor.OrderGroupAt(20, 20, 1);
  EXPECT_EQ(world.Queued().size(), 2u);
  // The only refusal of the whole test, so the call without a selected group made no sound either.
  EXPECT_EQ(Refusals(events), 1);
  world.cursor.SetPanel(nullptr);
}

}  // namespace
}  // namespace ingame_test
