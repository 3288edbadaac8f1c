#include "shell/menu_turn.h"

#include "shell/shell_state.h"

// The main-menu desktop takes this turn over when it exists; until then the turn ends at
// once and starts the first mission from its script ("data\mission\mission1.dat"), so the
// game can be played from start-up.
bool RunMenuTurn(uint8_t, MENU_RESULT& result, int&) {
  g_gamePhase = GAME_PHASE_MENU;
  result.kind = MENU_MISSION;
  result.parameter = 1;
  g_gamePhase = GAME_PHASE_BETWEEN;
  return false;
}
