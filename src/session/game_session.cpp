/*
 * Runs the game frame by frame on one global record. A frame draws, polls input and reads the
 * clock once, then three timers decide whether the 100 ms step, the minimap mark and a simulation
 * tick are due. The tick moves the world through a table of steps and, once in a hundred ticks,
 * judges the goals. Any result but FRAME_GO_ON means the running game has already been left.
 */
#include "session/game_session.h"

#include <cstring>

#include "ai/ai_player.h"
#include "net/network_game.h"
#include "session/session_resources.h"
#include "session/session_tick.h"
#include "sys/sys_clock.h"
#include "world/world.h"

// Aligned so the record's fields at naturally aligned offsets are aligned in memory too.
alignas(8) GAME_SESSION g_session;

namespace {

// Set by Reset, cleared by the first frame after it: that frame runs its tick, its 100 ms
// step and its minimap mark at once, whatever the clock reads. A flag of its own (beside
// the stored record), because a stamp may legitimately be 0 when the clock is near its wrap.
bool g_clocksRestarted = true;

}  // namespace

// Old resources and computer players go before the fields that refer to them are zeroed. The body
// itself assigns neither tick, mode nor playerCount.
void GAME_SESSION::Reset() {
  ReleaseSessionResources();
  DeleteAllAiPlayers();  // the player records forget them below
  now = stepCount = reserved12 = lastStep = tickBase = nextMinimapTime = 0;
  g_clocksRestarted = true;
  screenshotRequest = 0;
  desktopRedraw = 1;
  minimapRowMark = 1;
  tactic = 0;
  for (uint8_t p = 0; p < PLAYERS; ++p) {
    GAME_PLAYER& player = players[p];
    player.active = 0;
    player.computer = 0;
    player.aiPlayer = 0;
    player.startX = player.startY = 0;
    for (int j = 0; j < PLAYERS; ++j) player.alliance[j] = j == p ? 1 : 0;
    GAME_PLAYER::SetDefaultDistribution(player.distribution);
    for (GAME_GOAL& goal : player.goals) goal.type = GAME_GOAL::FREE;
    std::memset(playerRemap[p], 0, sizeof playerRemap[p]);
    playerRemap[p][0] = 255;
    playerMapColour[p] = 255;
  }
  netObject = 0;
  workerThread = 0;
  for (NET_MESSAGE& slot : messages) slot.payload = 0;
  ResetSessionSideState();
}

uint8_t GAME_SESSION::Frame() {
  if (IsNetworkGame()) WaitWhileNetworkNoticeShows();
  PresentGameFrame();
  PollGameInput();
  now = GetTickCount();

  const bool restarted = g_clocksRestarted;
  g_clocksRestarted = false;

  if (restarted || TickAfter(now, lastStep + 100)) {
    ++stepCount;
    desktopRedraw = 1;
    AdvanceColourCycling();
    lastStep = now;
  }
  if (restarted || TickAfter(now + 10, nextMinimapTime + 20)) {
    minimapRowMark = 1;
    nextMinimapTime = now + 25;
  }
  // A tick at 1000 stores 1050; the next is due when now + 50 reaches 1150, so at 1100. The base
  // restarts from now, so a late frame runs one tick and does not catch up.
  if (restarted || TickAtOrAfter(now + 50, tickBase + 100)) {
    tickBase = now + 50;
    uint8_t result = RunTick();
    if (result != FRAME_GO_ON) return result;
  }
  // A network game also gets past this line on a quit request, and keeps running as long as
  // RequestHostEnd returns true.
  if (ProcessGameInput() && !(IsNetworkGame() && NetworkQuitRequested())) return FRAME_GO_ON;
  if (IsNetworkGame() && RequestHostEnd()) return FRAME_GO_ON;
  LeaveRunningGame();
  return FRAME_LOST_OR_LEFT;
}

uint8_t GAME_SESSION::RunTick() {
  SESSION_TICK_STEPS& steps = SessionTickSteps();
  ++tick;
  steps.PollSounds();
  steps.ClearRedrawMarks();
  steps.MoveProjectiles();
  steps.UpdateUnits();
  steps.AdvanceGroups();
  steps.AnimateHouses();
  steps.ExecuteCommands();
  // Puts these jobs on different ticks of each ten, so no two of them share a tick.
  switch (tick % 10) {
    case 0: steps.HousesWork(); break;
    case 3:
      if (!IsNetworkGame()) steps.ComputerPlayersThink();
      break;
    case 5: steps.IdleUnitsTakeJobs(); break;
    // Ticks 8, 18 and 28 pass 0, 1 and 2.
    case 8: steps.GrowMapRow(tick / 10); break;
    default: break;
  }
  steps.SpreadRedrawMarks();
  // Only ticks 20, 120, 220 and so on continue below.
  if (tick % 100 != 20) return FRAME_GO_ON;

  steps.ShrinkResourceArea();
  steps.UpdateUnitConditions();
  uint8_t victory = CheckVictory();
  if (victory == VICTORY_WON || victory == VICTORY_LOST) {
    if (!(IsNetworkGame() && RequestHostEnd())) {
      LeaveRunningGame();
      return victory == VICTORY_WON ? FRAME_WON : FRAME_LOST_OR_LEFT;
    }
  }
  if (tick % AUTOSAVE_PERIOD == 0 && AutosaveEnabled() && (!IsNetworkGame() || IsNetworkHost())) steps.Autosave();
  return FRAME_GO_ON;
}

uint8_t GAME_SESSION::CheckVictory() {
  if (IsNetworkGame()) {
    if (PlayerFinishedHousesTotal(ownPlayer) == 0 && PlayerGroupCount(ownPlayer) == 0) return VICTORY_LOST;
    // One active rival with a house or a group left is enough to keep the game open.
    for (uint8_t p = 0; p < playerCount && p < PLAYERS; ++p) {
      if (p == ownPlayer || !players[p].active) continue;
      if (PlayerFinishedHousesTotal(p) > 0 || PlayerGroupCount(p) > 0) return VICTORY_NOTHING;
    }
    return VICTORY_WON;
  }
  bool won = true;
  for (uint8_t p = 0; p < playerCount && p < PLAYERS; ++p) {
    GAME_PLAYER& player = players[p];
    for (uint8_t slot = 0; slot < GAME_PLAYER::GOALS; ++slot) {
      GAME_GOAL& goal = player.goals[slot];
      if (goal.type == GAME_GOAL::FREE) continue;
      // Read before the check, so a victory goal that fires in this pass still blocks the win: if
      // the last one fires at tick 120, the win comes at 220.
      if (goal.victory) won = false;
      bool defeat = goal.defeat != 0;
      if (!goal.Check()) continue;
      if (defeat) return VICTORY_LOST;
      // Release the hint chain that waited for this goal.
      for (uint8_t other = 0; other < GAME_PLAYER::GOALS; ++other) {
        GAME_GOAL& chain = player.goals[other];
        if (other != slot && chain.type == GAME_GOAL::HINT_CHAIN && chain.WaitingSlot() == slot) {
          // 255 lets the chain add its next hint when it is checked: later in this pass if its
          // slot comes after the fired goal's, otherwise in the next pass.
          chain.argument[1] = 255;
          break;
        }
      }
    }
  }
  return won ? VICTORY_WON : VICTORY_NOTHING;
}
