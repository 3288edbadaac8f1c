/*
 * Checks when the session ticks, which steps a tick runs and when a game ends. The SessionFrame
 * tests replace the clock by a settable number and the tick steps by a recorder, so no world is
 * needed. Timing tests move the number and call Frame(), which decides whether a tick is due;
 * cadence tests call RunTick() directly and read the recorder's lists. The tests share the global
 * g_session, so each sets up or resets the state it relies on, and the fixture unhooks its
 * replacements afterwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "session/game_session.h"
#include "session/session_tick.h"
#include "sys/settings.h"
#include "sys/sys_clock.h"

namespace {

// Milliseconds in 32 bits, so adding to it wraps to 0 just like the clock it stands in for.
uint32_t g_fakeNow = 0;
uint32_t FakeClock() { return g_fakeNow; }

// Records which steps ran at which tick.
class RecordingSteps : public SESSION_TICK_STEPS {
 public:
  // Ticks by step name. Looking up a step that did not run creates an empty list, which is what
  // the tests for absent steps rely on.
  std::map<std::string, std::vector<uint32_t>> ran;
  std::vector<std::string> order;  // the steps of the last tick, in order
  uint32_t lastTick = 0;

  // The first step noted under a new tick number clears the order, so the list holds one tick at a
  // time. This needs the session to count the tick up before its first step; otherwise that step
  // would land in the previous tick's list.
  void Note(const char* step) {
    if (g_session.tick != lastTick) {
      order.clear();
      lastTick = g_session.tick;
    }
    order.push_back(step);
    ran[step].push_back(g_session.tick);
  }
  void PollSounds() override { Note("sounds"); }
  void ClearRedrawMarks() override { Note("clear marks"); }
  void MoveProjectiles() override { Note("projectiles"); }
  void UpdateUnits() override { Note("units"); }
  void AdvanceGroups() override { Note("groups"); }
  void AnimateHouses() override { Note("animate houses"); }
  void ExecuteCommands() override { Note("commands"); }
  void HousesWork() override { Note("houses work"); }
  void ComputerPlayersThink() override { Note("computer players"); }
  void IdleUnitsTakeJobs() override { Note("jobs"); }
  // Also keeps the argument, which should count the growth steps from 0: tick 8 passes 0 and tick
  // 18 passes 1.
  void GrowMapRow(uint32_t tickTenth) override {
    Note("growth");
    growthRows.push_back(tickTenth);
  }
  void SpreadRedrawMarks() override { Note("spread marks"); }
  void ShrinkResourceArea() override { Note("areas"); }
  void UpdateUnitConditions() override { Note("conditions"); }
  void Autosave() override { Note("autosave"); }
  std::vector<uint32_t> growthRows;
};

class SessionFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    SetTickSource(FakeClock);
    SetSessionTickSteps(&steps);
    g_session.Reset();
    // Set by hand because Reset() leaves the tick count as it is.
    g_session.tick = 0;
    g_session.mode = GAME_SESSION::MODE_SINGLE;
    g_session.playerCount = 1;
    // A goal that never fires and blocks the win keeps the session running.
    GAME_GOAL pending{};
    pending.type = GAME_GOAL::TIME;
    pending.victory = 1;
    // The highest 32-bit tick, far beyond what these tests reach. Without a pending victory goal
    // the game would be won at the first check, tick 20.
    pending.SetTick(0xFFFFFFFFu);
    g_session.players[0].AddGoal(pending);
  }
  // The recorder is a member of the fixture and dies with it, so the session must not keep the
  // pointer.
  void TearDown() override {
    SetSessionTickSteps(nullptr);
    SetTickSource(nullptr);
    g_settings.autosave = savedAutosave;
  }
  uint32_t Ticks() const { return g_session.tick; }

  RecordingSteps steps;
  // Read while the fixture is constructed, before a test body can change the setting.
  uint32_t savedAutosave = g_settings.autosave;
};

// A tick is due 100 ms after the previous one: with the first frame at T, T + 99 still shows 1
// tick and T + 100 shows 2. The 5000 ms stall is worth one tick, not fifty, and the next is due
// 100 ms after the stalled frame.
TEST_F(SessionFrame, TickScheduleFollowsTheClock) {
  g_fakeNow = 3'000'000'000u;  // far from 0: the first frame ticks because the base was reset
  g_session.Frame();
  EXPECT_EQ(Ticks(), 1u);
  g_fakeNow += 99;
  g_session.Frame();
  EXPECT_EQ(Ticks(), 1u);
  g_fakeNow += 1;
  g_session.Frame();
  EXPECT_EQ(Ticks(), 2u);
  g_fakeNow += 5000;  // a stall: one tick, the clock restarts from this frame
  g_session.Frame();
  EXPECT_EQ(Ticks(), 3u);
  g_fakeNow += 1;
  g_session.Frame();
  EXPECT_EQ(Ticks(), 3u);
  g_fakeNow += 99;
  g_session.Frame();
  EXPECT_EQ(Ticks(), 4u);
}

// The first reading lies 121 ms before the wrap and the second 21 ms before it, so the base 50 ms
// later is already past 0. The third reading is 79 and the last 129, only 50 ms on, so no tick
// comes. A plain comparison of the stamps would go wrong here; the differences have to be taken
// modulo 2^32.
TEST_F(SessionFrame, ScheduleSurvivesTheClockWrapping) {
  g_fakeNow = 0xFFFFFFFFu - 120;
  g_session.Frame();
  EXPECT_EQ(Ticks(), 1u);
  g_fakeNow += 100;  // wraps the base past 2^32
  g_session.Frame();
  EXPECT_EQ(Ticks(), 2u);
  g_fakeNow += 100;  // the clock itself wraps
  g_session.Frame();
  EXPECT_EQ(Ticks(), 3u);
  g_fakeNow += 50;
  g_session.Frame();
  EXPECT_EQ(Ticks(), 3u);
}

TEST_F(SessionFrame, StampsThatAreZeroNearTheWrapAreNotDueAgain) {
  // Each reading makes one of the stamps 0 after the first frame: the tick base (now + 50),
  // the minimap time (now + 25) or the 100 ms stamp (now itself). Further frames at the same
  // reading must not run that step again.
  const uint32_t readings[] = {0xFFFFFFCEu, 0xFFFFFFE7u, 0u};
  // The Reset makes the first frame of each reading due at once. A session that took a stamp of 0
  // to mean "not started" would then tick again in the second and third frame.
  for (uint32_t reading : readings) {
    g_session.Reset();
    g_session.tick = 0;
    g_fakeNow = reading;
    for (int frame = 0; frame < 3; ++frame) {
      g_session.Frame();
      // The first frame sets both marks. Clearing them here lets the checks below tell whether a
      // later frame set them again.
      if (frame == 0) g_session.desktopRedraw = g_session.minimapRowMark = 0;
    }
    EXPECT_EQ(Ticks(), 1u) << std::hex << reading;
    EXPECT_EQ(g_session.stepCount, 1u) << std::hex << reading;
    EXPECT_EQ(g_session.desktopRedraw, 0) << std::hex << reading;
    EXPECT_EQ(g_session.minimapRowMark, 0) << std::hex << reading;
    g_fakeNow = reading + 100;  // the clock moves on: the next tick comes as usual
    g_session.Frame();
    EXPECT_EQ(Ticks(), 2u) << std::hex << reading;
  }
  // A reset restarts the clocks again: the first frame after it ticks at once.
  g_session.Reset();
  // The clock has not moved since the last frame, so this tick is due to the Reset alone. The
  // count goes on from 2 to 3.
  g_session.Frame();
  EXPECT_EQ(Ticks(), 3u);
}

// The frames come at 10000, 10030, 10036 and 10101. The minimap mark is due at 10035, so the
// second frame misses it and the third sets it. The 100 ms step is due again at 10100, which the
// last frame has passed. Both marks are cleared by hand after the first frame so that setting them
// again can be seen.
TEST_F(SessionFrame, HundredMillisecondStepAndMinimapMark) {
  g_fakeNow = 10'000;
  g_session.Frame();
  EXPECT_EQ(g_session.stepCount, 1u);
  g_session.desktopRedraw = 0;
  g_session.minimapRowMark = 0;
  g_fakeNow += 30;
  g_session.Frame();
  EXPECT_EQ(g_session.stepCount, 1u);
  EXPECT_EQ(g_session.desktopRedraw, 0);
  EXPECT_EQ(g_session.minimapRowMark, 0);  // next row time is 25 ms after the first frame + 10
  g_fakeNow += 6;
  g_session.Frame();
  EXPECT_EQ(g_session.minimapRowMark, 1);
  g_fakeNow += 65;
  g_session.Frame();
  EXPECT_EQ(g_session.stepCount, 2u);
  EXPECT_EQ(g_session.desktopRedraw, 1);
}

// 15120 ticks reach the second autosave, 12600 ticks after the one at 2520. That tick leaves
// remainder 0 by 10 and 20 by 100, so houses work, areas and conditions belong to its order, while
// computer players, jobs and growth, with remainders 3, 5 and 8, do not.
TEST_F(SessionFrame, TickOrderAndCadence) {
  g_settings.autosave = 1;
  for (int i = 0; i < 15120; ++i) ASSERT_EQ(g_session.RunTick(), GAME_SESSION::FRAME_GO_ON);
  // Lists the ticks from 1 to last that leave the given remainder: every(10, 3, 15120) is 3, 13,
  // 23 and so on to 15113.
  auto every = [](uint32_t modulo, uint32_t rest, uint32_t last) {
    std::vector<uint32_t> ticks;
    for (uint32_t t = 1; t <= last; ++t)
      if (t % modulo == rest) ticks.push_back(t);
    return ticks;
  };
  EXPECT_EQ(steps.ran["houses work"], every(10, 0, 15120));
  EXPECT_EQ(steps.ran["computer players"], every(10, 3, 15120));
  EXPECT_EQ(steps.ran["jobs"], every(10, 5, 15120));
  EXPECT_EQ(steps.ran["growth"], every(10, 8, 15120));
  EXPECT_EQ(steps.growthRows.front(), 0u);
  EXPECT_EQ(steps.growthRows[1], 1u);
  EXPECT_EQ(steps.ran["areas"], every(100, 20, 15120));
  EXPECT_EQ(steps.ran["conditions"], every(100, 20, 15120));
  EXPECT_EQ(steps.ran["autosave"], (std::vector<uint32_t>{2520, 15120}));
  EXPECT_EQ(steps.ran["units"].size(), 15120u);
  const std::vector<std::string> tick15120 = {"sounds",      "clear marks", "projectiles", "units",
                                              "groups",      "animate houses", "commands", "houses work",
                                              "spread marks", "areas",       "conditions",  "autosave"};
  EXPECT_EQ(steps.order, tick15120);
}

// Runs up to tick 2520, where the first autosave would come with the setting on. On the way it
// passes 252 ticks with remainder 3, at which computer players think in a single player game.
TEST_F(SessionFrame, NoAutosaveWhenTheSettingIsOffAndNoComputerPlayersInNetworkGames) {
  g_settings.autosave = 0;
  g_session.mode = GAME_SESSION::MODE_NETWORK;
  g_session.players[0].active = 1;
  for (int i = 0; i < 2520; ++i) g_session.RunTick();
  EXPECT_TRUE(steps.ran["autosave"].empty());
  EXPECT_TRUE(steps.ran["computer players"].empty());
}

// Builds goals for player 0 and runs the checks at tick 20, 120, ...
struct VictoryCase {
  const char* what;
  std::vector<GAME_GOAL> goals;
  uint32_t expectedEndTick;  // 0: still running after 1000 ticks
  uint8_t expectedResult;
};

// The flags say what reaching the tick counts for: victory makes it a condition of winning, defeat
// makes it end the game as lost.
GAME_GOAL TimeGoal(uint32_t tick, bool victory, bool defeat) {
  GAME_GOAL goal{};
  goal.type = GAME_GOAL::TIME;
  goal.victory = victory;
  goal.defeat = defeat;
  goal.SetTick(tick);
  return goal;
}

// The goals are checked at ticks 20, 120, 220 and so on. A victory goal for tick 300 is past at
// the check of 320, yet the win is expected at 420, one check later. A defeat goal for tick 100
// ends the game at the very next check, 120, even with a victory goal for the same tick.
TEST(SessionVictory, GoalsDecideTheEnd) {
  const VictoryCase cases[] = {
      {"no victory goal: won at the first check", {}, 20, GAME_SESSION::FRAME_WON},
      {"victory goal at 300 is seen one check later", {TimeGoal(300, true, false)}, 420, GAME_SESSION::FRAME_WON},
      {"defeat wins over victory", {TimeGoal(100, true, false), TimeGoal(100, false, true)}, 120,
       GAME_SESSION::FRAME_LOST_OR_LEFT},
      {"pending victory keeps running", {TimeGoal(5000, true, false)}, 0, GAME_SESSION::FRAME_GO_ON},
  };
  for (const VictoryCase& c : cases) {
    // Also removes the goals of the previous case, which would otherwise add to those of this one.
    g_session.Reset();
    g_session.tick = 0;
    g_session.mode = GAME_SESSION::MODE_SINGLE;
    g_session.playerCount = 1;
    for (const GAME_GOAL& goal : c.goals) g_session.players[0].AddGoal(goal);
    uint8_t result = GAME_SESSION::FRAME_GO_ON;
    while (g_session.tick < 1000 && result == GAME_SESSION::FRAME_GO_ON) result = g_session.RunTick();
    EXPECT_EQ(result, c.expectedResult) << c.what;
    // A case that must keep running has no end tick to compare; its result alone is checked.
    if (c.expectedEndTick) {
      EXPECT_EQ(g_session.tick, c.expectedEndTick) << c.what;
    }
  }
}

TEST(SessionReset, PlayersAndDefaultsAreCleared) {
  g_session.players[3].active = 1;
  g_session.players[3].alliance[5] = 1;
  g_session.players[3].goals[2].type = GAME_GOAL::TIME;
  g_session.Reset();
  const GAME_PLAYER& p = g_session.players[3];
  // Packed fields are copied out before the comparison (no references into the record).
  EXPECT_EQ(int32_t{p.active}, 0);
  // After a reset a player is allied with itself and no longer with player 5.
  EXPECT_EQ(int32_t{p.alliance[3]}, 1);
  EXPECT_EQ(int32_t{p.alliance[5]}, 0);
  EXPECT_EQ(p.goals[2].type, GAME_GOAL::FREE);
  // The defaults differ by row and column, so one value from each of three rows is sampled.
  EXPECT_EQ(p.distribution[0][0], 5);
  EXPECT_EQ(p.distribution[19][2], 3);
  EXPECT_EQ(p.distribution[2][5], 4);
  EXPECT_EQ(g_session.playerRemap[3][0], 255);
  EXPECT_EQ(g_session.playerMapColour[3], 255);
  EXPECT_EQ(g_session.desktopRedraw, 1);
}

}  // namespace
